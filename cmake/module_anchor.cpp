// The module target needs one source of its own; its code comes from the part libraries.

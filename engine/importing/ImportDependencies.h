#pragma once
// Making sure the working drawing has the named items one described object needs.
class Description;
class ObjectDefinition;

// Imports, from the dependency files the description registered for them, the blocks,
// styles, layers, linetypes and patterns the object names and the drawing lacks; each file
// is read once. False when a needed name is registered for no file, or an import fails.
bool loadObjectDependencies(const ObjectDefinition& object, const Description& description);

#pragma once
// Object definitions written as description text (the obj_name block of the description
// language), so that an author can start a description from a drawing's own entities.
#include <optional>
#include <string>

class ObjectDefinition;

// The definition as a description block: an obj_name line (drawable, the highest default
// draw priority of its types, the icon of its first type), an obj_type line and one obj_prop
// line per property it sets, each line ended by "\n". Reals are written with LUPREC
// decimals of the working database. Tables are not written.
std::wstring formatObjectDefinition(const ObjectDefinition& definition);

// The first name or text of the definition that a description line cannot hold: one the
// reader would cut (a "#" starts a comment), expand ("$(" starts a macro), split (a tab, a
// line break, a "," in a list, a "\" that escapes the next delimiter), trim (blanks at either
// end) or read as unset ("*" or nothing); nullopt when every one can be written as it is.
std::optional<std::wstring> textDescriptionCannotHold(const ObjectDefinition& definition);

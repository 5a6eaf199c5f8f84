#pragma once
// Replacing an entity by a new one where the host cannot change a property in place: a
// block reference that must show another block is inserted anew through the host's insert
// command, a multiline of another style is rebuilt. The new entity takes over the old one's
// placement and graphic state, every extension-dictionary entry (so its Object Data
// records), its attribute values, its space and its draw-order place. The old entity is
// erased only once the new one holds all of that; any failure erases the new one instead and
// leaves the old one as it was. Runs inside a command, with neither entity held open.
#include <memory>
#include <string>
#include <vector>

#include "dbid.h"
#include "dbobject.h"

// One entry of an extension dictionary: its key and a copy of its object in no database. A
// nested dictionary is copied as an empty dictionary with its own entries as children, so the
// copy never shares objects with the original.
struct ExtensionEntry {
  std::wstring key;
  std::unique_ptr<AcDbObject> object;
  std::vector<ExtensionEntry> children;
};
using ExtensionEntryList = std::vector<ExtensionEntry>;

// Appends copies of the entries of the object's extension dictionary, in the dictionary's
// order; false when an entry could not be read (what was read is still appended).
bool collectExtensionEntries(const AcDbObject* object, ExtensionEntryList& entries);
// Adds the entries to the extension dictionary of the object (open for write), created when
// missing; an empty list changes nothing. The drawing takes over each copy it accepts; false
// when an entry could not be added.
bool restoreExtensionEntries(AcDbObject* object, ExtensionEntryList& entries);

// Replaces the block reference by a reference of the named block. True when it was replaced:
// the id then names the new reference. False leaves the id and the old reference unchanged
// (unknown block, a cancelled or failed insertion, a property the new one refused).
bool reinsertBlockReference(AcDbObjectId& entityId, const std::wstring& blockName);
// Replaces the multiline by one of the named style, with the same rules.
bool rebuildMultiline(AcDbObjectId& entityId, const std::wstring& styleName);

// Hands the prompts of a running insert command to the user, one pause at a time, for as long
// as the command asks; ends when it has ended or a pause is refused (a cancel). Takes and
// returns the status of the host's command call.
int pauseWhileInserting(int status);

#pragma once
// Selection sets: the open sets of the session, named by ads_name.
#include <vector>

#include "eddocument.h"

namespace host::ed {

constexpr int kMaxOpenSelectionSets = 128;

// A new set holding the entities; false when 128 sets are open already.
bool newSelectionSet(std::vector<EntityName> entities, ads_name ss);
std::vector<EntityName>* findSelectionSet(const ads_name ss);
bool freeSelectionSet(const ads_name ss);
int openSelectionSets();

// Replaces the document's pick-first set and fires pickfirstModified.
void setPickfirst(EditorDocument& doc, std::vector<EntityName> entities);

}  // namespace host::ed

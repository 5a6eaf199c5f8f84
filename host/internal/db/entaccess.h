#pragma once
// The host's own door to what its entities keep beyond the platform's interface: each class's
// plain records (its geometry and settings as the file layer reads and writes them), the
// sub-entities an entity owns, a block reference's attributes and transform; and the text of
// the host's wide string. The platform's headers keep these members private, friends of
// AcDbEntityAccess and AcStringAccess only, so the module cannot name them.
#include <string>

#include "acstring.h"
#include "dbents.h"
#include "dbopen.h"

struct AcDbEntityAccess {
  template <class E>
  static decltype(auto) data(E& entity) {
    return entity.data();
  }
  template <class E>
  static decltype(auto) attData(E& entity) {
    return entity.attData();
  }
  template <class E>
  static decltype(auto) arrayData(E& insert) {
    return insert.arrayData();
  }
  static ent_detail::SubentList& ownedSubents(ent_detail::SubentOwner& owner) { return owner.ownedSubents(); }
  static const AcDbObjectIdArray& attributeIds(AcDbBlockReference& reference) { return reference.attributeIds(); }
  static int attributeCount(const AcDbBlockReference& reference) { return reference.attributeCount(); }
  static AcGeMatrix3d blockTransform(const AcDbBlockReference& reference) { return reference.blockTransform(); }
  static ent_detail::SubentOwner* subentOwner(AcDbEntity& entity) { return entity.subentOwner(); }
  static void applyMissingDefaults(AcDbEntity& entity, AcDbDatabase* db) { entity.applyMissingDefaults(db); }
  static int evaluateHatchCalls(const AcDbHatch& hatch) { return hatch.evaluateCount_; }
  static AcDbEntHost::PatternFill patternFill(const AcDbHatch& hatch) { return hatch.fill_; }
};

namespace ent_access_detail {
// What the accessors below take: the entity itself, a pointer to it or its open holder.
template <class T>
T& entity(T& e) {
  return e;
}
template <class T>
T& entity(T* e) {
  return *e;
}
template <class T>
T& entity(AcDbObjectPointer<T>& e) {
  return *e;
}
}  // namespace ent_access_detail

// The entity's plain record (AcDbLine::Data and the like).
template <class E>
decltype(auto) entData(E&& e) {
  return AcDbEntityAccess::data(ent_access_detail::entity(e));
}
// An attribute's or attribute definition's own record (tag, prompt, flags).
template <class E>
decltype(auto) entAttData(E&& e) {
  return AcDbEntityAccess::attData(ent_access_detail::entity(e));
}
// A multiple insert's rows and columns.
template <class E>
decltype(auto) entArrayData(E&& e) {
  return AcDbEntityAccess::arrayData(ent_access_detail::entity(e));
}
// The sub-entities the owner holds (attributes, vertices), resident once the owner is.
template <class E>
ent_detail::SubentList& ownedSubents(E&& owner) {
  return AcDbEntityAccess::ownedSubents(ent_access_detail::entity(owner));
}
// The reference's attributes, the ids made resident first.
template <class E>
const AcDbObjectIdArray& attributeIds(E&& reference) {
  return AcDbEntityAccess::attributeIds(ent_access_detail::entity(reference));
}
template <class E>
int attributeCount(E&& reference) {
  return AcDbEntityAccess::attributeCount(ent_access_detail::entity(reference));
}
// Block coordinates to world: scale, rotate about the normal, move to the position.
template <class E>
AcGeMatrix3d blockTransform(E&& reference) {
  return AcDbEntityAccess::blockTransform(ent_access_detail::entity(reference));
}

// The entity as an owner of sub-entities (attributes, vertices), or nullptr.
inline ent_detail::SubentOwner* subentOwnerOf(AcDbEntity* entity) {
  return entity ? AcDbEntityAccess::subentOwner(*entity) : nullptr;
}
// Fills the properties that were never set from the drawing's current values; the database
// calls it when an entity joins it for the first time.
inline void applyMissingDefaults(AcDbEntity* entity, AcDbDatabase* db) {
  AcDbEntityAccess::applyMissingDefaults(*entity, db);
}

namespace AcDbEntHost {
// Makes resident the sub-entities that `owner` collected while it was in no database, then
// its sequence end, each firing objectAppended after the owner. The database calls it right
// after the owner became resident; owners also do it themselves the first time their
// sub-entities are used while resident. Harmless for any other entity.
void appendOwnedSubents(AcDbEntity* owner);
// Test control: how often evaluateHatch was called on the hatch.
inline int evaluateHatchCalls(const AcDbHatch& hatch) { return AcDbEntityAccess::evaluateHatchCalls(hatch); }
// Test control: what the hatch's fill was last generated from.
inline PatternFill patternFill(const AcDbHatch& hatch) { return AcDbEntityAccess::patternFill(hatch); }
}  // namespace AcDbEntHost

// The text held by the host's wide string.
struct AcStringAccess {
  static const std::wstring& str(const AcString& s) { return s.text_; }
};
inline const std::wstring& acstringText(const AcString& s) { return AcStringAccess::str(s); }

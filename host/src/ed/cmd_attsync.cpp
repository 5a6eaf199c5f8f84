// ATTSYNC: brings every reference of a block in line with the block's attribute
// definitions: kept tags keep their values and take the definition's placement, missing
// ones are added with their defaults, attributes no definition names are erased.
#include <map>
#include <vector>

#include "dbblockrecord.h"
#include "dbopen.h"
#include "edbuiltin.h"
#include "edbuiltins.h"
#include "editor.h"
#include "edtext.h"
#include "ent_blocks.h"
#include "ent_text.h"
#include "entaccess.h"

namespace host::ed {
namespace {

// The non-constant attribute definitions of a block, opened for read; closed by the
// destructor.
struct Definitions {
  // Each entry stays open for read until the destructor closes it; other entities are closed as
  // the iteration passes them.
  std::vector<AcDbAttributeDefinition*> list;
  // A block that cannot be opened or iterated leaves the list empty; synchronize then erases every
  // attribute and adds none.
  explicit Definitions(AcDbObjectId blockId) {
    AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
    if (block.openStatus() != Acad::eOk) return;
    AcDbBlockTableRecordIterator* it = nullptr;
    // Starts at the first entity and skips erased ones.
    if (block->newIterator(it, true, true) != Acad::eOk) return;
    for (; !it->done(); it->step()) {
      AcDbObjectId id;
      AcDbEntity* ent = nullptr;
      if (it->getEntityId(id) != Acad::eOk || acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk) continue;
      auto* def = AcDbAttributeDefinition::cast(ent);
      if (def && !def->isConstant())
        list.push_back(def);
      else
        ent->close();
    }
    delete it;
  }
  ~Definitions() {
    for (auto* d : list) d->close();
  }
  Definitions(const Definitions&) = delete;
  Definitions& operator=(const Definitions&) = delete;
};

// Copies the tag the definition allocates and frees it with acutDelString. It then upper-cases the
// copy so it matches the upper-cased keys synchronize stores.
std::wstring tagOf(const AcDbAttributeDefinition* def) {
  ACHAR* tag = def->tag();
  std::wstring out = tag ? tag : L"";
  acutDelString(tag);
  return toUpper(out);
}

// Every existing attribute is erased and a fresh one made per definition, so attributes no
// definition names are not recreated. When two attributes share a tag, emplace keeps the first
// value.
void synchronize(AcDbObjectId refId, const Definitions& defs) {
  AcDbObjectPointer<AcDbBlockReference> ref(refId, AcDb::kForWrite);
  if (ref.openStatus() != Acad::eOk) return;
  std::map<std::wstring, std::wstring> values;  // kept tags and their values
  AcDbObjectIdArray ids = attributeIds(*ref);
  for (int i = 0; i < ids.length(); ++i) {
    AcDbObjectPointer<AcDbAttribute> att(ids[i], AcDb::kForWrite);
    if (att.openStatus() != Acad::eOk) continue;
    values.emplace(toUpper(att->tagConst()), att->textStringConst());
    att->erase();
  }
  // New attributes follow the definitions' order in the block; placement comes from the definition
  // transformed by the reference's block transform. A failed append leaves the attribute unowned,
  // so it is deleted.
  for (const AcDbAttributeDefinition* def : defs.list) {
    auto* attribute = new AcDbAttribute();
    attribute->setAttributeFromBlock(def, blockTransform(*ref));
    auto kept = values.find(tagOf(def));
    if (kept != values.end()) attribute->setTextString(kept->second.c_str());
    if (ref->appendAttribute(attribute) != Acad::eOk) delete attribute;
  }
}

BuiltinTask attsyncCommand() {
  using K = Request::Kind;
  // Enter, or any answer other than Name or ?, takes the Select path; only Esc ends the command
  // here.
  Answer option = co_await ask(K::Keyword, L"Enter an option [?/Name/Select] <Select>:", L"? Name Select");
  if (option.cancelled()) co_return;
  AcDbObjectId blockId;
  if (option.isKeyword(L"Name")) {
    Answer name = co_await ask(K::Name, L"Enter name of block to synchronize:");
    if (name.status != RTNORM) co_return;
    blockId = blockNamed(name.text);
    if (blockId.isNull()) {
      print(L"Block \"" + name.text + L"\" not found.\n");
      co_return;
    }
  } else if (option.isKeyword(L"?")) {
    print(L"Listing blocks is not offered here.\n");
    co_return;
  } else {
    Answer picked = co_await ask(K::Entity, L"Select a block:");
    if (picked.status != RTNORM) co_return;
    // Opening fails for an entity that is not a block reference, which gives the message below.
    AcDbObjectPointer<AcDbBlockReference> ref(entityOf(picked), AcDb::kForRead);
    if (ref.openStatus() != Acad::eOk) {
      print(L"That object is not a block.\n");
      co_return;
    }
    blockId = ref->blockTableRecord();
  }
  // The definitions stay open for read through the whole loop, so each reference is synchronized
  // while they are held.
  Definitions defs(blockId);
  for (AcDbObjectId id : layoutEntities()) {
    AcDbObjectPointer<AcDbBlockReference> ref(id, AcDb::kForRead);
    // Only references to the chosen block are changed; the others are skipped without being
    // written.
    if (ref.openStatus() != Acad::eOk || ref->blockTableRecord() != blockId) continue;
    // The read is released first so that synchronize can open the same reference for write.
    ref.close();
    synchronize(id, defs);
  }
}

const BuiltinCommand kAttsync{L"ATTSYNC", false, &attsyncCommand};
const BuiltinRegistration registration(kAttsync);

}  // namespace
}  // namespace host::ed

// VEMTRAX_DRAW and the placement commands the drawing engine queues for block references,
// texts and multiline texts. The placement commands run without the module's resource
// scope; the drawing engine follows them like host commands and queues them again.
#include <cmath>
#include <iterator>
#include <memory>
#include <numbers>
#include <string>

#include "acedads.h"
#include "commands/app/Commands.h"
#include "commands/app/ModuleState.h"
#include "commands/app/PaletteUi.h"
#include "commands/frame/CommandFrame.h"
#include "commands/frame/FrameTexts.h"
#include "dbads.h"
#include "dbapserv.h"
#include "dbblockrecord.h"
#include "dbblocktable.h"
#include "dbdatabase.h"
#include "dbents.h"
#include "dbopen.h"
#include "engine/drawing/DrawObject.h"
#include "engine/drawing/EntityUtils.h"
#include "model/Description.h"
#include "model/DrawingLookup.h"
#include "model/HostServices.h"
#include "model/SysVarValue.h"
#include "model/TextUtil.h"

namespace {

constexpr const wchar_t* kPointPrompt = L"Point:\n";

// The palettes' step after a draw request: the Recent palette counts the name as typed,
// whether or not the draw went ahead.
void afterDrawRequest(const std::wstring& typedName) {
  if (const auto& step = paletteUi().drawRequested) step(typedName);
}

// The answer to a name prompt that keeps blanks; false when cancelled.
bool askName(std::wstring& name) {
  ACHAR answer[256] = {};
  if (acedGetString(1, kObjectPrompt, answer, std::size(answer)) != RTNORM) return false;
  name = answer;
  return true;
}

// The definition the queued line names: the object as the draw prepared it (with the
// answers given at draw time) when it is the one being drawn, else its own entry.
const ObjectDefinition* placedObject(const std::wstring& name) {
  const ObjectDefinition& current = g_currentDescription->currentObject.definition;
  if (!current.name.empty() && equalsNoCase(current.name, name)) return &current;
  return g_currentDescription->findObject(name);
}

// Degrees of `angle` in radians, 0 when not given.
double rotationOf(const ObjectDefinition& d) {
  const RealProperty& angle = d.properties->insertion->angle;
  return angle.isSet() ? angle.value * std::numbers::pi / 180.0 : 0.0;
}
// `rotate` given with a value other than 0: the angle is not applied.
bool rotationIsLeftAlone(const ObjectDefinition& d) {
  return d.properties->insertion->rotate.isSet() && d.properties->insertion->rotate.value != 0;
}
bool rotatesInteractively(const ObjectDefinition& d) {
  return d.properties->insertion->rotate.isSet() && d.properties->insertion->rotate.value == 1;
}

AcDbObjectId textStyleId(const ObjectDefinition& d) {
  const TextProperty& style = d.properties->textual->textstyle;
  return style.isSet() ? textStyleIdOf(style.value) : AcDbObjectId::kNull;
}

// Object, point and text of a text placement; false when any prompt ends it.
struct TextPlacement {
  const ObjectDefinition* object = nullptr;
  ads_point point = {0, 0, 0};
  std::wstring text;
};
// Prompts answer in the UCS; entities are built in world coordinates.
AcGePoint3d worldPointOf(const ads_point ucs) {
  resbuf from{};
  from.restype = RTSHORT;
  from.resval.rint = 1;
  resbuf to{};
  to.restype = RTSHORT;
  to.resval.rint = 0;
  ads_point world = {ucs[0], ucs[1], ucs[2]};
  acedTrans(ucs, &from, &to, 0, world);
  return AcGePoint3d(world[0], world[1], world[2]);
}

bool askTextPlacement(TextPlacement& placement) {
  std::wstring name;
  if (!askName(name)) return false;
  placement.object = placedObject(name);
  if (!placement.object) return false;
  if (acedGetPoint(nullptr, kPointPrompt, placement.point) != RTNORM) return false;
  const TextProperty& preset = placement.object->properties->textual->text;
  std::wstring prompt = L"Text:\n";
  if (preset.isSet()) {
    placement.text = preset.value;
    prompt = L"Text<" + preset.value + L">:\n";
  }
  ACHAR answer[256] = {};
  if (acedGetString(1, prompt.c_str(), answer, std::size(answer)) != RTNORM) return false;
  if (answer[0] != L'\0') placement.text = answer;
  return !placement.text.empty();
}

// Appends the new entity to model space, where it stays open for write; false when it could
// not be appended (it is still new then, and its holder deletes it).
bool appendToModelSpace(AcDbEntity* entity, AcDbObjectId& id) {
  AcDbObjectPointer<AcDbBlockTableRecord> space(modelSpaceBlockId(), AcDb::kForWrite);
  return space && space->appendAcDbEntity(id, entity) == Acad::eOk;
}

void rotateAfterPlacing(const ObjectDefinition& d, AcDbObjectId id, const ads_point point) {
  if (rotatesInteractively(d)) rotateInteractiveById(id, point);
}

bool haveDescription() {
  if (g_currentDescription) return true;
  acutPrintf(kNoFileLoaded);
  return false;
}

// The attribute definitions of the block that ask a value, and whether it scales uniformly.
struct BlockShape {
  int askedAttributes = 0;
  bool uniform = false;
};
bool readBlockShape(const std::wstring& name, BlockShape& shape) {
  AcDbObjectPointer<AcDbBlockTableRecord> block(blockIdOf(name), AcDb::kForRead);
  if (!block) return false;
  shape.uniform = block->blockScaling() == AcDbBlockTableRecord::kUniform;
  AcDbBlockTableRecordIterator* raw = nullptr;
  if (block->newIterator(raw, true, true) != Acad::eOk) return true;
  std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
  for (; !it->done(); it->step()) {
    AcDbObjectId id;
    if (it->getEntityId(id) != Acad::eOk) continue;
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
    if (auto* definition = AcDbAttributeDefinition::cast(entity.object());
        definition && !definition->isConstant())
      ++shape.askedAttributes;
  }
  return true;
}

// CMDECHO off for its lifetime, written back on every way out.
class EchoOff {
 public:
  EchoOff() : saved_(L"CMDECHO") {
    saved_.read();
    SysVarValue off = saved_;
    off.setInt(0);
    off.write();
  }
  ~EchoOff() { saved_.write(); }
  EchoOff(const EchoOff&) = delete;
  EchoOff& operator=(const EchoOff&) = delete;

 private:
  SysVarValue saved_;
};

bool lastEntity(AcDbObjectId& id) {
  ads_name name;
  return acdbEntLast(name) == RTNORM && acdbGetObjectId(id, name) == Acad::eOk;
}

// Runs the host's insertion; the answers it still waits for are the user's.
void insertBlock(const std::wstring& blockName, const ads_point point, const AcGeScale3d& scale,
                 const BlockShape& shape) {
  resbuf* items =
      acutBuildList(RTSTR, L"_.-insert", RTSTR, blockName.c_str(), RT3DPOINT, point, RTNONE);
  resbuf* tail = items;
  auto add = [&](resbuf* item) {
    while (tail->rbnext) tail = tail->rbnext;
    tail->rbnext = item;
  };
  if (shape.uniform) {
    add(acutBuildList(RTREAL, scale.sx, RTNONE));
  } else {
    add(acutBuildList(RTSTR, L"_x", RTREAL, scale.sx, RTREAL, scale.sy, RTREAL, scale.sz, RTNONE));
  }
  for (int i = 0; i < 4 + shape.askedAttributes; ++i) add(acutBuildList(RTSTR, L"", RTNONE));
  int status = acedCmd(items);
  acutRelRb(items);
  // Only the insertion itself is waited for, and only while the user goes on answering.
  while (status == RTNORM && isCommandActive(L"insert")) status = acedCommand(RTSTR, L"\\", RTNONE);
}

}  // namespace

void cmdDraw() {
  runCommand(FrameOptions{}, g_currentDescription, [] {
    std::wstring name;
    if (!askName(name) || name.empty()) return;
    drawObject(*g_currentDescription, toLowerCopy(name));
    afterDrawRequest(name);
  });
}

void cmdImplTxt() {
  if (!haveDescription()) return;
  TextPlacement placement;
  if (!askTextPlacement(placement)) return;
  const ObjectDefinition& d = *placement.object;
  const AcGePoint3d point = worldPointOf(placement.point);
  AcDbObjectPointer<AcDbText> text;
  auto* fresh = new AcDbText(point, placement.text.c_str(), AcDbObjectId::kNull, 0.0, 0.0);
  text.acquire(fresh);
  AcDbObjectId id;
  if (!appendToModelSpace(text.object(), id)) return;
  if (!rotationIsLeftAlone(d)) text->setRotation(rotationOf(d));
  if (d.properties->textual->textheight.isSet())
    text->setHeight(d.properties->textual->textheight.value);
  if (d.properties->textual->textjustification.isSet()) {
    text->setJustification(
        static_cast<AcTextAlignment>(d.properties->textual->textjustification.value));
    const AcDb::TextHorzMode h = text->horizontalMode();
    const bool leftAlignedOrFit =
        h == AcDb::kTextLeft || h == AcDb::kTextAlign || h == AcDb::kTextFit;
    if (!(leftAlignedOrFit && text->verticalMode() == AcDb::kTextBase))
      text->setAlignmentPoint(point);
  }
  if (AcDbObjectId style = textStyleId(d); !style.isNull()) text->setTextStyle(style);
  text.close();
  rotateAfterPlacing(d, id, placement.point);
}

void cmdImplMtxt() {
  if (!haveDescription()) return;
  TextPlacement placement;
  if (!askTextPlacement(placement)) return;
  const ObjectDefinition& d = *placement.object;
  AcDbObjectPointer<AcDbMText> mtext;
  auto* fresh = new AcDbMText();
  mtext.acquire(fresh);
  AcDbObjectId id;
  if (!appendToModelSpace(mtext.object(), id)) return;
  mtext->setLocation(worldPointOf(placement.point));
  if (!rotationIsLeftAlone(d)) mtext->setRotation(rotationOf(d));
  if (d.properties->mtextattachmentpoint.isSet())
    mtext->setAttachment(
        static_cast<AcDbMText::AttachmentPoint>(d.properties->mtextattachmentpoint.value));
  if (d.properties->textual->textheight.isSet())
    mtext->setTextHeight(d.properties->textual->textheight.value);
  if (AcDbObjectId style = textStyleId(d); !style.isNull()) mtext->setTextStyle(style);
  double gutter = 0.0;
  mtext->getColumnGutterWidth(gutter);
  mtext->setDynamicColumns(mtext->textHeight(), gutter, true);
  mtext->setContents(placement.text.c_str());
  mtext.close();
  rotateAfterPlacing(d, id, placement.point);
}

void cmdImplInsrt() {
  if (!haveDescription()) return;
  std::wstring name;
  if (!askName(name)) return;
  const ObjectDefinition* object = placedObject(name);
  if (!object || !object->properties->insertion->blockname.isSet()) return;
  const ObjectDefinition& d = *object;
  const std::wstring& blockName = d.properties->insertion->blockname.value;
  if (blockIdOf(blockName).isNull()) return;
  ads_point point = {0, 0, 0};
  if (acedGetPoint(nullptr, kPointPrompt, point) != RTNORM) return;
  const AcGeScale3d scale = d.properties->insertion->blockscale.isSet()
                                ? d.properties->insertion->blockscale.value
                                : AcGeScale3d(1, 1, 1);
  BlockShape shape;
  if (!readBlockShape(blockName, shape)) return;

  AcDbObjectId before;
  const bool hadLast = lastEntity(before);
  {
    EchoOff echo;
    insertBlock(blockName, point, scale, shape);
  }
  AcDbObjectId reference;
  if (!lastEntity(reference) || (hadLast && reference == before)) return;
  {
    AcDbObjectPointer<AcDbBlockReference> check(reference, AcDb::kForRead);
    if (!check) return;
  }
  if (rotatesInteractively(d)) {
    ads_name entity;
    if (acdbGetAdsName(entity, reference) == Acad::eOk) rotateInteractive(entity, point);
  }
  AcDbObjectPointer<AcDbBlockReference> placed(reference, AcDb::kForWrite);
  if (!placed) return;
  if (!rotationIsLeftAlone(d)) placed->setRotation(rotationOf(d));
  if (d.properties->insertion->blockscale.isSet()) {
    // The unit factor read from the reference already open.
    const double unit = blockUnitScale(placed.object());
    const AcGeScale3d& s = d.properties->insertion->blockscale.value;
    placed->setScaleFactors(AcGeScale3d(s.sx * unit, s.sy * unit, s.sz * unit));
  }
}

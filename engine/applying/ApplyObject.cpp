/*
 * Applies a described object's graphic properties to one existing entity and attaches a default
 * Object Data record for each of its tables. applyObjectByName finds the object by its lowered
 * name, and applyObject imports the object's dependencies. applyObjectToEntity then opens the
 * entity for write, checks its type and hands it to a PropertyWriter. The writer first writes the
 * type-specific properties. For block references and multilines this may close the entity,
 * re-create it through a helper and reopen the new id. The common properties follow on whatever
 * entity is then open. Every refused write clears one shared flag, so a failure is reported at the
 * end while the writes the host accepted stay.
 */
#include "engine/applying/ApplyObject.h"

#include "acedads.h"
#include "dbents.h"
#include "dbopen.h"
#include "engine/drawing/DrawingUtils.h"
#include "engine/drawing/EntityUtils.h"
#include "engine/drawing/Recreate.h"
#include "engine/identity/ConformityValues.h"
#include "engine/identity/EntityType.h"
#include "engine/identity/ObjectIdentity.h"
#include "engine/importing/ImportDependencies.h"
#include "model/Description.h"
#include "model/DrawingLookup.h"
#include "model/TextUtil.h"

namespace {

constexpr const wchar_t* kUndefinedObject = L"error: '%s' undefined\n";
constexpr const wchar_t* kDependenciesNotLoaded =
    L"error: unable to load dependecies for object '%s'\n";

// Copies a name the host allocated and frees it with acutDelString, so the results of
// entity->layer() and linetype() can be compared inline without leaking. A null name becomes an
// empty string.
std::wstring takeName(ACHAR* name) {
  std::wstring text = name ? name : L"";
  acutDelString(name);
  return text;
}

// Writes one object's properties to one entity, remembering whether the host refused any.
class PropertyWriter {
 public:
  // The writer keeps a reference to the definition, so the definition must outlive the writer.
  // useDefaults selects mode default, where every property the object sets is written even when
  // the entity's value is already allowed.
  PropertyWriter(const ObjectDefinition& definition, bool useDefaults)
      : d_(definition), useDefaults_(useDefaults) {}

  // True until any check sees a refusal; nothing sets it back to true for this writer.
  bool succeeded() const { return ok_; }

  // The entity open for write; re-creation may replace both the pointer and the id.
  void writeTypeProperties(AcDbObjectPointer<AcDbEntity>& entity, AcDbObjectId& entityId);
  // Colour, layer, linetype, linetype scale and lineweight. These are written after the type
  // properties, on the entity that re-creation may have replaced.
  void writeCommonProperties(AcDbEntity* entity);

 private:
  // A property is written only when the object sets it. In mode default it is then always written;
  // otherwise only when the property does not accept the entity's current value. For example, a
  // layer property accepting only "walls" on an entity on layer "0" is wanted in both modes, and
  // on an entity on "walls" only in mode default.
  template <class P, class V>
  bool wanted(const P& property, const V& current) const {
    return property.isSet() && (useDefaults_ || !property.accepts(current));
  }
  // The property's value is in degrees, as writes convert it with degreesToRadians, while the
  // entity reports radians. Acceptance therefore goes through acceptsAngle rather than accepts.
  bool wantedAngle(const RealProperty& property, double radians) const {
    return property.isSet() && (useDefaults_ || !acceptsAngle(property, radians));
  }
  // A name the object wants that the entity does not show: in mode default a name equal to
  // the current one needs no re-creation either.
  bool wantedName(const TextProperty& property, const std::wstring& current) const {
    return property.isSet() && !equalsNoCase(property.value, current) &&
           (useDefaults_ || !property.accepts(current));
  }
  // Host status codes and boolean helper results fold into the same flag. A success never clears
  // an earlier failure.
  void check(Acad::ErrorStatus status) {
    if (status != Acad::eOk) ok_ = false;
  }
  void check(bool written) {
    if (!written) ok_ = false;
  }
  // how receives the id by reference, so it can replace the entity and leave the new entity's id
  // behind.
  void recreate(AcDbObjectPointer<AcDbEntity>& entity, AcDbObjectId& entityId,
                bool (*how)(AcDbObjectId&, const std::wstring&), const std::wstring& name);
  void writeBlockReference(AcDbObjectPointer<AcDbEntity>& entity, AcDbObjectId& entityId);
  void writeMline(AcDbObjectPointer<AcDbEntity>& entity, AcDbObjectId& entityId);
  void writeDimension(AcDbDimension* dimension);
  void writeHatch(AcDbHatch* hatch);
  void writeMPolygon(AcDbMPolygon* polygon);
  void writeMText(AcDbMText* mtext);
  void writePolyline(AcDbPolyline* polyline);
  void writeSpline(AcDbSpline* spline);
  void writeText(AcDbText* text);
  void writeTextJustification(AcDbText* text, int justification);

  // Every writer method reads the object's properties through this reference.
  const ObjectDefinition& d_;
  bool useDefaults_;
  bool ok_ = true;
};

// A pattern by name: predefined when the host knows it so, else custom-defined.
template <class E>
Acad::ErrorStatus setPatternByName(E* entity, const std::wstring& name) {
  // Predefined is tried first, then custom. A name known as neither returns the error of the
  // custom attempt.
  if (entity->setPattern(AcDbHatch::kPreDefined, name.c_str()) == Acad::eOk) return Acad::eOk;
  return entity->setPattern(AcDbHatch::kCustomDefined, name.c_str());
}

// After how runs, the pointer is reopened on whatever id how left in entityId. A failed
// re-creation is recorded, but the reopen is still tried. A failed reopen leaves the pointer
// empty, which the callers test before writing further.
void PropertyWriter::recreate(AcDbObjectPointer<AcDbEntity>& entity, AcDbObjectId& entityId,
                              bool (*how)(AcDbObjectId&, const std::wstring&),
                              const std::wstring& name) {
  // No host command runs while the entity is held open.
  entity.close();
  check(how(entityId, name));
  check(entity.open(entityId, AcDb::kForWrite));
}

void PropertyWriter::writeBlockReference(AcDbObjectPointer<AcDbEntity>& entity,
                                         AcDbObjectId& entityId) {
  const TextProperty& blockname = d_.properties->insertion->blockname;
  // The cast may yield null. wantedName skips re-creation when the names differ only in case.
  if (wantedName(blockname, blockNameOf(AcDbBlockReference::cast(entity.object())))) {
    recreate(entity, entityId, &reinsertBlockReference, blockname.value);
    // Nothing is open any more, so no further property can be written. applyObjectToEntity sees
    // the empty pointer and returns false.
    if (!entity) return;
  }
  // Cast again, because re-creation may have put a different object behind the pointer.
  auto* reference = AcDbBlockReference::cast(entity.object());
  const ScaleProperty& blockscale = d_.properties->insertion->blockscale;
  if (reference && wanted(blockscale, describedScaleOf(reference))) {
    // Each axis of the described scale is multiplied by blockUnitScale. A described (2, 2, 1) with
    // a unit factor of 1000 is written as (2000, 2000, 1000).
    const double unit = blockUnitScale(reference);
    const AcGeScale3d& scale = blockscale.value;
    check(
        reference->setScaleFactors(AcGeScale3d(scale.sx * unit, scale.sy * unit, scale.sz * unit)));
  }
}

void PropertyWriter::writeMline(AcDbObjectPointer<AcDbEntity>& entity, AcDbObjectId& entityId) {
  const TextProperty& style = d_.properties->mline->mlinestyle;
  if (wantedName(style, mlineStyleNameOf(AcDbMline::cast(entity.object())))) {
    recreate(entity, entityId, &rebuildMultiline, style.value);
    if (!entity) return;
  }
  auto* mline = AcDbMline::cast(entity.object());
  if (!mline) return;
  // The closed state is compared as a 0 or 1 byte. Any nonzero value of the property closes the
  // multiline.
  if (wanted(d_.properties->closed, static_cast<std::uint8_t>(mline->closedMline() ? 1 : 0)))
    check(mline->setClosedMline(d_.properties->closed.value != 0));
  // The justification is compared and stored as a byte, then cast back to the host's enumeration.
  if (wanted(d_.properties->mline->mlinejustification,
             static_cast<std::uint8_t>(mline->justification())))
    check(mline->setJustification(
        static_cast<Mline::MlineJustification>(d_.properties->mline->mlinejustification.value)));
  if (wanted(d_.properties->mline->mlinescale, mline->scale()))
    check(mline->setScale(d_.properties->mline->mlinescale.value));
}

void PropertyWriter::writeDimension(AcDbDimension* dimension) {
  const TextProperty& style = d_.properties->dimension->dimensionstyle;
  // A style name the drawing lacks gives a null id. This counts as a refusal, and the dimension is
  // left untouched.
  if (!wanted(style, dimensionStyleNameOf(dimension))) return;
  const AcDbObjectId id = dimensionStyleIdOf(style.value);
  check(!id.isNull() && dimension->setDimensionStyle(id) == Acad::eOk);
}

void PropertyWriter::writeHatch(AcDbHatch* hatch) {
  const HatchProperties& p = *d_.properties->hatch;
  // The pattern name is compared as a copy of the hatch's current name.
  if (wanted(p.pattern, std::wstring(hatch->patternName())))
    check(setPatternByName(hatch, p.pattern.value));
  // Nothing is written when the list is empty or its first colour is empty (the open value).
  // Otherwise the whole list is compared, but only its first colour is written.
  AcCmColor background;
  if (!p.backgroundcolor.colors.empty() && !p.backgroundcolor.colors.front().empty() &&
      (useDefaults_ || !colorListMatches(p.backgroundcolor, hatch->backgroundColor(), true)))
    check(colorFromSpec(p.backgroundcolor.colors.front(), background) &&
          hatch->setBackgroundColor(background) == Acad::eOk);
  if (wantedAngle(p.patternangle, hatch->patternAngle()))
    check(hatch->setPatternAngle(degreesToRadians(p.patternangle.value)));
  if (wanted(p.patternscale, hatch->patternScale()))
    check(hatch->setPatternScale(p.patternscale.value));
  // Setting the pattern again makes a new angle or scale take effect; a pattern the host
  // knows under neither name is set again in its own kind.
  const std::wstring current = hatch->patternName();
  // This re-sets the current name through setPatternByName. Only when neither kind takes it is the
  // hatch's own pattern type used.
  if (setPatternByName(hatch, current) != Acad::eOk)
    check(hatch->setPattern(hatch->patternType(), current.c_str()));
}

// Unlike writeHatch, the pattern is named last here and is not set a second time.
void PropertyWriter::writeMPolygon(AcDbMPolygon* polygon) {
  const HatchProperties& p = *d_.properties->hatch;
  if (wantedAngle(p.patternangle, polygon->patternAngle()))
    check(polygon->setPatternAngle(degreesToRadians(p.patternangle.value)));
  AcCmColor color;
  const ColorProperty& colors = d_.properties->patterncolor;
  if (!colors.colors.empty() && !colors.colors.front().empty() &&
      (useDefaults_ || !colorListMatches(colors, polygon->patternColor(), false)))
    check(colors.colors.front() != ColorSpec{-1} && colorFromSpec(colors.colors.front(), color) &&
          polygon->setPatternColor(color) == Acad::eOk);
  if (wanted(p.patternscale, polygon->patternScale()))
    check(polygon->setPatternScale(p.patternscale.value));
  if (wanted(p.pattern, std::wstring(polygon->patternName())))
    check(setPatternByName(polygon, p.pattern.value));
}

void PropertyWriter::writeMText(AcDbMText* mtext) {
  // The attachment point is compared as an int and cast back to the host's enumeration.
  if (wanted(d_.properties->mtextattachmentpoint, static_cast<int>(mtext->attachment())))
    check(mtext->setAttachment(
        static_cast<AcDbMText::AttachmentPoint>(d_.properties->mtextattachmentpoint.value)));
  if (wanted(d_.properties->textual->textheight, mtext->textHeight()))
    check(mtext->setTextHeight(d_.properties->textual->textheight.value));
  const TextProperty& style = d_.properties->textual->textstyle;
  if (wanted(style, mtextStyleNameOf(mtext))) {
    // A text style missing from the drawing gives a null id and counts as a refusal.
    const AcDbObjectId id = textStyleIdOf(style.value);
    check(!id.isNull() && mtext->setTextStyle(id) == Acad::eOk);
  }
}

// The closed flag, constant width and elevation are each compared and written independently of one
// another.
void PropertyWriter::writePolyline(AcDbPolyline* polyline) {
  if (wanted(d_.properties->closed, closedFlagOf(polyline)))
    check(polyline->setClosed(d_.properties->closed.value != 0));
  if (wanted(d_.properties->polyline->constantwidth, constantWidthOf(polyline)))
    check(polyline->setConstantWidth(d_.properties->polyline->constantwidth.value));
  if (wanted(d_.properties->polyline->elevation, polyline->elevation()))
    check(polyline->setElevation(d_.properties->polyline->elevation.value));
}

void PropertyWriter::writeSpline(AcDbSpline* spline) {
  // When the spline's closed state is already acceptable, nothing is done.
  if (!wanted(d_.properties->closed, closedFlagOf(spline))) return;
  // A spline can be closed but not opened again.
  if (d_.properties->closed.value == 1) closeSpline(spline);
  // The wanted flag is compared with the spline's flag after the attempt. Asking for 0 on a closed
  // spline, or a closeSpline that did not take, therefore counts as refused.
  check(d_.properties->closed.value == closedFlagOf(spline));
}

// Left justification is set first, so position() reports the left baseline point. The target
// justification is then set. For left, aligned and fit on the baseline, the alignment point is
// left as it is; every other mode gets that left baseline point as its alignment point.
void PropertyWriter::writeTextJustification(AcDbText* text, int justification) {
  const AcTextAlignment was = text->justification();
  check(text->setJustification(kTextAlignmentLeft));
  const AcGePoint3d leftBaseline = text->position();
  if (text->setJustification(static_cast<AcTextAlignment>(justification)) != Acad::eOk) {
    // The old justification is restored before the failure is recorded; the result of the restore
    // is not checked.
    text->setJustification(was);
    check(false);
    return;
  }
  const AcDb::TextHorzMode horizontal = text->horizontalMode();
  const bool keepsAlignmentPoint =
      (horizontal == AcDb::kTextLeft || horizontal == AcDb::kTextAlign ||
       horizontal == AcDb::kTextFit) &&
      text->verticalMode() == AcDb::kTextBase;
  if (!keepsAlignmentPoint) check(text->setAlignmentPoint(leftBaseline));
}

void PropertyWriter::writeText(AcDbText* text) {
  if (wanted(d_.properties->textual->textheight, text->height()))
    check(text->setHeight(d_.properties->textual->textheight.value));
  if (wanted(d_.properties->textual->textjustification, static_cast<int>(text->justification())))
    writeTextJustification(text, d_.properties->textual->textjustification.value);
  const TextProperty& style = d_.properties->textual->textstyle;
  if (wanted(style, textStyleNameOf(text))) {
    const AcDbObjectId id = textStyleIdOf(style.value);
    check(!id.isNull() && text->setTextStyle(id) == Acad::eOk);
  }
}

// Most types are matched on their exact class through isA, so a class derived from one of them
// gets no type-specific writes. Dimensions go through cast and so cover every dimension class. Any
// other type gets only the common properties.
void PropertyWriter::writeTypeProperties(AcDbObjectPointer<AcDbEntity>& entity,
                                         AcDbObjectId& entityId) {
  AcDbEntity* e = entity.object();
  const AcRxClass* cls = e->isA();
  if (cls == AcDb3dPolyline::desc()) {
    auto* polyline = AcDb3dPolyline::cast(e);
    if (wanted(d_.properties->closed, closedFlagOf(polyline)))
      check(polyline->setClosed(d_.properties->closed.value != 0));
  } else if (cls == AcDbBlockReference::desc()) {
    writeBlockReference(entity, entityId);
  } else if (cls == AcDbCircle::desc()) {
    auto* circle = AcDbCircle::cast(e);
    if (wanted(d_.properties->circle->circleradius, circle->radius()))
      check(circle->setRadius(d_.properties->circle->circleradius.value));
  } else if (AcDbDimension* dimension = AcDbDimension::cast(e)) {
    writeDimension(dimension);
  } else if (cls == AcDbHatch::desc()) {
    writeHatch(AcDbHatch::cast(e));
  } else if (cls == AcDbMLeader::desc()) {
    auto* mleader = AcDbMLeader::cast(e);
    const TextProperty& style = d_.properties->mleader->mleaderstyle;
    if (wanted(style, mleaderStyleNameOf(mleader))) {
      // An mleader style missing from the drawing gives a null id and counts as a refusal.
      const AcDbObjectId id = mleaderStyleIdOf(style.value);
      check(!id.isNull() && mleader->setMLeaderStyle(id) == Acad::eOk);
    }
  } else if (cls == AcDbMline::desc()) {
    writeMline(entity, entityId);
  } else if (cls == AcDbMPolygon::desc()) {
    writeMPolygon(AcDbMPolygon::cast(e));
  } else if (cls == AcDbMText::desc()) {
    writeMText(AcDbMText::cast(e));
  } else if (cls == AcDbPolyline::desc()) {
    writePolyline(AcDbPolyline::cast(e));
  } else if (cls == AcDbSpline::desc()) {
    writeSpline(AcDbSpline::cast(e));
  } else if (cls == AcDbText::desc()) {
    writeText(AcDbText::cast(e));
  }
}

void PropertyWriter::writeCommonProperties(AcDbEntity* entity) {
  const ColorProperty& colors = d_.properties->color;
  // An empty colour list, or an open first colour, writes nothing.
  if (!colors.colors.empty() && !colors.colors.front().empty() &&
      (useDefaults_ || !entityColorListMatches(colors, entity))) {
    // The host's answer is not handed back: the colour is read back instead.
    const ColorSpec& first = colors.colors.front();
    check(setEntityColor(entity, first) && entityHasColor(entity, first));
  }
  // takeName frees the host's copy of the layer name before the comparison.
  if (wanted(d_.properties->layer, takeName(entity->layer())))
    check(entity->setLayer(d_.properties->layer.value.c_str(), true, false));
  if (wanted(d_.properties->linetype, takeName(entity->linetype())))
    check(entity->setLinetype(d_.properties->linetype.value.c_str(), true));
  if (wanted(d_.properties->linetypescale, entity->linetypeScale()))
    check(entity->setLinetypeScale(d_.properties->linetypescale.value, true));
  if (wanted(d_.properties->lineweight, static_cast<int>(entity->lineWeight())))
    check(entity->setLineWeight(static_cast<AcDb::LineWeight>(d_.properties->lineweight.value),
                                true));
}

}  // namespace

// The entity pointer lives in an inner scope, so the entity is closed before any record is
// attached. Records are attached by id, and that id is the one re-creation may have changed.
bool applyObjectToEntity(const ObjectDefinition& definition, const AcDbObjectId* odDictionaryId,
                         AcDbObjectId& entityId, bool applyProperties, bool attachRecords,
                         bool useDefaults) {
  bool ok = true;
  {
    AcDbObjectPointer<AcDbEntity> entity(entityId, AcDb::kForWrite);
    if (!entity || !isEntityTypeOfObject(definition, entity.object())) return false;
    if (applyProperties) {
      PropertyWriter writer(definition, useDefaults);
      writer.writeTypeProperties(entity, entityId);
      // Skipped when re-creation left nothing open. ok then becomes false through the empty
      // pointer.
      if (entity) writer.writeCommonProperties(entity.object());
      ok = writer.succeeded() && entity;
    }
  }
  if (attachRecords)
    for (const ODTableDefinition& table : definition.tables)
      ok = attachDefaultRecord(table, entityId, definition, odDictionaryId) && ok;
  return ok;
}

bool applyObjectByName(const Description& description, const std::wstring& name,
                       const AcDbObjectId* odDictionaryId, AcDbObjectId& entityId,
                       bool applyProperties, bool attachRecords, bool useDefaults) {
  // Definitions are found by their lower-case name, so any case finds the object. The error
  // message shows the lowered name.
  const std::wstring lowerName = toLowerCopy(name);
  const ObjectDefinition* definition = description.findObject(lowerName);
  if (!definition) {
    acutPrintf(kUndefinedObject, lowerName.c_str());
    return false;
  }
  return applyObject(description, *definition, odDictionaryId, entityId, applyProperties,
                     attachRecords, useDefaults);
}

bool applyObject(const Description& description, const ObjectDefinition& definition,
                 const AcDbObjectId* odDictionaryId, AcDbObjectId& entityId, bool applyProperties,
                 bool attachRecords, bool useDefaults) {
  // Dependencies are imported before anything is written. Nothing is applied when the import
  // fails.
  if (!loadObjectDependencies(definition, description)) {
    acutPrintf(kDependenciesNotLoaded, definition.name.c_str());
    return false;
  }
  return applyObjectToEntity(definition, odDictionaryId, entityId, applyProperties, attachRecords,
                             useDefaults);
}

bool loadObjectDependenciesByName(const Description& description, const std::wstring& name) {
  // Unlike applyObjectByName, the name is used as given, without lowering, and nothing is printed
  // on failure.
  const ObjectDefinition* definition = description.findObject(name);
  return definition && loadObjectDependencies(*definition, description);
}

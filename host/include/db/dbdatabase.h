#pragma once
// A drawing database: its objects, symbol tables, dictionaries, header values and reactors.
#include <cstddef>
#include <memory>

#include "acadstrc.h"
#include "acdb.h"
#include "adsdef.h"
#include "dbid.h"
#include "rxobject.h"

class AcDbObject;
class AcDbBlockTable;
class AcDbLayerTable;
class AcDbLinetypeTable;
class AcDbTextStyleTable;
class AcDbDimStyleTable;
class AcDbDictionary;
class AcDbDatabaseReactor;
class AcDbIdMapping;
class AcCmColor;
struct AcDbDatabaseImpl;

class AcDbDatabase : public AcRxObject {
  ACRX_DECLARE_MEMBERS(AcDbDatabase);

 public:
  // Share modes of readDwgFile (host values).
  enum OpenMode {
    kForReadAndReadShare = 1,
    kForReadAndWriteNoShare = 2,
    kForReadAndAllShare = 3,
    kTryForReadShare = 4,
  };

  // With buildDefaultDrawing, the standard content of a new drawing; (false, true) gives an
  // empty side database to be filled by readDwgFile.
  explicit AcDbDatabase(bool buildDefaultDrawing = true, bool noDocument = false);
  ~AcDbDatabase() override;
  AcDbDatabase(const AcDbDatabase&) = delete;
  AcDbDatabase& operator=(const AcDbDatabase&) = delete;

  // By default a new database never gets the address of a destroyed one (caches keyed by
  // database pointer stay unambiguous); the test controls can force reuse.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;

  // Symbol tables.
  Acad::ErrorStatus getSymbolTable(AcDbBlockTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getSymbolTable(AcDbLayerTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getSymbolTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getSymbolTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getSymbolTable(AcDbDimStyleTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getBlockTable(AcDbBlockTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getLayerTable(AcDbLayerTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getLinetypeTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getTextStyleTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getDimStyleTable(AcDbDimStyleTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  AcDbObjectId blockTableId() const;
  AcDbObjectId layerTableId() const;
  AcDbObjectId linetypeTableId() const;
  AcDbObjectId textStyleTableId() const;
  AcDbObjectId dimStyleTableId() const;

  // Dictionaries.
  Acad::ErrorStatus getNamedObjectsDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getLayoutDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getMLStyleDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getMLeaderStyleDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getGroupDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getPlotSettingsDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode = AcDb::kForRead);
  AcDbObjectId namedObjectsDictionaryId() const;
  // The standard entries of the named-objects dictionary (kNull when absent).
  AcDbObjectId layoutDictionaryId() const;
  AcDbObjectId mLStyleDictionaryId() const;
  AcDbObjectId mleaderStyleDictionaryId() const;
  AcDbObjectId groupDictionaryId() const;
  AcDbObjectId plotSettingsDictionaryId() const;

  // Standard records (kNull when absent).
  AcDbObjectId modelSpaceId() const;
  AcDbObjectId paperSpaceId() const;
  AcDbObjectId currentSpaceId() const;  // paper space when TILEMODE is 0
  AcDbObjectId byLayerLinetype() const;
  AcDbObjectId byBlockLinetype() const;
  AcDbObjectId continuousLinetype() const;
  AcDbObjectId layerZero() const;

  // Header values.
  Adesk::Int16 luprec() const;
  Acad::ErrorStatus setLuprec(Adesk::Int16 value);
  AcDb::UnitsValue insunits() const;
  Acad::ErrorStatus setInsunits(AcDb::UnitsValue value);
  Adesk::Int16 measurement() const;
  bool tilemode() const;
  AcDbObjectId clayer() const;
  Acad::ErrorStatus setClayer(AcDbObjectId layerId);
  AcCmColor cecolor() const;
  Acad::ErrorStatus setCecolor(const AcCmColor& color);
  AcDbObjectId celtype() const;
  Acad::ErrorStatus setCeltype(AcDbObjectId linetypeId);
  double celtscale() const;
  Acad::ErrorStatus setCeltscale(double scale);
  AcDb::LineWeight celweight() const;
  Acad::ErrorStatus setCelweight(AcDb::LineWeight weight);
  AcDbObjectId textstyle() const;
  Acad::ErrorStatus setTextstyle(AcDbObjectId styleId);
  double textsize() const;
  AcDbObjectId dimstyle() const;

  // The drawing's system variables by name (ignoring case), as resbufs with RT codes.
  // getSysVar allocates RTSTR text with the host's allocator; eKeyNotFound for a name the
  // drawing does not hold. setSysVar checks the record names of CLAYER, CELTYPE, TEXTSTYLE,
  // DIMSTYLE, CMLSTYLE and CMLEADERSTYLE and the colour text of CECOLOR (eInvalidInput);
  // DBMOD cannot be set. Any other name is stored as given (test-registered variables).
  bool hasSysVar(const ACHAR* name) const;
  Acad::ErrorStatus getSysVar(const ACHAR* name, resbuf& value) const;
  Acad::ErrorStatus setSysVar(const ACHAR* name, const resbuf& value);

  // The modified flag (DBMOD); every change of the drawing sets it.
  bool isModified() const;
  void setModified(bool modified);

  // The path the drawing was read from or saved to; "" for a new one.
  Acad::ErrorStatus getFilename(const ACHAR*& path) const;
  void setFilename(const ACHAR* path);  // host internal (file layer)

  Acad::ErrorStatus addReactor(AcDbDatabaseReactor* reactor) const;
  // Harmless for a reactor that is not attached.
  Acad::ErrorStatus removeReactor(AcDbDatabaseReactor* reactor) const;

  // Makes an object resident with no owner yet; it stays open for write.
  Acad::ErrorStatus addAcDbObject(AcDbObjectId& id, AcDbObject* obj);
  Acad::ErrorStatus addAcDbObject(AcDbObject* obj);
  // The id of a handle; with createIfNotFound a placeholder id is made for a later object.
  Acad::ErrorStatus getAcDbObjectId(AcDbObjectId& id, bool createIfNotFound, const AcDbHandle& handle,
                                    Adesk::UInt32 xRefId = 0);

  // Files and cloning (defined by the file layer).
  Acad::ErrorStatus readDwgFile(const ACHAR* fileName, OpenMode shareMode = kForReadAndReadShare,
                                bool allowCPConversion = false, const wchar_t* password = nullptr);
  Acad::ErrorStatus saveAs(const ACHAR* fileName);
  Acad::ErrorStatus wblockCloneObjects(const AcDbObjectIdArray& ids, const AcDbObjectId& ownerId, AcDbIdMapping& idMap,
                                       AcDb::DuplicateRecordCloning drc, bool deferXlation = false);
  Acad::ErrorStatus loadLineTypeFile(const ACHAR* linetypeName, const ACHAR* fileName);
  Acad::ErrorStatus insert(AcDbObjectId& blockId, const ACHAR* blockName, AcDbDatabase* source,
                           bool preserveSourceDatabase = true);

  // Host internal.
  AcDbDatabaseImpl* impl() const { return impl_.get(); }

 private:
  std::unique_ptr<AcDbDatabaseImpl> impl_;
};

// Loads a multiline style from a .mln file into the working database (file layer).
Acad::ErrorStatus acdbLoadMlineStyleFile(const ACHAR* styleName, const ACHAR* fileName);

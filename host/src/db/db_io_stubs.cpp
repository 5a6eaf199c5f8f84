// Placeholders of the file and cloning services until the file layer provides them.
#include "dbdatabase.h"

// Each of these returns eNotImplementedYet without looking at its arguments, so callers must check
// the status before using any output.
Acad::ErrorStatus AcDbDatabase::readDwgFile(const ACHAR*, OpenMode, bool, const wchar_t*) {
  return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbDatabase::saveAs(const ACHAR*) { return Acad::eNotImplementedYet; }
Acad::ErrorStatus AcDbDatabase::wblockCloneObjects(const AcDbObjectIdArray&, const AcDbObjectId&, AcDbIdMapping&,
                                                   AcDb::DuplicateRecordCloning, bool) {
  return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbDatabase::loadLineTypeFile(const ACHAR*, const ACHAR*) { return Acad::eNotImplementedYet; }
// The id passed in is left as it was.
Acad::ErrorStatus AcDbDatabase::insert(AcDbObjectId&, const ACHAR*, AcDbDatabase*, bool) {
  return Acad::eNotImplementedYet;
}
Acad::ErrorStatus acdbLoadMlineStyleFile(const ACHAR*, const ACHAR*) { return Acad::eNotImplementedYet; }

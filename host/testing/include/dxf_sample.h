#pragma once
// A drawing with one entity of every class the host has, styles, a block with attribute
// definitions and a reference with attributes, extension dictionaries and XRecords.
class AcDbDatabase;

namespace dxftest {

// Fills a database made with its default content; the working database is left as it was.
void buildSampleDrawing(AcDbDatabase* db);

}  // namespace dxftest

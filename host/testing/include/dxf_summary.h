#pragma once
// A readable summary of a drawing for comparing two reads of it: tables, blocks with their
// entities' classes, dictionaries and XRecords (with their data), extension dictionaries.
#include <string>

class AcDbDatabase;

namespace dxftest {

std::string summarize(AcDbDatabase* db);

}  // namespace dxftest

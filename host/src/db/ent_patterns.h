#pragma once
// Where hatch patterns are defined: the pattern files in the folders of the "ACAD" support
// path. Files are read again at every look-up, since they may change while the host runs.
#include <string>
#include <vector>

class AcDbDatabase;

namespace ent_detail {

// True when the text of a pattern file has a header "*NAME," (or "*NAME" alone on its line)
// whose name equals `name` without regard to case.
bool patternFileDefines(const std::wstring& fileText, const std::wstring& name);

// The folders of the "ACAD" support path, in search order.
std::vector<std::wstring> acadSupportFolders();
// The whole text of a file, or false when it cannot be read.
bool readPatternFile(const std::wstring& folder, const std::wstring& fileName, std::wstring& text);
// MEASUREMENT of the database (the working one when db is null): 0 imperial, 1 metric.
int measurementOf(const AcDbDatabase* db);

// The predefined-pattern rule: "SOLID" always; otherwise the name must be defined in
// acad.pat (MEASUREMENT 0) or acadiso.pat (1) of the first support folder having that file.
bool isPredefinedPattern(const std::wstring& name, const AcDbDatabase* db);
// The custom-pattern rule: "<name>.pat" in the first support folder having it defines "*name".
bool isCustomPattern(const std::wstring& name);

}  // namespace ent_detail

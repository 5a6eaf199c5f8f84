// The values of the built-in template variables, taken from the host when they are needed.
#include <ctime>
#include <string>

#include "acdocman.h"
#include "dbapserv.h"
#include "dbdatabase.h"
#include "model/ODDefinitions.h"
#include "model/ObjectDefinition.h"
#include "model/TextTemplates.h"
#include "windows.h"

namespace {

// The file name of the document that holds the working database, else the database's own.
std::wstring drawingFileName() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return L"";
  if (AcApDocument* document = acDocManager->document(db)) {
    const ACHAR* name = document->fileName();
    return name != nullptr ? name : L"";
  }
  const ACHAR* path = nullptr;
  if (db->getFilename(path) == Acad::eOk && path != nullptr) return path;
  return L"";
}

std::wstring systemName(BOOL (*get)(LPWSTR, LPDWORD)) {
  wchar_t buffer[UNLEN + 1] = {};
  DWORD length = UNLEN + 1;
  if (!get(buffer, &length) || buffer[0] == L'\0') return L"unknown";
  return buffer;
}

std::wstring localTime(const wchar_t* format) {
  const std::time_t now = time(nullptr);
  std::tm local{};
  if (localtime_s(&local, &now) != 0) return L"";
  wchar_t buffer[16] = {};
  const size_t length = wcsftime(buffer, std::size(buffer), format, &local);
  return std::wstring(buffer, length);
}

std::wstring variableValue(std::size_t index, const ObjectDefinition& definition) {
  switch (index) {
    case 0: return definition.name;
    case 1: return drawingFileName();
    case 2: return systemName(GetComputerNameW);
    case 3: return systemName(GetUserNameW);
    case 4: return localTime(L"%d");
    case 5: return localTime(L"%m");
    case 6: return localTime(L"%Y");
    case 7: return localTime(L"%H");
    case 8: return localTime(L"%M");
    case 9: return localTime(L"%S");
    default: return L"";
  }
}

}  // namespace

std::wstring expandVariables(const ObjectDefinition& definition, const std::wstring& text) {
  // Every variable starts with "$("; most texts checked per entity hold none, and scanning
  // them for each variable in turn is what such a check spends its time on.
  if (text.find(L"$(") == std::wstring::npos) return text;
  return expandVariablesWith(text,
                             [&](std::size_t index) { return variableValue(index, definition); });
}

std::pair<std::wstring, std::wstring> keyFieldText(const ODTableDefinition& table,
                                                   const ObjectDefinition& definition) {
  auto [name, text] = keyFieldOf(table);
  return {name, expandVariables(definition, text)};
}

// Where pattern files come from: the profile's "ACAD" support path and the sandbox's files.
#include <cstdio>
#include <memory>

#include "dbapserv.h"
#include "dbdatabase.h"
#include "ent_patterns.h"
#include "hostprofile.h"
#include "wstdio.h"

namespace ent_detail {

std::vector<std::wstring> acadSupportFolders() {
  std::vector<std::wstring> folders;
  // An absent profile value falls back to kDefaultSupportPath; a present but empty value yields no
  // folders.
  const std::wstring path = hostProfileGet(L"ACAD").value_or(kDefaultSupportPath);
  size_t start = 0;
  // Using <= keeps the entry after the last ';'; empty entries such as ";;" are dropped below.
  while (start <= path.size()) {
    size_t end = path.find(L';', start);
    if (end == std::wstring::npos) end = path.size();
    std::wstring folder = path.substr(start, end - start);
    while (!folder.empty() && (folder.back() == L' ' || folder.back() == L'\\' || folder.back() == L'/'))
      folder.pop_back();
    while (!folder.empty() && folder.front() == L' ') folder.erase(0, 1);
    if (!folder.empty()) folders.push_back(folder);
    start = end + 1;
  }
  return folders;
}

bool readPatternFile(const std::wstring& folder, const std::wstring& fileName, std::wstring& text) {
  const std::wstring path = folder + L"\\" + fileName;
  // The ccs=UTF-8 mode decodes the file into wide characters, and the unique_ptr closes it on
  // every return path.
  std::unique_ptr<FILE, int (*)(FILE*)> file(_wfopen(path.c_str(), L"rt,ccs=UTF-8"), &std::fclose);
  if (!file) return false;
  text.clear();
  wchar_t buffer[1024];
  while (hostFgetws(buffer, 1024, file.get())) text += buffer;
  // False after a read error, even though `text` may already hold part of the file.
  return !std::ferror(file.get());
}

int measurementOf(const AcDbDatabase* db) {
  // Without any database the result is 0, the imperial file.
  if (!db) db = acdbHostApplicationServices()->workingDatabase();
  return db ? db->measurement() : 0;
}

}  // namespace ent_detail

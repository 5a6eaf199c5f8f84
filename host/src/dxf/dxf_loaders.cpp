// Linetype files (.lin) and multiline-style files (.mln) loaded into a drawing.
#include <cwctype>
#include <string>
#include <vector>

#include "dbapserv.h"
#include "dbdatabase.h"
#include "dbdict.h"
#include "dblinetypetable.h"
#include "dbmlinestyle.h"
#include "dbopen.h"
#include "dxf_files.h"
#include "dxf_tag.h"
#include "dxf_text.h"
#include "wcrt.h"

namespace {

// Uppercases through the host's towupper so that names compare without regard to letter case.
std::wstring upper(std::wstring s) {
  for (wchar_t& c : s) c = static_cast<wchar_t>(hostTowupper(c));
  return s;
}

// Splits on newlines after dropping a leading UTF-8 byte order mark, and strips a trailing
// carriage return from each line; a final newline adds no empty line, and empty input gives no
// lines.
std::vector<std::wstring> linesOf(const std::string& bytes) {
  std::vector<std::wstring> lines;
  std::string_view rest(bytes);
  if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
  while (!rest.empty()) {
    size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(dxf::fromUtf8(line));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return lines;
}

// Gives an empty string when the text holds only blanks.
std::wstring trim(const std::wstring& s) {
  size_t b = s.find_first_not_of(L" \t\r\n");
  if (b == std::wstring::npos) return L"";
  size_t e = s.find_last_not_of(L" \t\r\n");
  return s.substr(b, e - b + 1);
}

// dashes stays empty until a pattern line after its header yields a number.
struct LinetypeDef {
  std::wstring name, description;
  std::vector<double> dashes;
};

// "*NAME,description" followed by "A,dash,dash,..." (text and shape parts in brackets are
// passed over: the host draws no complex linetypes).
std::vector<LinetypeDef> parseLin(const std::string& bytes) {
  std::vector<LinetypeDef> defs;
  for (const std::wstring& raw : linesOf(bytes)) {
    const std::wstring line = trim(raw);
    if (line.empty() || line[0] == L';') continue;
    if (line[0] == L'*') {
      const size_t comma = line.find(L',');
      // A header without a comma takes the whole rest as the name and an empty description;
      // "*DASHED,Dashed __" gives name DASHED and description "Dashed __".
      defs.push_back({trim(line.substr(1, comma == std::wstring::npos ? std::wstring::npos : comma - 1)),
                      comma == std::wstring::npos ? L"" : trim(line.substr(comma + 1)),
                      {}});
      continue;
    }
    // Lines before any header are skipped, and so are further lines once the latest definition has
    // dashes.
    if (defs.empty() || !defs.back().dashes.empty()) continue;
    int depth = 0;
    std::wstring field;
    auto flush = [&] {
      const std::wstring f = trim(field);
      double d;
      // Empty fields, fields inside brackets and fields that do not parse as numbers add no dash.
      if (depth == 0 && !f.empty() && dxf::parseDouble(dxf::toUtf8(f), d)) defs.back().dashes.push_back(d);
      field.clear();
    };
    // A leading A or a is skipped; inside brackets, commas do not split and characters are
    // dropped, so "A,0.5,-0.25,[TEXT,STD],-0.25" gives dashes 0.5, -0.25, -0.25.
    for (size_t i = (line[0] == L'A' || line[0] == L'a') ? 1 : 0; i < line.size(); ++i) {
      const wchar_t c = line[i];
      if (c == L'[')
        ++depth;
      else if (c == L']')
        depth = depth > 0 ? depth - 1 : 0;
      else if (c == L',' && depth == 0)
        flush();
      else if (depth == 0)
        field += c;
    }
    flush();
  }
  return defs;
}

Acad::ErrorStatus addLinetype(AcDbLinetypeTable* table, const LinetypeDef& def) {
  auto* rec = new AcDbLinetypeTableRecord;
  rec->setName(def.name.c_str());
  rec->setComments(def.description.c_str());
  double length = 0;
  // The pattern length is the sum of absolute dash lengths: 0.5, -0.25, -0.25 gives 1.0.
  for (double d : def.dashes) length += d < 0 ? -d : d;
  rec->setPatternLength(length);
  rec->setNumDashes(static_cast<int>(def.dashes.size()));
  for (size_t i = 0; i < def.dashes.size(); ++i) rec->setDashLengthAt(static_cast<int>(i), def.dashes[i]);
  // A record the table refuses was never added and is deleted here; an added one is closed and not
  // deleted.
  const Acad::ErrorStatus es = table->add(rec);
  if (es != Acad::eOk) {
    delete rec;
    return es;
  }
  rec->close();
  return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus AcDbDatabase::loadLineTypeFile(const ACHAR* linetypeName, const ACHAR* fileName) {
  if (!linetypeName || !fileName) return Acad::eInvalidInput;
  std::string bytes;
  if (!dxf::readFileBytes(fileName, bytes)) return Acad::eFileNotFound;
  const std::vector<LinetypeDef> defs = parseLin(bytes);
  AcDbLinetypeTable* table = nullptr;
  Acad::ErrorStatus es = getLinetypeTable(table, AcDb::kForWrite);
  if (es != Acad::eOk) return es;
  const std::wstring wanted = linetypeName;
  // Stays eKeyNotFound when no definition has the wanted name.
  es = Acad::eKeyNotFound;
  if (wanted == L"?*" || wanted == L"*") {
    // Every definition the drawing lacks; those it has stay as they are.
    for (const LinetypeDef& def : defs)
      if (!table->has(def.name.c_str())) addLinetype(table, def);
    // The result is eOk whatever the single adds returned.
    es = Acad::eOk;
  } else {
    // Names match without regard to case; only the first matching definition counts, and a name
    // the drawing already has gives eDuplicateRecordName with the table unchanged.
    for (const LinetypeDef& def : defs) {
      if (upper(def.name) != upper(wanted)) continue;
      es = table->has(def.name.c_str()) ? Acad::eDuplicateRecordName : addLinetype(table, def);
      break;
    }
  }
  // The table is closed on every path once it was opened.
  table->close();
  return es;
}

Acad::ErrorStatus acdbLoadMlineStyleFile(const ACHAR* styleName, const ACHAR* fileName) {
  if (!styleName || !fileName) return Acad::eInvalidInput;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db) return Acad::eNoDatabase;
  std::string bytes;
  if (!dxf::readFileBytes(fileName, bytes)) return Acad::eFileNotFound;
  // MLSTYLE records: the keyword line, then group code and value lines.
  const std::vector<std::wstring> lines = linesOf(bytes);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (upper(trim(lines[i])) != L"MLSTYLE") continue;
    std::wstring name, description;
    size_t k = i + 1;
    // The lines after the keyword are read as code and value pairs up to the next MLSTYLE or the
    // end; only codes 2 and 3 are kept, a later one replacing an earlier, and an unpaired last
    // line is ignored.
    for (; k + 1 < lines.size() && upper(trim(lines[k])) != L"MLSTYLE"; k += 2) {
      const std::wstring code = trim(lines[k]);
      if (code == L"2") name = trim(lines[k + 1]);
      if (code == L"3") description = trim(lines[k + 1]);
    }
    // A record with another name is passed over, and the search goes on from the next line.
    if (upper(name) != upper(styleName)) continue;
    AcDbDictionary* dict = nullptr;
    Acad::ErrorStatus es = db->getMLStyleDictionary(dict, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    if (dict->has(name.c_str())) {
      dict->close();
      return Acad::eDuplicateRecordName;
    }
    // Only the name and description are set on the new style.
    auto* style = new AcDbMlineStyle;
    style->setName(name.c_str());
    style->setDescription(description.c_str());
    AcDbObjectId id;
    es = dict->setAt(name.c_str(), style, id);
    // The dictionary takes the style only when setAt succeeds; otherwise it is deleted here.
    if (es == Acad::eOk)
      style->close();
    else
      delete style;
    dict->close();
    return es;
  }
  // Reached when the file holds no MLSTYLE record of that name.
  return Acad::eKeyNotFound;
}

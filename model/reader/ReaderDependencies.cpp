// The description's dependency-file keywords: each names one path or wildcard pattern, and
// each accepted file is recorded for the end of the reading (fonts are loaded at once).
#include <array>

#include "acedads.h"
#include "model/HostServices.h"
#include "model/TextUtil.h"
#include "model/reader/DependencyFiles.h"
#include "model/reader/DescriptionReader.h"
#include "model/reader/ReaderMessages.h"

namespace msg = reader_messages;

namespace {

// What becomes of one file that a keyword's path or pattern lists.
enum class FileAction { Skip, Register, BlockReferenceFile, LoadFont };

// One row per keyword: the kind bit its registered files get, and which extensions it accepts.
struct DependencyKeyword {
  const wchar_t* keyword;
  const wchar_t* wrongCountMessage;
  std::uint32_t bit;
  bool drawings;         // ".dwg", ".dwt"
  const wchar_t* other;  // a further accepted extension, or null
  bool fonts;            // ".shx"
  bool blockReferences;  // drawings make block entries instead of being registered
};

// The rows for "blockreferencefile" and "font" have bit 0, since their files are never registered
// by kind; "linetype" is the only row taking drawings, ".lin" and ".shx" fonts together.
const std::array<DependencyKeyword, 11> kKeywords = {{
    {L"blockreference", L"%i: error: invalid 'blockreference' definition\n", DependencyBlock, true,
     nullptr, false, false},
    {L"blockreferencefile", L"%i: error: invalid 'blockreferencefile' definition\n", 0, true,
     nullptr, false, true},
    {L"dimension", L"%i: error: invalid 'dimension' definition\n", DependencyDimensionStyle, true,
     nullptr, false, false},
    {L"font", L"%i: error: invalid 'font' definition\n", 0, false, nullptr, true, false},
    {L"layout", L"%i: error: invalid 'layout' definition\n", DependencyLayout, true, nullptr, false,
     false},
    {L"layer", L"%i: error: invalid 'layer' definition\n", DependencyLayer, true, nullptr, false,
     false},
    {L"linetype", L"%i: error: invalid 'linetype' definition\n", DependencyLinetype, true, L".lin",
     true, false},
    {L"mleader", L"%i: error: invalid 'mleader' definition\n", DependencyMLeaderStyle, true,
     nullptr, false, false},
    {L"mline", L"%i: error: invalid 'mline' definition\n", DependencyMLineStyle, true, L".mln",
     false, false},
    {L"pattern", L"%i: error: invalid 'pattern' definition\n", DependencyPattern, false, L".pat",
     false, false},
    {L"textstyle", L"%i: error: invalid 'textstyle' definition\n", DependencyTextStyle, true,
     nullptr, false, false},
}};

// Exact, case-sensitive comparison over the rows; null when no row has the keyword.
const DependencyKeyword* findKeyword(const std::wstring& keyword) {
  for (const DependencyKeyword& entry : kKeywords)
    if (keyword == entry.keyword) return &entry;
  return nullptr;
}

// Fonts are tested first, then drawings, then the row's extra extension; a file matching none is
// skipped without a message. Example: under "linetype", "a.lin" gives Register and "a.shx" gives
// LoadFont, while under "layer" both give Skip.
FileAction actionFor(const DependencyKeyword& entry, const std::wstring& file) {
  if (entry.fonts && hasExtension(file, L".shx")) return FileAction::LoadFont;
  const bool drawing = hasExtension(file, L".dwg") || hasExtension(file, L".dwt");
  if (entry.drawings && drawing)
    return entry.blockReferences ? FileAction::BlockReferenceFile : FileAction::Register;
  if (entry.other != nullptr && hasExtension(file, entry.other)) return FileAction::Register;
  return FileAction::Skip;
}

}  // namespace

bool DescriptionReader::isDependencyKeyword(const std::wstring& keyword) const {
  return findKeyword(keyword) != nullptr;
}

void DescriptionReader::registerFile(const std::wstring& path, std::uint32_t bit) {
  // The lowered path is the key, so one file named with different case is one entry, and the bits
  // are or-ed: a drawing under both "layer" and "linetype" keeps both kinds.
  dependencyKinds_[toLowerCopy(path)] |= bit;
}

bool DescriptionReader::handleDependency(const Fields& fields) {
  // The keyword must be one that isDependencyKeyword accepts, or there is no row to dereference.
  const DependencyKeyword& entry = *findKeyword(fields[0]);
  if (fields.size() != 2) return fail(entry.wrongCountMessage);
  std::wstring path = fields[1];
  completePath(path, description_.path);
  const std::vector<std::wstring> files = listFiles(path);
  // A path or pattern matching no file ends the reading at once, unlike a font that fails to load.
  if (files.empty()) {
    acutPrintf(msg::InvalidPath, path.c_str());
    return false;
  }
  for (const std::wstring& file : files) {
    switch (actionFor(entry, file)) {
      case FileAction::Skip: break;
      case FileAction::Register: registerFile(file, entry.bit); break;
      case FileAction::BlockReferenceFile: {
        const std::wstring block = blockNameOfFile(file);
        // Keyed by the lowered block name, so the first file giving a block name is kept and later
        // ones with the same name are ignored.
        description_.blockReferenceFiles.try_emplace(toLowerCopy(block), toLowerCopy(file), block);
        break;
      }
      case FileAction::LoadFont:
        if (!fileExists(file) || !addFolderToSupportPath(file)) {
          // The reading goes on so that later lines are still checked; the description is
          // emptied when the next new table is closed or at the end of the file.
          acutPrintf(msg::UnableToLoad, file.c_str());
          errorFlag_ = true;
          return true;
        }
        break;
    }
  }
  return true;
}

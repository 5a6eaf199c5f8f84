#include "dxf_structure.h"

#include <cassert>
#include <functional>

#include "dxf_error.h"
#include "dxf_memory.h"

namespace dxf {

std::string_view Record::type() const {
  if (!tags.empty()) return tags[0].trimmed();
  std::string_view first = bytes().substr(0, bytes().find('\n'));
  if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
  return trimBlanks(first);
}

std::string_view Record::value(int code, std::string_view fallback) const {
  if (tags.empty() && hasBytes()) {
    std::string_view v;
    return findInRecord(bytes(), code, v) ? v : fallback;
  }
  const Tag* t = find(code);
  return t ? std::string_view(t->value) : fallback;
}

void Record::setBytes(std::string_view bytes, long line) {
  bytes_ = bytes.data();
  size_ = static_cast<std::uint32_t>(bytes.size());
  line_ = static_cast<std::int32_t>(line);
}

namespace {
// The tag lists of records let go, kept for the next records loaded: a read loads and lets
// go every record of its large sections, most of them one at a time.
constexpr size_t kSpareLists = 8, kSpareTags = 1024;
std::vector<Tags>& spareTagLists() {
  thread_local std::vector<Tags> spare;
  return spare;
}
}  // namespace

Tags& Record::load() {
  if (!tags.empty() || !hasBytes()) return tags;
  std::vector<Tags>& spare = spareTagLists();
  if (!spare.empty()) {
    tags = std::move(spare.back());
    spare.pop_back();
  }
  tokenizeRecord(bytes(), line_, tags);
  return tags;
}

void Record::unload() {
  if (!hasBytes()) return;
  std::vector<Tags>& spare = spareTagLists();
  if (tags.capacity() > 0 && tags.capacity() <= kSpareTags && spare.size() < kSpareLists) {
    tags.clear();
    spare.push_back(std::move(tags));
  }
  tags = Tags();
}

Tags Record::copyOfTags() const { return tags.empty() && hasBytes() ? tokenizeRecord(bytes(), line_) : tags; }

const HeaderVar* DxfFile::headerVar(std::string_view name) const {
  for (const HeaderVar& v : header)
    if (v.name == name) return &v;
  return nullptr;
}

const Table* DxfFile::table(std::string_view name) const {
  for (const Table& t : tables)
    if (t.name == name) return &t;
  return nullptr;
}

namespace {

std::string where(long line) { return "line " + std::to_string(line); }

// Whether a record type may be ENDSEC, SECTION or EOF: the types of the hundreds of
// thousands of records of a section are passed over without trimming them.
bool mayEndSection(std::string_view type) {
  for (char c : type)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return c == 'E' || c == 'S';
  return false;
}

class StructureParser {
 public:
  StructureParser(Tags& tags, const std::string& file, DxfFile& out) : t_(tags), file_(file), out_(out) {}

  void run() {
    bool sawSection = false, sawEof = false;
    while (i_ < t_.size()) {
      Tag& tag = t_[i_];
      if (tag.code == 999) {
        if (!sawSection) out_.comments.push_back(std::move(tag));
        ++i_;
        continue;
      }
      if (tag.is(0, "EOF")) {
        sawEof = true;
        ++i_;
        break;
      }
      if (!tag.is(0, "SECTION")) {
        if (!sawSection)
          fail(tag.line, "not a DXF file: expected '0 SECTION', found group code " + std::to_string(tag.code) + " '" +
                             std::string(tag.trimmed().substr(0, 40)) + "'");
        // Stray tags between sections (seen in files of careless writers): skipped up to
        // the next section.
        warn(tag.line, "group code " + std::to_string(tag.code) + " '" + std::string(tag.trimmed().substr(0, 40)) +
                           "' outside a section ignored");
        while (i_ < t_.size() && !t_[i_].is(0, "SECTION") && !t_[i_].is(0, "EOF")) ++i_;
        continue;
      }
      sawSection = true;
      const long sectionLine = tag.line;
      ++i_;
      if (i_ >= t_.size() || t_[i_].code != 2) fail(sectionLine, "SECTION without a name (group code 2)");
      const std::string name(t_[i_].trimmed());
      ++i_;
      section(name, sectionLine);
    }
    if (!sawSection) fail(t_.empty() ? 1 : t_.front().line, "not a DXF file: no SECTION");
    if (!sawEof) warn(t_.empty() ? 0 : t_.back().line, "the file does not end with EOF");
    if (out_.info.junkAfterEof) warn(out_.info.junkAfterEof, "content after EOF ignored");
    if (out_.info.invalidUtf8) warn(out_.info.invalidUtf8, "bytes that are not UTF-8 kept as read (the first here)");
  }

 private:
  [[noreturn]] void fail(long line, const std::string& reason) {
    throw DxfError(file_, line, reason, out_.info.binary);
  }
  void warn(long line, const std::string& what) {
    const std::string at = out_.info.binary ? "byte " + std::to_string(line) : where(line);
    out_.warnings.push_back(file_ + ", " + at + ": " + what);
  }

  // Finds the end of the section that starts at i_ and hands its tags to the reader of
  // that kind of section.
  void section(const std::string& name, long sectionLine) {
    size_t e = i_;
    bool closed = false;
    while (e < t_.size()) {
      const Tag& x = t_[e];
      // A record held as bytes (its rest follows) is none of them: its type is not read.
      const bool heldAsBytes = e + 1 < t_.size() && t_[e + 1].code == kRecordRest;
      if (x.code == 0 && !heldAsBytes && mayEndSection(x.value)) {
        const std::string_view v = x.trimmed();
        if (v == "ENDSEC") {
          closed = true;
          break;
        }
        if (v == "SECTION" || v == "EOF") {
          warn(x.line, "section " + name + " not closed by ENDSEC");
          break;
        }
      }
      ++e;
    }
    if (e >= t_.size() && !closed)
      fail(sectionLine, "section " + name + " is not closed: ENDSEC missing (truncated file)");
    const size_t b = i_;
    i_ = closed ? e + 1 : e;
    if (name == "HEADER")
      header(b, e);
    else if (name == "CLASSES")
      records(b, e, out_.classes, out_.hasClasses);
    else if (name == "TABLES")
      tables(b, e);
    else if (name == "BLOCKS")
      blocks(b, e);
    else if (name == "ENTITIES")
      records(b, e, out_.entities, out_.hasEntities);
    else if (name == "OBJECTS")
      records(b, e, out_.objects, out_.hasObjects);
    else {
      Section s{name, {}};
      for (size_t k = b; k < e; ++k) s.tags.push_back(std::move(t_[k]));
      out_.otherSections.push_back(std::move(s));
    }
  }

  void header(size_t b, size_t e) {
    if (out_.hasHeader) warn(t_[b > 0 ? b - 1 : 0].line, "second HEADER section merged into the first");
    out_.hasHeader = true;
    for (size_t k = b; k < e; ++k) {
      Tag& x = t_[k];
      if (x.code == 9) {
        out_.header.push_back(HeaderVar{std::string(x.trimmed()), {}});
      } else if (out_.header.empty()) {
        warn(x.line, "header value without a variable name ignored");
      } else {
        out_.header.back().values.push_back(std::move(x));
      }
    }
  }

  // The bytes of tags [b, e) of an ASCII file, from the first value to the end of the
  // last, when they give back exactly these tags (none decoded, all within the file); ""
  // otherwise. spanOf has no limit of size; bytesOf fits a record's.
  std::string_view spanOf(size_t b, size_t e) const {
    if (out_.info.binary || !out_.bytes || b >= e || t_[b].code != 0) return {};
    const std::string_view file(*out_.bytes);
    const std::less<const char*> before;
    if (e - b == 2 && t_[b + 1].code == kRecordRest) {
      // Held as bytes by the tokenizer (a file of plain ASCII: no byte-order mark, no value
      // decoded), its last line's carriage return included: no byte of the file is read
      // again here (a large file's records are long out of the cache).
      const char* begin = t_[b].value.data();
      const char* end = t_[b + 1].value.data() + t_[b + 1].value.size();
      if (before(begin, file.data()) || before(file.data() + file.size(), end) || !before(begin, end)) return {};
      return {begin, static_cast<size_t>(end - begin)};
    }
    for (size_t k = b; k < e; ++k)
      if (t_[k].value.ownsText()) return {};
    const char* begin = t_[b].value.data();
    const char* end = t_[e - 1].value.data() + t_[e - 1].value.size();
    if (t_[b].value.view().substr(0, 3) == "\xEF\xBB\xBF") return {};  // would read as a byte-order mark
    if (before(begin, file.data()) || before(file.data() + file.size(), end) || !before(begin, end)) return {};
    // The carriage return the line split took off the last value: split again without it,
    // the value would lose one more.
    if (before(end, file.data() + file.size()) && *end == '\r') ++end;
    return {begin, static_cast<size_t>(end - begin)};
  }
  std::string_view bytesOf(size_t b, size_t e) const {
    const std::string_view span = spanOf(b, e);
    return span.size() < UINT32_MAX ? span : std::string_view();
  }

  // Splits [b, e) into records at every group code 0. Records that know their bytes take
  // their tags only when `withTags`; the others move theirs into a vector of their size.
  std::vector<Record> split(size_t b, size_t e, bool withTags = true) {
    size_t k = b;
    for (; k < e && t_[k].code != 0; ++k)
      warn(t_[k].line, "group code " + std::to_string(t_[k].code) + " before the first record of the section ignored");
    size_t count = 0;
    for (size_t j = k; j < e; ++j) count += t_[j].code == 0;
    std::vector<Record> list;
    reserveInLargePages(list, count);
    while (list.size() < count) {
      Record& r = list.emplace_back();
      size_t end = k + 1;
      while (end < e && t_[end].code != 0) ++end;
      const std::string_view bytes = bytesOf(k, end);
      const bool collapsed = end - k == 2 && t_[k + 1].code == kRecordRest;
      if (!bytes.empty()) {
        r.setBytes(bytes, t_[k].line);
        assert(collapsed || tokenizeRecord(bytes, t_[k].line) == Tags(t_.begin() + static_cast<std::ptrdiff_t>(k),
                                                                      t_.begin() + static_cast<std::ptrdiff_t>(end)));
      }
      if (collapsed) {
        // The tokenizer kept only the record's bytes: its tags are split from them.
        if (!r.hasBytes())
          r.tags = tokenizeRecord(spanOf(k, end), t_[k].line);
        else if (withTags)
          r.load();
        k = end;
        continue;
      }
      if (!withTags && r.hasBytes()) {
        k = end;
        continue;
      }
      r.tags.assign(std::make_move_iterator(t_.begin() + static_cast<std::ptrdiff_t>(k)),
                    std::make_move_iterator(t_.begin() + static_cast<std::ptrdiff_t>(end)));
      k = end;
    }
    return list;
  }

  void records(size_t b, size_t e, std::vector<Record>& into, bool& flag) {
    if (flag && &into != &out_.entities) warn(t_[b > 0 ? b - 1 : 0].line, "section given twice; contents merged");
    flag = true;
    std::vector<Record> list = split(b, e, &into == &out_.classes);
    if (into.empty())
      into = std::move(list);
    else
      for (Record& r : list) into.push_back(std::move(r));
  }

  void tables(size_t b, size_t e) {
    out_.hasTables = true;
    Table* open = nullptr;
    for (Record& r : split(b, e)) {
      if (r.type() == "TABLE") {
        if (open) warn(r.line(), "table " + open->name + " not closed by ENDTAB");
        out_.tables.push_back(Table{std::string(trimBlanks(r.value(2))), std::move(r), {}});
        open = &out_.tables.back();
      } else if (r.type() == "ENDTAB") {
        if (!open) warn(r.line(), "ENDTAB without TABLE ignored");
        open = nullptr;
      } else if (!open) {
        warn(r.line(), "table entry " + std::string(r.type()) + " outside a TABLE ignored");
      } else {
        open->entries.push_back(std::move(r));
      }
    }
    if (open) warn(0, "table " + open->name + " not closed by ENDTAB");
  }

  void blocks(size_t b, size_t e) {
    out_.hasBlocks = true;
    Block* open = nullptr;
    for (Record& r : split(b, e, false)) {
      if (r.type() == "BLOCK" || r.type() == "ENDBLK") r.load();
      if (r.type() == "BLOCK") {
        if (open) warn(r.line(), "block not closed by ENDBLK");
        out_.blocks.push_back(Block{std::move(r), {}, {}});
        open = &out_.blocks.back();
      } else if (r.type() == "ENDBLK") {
        if (!open) {
          warn(r.line(), "ENDBLK without BLOCK ignored");
          continue;
        }
        open->end = std::move(r);
        open = nullptr;
      } else if (!open) {
        warn(r.line(), "entity " + std::string(r.type()) + " outside a BLOCK ignored");
      } else {
        open->entities.push_back(std::move(r));
      }
    }
    if (open) warn(0, "block not closed by ENDBLK");
  }

  Tags& t_;
  const std::string& file_;
  DxfFile& out_;
  size_t i_ = 0;
};

void writeRecords(const std::vector<Record>& list, TagSink& out) {
  for (const Record& r : list) {
    if (r.tags.empty())
      out.tags(r.copyOfTags());
    else
      out.tags(r.tags);
  }
}

void beginSection(TagSink& out, const char* name) {
  out.tag(0, "SECTION");
  out.tag(2, name);
}

}  // namespace

DxfFile parseStructure(Tags tags, const std::string& fileName) {
  DxfFile out;
  StructureParser(tags, fileName, out).run();
  return out;
}

DxfFile readDxf(std::string_view bytes, const std::string& fileName) {
  return readDxf(std::make_shared<const std::string>(bytes), fileName);
}

DxfFile readDxf(std::shared_ptr<const std::string> bytes, const std::string& fileName) {
  FileInfo info;
  Tags tags = tokenizeCollapsed(*bytes, fileName, &info);
  DxfFile out;
  out.bytes = std::move(bytes);
  out.info = info;
  StructureParser(tags, fileName, out).run();
  return out;
}

void writeStructure(const DxfFile& f, TagSink& out) {
  out.tags(f.comments);
  if (f.hasHeader) {
    beginSection(out, "HEADER");
    for (const HeaderVar& v : f.header) {
      out.tag(9, v.name);
      out.tags(v.values);
    }
    out.tag(0, "ENDSEC");
  }
  if (f.hasClasses) {
    beginSection(out, "CLASSES");
    writeRecords(f.classes, out);
    out.tag(0, "ENDSEC");
  }
  if (f.hasTables) {
    beginSection(out, "TABLES");
    for (const Table& t : f.tables) {
      out.tags(t.head.tags);
      writeRecords(t.entries, out);
      out.tag(0, "ENDTAB");
    }
    out.tag(0, "ENDSEC");
  }
  if (f.hasBlocks) {
    beginSection(out, "BLOCKS");
    for (const Block& b : f.blocks) {
      out.tags(b.begin.tags);
      writeRecords(b.entities, out);
      if (b.end.tags.empty())
        out.tag(0, "ENDBLK");
      else
        out.tags(b.end.tags);
    }
    out.tag(0, "ENDSEC");
  }
  if (f.hasEntities) {
    beginSection(out, "ENTITIES");
    writeRecords(f.entities, out);
    out.tag(0, "ENDSEC");
  }
  if (f.hasObjects) {
    beginSection(out, "OBJECTS");
    writeRecords(f.objects, out);
    out.tag(0, "ENDSEC");
  }
  for (const Section& s : f.otherSections) {
    beginSection(out, s.name.c_str());
    out.tags(s.tags);
    out.tag(0, "ENDSEC");
  }
  out.tag(0, "EOF");
}

}  // namespace dxf

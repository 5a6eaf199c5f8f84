#pragma once
// The second layer of reading: tags grouped into sections, tables, blocks and records
// (a record is one entity or object: its "0" tag and the tags up to the next "0").
// Faults a reader can live with (a section given twice, a missing EOF, junk after EOF,
// a table or block left open at ENDSEC) are recovered and listed in `warnings`; anything
// else throws DxfError with the file and line.
#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dxf_tag.h"
#include "dxf_tokenizer.h"
#include "dxf_writer.h"

namespace dxf {

// One entity or object. A record of an ASCII file also knows its bytes in the file; while
// nobody reads it, a record of the large sections (blocks, entities, objects) is held as
// those bytes only, without tags: tags take several times the memory of their text, and
// a reader splits the one record it reads (load) and lets it go again (unload).
struct Record {
  Tags tags;  // tags[0] is the (0, TYPE) tag; empty while held as bytes

  Record() = default;
  explicit Record(Tags t) : tags(std::move(t)) {}

  std::string_view type() const;
  long line() const { return tags.empty() ? line_ : tags[0].line; }
  // The first tag of a code, or nullptr; the tags must be loaded. Inline: readers look
  // up every field of every record.
  const Tag* find(int code) const {
    assert((!tags.empty() || !hasBytes()) && "find on a record held as bytes: load it first");
    for (const Tag& t : tags)
      if (t.code == code) return &t;
    return nullptr;
  }
  // The value of the first tag of a code, also of a record held as bytes.
  std::string_view value(int code, std::string_view fallback = {}) const;

  // The bytes from the record's type to the end of its last value, while `tags` are
  // exactly their split ("" otherwise: a binary file, decoded values, tags changed).
  std::string_view bytes() const { return {bytes_, size_}; }
  bool hasBytes() const { return bytes_ != nullptr; }
  void setBytes(std::string_view bytes, long line);
  // Whoever changes `tags` says so: the bytes no longer give them.
  void forgetBytes() { bytes_ = nullptr, size_ = 0; }
  // Splits a record held as bytes into its tags; frees them again.
  Tags& load();
  void unload();
  // The tags, split anew from the bytes when not loaded.
  Tags copyOfTags() const;

 private:
  const char* bytes_ = nullptr;
  std::uint32_t size_ = 0;
  std::int32_t line_ = 0;  // of the "0" group
};

struct HeaderVar {
  std::string name;  // "$ACADVER"
  Tags values;
};

struct Table {
  std::string name;  // "LAYER"
  Record head;       // the TABLE record (name, handle, owner, count, ...)
  std::vector<Record> entries;
};

struct Block {
  Record begin;  // BLOCK
  std::vector<Record> entities;
  Record end;  // ENDBLK
};

struct Section {
  std::string name;
  Tags tags;  // everything between the name and ENDSEC
};

struct DxfFile {
  std::shared_ptr<const std::string> bytes;  // the file, which the tags view
  FileInfo info;
  Tags comments;  // 999 tags before the first section
  bool hasHeader = false, hasClasses = false, hasTables = false, hasBlocks = false, hasEntities = false,
       hasObjects = false;
  std::vector<HeaderVar> header;
  std::vector<Record> classes;
  std::vector<Table> tables;
  std::vector<Block> blocks;
  std::vector<Record> entities;
  std::vector<Record> objects;
  std::vector<Section> otherSections;  // THUMBNAILIMAGE, ACDSDATA, ... in file order
  std::vector<std::string> warnings;

  const HeaderVar* headerVar(std::string_view name) const;
  const Table* table(std::string_view name) const;
};

// Records of ASCII files know their bytes; those of blocks, entities and objects are held
// as bytes only (load them to read their tags).
DxfFile parseStructure(Tags tags, const std::string& fileName);
// tokenize + parseStructure; the file keeps a copy of the bytes, or the bytes given.
DxfFile readDxf(std::string_view bytes, const std::string& fileName);
DxfFile readDxf(std::shared_ptr<const std::string> bytes, const std::string& fileName);

// Writes the sections present, in the order the format gives them, ending with EOF.
void writeStructure(const DxfFile& file, TagSink& out);

}  // namespace dxf

#pragma once
// The second layer of reading: tags grouped into sections, tables, blocks and records
// (a record is one entity or object: its "0" tag and the tags up to the next "0").
// Faults a reader can live with (a section given twice, a missing EOF, junk after EOF,
// a table or block left open at ENDSEC) are recovered and listed in `warnings`; anything
// else throws DxfError with the file and line.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dxf_tag.h"
#include "dxf_tokenizer.h"
#include "dxf_writer.h"

namespace dxf {

struct Record {
  Tags tags;  // tags[0] is the (0, TYPE) tag
  std::string_view type() const { return tags.empty() ? std::string_view() : tags[0].trimmed(); }
  long line() const { return tags.empty() ? 0 : tags[0].line; }
  // The first tag of a code, or nullptr.
  const Tag* find(int code) const;
  std::string_view value(int code, std::string_view fallback = {}) const;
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
  Record end;    // ENDBLK
};

struct Section {
  std::string name;
  Tags tags;  // everything between the name and ENDSEC
};

struct DxfFile {
  std::shared_ptr<const std::string> bytes;  // the file, which the tags view
  FileInfo info;
  Tags comments;  // 999 tags before the first section
  bool hasHeader = false, hasClasses = false, hasTables = false, hasBlocks = false,
       hasEntities = false, hasObjects = false;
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

DxfFile parseStructure(Tags tags, const std::string& fileName);
// tokenize + parseStructure; the file keeps a copy of the bytes, or the bytes given.
DxfFile readDxf(std::string_view bytes, const std::string& fileName);
DxfFile readDxf(std::shared_ptr<const std::string> bytes, const std::string& fileName);

// Writes the sections present, in the order the format gives them, ending with EOF.
void writeStructure(const DxfFile& file, TagSink& out);

}  // namespace dxf

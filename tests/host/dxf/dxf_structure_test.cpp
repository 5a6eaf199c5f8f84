/*
 * Tests that readDxf groups a DXF's tags into a DxfFile of header variables, tables, blocks,
 * entity and object records and other sections, and that writeStructure gives those tags back.
 * Text goes in through readDxf with a file name. writeStructure sends the structure to an
 * AsciiTagWriter for text or to a TagCollector for a tag list, and tokenize gives the flat list
 * that round trips are held against. Records held as bytes are split on load, and load, copyOfTags
 * and unload must give exactly that record's tags. Faults the reader gets past become warnings
 * that begin with the file name; the others throw DxfError.
 */
#include <gtest/gtest.h>

#include "dxf_error.h"
#include "dxf_structure.h"
#include "dxf_writer.h"

using namespace dxf;

namespace {

// One file with something in every kind of section: a 999 comment before the first SECTION, a
// three-value $INSBASE, a LAYER table with one entry, a block with one LINE and its ENDBLK, two
// object records and a THUMBNAILIMAGE section.
const char* kSmall =
    "999\nmade by hand\n"
    "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1027\n9\n$INSBASE\n10\n0.0\n20\n0.0\n30\n0."
    "0\n0\nENDSEC\n"
    "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n5\n2\n70\n1\n0\nLAYER\n5\n10\n2\n0\n70\n0\n62\n7\n6"
    "\nContinuous\n"
    "0\nENDTAB\n0\nENDSEC\n"
    "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n5\n20\n2\nB1\n0\nLINE\n5\n21\n8\n0\n0\nENDBLK\n5\n22\n0\nENDS"
    "EC\n"
    "0\nSECTION\n2\nENTITIES\n0\nLINE\n5\n30\n8\n0\n10\n1\n20\n2\n30\n0\n11\n3\n21\n4\n31\n0\n0\nEN"
    "DSEC\n"
    "0\nSECTION\n2\nOBJECTS\n0\nDICTIONARY\n5\nC\n0\nXRECORD\n5\nD\n1\nroad\n0\nENDSEC\n"
    "0\nSECTION\n2\nTHUMBNAILIMAGE\n90\n2\n310\nABCD\n0\nENDSEC\n"
    "0\nEOF\n";

// The tests search the result with find, so a part of the message is enough; only DxfError is
// caught, and an empty result means the text was read.
std::string errorOf(const std::string& text) {
  try {
    readDxf(text, "x.dxf");
  } catch (const DxfError& e) {
    return e.what();
  }
  return "";
}

}  // namespace

// The 999 line counts as a comment, not a warning; the TABLE's own 5 and 70 tags are not an entry,
// so LAYER has one; the ENDBLK is kept as the block's end with handle 22; DICTIONARY and XRECORD
// make two objects.
TEST(DxfStructure, GroupsSectionsTablesBlocksAndRecords) {
  const DxfFile f = readDxf(kSmall, "small.dxf");
  EXPECT_TRUE(f.warnings.empty());
  ASSERT_EQ(f.comments.size(), 1u);
  ASSERT_NE(f.headerVar("$INSBASE"), nullptr);
  EXPECT_EQ(f.headerVar("$INSBASE")->values.size(), 3u);
  EXPECT_EQ(f.info.version, "AC1027");
  ASSERT_NE(f.table("LAYER"), nullptr);
  ASSERT_EQ(f.table("LAYER")->entries.size(), 1u);
  EXPECT_EQ(f.table("LAYER")->entries[0].value(6), "Continuous");
  ASSERT_EQ(f.blocks.size(), 1u);
  EXPECT_EQ(f.blocks[0].entities.size(), 1u);
  EXPECT_EQ(f.blocks[0].end.value(5), "22");
  ASSERT_EQ(f.entities.size(), 1u);
  EXPECT_EQ(f.entities[0].type(), "LINE");
  EXPECT_EQ(f.objects.size(), 2u);
  ASSERT_EQ(f.otherSections.size(), 1u);
  EXPECT_EQ(f.otherSections[0].name, "THUMBNAILIMAGE");
}

TEST(DxfStructure, WritingGivesBackTheSameTags) {
  const DxfFile f = readDxf(kSmall, "small.dxf");
  AsciiTagWriter w;
  writeStructure(f, w);
  // The 24 characters show that the leading comment is written first and that codes are padded to
  // three places.
  EXPECT_EQ(w.result().substr(0, 24), "999\nmade by hand\n  0\nSEC");
  const DxfFile g = readDxf(w.result(), "again.dxf");
  TagCollector a, b;
  writeStructure(f, a);
  writeStructure(g, b);
  EXPECT_EQ(a.tags(), b.tags());
  // Equal to tokenize of the input, so the comment, the order and every value survive grouping and
  // writing.
  EXPECT_EQ(a.tags(), tokenize(kSmall, "small.dxf"));  // nothing lost or reordered
}

// Entities and objects are held as their bytes until read: split again, they give the
// tags of the file, whatever the file's line ends, blanks and odd values.
TEST(DxfStructure, RecordsHeldAsBytesGiveBackTheirTags) {
  const std::string cases[] = {
      "0\nLINE\n8\nroads\n10\n1.5\n",
      "  0\r\nLINE\r\n  8\r\nroads\r\n 10\r\n1.5\r\n",  // CRLF, codes right-aligned
      "0\nTEXT\n8\nroads\n1\n\n",                       // last value empty
      "0\nTEXT\n8\nroads\n1\nB\r\r\n",                  // last value ends in a carriage return
      "0\n\xEF\xBB\xBFTEXT\n8\nroads\n1\n x \n",        // a type that starts like a byte-order mark
      "0\nTEXT\n8\nroads\n+1\nsigned code\n\t7\ntab before the code\n",
      "0\nTEXT\n8\nroads\n1\nstra\xC3\x9F"
      "e\n",                                // not plain ASCII: read tag by tag
      "0\nTEXT\n8\nroads\n999\ncomment\n",  // a comment in a record
  };
  for (const std::string& record : cases) {
    // Two tags come before the record (SECTION, ENTITIES) and four after it (the LINE's two,
    // ENDSEC, EOF), which the slice below drops; the trailing LINE keeps the tested record from
    // being the section's last.
    const std::string text =
        "0\nSECTION\n2\nENTITIES\n" + record + "0\nLINE\n8\n0\n0\nENDSEC\n0\nEOF\n";
    SCOPED_TRACE(text);
    const Tags all = tokenize(text, "b.dxf");
    const Tags expected(all.begin() + 2, all.end() - 4);
    const DxfFile f = readDxf(text, "b.dxf");
    ASSERT_EQ(f.entities.size(), 2u);
    // A copy, because load changes the record.
    Record r = f.entities[0];
    EXPECT_EQ(r.value(8), "roads");
    EXPECT_EQ(r.copyOfTags(), expected);
    EXPECT_EQ(r.load(), expected);
    EXPECT_EQ(r.type(), expected[0].trimmed());
    EXPECT_EQ(r.line(), 5);
    TagCollector written;
    writeStructure(f, written);
    // The whole file comes back even though the first record was written from its bytes.
    EXPECT_EQ(written.tags(), all);
  }
}

// Records loaded one after another, each let go before the next, use the room of those
// before: each gives its own tags only, whatever was loaded before it.
TEST(DxfStructure, RecordsLoadedInTurnGiveOnlyTheirOwnTags) {
  // Each span starts at the record's type, after its 0 line; the third is a code with no value.
  const std::string spans[] = {
      "LINE\n8\nroads\n10\n1.5\n20\n2.5\n30\n0.0\n11\n4.0\n21\n5.0\n31\n0.0\n999\nlong",
      "POINT\n8\nwalls",
      "LINE\n8",  // no record: no tags
      "TEXT\n1\nx",
  };
  // A second round, so that the loads reuse the room the first round let go.
  for (int round = 0; round < 2; ++round) {
    for (const std::string& span : spans) {
      Record r;
      r.setBytes(span, 3);
      EXPECT_EQ(r.load(), tokenizeRecord(span, 3)) << span;
      r.unload();
      EXPECT_TRUE(r.tags.empty());
    }
  }
  // Two records loaded at once keep their own tags.
  Record a, b;
  a.setBytes(spans[0], 1);
  b.setBytes(spans[1], 1);
  a.load();
  b.load();
  a.unload();
  Record c;
  c.setBytes(spans[3], 1);
  EXPECT_EQ(c.load(), tokenizeRecord(spans[3], 1));
  EXPECT_EQ(b.tags, tokenizeRecord(spans[1], 1));
}

TEST(DxfStructure, RecoverableFaultsGiveWarnings) {
  struct Case {
    std::string text, warning;
    size_t entities;
  };
  const std::string line = "0\nLINE\n8\n0\n";
  const Case cases[] = {
      {"0\nSECTION\n2\nENTITIES\n" + line + "0\nENDSEC\n", "does not end with EOF", 1},
      {"0\nSECTION\n2\nENTITIES\n" + line + "0\nENDSEC\n0\nEOF\ntrash\n",
       "line 13: content after EOF", 1},
      {"0\nSECTION\n2\nENTITIES\n" + line + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + line +
           "0\nENDSEC\n0\nEOF\n",
       "", 2},
      // clang-format off
      {"0\nSECTION\n2\nENTITIES\n" + line + "0\nSECTION\n2\nOBJECTS\n0\nENDSEC\n0\nEOF\n", "not closed by ENDSEC", 1},
      {"0\nSECTION\n2\nENTITIES\n8\n0\n" + line + "0\nENDSEC\n0\nEOF\n", "before the first record", 1},
      {"0\nSECTION\n2\nBLOCKS\n" + line + "0\nENDSEC\n0\nEOF\n", "outside a BLOCK", 0},
      {"0\nSECTION\n2\nENTITIES\n" + line + "0\nENDSEC\n9\n$EXTMIN\n10\n0\n0\nEOF\n", "line 11: group code 9 '$EXTMIN' outside a section", 1},
      {"0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nENDSEC\n0\nEOF\n", "not closed by ENDTAB", 0},
      // clang-format on
  };
  for (const Case& c : cases) {
    const DxfFile f = readDxf(c.text, "r.dxf");
    EXPECT_EQ(f.entities.size(), c.entities) << c.text;
    // An empty warning marks the case of two ENTITIES sections, whose records are merged into one
    // list of 2.
    if (c.warning.empty()) continue;
    ASSERT_FALSE(f.warnings.empty()) << c.text;
    EXPECT_NE(f.warnings[0].find(c.warning), std::string::npos) << f.warnings[0];
    // rfind from 0 checks that the warning begins with the file name.
    EXPECT_EQ(f.warnings[0].rfind("r.dxf, ", 0), 0u) << f.warnings[0];
  }
}

TEST(DxfStructure, BrokenStructureIsAnError) {
  struct Case {
    std::string text, expected;
  };
  const Case cases[] = {
      {"0\nLINE\n8\n0\n", "x.dxf, line 1: not a DXF file: expected '0 SECTION'"},
      {"0\nSECTION\n8\nENTITIES\n0\nENDSEC\n", "x.dxf, line 1: SECTION without a name"},
      {"0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n", "x.dxf, line 1: section ENTITIES is not closed"},
      {"999\ncomment only\n", "not a DXF file"},
  };
  for (const Case& c : cases) {
    const std::string msg = errorOf(c.text);
    EXPECT_NE(msg.find(c.expected), std::string::npos) << c.text << " -> " << msg;
  }
}

// Codes are right-aligned in three places, and 1071 is written as it is; a newline in a text
// becomes ^J, so each value stays on one line; handle 0x2A is written as hex 2A.
TEST(DxfWriter, WritesCodesRightAlignedAndKeepsLinesPaired) {
  AsciiTagWriter w;
  w.tag(0, "LINE");
  w.real(40, 2.5);
  w.integer(1071, 7);
  w.text(1, L"a\nb");
  w.handle(5, 0x2A);
  EXPECT_EQ(w.result(), "  0\nLINE\n 40\n2.5\n1071\n7\n  1\na^Jb\n  5\n2A\n");
}

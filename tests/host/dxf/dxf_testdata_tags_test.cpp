// The shared drawings of other programs, at the tag and structure level.
#include <gtest/gtest.h>

#include "dxf_error.h"
#include "dxf_structure.h"
#include "dxf_testing.h"
#include "dxf_writer.h"

using namespace dxf;

// Each shared ASCII and binary file must read with no warnings and have entities; its binary flag
// must follow its name. The structure is then written as ASCII text and read again, and the tags
// of the two reads must match, so binary files are checked through text too. The test is skipped
// when no file is found.
TEST(DxfTestData, EveryAsciiAndBinaryFileTokenizesAndWritesBackTheSameTags) {
  std::vector<std::string> files = dxftest::testFiles("ascii-");
  for (const std::string& f : dxftest::testFiles("binary-")) files.push_back(f);
  if (files.empty()) GTEST_SKIP() << "shared DXF test data not found";
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    const std::string bytes = dxftest::readBytes(path);
    DxfFile f;
    ASSERT_NO_THROW(f = readDxf(bytes, path));
    EXPECT_TRUE(f.warnings.empty()) << f.warnings.front();
    EXPECT_TRUE(f.hasEntities);
    EXPECT_FALSE(f.info.version.empty());
    EXPECT_EQ(f.info.binary, path.find("binary-") != std::string::npos);
    TagCollector first, second;
    writeStructure(f, first);
    AsciiTagWriter text;
    writeStructure(f, text);
    writeStructure(readDxf(text.result(), "rewritten"), second);
    EXPECT_EQ(first.tags(), second.tags());
  }
}

// Each malformed file must either throw a DxfError that names its path, or read with entities and
// at least one warning; a file whose name holds "handles" may read with no warning.
TEST(DxfTestData, MalformedFilesEndInAnErrorOrAWarnedRecovery) {
  const std::vector<std::string> files = dxftest::testFiles("malformed-");
  if (files.empty()) GTEST_SKIP() << "shared DXF test data not found";
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    try {
      const DxfFile f = readDxf(dxftest::readBytes(path), path);
      // Structure is recoverable here; handle faults are the binding layer's business.
      if (path.find("handles") == std::string::npos) {
        EXPECT_FALSE(f.warnings.empty());
      }
      EXPECT_TRUE(f.hasEntities);
    } catch (const DxfError& e) {
      EXPECT_EQ(e.file(), path);
    }
  }
}

// The many ENTITIES sections of this file all end up in f.entities; it has no header, and its last
// warning is about EOF.
TEST(DxfTestData, RecoverFileMergesItsManyEntitySections) {
  const std::string dir = dxftest::testDataDir();
  if (dir.empty()) GTEST_SKIP() << "shared DXF test data not found";
  const DxfFile f =
      readDxf(dxftest::readBytes(dir + "/malformed-ezdxf-recover01.dxf"), "recover01");
  EXPECT_FALSE(f.hasHeader);
  EXPECT_GT(f.entities.size(), 397u);
  ASSERT_FALSE(f.warnings.empty());
  EXPECT_NE(f.warnings.back().find("EOF"), std::string::npos);
}

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "dxf_error.h"
#include "dxf_structure.h"
#include "dxf_text.h"
#include "dxf_tokenizer.h"

using namespace dxf;

namespace {

std::string header(const std::string& version, const std::string& codepage) {
  return "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\n" + version + "\n9\n$DWGCODEPAGE\n3\n" + codepage +
         "\n0\nENDSEC\n";
}

// The message of the error that tokenizing `text` throws, or "" when it succeeds.
std::string errorOf(const std::string& text) {
  try {
    tokenize(text, "bad.dxf");
  } catch (const DxfError& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(DxfTokenizer, LfCrlfAndBlanksGiveTheSameTags) {
  const Tags lf = tokenizeAscii("  0\nSECTION\n  2\nENTITIES\n 10\n1.5\n", "a");
  const Tags crlf = tokenizeAscii("0\r\nSECTION\r\n2 \r\nENTITIES\r\n10\r\n1.5\r\n", "a");
  ASSERT_EQ(lf.size(), 3u);
  EXPECT_EQ(lf, crlf);
  EXPECT_EQ(lf[2].code, 10);
  EXPECT_DOUBLE_EQ(lf[2].toDouble(), 1.5);
  EXPECT_EQ(lf[0].line, 1);
  EXPECT_EQ(lf[2].line, 5);
}

TEST(DxfTokenizer, TextValuesKeepTheirBlanksAndNumbersIgnoreThem) {
  const Tags t = tokenizeAscii("1\n text  \n62\n 7 \n0\nEOF\n", "a");
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].value, " text  ");
  EXPECT_EQ(t[1].toInt(), 7);
  EXPECT_EQ(t[1].trimmed(), "7");
}

TEST(DxfTokenizer, StopsAtEofAndNotesWhatFollows) {
  long junk = 0;
  const Tags t = tokenizeAscii("0\nEOF\nnot\na tag\n", "a", &junk);
  EXPECT_EQ(t.size(), 1u);
  EXPECT_EQ(junk, 3);
}

TEST(DxfTokenizer, BadInputGivesTheFileAndLine) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"hello world\nthis is text\n", "bad.dxf, line 1: not a DXF file"},
      {"0\nSECTION\nX2\nHEADER\n", "bad.dxf, line 3: invalid group code 'X2'"},
      {"0\nSECTION\n2.5\nHEADER\n", "bad.dxf, line 3: invalid group code"},
      {"0\nSECTION\n5000\nHEADER\n", "bad.dxf, line 3: group code 5000 out of range"},
      {"0\nSECTION\n1 0\nHEADER\n", "bad.dxf, line 3: invalid group code '1 0'"},
      {"0\nSECTION\n-10\nHEADER\n", "bad.dxf, line 3: group code -10 out of range"},
      {"0\nSECTION\n 2x\nHEADER\n", "bad.dxf, line 3: invalid group code '2x'"},
      {"0\nSECTION\n2\nHEADER\n9\n", "bad.dxf, line 5: file ends after group code 9"},
      {"", "not a DXF file"},
      {"\n\n\n", "not a DXF file"},
  };
  for (const Case& c : cases) {
    const std::string msg = errorOf(c.text);
    EXPECT_NE(msg.find(c.expected), std::string::npos) << c.text << " -> " << msg;
  }
}

TEST(DxfTokenizer, DecodesByVersionAndCodePage) {
  struct Case {
    std::string version, codepage, raw, expected;
  };
  const Case cases[] = {
      {"AC1015", "ANSI_1252",
       "Stra\xDF"
       "e \x80",
       "Stra\xC3\x9F"
       "e \xE2\x82\xAC"},
      {"AC1015", "ANSI_1252", "caf\\U+00E9", "caf\xC3\xA9"},
      {"AC1015", "ANSI_1251", "\xCF\xF0\xE8", "\xD0\x9F\xD1\x80\xD0\xB8"},
      {"AC1021", "ANSI_1252", "caf\xC3\xA9", "caf\xC3\xA9"},
      // R2007+ text is UTF-8 already: an escape is the text's own business there.
      {"AC1027", "ANSI_1252", "\\U+00E9", "\\U+00E9"},
      // A stray byte in a UTF-8 file is kept as it is (texts show it as Windows-1252).
      {"AC1027", "ANSI_1252", "a\xE9z", "a\xE9z"},
  };
  for (const Case& c : cases) {
    const Tags t =
        tokenize(header(c.version, c.codepage) + "0\nSECTION\n2\nENTITIES\n0\nTEXT\n1\n" + c.raw +
                     "\n0\nENDSEC\n0\nEOF\n",
                 "a");
    ASSERT_GE(t.size(), 4u);
    EXPECT_EQ(t[t.size() - 3].value, c.expected) << c.version << " " << c.raw;
  }
}

TEST(DxfTokenizer, Utf8RoundTripThroughWide) {
  const std::wstring w = L"\u00e4\u20ac\u4e2d x";
  EXPECT_EQ(fromUtf8(toUtf8(w)), w);
  EXPECT_TRUE(isValidUtf8(toUtf8(w)));
  EXPECT_FALSE(isValidUtf8("\xC3"));
}

namespace {

// A binary DXF made here: 1-byte codes (R12) or 2-byte codes (R13 and later).
struct BinaryBuilder {
  bool twoByte;
  std::string out = std::string("AutoCAD Binary DXF\r\n\x1a\0", 22);
  void code(int c) {
    if (twoByte) {
      out += static_cast<char>(c & 0xFF);
      out += static_cast<char>(c >> 8);
    } else if (c < 255) {
      out += static_cast<char>(c);
    } else {
      out += '\xFF';
      out += static_cast<char>(c & 0xFF);
      out += static_cast<char>(c >> 8);
    }
  }
  void str(int c, const std::string& s) {
    code(c);
    out += s;
    out += '\0';
  }
  void real(int c, double d) {
    code(c);
    char b[8];
    std::memcpy(b, &d, 8);
    out.append(b, 8);
  }
  void i16(int c, int16_t v) {
    code(c);
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
  }
};

}  // namespace

TEST(DxfTokenizer, BinaryFilesWithOneAndTwoByteCodes) {
  for (bool twoByte : {false, true}) {
    BinaryBuilder b{twoByte};
    b.str(0, "SECTION");
    b.str(2, "ENTITIES");
    b.str(0, "LINE");
    b.real(10, -2.25);
    b.i16(62, -3);
    b.str(1001, "APP");
    b.str(0, "ENDSEC");
    b.str(0, "EOF");
    FileInfo info;
    const Tags t = tokenize(b.out, "bin.dxf", &info);
    EXPECT_TRUE(info.binary);
    ASSERT_EQ(t.size(), 8u) << twoByte;
    EXPECT_EQ(t[3].code, 10);
    EXPECT_DOUBLE_EQ(t[3].toDouble(), -2.25);
    EXPECT_EQ(t[4].toInt(), -3);
    EXPECT_EQ(t[5].code, 1001);
    EXPECT_EQ(t[5].value, "APP");
  }
}

TEST(DxfTokenizer, TruncatedBinaryFileIsAnError) {
  BinaryBuilder b{false};
  b.str(0, "SECTION");
  b.real(10, 1.0);
  for (size_t cut : {b.out.size() - 3, size_t(24)}) {
    const std::string msg = [&] {
      try {
        tokenize(b.out.substr(0, cut), "bin.dxf");
      } catch (const DxfError& e) {
        return std::string(e.what());
      }
      return std::string();
    }();
    EXPECT_NE(msg.find("bin.dxf, byte"), std::string::npos) << msg;
    EXPECT_NE(msg.find("truncated"), std::string::npos) << msg;
  }
}

TEST(DxfTag, TypesFollowCodeRanges) {
  struct Case {
    int code;
    TagType type;
  };
  const Case cases[] = {{0, TagType::String},    {10, TagType::Double},   {40, TagType::Double},
                        {62, TagType::Int16},    {90, TagType::Int32},    {160, TagType::Int64},
                        {290, TagType::Bool},    {310, TagType::Binary},  {330, TagType::Handle},
                        {1000, TagType::String}, {1010, TagType::Double}, {1071, TagType::Int32}};
  for (const Case& c : cases) EXPECT_EQ(tagTypeOf(c.code), c.type) << c.code;
}

TEST(DxfTag, NumbersReadBackExactly) {
  for (double d : {0.1, -1234.5678e-9, 1.0 / 3.0, 1e300, 42.0}) {
    double back = 0;
    ASSERT_TRUE(parseDouble(formatDouble(d), back));
    EXPECT_EQ(back, d);
  }
  EXPECT_EQ(formatDouble(2.0), "2.0");
  long long i = 0;
  EXPECT_TRUE(parseInt(" 1.0 ", i));
  EXPECT_EQ(i, 1);
  EXPECT_FALSE(parseInt("1.5", i));
  double d = 0;
  EXPECT_FALSE(parseDouble("abc", d));
}

// Plain decimals are read by a shorter way than from_chars: every number, in the file's
// spellings and at the edges of that way (digits, places, signs), reads to the same double
// and is refused alike.
TEST(DxfTag, NumbersReadAsTheStandardReaderReadsThem) {
  auto standard = [](std::string_view text, double& out) {
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && p == end;
  };
  std::vector<std::string> texts = {"0.0",
                                    "-0.0",
                                    "10.0",
                                    "5.",
                                    ".5",
                                    "-.5",
                                    "+2.5",
                                    "0.1",
                                    "2.675",
                                    "123456789012345",
                                    "12345678901234.5",
                                    "1234567890123456",
                                    "9007199254740993",
                                    "0.000000000000001",
                                    "0.0000000000000001",
                                    "1e5",
                                    "-1.5E-3",
                                    "inf",
                                    "nan",
                                    "1.2.3",
                                    "-",
                                    ".",
                                    "",
                                    "--1",
                                    "1-",
                                    "12a",
                                    "0x10",
                                    " 7.25 "};
  std::mt19937_64 random(40);
  for (int i = 0; i < 200000; ++i) {
    std::string t = random() % 4 == 0 ? "-" : "";
    const int digits = 1 + static_cast<int>(random() % 17),
              point = static_cast<int>(random() % (digits + 2));
    for (int k = 0; k < digits; ++k) {
      if (k == point) t += '.';
      t += static_cast<char>('0' + random() % 10);
    }
    texts.push_back(t);
  }
  for (const std::string& text : texts) {
    double got = 0, want = 0;
    const bool read = parseDouble(text, got), expected = standard(trimBlanks(text), want);
    ASSERT_EQ(read, expected) << text;
    if (read) {
      // The same bits: -0.0 is not 0.0, and a NaN is itself.
      ASSERT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(want))
          << text << ": " << got << " against " << want;
    }
  }
}

TEST(DxfTag, ReadValuesViewTheFileAndCopiesOwnTheirText) {
  std::string bytes = "0\nSECTION\n2\nENTITIES\n0\nTEXT\n1\n caf\xC3\xA9 \n0\nENDSEC\n0\nEOF\n";
  const Tags views = tokenizeViews(bytes, "v.dxf");
  ASSERT_EQ(views.size(), 6u);
  EXPECT_EQ(views[3].value.data(), bytes.data() + bytes.find(" caf"));  // no copy made
  const Tag copy = views[3];
  Tags owned = tokenize(bytes, "v.dxf");
  bytes.assign(bytes.size(), 'x');  // the file's bytes are gone
  EXPECT_EQ(copy.value, " caf\xC3\xA9 ");
  EXPECT_EQ(owned[3].value, " caf\xC3\xA9 ");
  Tag moved = std::move(owned[3]);
  EXPECT_EQ(moved.value, " caf\xC3\xA9 ");
  EXPECT_TRUE(owned[3].value.empty());
}

TEST(DxfTag, ParsedFileKeepsTheBytesItsTagsView) {
  DxfFile f;
  {
    const std::string bytes = "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nroads\n0\nENDSEC\n0\nEOF\n";
    f = readDxf(bytes, "k.dxf");
  }
  ASSERT_EQ(f.entities.size(), 1u);
  EXPECT_EQ(f.entities[0].value(8), "roads");
}

TEST(DxfTokenizer, RecordIsSplitAgainFromItsBytes) {
  // Each file holds one record, the second of the section; split again from its bytes it
  // gives the tags read, with their lines, or nothing for bytes that are no record.
  const std::vector<std::string> files = {
      "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nroads\n1\n\n  10\n1.5\n0\nENDSEC\n0\nEOF\n",
      "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nTEXT\r\n1\r\n a b "
      "\r\n999\r\nnote\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n",
  };
  for (const std::string& bytes : files) {
    const Tags all = tokenizeViews(bytes, "r.dxf");
    const Tag& first = all[2];
    const Tag& last = all[all.size() - 3];
    const char* begin = first.value.data();
    const char* end = last.value.data() + last.value.size();
    const Tags again = tokenizeRecord({begin, static_cast<size_t>(end - begin)}, first.line);
    ASSERT_EQ(again, Tags(all.begin() + 2, all.end() - 2)) << bytes;
    for (size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i].line, all[i + 2].line);
    EXPECT_EQ(again[1].value.data(), all[3].value.data());  // views, no copies
  }
  EXPECT_TRUE(tokenizeRecord("LINE\n8", 1).empty());         // a code without its value
  EXPECT_TRUE(tokenizeRecord("LINE\nx\nroads", 1).empty());  // no group code
  EXPECT_TRUE(tokenizeRecord("LINE\n2000\nroads", 1).empty());
}

// Lines of every length, so that line breaks fall at every place of the blocks the
// tokenizer scans at once, and lines that cross them: the file's tags and a record split
// again from its bytes are those written, with their lines.
TEST(DxfTokenizer, LinesOfEveryLengthGiveTheirTags) {
  for (const std::string eol : {"\n", "\r\n"}) {
    SCOPED_TRACE(eol.size());
    std::string text =
        "0" + eol + "SECTION" + eol + "2" + eol + "ENTITIES" + eol + "0" + eol + "LINE" + eol;
    std::vector<std::pair<int, std::string>> tags;
    for (size_t n = 0; n < 150; ++n) {
      // Codes of one to four digits: right-aligned in three places, as written, or with
      // two blanks before.
      const int codes[] = {1, 999, 40, 1071};
      const int code = codes[n % 4];
      std::string written = std::to_string(code);
      if (n % 3 == 0 && written.size() < 3) written.insert(0, 3 - written.size(), ' ');
      if (n % 3 == 2) written.insert(0, "  ");
      const std::string value(n, static_cast<char>('a' + n % 26));
      text += written + eol + value + eol;
      tags.emplace_back(code, value);
    }
    // A last value ending in a carriage return of its own keeps it (where the line end is
    // CR LF; a lone CR before LF is the line end).
    text += "1" + eol + "end\r" + eol;
    tags.emplace_back(1, eol.size() == 2 ? "end\r" : "end");
    text += "0" + eol + "ENDSEC" + eol + "0" + eol + "EOF" + eol;
    const Tags all = tokenizeViews(text, "long.dxf");
    ASSERT_EQ(all.size(), tags.size() + 5);
    for (size_t i = 0; i < tags.size(); ++i) {
      const Tag& t = all[i + 3];
      EXPECT_EQ(t.code, tags[i].first) << i;
      EXPECT_EQ(t.value, tags[i].second) << i;
      EXPECT_EQ(t.line, static_cast<long>(2 * (i + 3) + 1)) << i;
    }
    const Tag& first = all[2];
    const Tag& last = all[all.size() - 3];
    const char* begin = first.value.data();
    const char* end = last.value.data() + last.value.size();
    if (*end == '\r') ++end;  // the line end's, which the split took off
    const Tags again = tokenizeRecord({begin, static_cast<size_t>(end - begin)}, first.line);
    ASSERT_EQ(again, Tags(all.begin() + 2, all.end() - 2));
    for (size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i].line, all[i + 2].line) << i;
    // Read as a file, the record is held as its bytes, which give the same tags.
    DxfFile file = readDxf(text, "long.dxf");
    ASSERT_EQ(file.entities.size(), 1u);
    EXPECT_TRUE(file.entities[0].hasBytes());
    EXPECT_EQ(file.entities[0].load(), again);
  }
}

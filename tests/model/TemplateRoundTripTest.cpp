/*
 * Writes a set of object definitions with formatObjectDefinition, reads the joined text back
 * through the ReaderTest fixture, and checks that each definition comes back equal under equals.
 * Together the definitions touch colours, words, reals, integers, flags, scales and colour lists.
 * A property the writer prints in a form the reader parses differently therefore shows up as a
 * mismatch reported under its object's name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/ObjectDefinition.h"
#include "model/TemplateWriter.h"
#include "reader_fixture.h"

namespace {

// Sets both the state and the value, so the property reads as one set value.
template <class P>
void single(P& property, const typename P::ValueType& value) {
  property.state = PropertyState::Single;
  property.value = value;
}

// Narrows each character to one byte, which gives correct UTF-8 only for ASCII input.
std::string utf8(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += static_cast<char>(c);  // the texts below are ASCII
  return out;
}

class TemplateRoundTripTest : public ReaderTest {};

TEST_F(TemplateRoundTripTest, WrittenDefinitionsReadBackEqual) {
  // Three decimals: every real below has at most three, so printing cannot round one away and
  // break the equality.
  setLuprec(3);
  std::vector<ObjectDefinition> definitions;
  ObjectDefinition line(L"line_1_Walls 2", L"Line");
  line.properties.edit().color.colors = {{256}};
  // A layer with a space and, below, a block name with a comma check that such values read back as
  // the same string.
  single(line.properties.edit().layer, std::wstring(L"Walls 2"));
  single(line.properties.edit().linetype, std::wstring(L"Continuous"));
  single(line.properties.edit().linetypescale, 0.25);
  single(line.properties.edit().lineweight, 35);
  definitions.push_back(line);
  ObjectDefinition hatch(L"hatch_1_0", L"Hatch");
  hatch.properties.edit().hatch.edit().backgroundcolor.colors = {{1}, {255, 0, 0}, {-1}};
  single(hatch.properties.edit().hatch.edit().pattern, std::wstring(L"ANSI31"));
  single(hatch.properties.edit().hatch.edit().patternangle, 22.5);
  single(hatch.properties.edit().hatch.edit().patternscale, 2.0);
  definitions.push_back(hatch);
  ObjectDefinition block(L"blockreference_1_0", L"BlockReference");
  single(block.properties.edit().insertion.edit().blockname, std::wstring(L"Valve A,B"));
  single(block.properties.edit().insertion.edit().rotate, std::uint8_t{1});
  single(block.properties.edit().insertion.edit().blockscale, AcGeScale3d(1, 2, 1));
  definitions.push_back(block);
  ObjectDefinition text(L"text_1_0", L"Text");
  single(text.properties.edit().textual.edit().textheight, 2.5);
  single(text.properties.edit().textual.edit().textjustification, 14);
  single(text.properties.edit().textual.edit().textstyle, std::wstring(L"Standard"));
  definitions.push_back(text);
  ObjectDefinition mline(L"mline_1_0", L"Mline");
  single(mline.properties.edit().closed, std::uint8_t{1});
  single(mline.properties.edit().mline.edit().mlinejustification, std::uint8_t{1});
  single(mline.properties.edit().mline.edit().mlinescale, 0.5);
  single(mline.properties.edit().mline.edit().mlinestyle, std::wstring(L"Standard"));
  definitions.push_back(mline);
  ObjectDefinition mtext(L"mtext_1_0", L"MText");
  single(mtext.properties.edit().mtextattachmentpoint, 9);
  definitions.push_back(mtext);

  std::wstring description;
  // An extra newline separates each definition's lines from the next.
  for (const ObjectDefinition& d : definitions) description += formatObjectDefinition(d) + L"\n";
  const Description readBack = read(utf8(description));
  // The fixture's messages are printed if the reader returns a different number of objects.
  ASSERT_EQ(readBack.objects.size(), definitions.size()) << messages;
  for (const ObjectDefinition& d : definitions) {
    const ObjectDefinition* back = readBack.findObject(d.name);
    ASSERT_NE(back, nullptr) << utf8(d.name);
    EXPECT_TRUE(back->equals(d)) << utf8(d.name) << "\n" << utf8(formatObjectDefinition(*back));
  }
}

}  // namespace

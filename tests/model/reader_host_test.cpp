/*
 * Reads descriptions through the constructor that takes only a path. With no ReaderDrawing
 * installed, names are looked up in the host's working drawing; one installed with
 * setReaderDrawing is used instead until it is cleared. The last two tests find the depth limit of
 * nested classes.
 */
#include <gtest/gtest.h>

#include <string>

#include "reader_fixture.h"

namespace {

// Reading through the host's own drawing: names are looked up in the working drawing.
class ReaderHostTest : public DrawingTest {
 protected:
  // Mirrors ReaderTest::read, except that no drawing is passed to the constructor.
  Description read(const std::string& text) {
    sandbox.writeFile(L"C:\\work\\desc.txt", text);
    const std::size_t before = session.transcript().size();
    Description description(L"C:\\work\\desc.txt");
    messages = session.transcript().substr(before);
    return description;
  }
  std::wstring messages;
};

TEST_F(ReaderHostTest, NamesAreLookedUpInTheWorkingDrawing) {
  // Layer 0, solid, Standard and the others draw no warning, so the working drawing holds them;
  // only "missing" and "nodash" are reported.
  const Description d = read(
      "obj_name\tFill\t1\t0\nobj_type\tHatch\nobj_prop\tlayer\t0\tmissing\n"
      "obj_prop\tpattern\tsolid\nobj_prop\ttextstyle\tStandard\nobj_prop\tlinetype\tnodash\n");
  EXPECT_EQ(L"warning: layer 'missing' not found\nwarning: linetype 'nodash' not found\n",
            messages);
  EXPECT_EQ(1u, d.objects.size());
}

TEST_F(ReaderHostTest, InstalledDrawingIsUsedByThePathConstructor) {
  FakeReaderDrawing drawing;
  drawing.mismatching = {L"T"};
  Description d;
  {
    // The destructor clears the installed drawing, so the read after this block uses the host's
    // drawing again.
    struct Installed {
      explicit Installed(ReaderDrawing* drawing) { setReaderDrawing(drawing); }
      ~Installed() { setReaderDrawing(nullptr); }
    } installed(&drawing);
    d = read("obj_name\tA\t1\t0\nobj_type\tLine\nod_name\tT\nod_key\tname\n");
  }
  // The fake rejects table T, which fails at the od_key line and empties the description.
  EXPECT_EQ(L"4: error: table 'T' does not match existing definition\n", messages);
  EXPECT_TRUE(d.objects.empty());
  const Description again = read("obj_name\tA\t1\t0\nobj_type\tLine\nod_name\tT\nod_key\tname\n");
  EXPECT_EQ(L"", messages) << "the host's own drawing has no stored tables";
  EXPECT_EQ(1u, again.objects.size());
}

TEST_F(ReaderHostTest, DeepClassNestingIsRefused) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += "class\tc" + std::to_string(i) + "\t1\n";
  const Description d = read(text);
  EXPECT_EQ(L"257: error: invalid 'class' definition\n", messages);
  EXPECT_TRUE(d.classRoot.children.empty());
}

TEST_F(ReaderHostTest, NestingWithinTheLimitIsRead) {
  std::string text;
  // Exactly 256 open classes, all closed again, are accepted, and object A lands in the innermost,
  // c255.
  for (int i = 0; i < 256; ++i) text += "class\tc" + std::to_string(i) + "\t1\n";
  text += "obj_name\tA\t1\t0\nobj_type\tLine\n";
  for (int i = 0; i < 256; ++i) text += "/class\n";
  const Description d = read(text);
  EXPECT_EQ(L"", messages);
  EXPECT_EQ(1, d.countClassObjects(L"c255"));
}

}  // namespace

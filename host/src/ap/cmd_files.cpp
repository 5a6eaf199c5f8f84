// OPEN, NEW, SAVEAS, CLOSE and CLOSEALL: drawings on disk (DXF text whatever the extension).
// OPEN and NEW make the new drawing the current document, CLOSE the one opened before it;
// the command line goes on there.
#include "acdocman.h"
#include "drawingfiles.h"
#include "edbuiltin.h"
#include "editor.h"

namespace host::ap {
namespace {

using ed::Answer;
using ed::ask;
using ed::BuiltinTask;
using ed::print;
using ed::Request;

BuiltinTask openCommand() {
  Answer file = co_await ask(Request::Kind::Name, L"Enter name of drawing to open:");
  if (file.status != RTNORM) co_return;
  std::wstring cause;
  if (!openDrawingDocument(file.text, cause)) {
    print(L"Unable to open drawing " + file.text + L": " + cause + L"\n");
    co_return;
  }
  print(L"Opened " + file.text + L".\n");
}

BuiltinTask newCommand() {
  AcApDocument* doc = acDocManager->newDocument();
  print(L"New drawing " + std::wstring(doc->fileName()) + L".\n");
  co_return;
}

BuiltinTask saveAsCommand() {
  Answer file = co_await ask(Request::Kind::Name, L"Enter file name:");
  if (file.status != RTNORM) co_return;
  std::wstring cause;
  if (!saveDocumentAs(acDocManager->curDocument(), file.text, cause)) {
    print(L"Unable to save the drawing as " + file.text + L": " + cause + L".\n");
    co_return;
  }
  print(L"Saved as " + file.text + L".\n");
}

// The drawing is closed without saving once the command has returned; another open drawing
// becomes current.
BuiltinTask closeCommand() {
  acDocManager->requestClose(acDocManager->curDocument());
  co_return;
}

BuiltinTask closeAllCommand() {
  for (AcApDocument* doc : acDocManager->documents()) acDocManager->requestClose(doc);
  co_return;
}

const ed::BuiltinCommand kOpen{L"OPEN", false, &openCommand};
const ed::BuiltinCommand kNew{L"NEW", false, &newCommand};
const ed::BuiltinCommand kSaveAs{L"SAVEAS", false, &saveAsCommand};
const ed::BuiltinCommand kClose{L"CLOSE", false, &closeCommand};
const ed::BuiltinCommand kCloseAll{L"CLOSEALL", false, &closeAllCommand};
const ed::BuiltinRegistration r1(kOpen), r2(kSaveAs), r3(kNew), r4(kClose), r5(kCloseAll);

}  // namespace
}  // namespace host::ap

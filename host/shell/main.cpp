// hostshell: the host program. A command line over a drawing, with modules loaded; the
// input comes from a script file or the terminal, and the command line is printed as the
// host shows it.
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "acdocman.h"
#include "aploader.h"
#include "dbdatabase.h"
#include "drawingfiles.h"
#include "dxf_io.h"
#include "editor.h"
#include "edtext.h"
#include "hostpath.h"
#include "hostui.h"
#include "shell_args.h"
#include "shell_input.h"

using host::ed::fromUtf8;
using host::ed::print;
using host::ed::toUtf8;

namespace {

// The shell works on the user's files: drive C: of the host's path model is the real
// file system, and the current directory is the shell's. Undone at exit.
class RealFileSystem {
 public:
  RealFileSystem() {
    if (std::getenv("VTX_SANDBOX_ROOT")) return;  // a chosen sandbox is kept as it is
    std::string pattern = (std::filesystem::temp_directory_path() / "hostshell-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    root_ = pattern;
    std::error_code ec;
    std::filesystem::create_directory_symlink("/", root_ + "/C", ec);
    if (ec) return;
    hostSetSandboxRoot(root_);
    std::wstring cwd = fromUtf8(std::filesystem::current_path(ec).string());
    for (auto& c : cwd)
      if (c == L'/') c = L'\\';
    hostSetCurrentDirectory(L"C:" + cwd);
  }
  ~RealFileSystem() {
    if (root_.empty()) return;
    std::error_code ec;
    std::filesystem::remove(root_ + "/C", ec);  // the link only
    std::filesystem::remove(root_, ec);
  }
  RealFileSystem(const RealFileSystem&) = delete;
  RealFileSystem& operator=(const RealFileSystem&) = delete;

 private:
  std::string root_;
};

// Opens the drawing as the current document, with what its reading recovered from; false
// (the cause printed) when it cannot be read.
bool openDrawing(const std::string& path) {
  const std::wstring wide = fromUtf8(path);
  std::wstring cause;
  if (!host::ap::openDrawingDocument(wide, cause)) {
    print(L"Unable to open drawing " + wide + L": " + cause + L"\n");
    return false;
  }
  return true;
}

bool saveDrawing(const std::string& path) {
  const std::wstring wide = fromUtf8(path);
  std::wstring cause;
  if (!host::ap::saveDocumentAs(acDocManager->curDocument(), wide, cause)) {
    print(L"Unable to save the drawing as " + wide + L": " + cause + L".\n");
    return false;
  }
  print(L"Drawing saved as " + wide + L".\n");
  return true;
}

// Names on standard error a drawing whose changes are dropped, so that the user sees what
// was not kept; the transcript stays as it was.
void reportUnsaved(const AcApDocument* doc) {
  if (doc->database() && doc->database()->isModified())
    std::cerr << "hostshell: the changes to " << toUtf8(doc->fileName()) << " were not saved\n";
}

// The same for every drawing the end of the run drops (all but the one just saved).
void reportAllUnsaved(const AcApDocument* saved) {
  std::unique_ptr<AcApDocumentIterator> it(acDocManager->newAcApDocumentIterator());
  for (; !it->done(); it->step())
    if (it->document() != saved) reportUnsaved(it->document());
}

// Runs the command line of the current document until the input runs out; follows the
// current document when a command switches to another one.
void runSession(host::ed::UserInput& user) {
  for (;;) {
    AcApDocument* doc = acDocManager->curDocument();
    if (!doc) return;
    doc->editor().input().setUser(&user);
    host::ed::runUntilIdle(doc->editor());
    doc->editor().input().setUser(nullptr);
    const bool stayed = acDocManager->curDocument() == doc;
    // Drawings CLOSE let go of, now that their commands have returned.
    for (AcApDocument* closed : acDocManager->takeCloseRequests()) {
      reportUnsaved(closed);
      acDocManager->closeDocument(closed);
    }
    if (stayed) return;
  }
}

// Unloads the modules and closes the drawings, as the host does when it exits.
int endShell(int status) {
  host::ap::ModuleLoader::instance().unloadAll();
  acDocManager->closeAll();
  host::ed::Transcript::setSink(nullptr);
  std::fflush(stdout);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  hostshell::Options options;
  std::string error;
  if (!hostshell::parseArgs(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    std::cerr << "hostshell: " << error << "\n" << hostshell::usage();
    return 2;
  }
  if (options.help) {
    std::cout << hostshell::usage();
    return 0;
  }
  // A save beyond the file-size limit fails with its cause (the write gives EFBIG), its
  // temporary file removed and its lock let go at exit, instead of the shell being killed.
  std::signal(SIGXFSZ, SIG_IGN);
  std::wstring script;
  if (!options.script.empty()) {
    std::ifstream in(options.script, std::ios::binary);
    if (!in) {
      std::cerr << "hostshell: cannot read the script " << options.script << "\n";
      return 1;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    script = hostshell::scriptText(bytes.str());
  }

  RealFileSystem files;
  host::ui::setAnswersFromCommandInput(true);  // dialogs, message boxes and menus ask the command line
  host::ed::Transcript::setSink([](const std::wstring& text) {
    std::string bytes = toUtf8(text);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  });

  if (options.open.empty()) acDocManager->newDocument();
  for (const std::string& path : options.open) {  // the last one is current
    if (openDrawing(path)) continue;
    // Nothing runs on a drawing the user did not ask for, and nothing is saved over a file.
    acDocManager->closeAll();  // the drawings opened before are let go
    host::ed::Transcript::setSink(nullptr);
    std::fflush(stdout);
    return 1;
  }

  for (const std::string& module : options.modules) {
    std::wstring message;
    if (host::ap::ModuleLoader::instance().load(fromUtf8(module), message)) {
      print(L"Module " + host::ap::ModuleLoader::instance().modules().back()->name + L" loaded.\n");
      continue;
    }
    // A script written for the module would meet only unknown commands without it.
    print(message + L"\n");
    return endShell(1);
  }

  if (options.script.empty()) {
    hostshell::TerminalUser terminal(stdin);
    runSession(terminal);
  } else {
    host::ed::ScriptedUser user;
    user.type(script);
    runSession(user);
  }
  print(L"\n");

  const bool saved = options.save.empty() || saveDrawing(options.save);
  reportAllUnsaved(saved && !options.save.empty() ? acDocManager->curDocument() : nullptr);
  // A save that failed on the way (its cause printed there) fails the run as --save does.
  return endShell(host::ap::failedSaves() == 0 ? 0 : 1);
}

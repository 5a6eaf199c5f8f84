// The catch boundary around reactor notifications into module code.
#include <exception>
#include <string>

#include "aceditor.h"
#include "editor.h"

namespace host::ed {

void callReactorGuarded(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    const std::string w = e.what();
    print(L"\nError in a reactor notification: " + std::wstring(w.begin(), w.end()) + L"\n");
  } catch (...) {
    print(L"\nError in a reactor notification: unknown exception\n");
  }
}

}  // namespace host::ed

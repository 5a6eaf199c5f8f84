// The module's prompt functions and command-line output.
#include <cstdarg>
#include <cwchar>

#include "acedads.h"
#include "editor.h"
#include "wformat.h"

using namespace host::ed;

namespace {

// The longest answer getString accepts; the one-size acedGetString gives room for this many
// characters plus the terminator.
constexpr size_t kMaxAnswer = 132;

// A cronly of zero lets a blank end the answer, while any other value keeps blanks until Enter.
int getString(int cronly, const ACHAR* prompt, ACHAR* result, size_t bufLen) {
  if (!result || bufLen == 0) return RTERROR;
  // The result starts as an empty string, so every failure after this point leaves it empty.
  result[0] = 0;
  EditorDocument* doc = currentDocument();
  if (!doc) return RTERROR;
  TokenRule rule;
  rule.blankEnds = cronly == 0;
  Token tok;
  int rc = askUser(*doc, prompt ? prompt : L"", rule, tok);
  // A cancel or running out of input passes askUser's code through unchanged.
  if (rc != RTNORM) return rc;
  // Answers longer than kMaxAnswer or than the buffer fail even though they were read: a bufLen of
  // 10 allows at most 9 characters.
  if (tok.text.size() > kMaxAnswer || tok.text.size() >= bufLen) return RTERROR;
  std::wmemcpy(result, tok.text.c_str(), tok.text.size() + 1);
  return RTNORM;
}

// A prompt of a module asked like a built-in's: re-asks after an invalid answer.
int askValue(Request::Kind kind, const ACHAR* prompt, Answer& answer) {
  EditorDocument* doc = currentDocument();
  if (!doc) return RTERROR;
  Request req;
  req.kind = kind;
  req.prompt = prompt ? prompt : L"";
  // Invalid answers are asked again inside answerFromInput, so the status returned is RTNORM,
  // RTNONE or RTCAN.
  answer = answerFromInput(*doc, req);
  return answer.status;
}

}  // namespace

int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result) {
  return getString(cronly, prompt, result, kMaxAnswer + 1);
}

int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result, size_t bufLen) {
  return getString(cronly, prompt, result, bufLen);
}

// The base point argument is ignored.
int acedGetPoint(const ads_point, const ACHAR* prompt, ads_point result) {
  Answer a;
  int rc = askValue(Request::Kind::Point, prompt, a);
  // The result is written only on RTNORM; after Enter or a cancel it keeps its old value.
  if (rc == RTNORM && result)
    for (int i = 0; i < 3; ++i) result[i] = a.point[i];
  return rc;
}

int acedGetReal(const ACHAR* prompt, ads_real* result) {
  Answer a;
  int rc = askValue(Request::Kind::Real, prompt, a);
  if (rc == RTNORM && result) *result = a.real;
  return rc;
}

int acedGetInt(const ACHAR* prompt, int* result) {
  Answer a;
  int rc = askValue(Request::Kind::Int, prompt, a);
  if (rc == RTNORM && result) *result = a.integer;
  return rc;
}

int acutPrintf(const ACHAR* format, ...) {
  // A null format prints nothing; otherwise the return value is the count of wide characters
  // printed.
  if (!format) return 0;
  va_list args;
  va_start(args, format);
  std::wstring text = hostFormatV(format, args);
  va_end(args);
  print(text);
  return static_cast<int>(text.size());
}

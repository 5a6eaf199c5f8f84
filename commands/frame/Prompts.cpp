/*
 * Reads answers from the command line into buffers of kAnswerSize characters: askOption formats
 * the remembered value into its prompt and stores the answer through optionAnswerValue, while
 * askName copies the text as typed.
 */
#include "commands/frame/Prompts.h"

#include "acedads.h"
#include "atlstr.h"
#include "model/NumberText.h"
#include "windows.h"

namespace {
// Answers are at most 132 characters long.
constexpr std::size_t kAnswerSize = 133;
}  // namespace

int optionAnswerValue(const std::wstring& answer, int remembered) {
  if (answer.empty()) return remembered;
  // _wtoi gives 0 for text that is no number: "7" gives 1, "-2" and "abc" give 0.
  return clampInt(_wtoi(answer.c_str()), 0, 1);
}

bool askOption(const wchar_t* promptFormat, int& remembered) {
  CString prompt;
  prompt.Format(promptFormat, remembered);
  ACHAR answer[kAnswerSize] = {};
  if (acedGetString(0, prompt.GetString(), answer, kAnswerSize) != RTNORM) return false;
  remembered = optionAnswerValue(answer, remembered);
  return true;
}

bool askName(const wchar_t* prompt, std::wstring& answer) {
  ACHAR text[kAnswerSize] = {};
  if (acedGetString(1, prompt, text, kAnswerSize) != RTNORM) return false;
  answer = text;
  return true;
}

#pragma once
// The commands' option and name prompts, and the answers they remember.
#include <string>

// The remembered answers of the option prompts: process-wide, from module load to unload,
// never written anywhere. Each starts with its command's fixed value and takes every
// accepted answer.
struct PromptDefaults {
  static inline int selExtUseProperties = 1;
  static inline int selExtUseObjects = 1;
  static inline int selExtMatch = 1;
  static inline int selAllUseProperties = 1;
  static inline int selAllUseObjects = 1;
  static inline int selAllMatch = 1;
  static inline int selNullCheckNonRequired = 0;
  static inline int assertCheckNonRequired = 0;
  static inline int selClassifiedMatch = 1;
  static inline int classifyAutoMode = 0;
  static inline int classifyAutoUndrawable = 0;
  static inline bool restoreMode = false;
  static inline std::wstring templateFormat = L"%t_%i_%L";
};

// Asks a 0/1 or mode prompt: the format shows the remembered value through its "%i"; a blank
// ends the answer as Enter does. An empty answer keeps the value; any other is read as a
// number (0 when it is none), clamped to 0 and 1 and stored at once. False when the prompt
// was not answered (the command then ends without a message).
bool askOption(const wchar_t* promptFormat, int& remembered);
// The option's answer as a number clamped to 0 and 1; an empty answer gives the remembered
// value.
int optionAnswerValue(const std::wstring& answer, int remembered);
// Asks a name prompt; blanks stay in the answer and only Enter ends it. False when the
// prompt was not answered.
bool askName(const wchar_t* prompt, std::wstring& answer);

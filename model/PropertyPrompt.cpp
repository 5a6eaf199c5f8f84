// Asking the user for a property that the description leaves open.
#include <iterator>
#include <string>

#include "acedads.h"
#include "model/ObjectDefinition.h"

bool ObjectDefinition::promptProperty(const std::wstring& keyword) {
  // The host's answers are at most 132 characters long.
  ACHAR answer[256] = {};
  const std::wstring prompt = keyword + L": ";
  if (acedGetString(1, prompt.c_str(), answer, std::size(answer)) != RTNORM) return false;
  return setProperty(keyword, answer, L"");
}

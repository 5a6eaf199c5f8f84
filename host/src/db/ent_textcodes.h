#pragma once
// Multiline-text markup: the plain text a reader sees once the formatting codes are gone.
#include <string>

namespace ent_detail {
// Removes formatting codes and grouping braces: \P and \N become a line feed, \~ a
// no-break space, \\ \{ \} their character, \U+XXXX the character it names, a stack
// \Sa^b; "a/b", %%d %%p %%c the degree, plus-minus and diameter signs; codes with an
// argument (\A \C \c \F \f \H \Q \T \W \p, up to ';') and the switches \L \l \O \o \K \k
// are dropped.
std::wstring mtextPlainText(const std::wstring& contents);
}  // namespace ent_detail

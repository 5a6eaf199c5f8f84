#include "model/TextUtil.h"

#include <algorithm>

#include "windows.h"

namespace {

const wchar_t* const kSystemTablePrefixes[] = {L"TPMCNTR_", L"TPMDESC_", L"TPMID_",
                                               L"TPMLINK_", L"TPMNODE_", L"CNTR_"};

void trimEnds(std::wstring& text, const wchar_t* left, const wchar_t* right) {
  const size_t last = text.find_last_not_of(right);
  text.erase(last == std::wstring::npos ? 0 : last + 1);
  text.erase(0, std::min(text.find_first_not_of(left), text.size()));
}

}  // namespace

std::wstring toLowerCopy(const std::wstring& text) {
  std::wstring lowered(text);
  toLowerInPlace(lowered);
  return lowered;
}

wchar_t lowerNonAsciiChar(wchar_t c) {
  return static_cast<wchar_t>(towlower(static_cast<wint_t>(c)));
}

void toLowerInPlace(std::wstring& text) {
  for (wchar_t& c : text) c = lowerChar(c);
}

void appendLowered(std::wstring& to, const std::wstring& text) {
  for (const wchar_t c : text) to += lowerChar(c);
}

bool equalsLowered(const std::wstring& a, const std::wstring& b) {
  // Lowering maps each character on its own, so comparing character by character is
  // comparing the lowered copies. Texts compared are mostly spelled alike, so equal
  // characters skip the lowering, which dominates this comparison.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](wchar_t x, wchar_t y) { return x == y || lowerChar(x) == lowerChar(y); });
}

bool equalsNoCase(const std::wstring& a, const std::wstring& b) {
  return a.size() == b.size() && _wcsicmp(a.c_str(), b.c_str()) == 0;
}

bool isAbbreviationOf(const std::wstring& word, const std::wstring& answer) {
  return answer.size() <= word.size() && word.compare(0, answer.size(), answer) == 0;
}

int countChar(const std::wstring& text, wchar_t c) {
  int n = 0;
  for (wchar_t t : text) n += (t == c) ? 1 : 0;
  return n;
}

bool isSingleChar(const std::wstring& text, wchar_t c) { return text.size() == 1 && text[0] == c; }

bool listContains(const std::vector<std::wstring>& list, const std::wstring& text) {
  for (const std::wstring& entry : list)
    if (entry == text) return true;
  return false;
}

void trimField(std::wstring& text) { trimEnds(text, L" \t", L" \t\r\n"); }

void trimValue(std::wstring& text) { trimEnds(text, L" ", L" \n\r"); }

bool isUserTableName(const std::wstring& name) {
  for (const wchar_t* prefix : kSystemTablePrefixes)
    if (name.rfind(prefix, 0) == 0) return false;
  return true;
}

namespace {

struct Piece {
  std::wstring text;
  size_t end;  // one past the piece's last character in the source
};

std::vector<Piece> piecesOf(const std::wstring& text, const std::wstring& delimiters) {
  std::vector<Piece> pieces;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t begin = text.find_first_not_of(delimiters, pos);
    if (begin == std::wstring::npos) break;
    size_t end = text.find_first_of(delimiters, begin);
    if (end == std::wstring::npos) end = text.size();
    pieces.push_back({text.substr(begin, end - begin), end});
    pos = end;
  }
  return pieces;
}

}  // namespace

void tokenize(std::vector<std::wstring>& list, const std::wstring& text,
              const std::wstring& delimiters) {
  for (Piece& piece : piecesOf(text, delimiters)) list.push_back(std::move(piece.text));
}

void splitEscaped(std::vector<std::wstring>& list, const std::wstring& text,
                  const std::wstring& delimiters) {
  std::vector<Piece> pieces = piecesOf(text, delimiters);
  // The escaped delimiter is the one right after this piece's own backslash, so a backslash
  // inside an earlier piece (a folder in a path, say) is never mistaken for the escape.
  for (size_t i = 0; i + 1 < pieces.size();) {
    Piece& piece = pieces[i];
    if (piece.text.empty() || piece.text.back() != L'\\') {
      ++i;
      continue;
    }
    piece.text.back() = text[piece.end];
    piece.text += pieces[i + 1].text;
    piece.end = pieces[i + 1].end;
    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i) + 1);
  }
  for (Piece& piece : pieces) list.push_back(std::move(piece.text));
}

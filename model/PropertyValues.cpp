// The obj_prop values of a description: property keywords, value words and forms.
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "model/HostCodes.h"
#include "model/NumberText.h"
#include "model/ObjectDefinition.h"
#include "model/TextUtil.h"

namespace {

using Item = std::wstring;

// Each later item of a line turns a given property into this state.
template <class P>
void store(P& property, const typename P::ValueType& value, PropertyState laterState) {
  // Only a property still Unset takes the item as its value and drops leftover allowed values;
  // every other item, including the first item of a later line, is appended to allowed and sets
  // laterState. Example: value 5 with choices "1,9" gives Single 5, then List with allowed {1, 9}.
  if (property.state == PropertyState::Unset) {
    property.state = PropertyState::Single;
    property.value = value;
    property.allowed.clear();
  } else {
    property.state = laterState;
    property.allowed.push_back(value);
  }
}

// Only text that isNumberText accepts is parsed; on false the output is left untouched.
bool readReal(const Item& item, double& value) {
  if (!isNumberText(item)) return false;
  value = parseLeadingReal(item);
  return true;
}

bool readInt(const Item& item, int& value) {
  if (!isNumberText(item)) return false;
  value = parseLeadingInt(item);
  return true;
}

// "(a b c)": the text between the '(' and the last ')' must be three numbers.
bool readTriple(const Item& item, double xyz[3], bool asIntegers) {
  // Because item[0] must be '(', any ')' found is at index 1 or later, so close - 1 cannot wrap;
  // text after the last ')' is ignored. Example: "(255 0 0)" gives close 8 and the inner text "255
  // 0 0".
  const size_t close = item.rfind(L')');
  if (item.empty() || item[0] != L'(' || close == std::wstring::npos) return false;
  std::vector<std::wstring> numbers;
  tokenize(numbers, item.substr(1, close - 1), L" ");
  // Exactly three space-separated numbers are required, so "(1 2)" and "(1 2 3 4)" both fail.
  if (numbers.size() != 3) return false;
  for (size_t i = 0; i < 3; ++i) {
    if (!isNumberText(numbers[i])) return false;
    // With asIntegers each number is read by parseLeadingInt and kept as a double.
    xyz[i] = asIntegers ? parseLeadingInt(numbers[i]) : parseLeadingReal(numbers[i]);
  }
  return true;
}

std::optional<ColorSpec> readColor(const Item& item, bool noneAllowed) {
  // The words are matched without case and before numbers are tried; "none" gives -1 only where
  // noneAllowed.
  const std::wstring word = toLowerCopy(item);
  if (word == L"byblock") return ColorSpec{0};
  if (word == L"bylayer") return ColorSpec{256};
  if (noneAllowed && word == L"none") return ColorSpec{-1};
  int index = 0;
  // A plain number becomes a one-entry index spec as it stands, with no range check; a triple
  // becomes an RGB spec of integers.
  if (readInt(item, index)) return ColorSpec{index};
  double rgb[3];
  if (readTriple(item, rgb, true))
    return ColorSpec{static_cast<int>(rgb[0]), static_cast<int>(rgb[1]), static_cast<int>(rgb[2])};
  return std::nullopt;
}

bool storeColor(ColorProperty& property, const Item& item, bool noneAllowed) {
  const std::optional<ColorSpec> color = readColor(item, noneAllowed);
  // Colours are appended directly rather than through store, so every accepted item just lengthens
  // the list and the later state plays no part.
  if (color) property.colors.push_back(*color);
  return color.has_value();
}

bool storeReal(RealProperty& property, const Item& item, PropertyState later) {
  double value = 0.0;
  if (!readReal(item, value)) return false;
  store(property, value, later);
  return true;
}

bool storeWord(TextProperty& property, const Item& item, PropertyState later,
               std::initializer_list<const wchar_t*> words) {
  const std::wstring word = toLowerCopy(item);
  for (const wchar_t* allowed : words) {
    if (word == allowed) {
      // The lower-cased word is stored, so a mode reads the same whatever case the description
      // used.
      store(property, word, later);
      return true;
    }
  }
  return false;
}

bool storeCode(IntProperty& property, int code, PropertyState later) {
  // Any negative code is refused, so a lookup result below zero counts as an item not accepted.
  if (code < 0) return false;
  store(property, code, later);
  return true;
}

bool storeLineweight(LineweightProperty& property, const Item& item, PropertyState later) {
  const std::wstring word = toLowerCopy(item);
  int weight = 0;
  // Words map to special lineweights (ByBlock -2, ByLayer -1, Default -3); anything else must be
  // an integer, stored without a range check.
  if (word == L"byblock")
    weight = -2;
  else if (word == L"bylayer")
    weight = -1;
  else if (word == L"default")
    weight = -3;
  else if (!readInt(item, weight))
    return false;
  store(property, weight, later);
  return true;
}

bool storeScale(ScaleProperty& property, const Item& item, PropertyState later) {
  double xyz[3];
  // One number gives a uniform scale, so "2" becomes (2, 2, 2); otherwise the item must be a
  // triple of reals.
  if (readReal(item, xyz[0])) {
    xyz[1] = xyz[2] = xyz[0];
  } else if (!readTriple(item, xyz, false)) {
    return false;
  }
  store(property, AcGeScale3d(xyz[0], xyz[1], xyz[2]), later);
  return true;
}

// 0/1 flags: closed is 1 for any integer but 0, rotate only for a positive one.
bool storeFlag(ByteProperty& property, const Item& item, PropertyState later, bool positiveOnly) {
  int value = 0;
  if (!readInt(item, value)) return false;
  // Example: -1 gives closed 1 but rotate 0.
  const bool on = positiveOnly ? value > 0 : value != 0;
  store(property, static_cast<std::uint8_t>(on ? 1 : 0), later);
  return true;
}

bool storeMlineJustification(ByteProperty& property, const Item& item, PropertyState later) {
  const std::wstring word = toLowerCopy(item);
  const wchar_t* const words[] = {L"top", L"zero", L"bottom"};
  // The justification is stored as the index of its word: top 0, zero 1, bottom 2.
  for (std::uint8_t code = 0; code < 3; ++code) {
    if (word == words[code]) {
      store(property, code, later);
      return true;
    }
  }
  return false;
}

// The text property a keyword fills, names lower-cased; nullopt for other keywords.
std::optional<bool> storeText(GraphicProperties& p, const std::wstring& k, const Item& item,
                              PropertyState later) {
  // The text content keeps its case, unlike the names below, which are lower-cased before storing.
  if (k == L"text") return store(p.textual.edit().text, item, later), true;
  // Every comparison runs, but edit() is reached only for the matching keyword, so groups of other
  // keywords stay unheld.
  TextProperty* name = nullptr;
  if (k == L"layer") name = &p.layer;
  if (k == L"linetype") name = &p.linetype;
  if (k == L"blockname") name = &p.insertion.edit().blockname;
  if (k == L"dimensionstyle") name = &p.dimension.edit().dimensionstyle;
  if (k == L"mleaderstyle") name = &p.mleader.edit().mleaderstyle;
  if (k == L"mlinestyle") name = &p.mline.edit().mlinestyle;
  if (k == L"pattern") name = &p.hatch.edit().pattern;
  if (k == L"textstyle") name = &p.textual.edit().textstyle;
  if (name == nullptr) return std::nullopt;
  store(*name, toLowerCopy(item), later);
  return true;
}

// The number, scale or flag property a keyword fills; nullopt for other keywords.
std::optional<bool> storeNumber(GraphicProperties& p, const std::wstring& k, const Item& item,
                                PropertyState later) {
  // Each branch returns the store's own result, so a known keyword with a rejected item gives
  // false rather than nullopt.
  if (k == L"lineweight") return storeLineweight(p.lineweight, item, later);
  if (k == L"blockscale") return storeScale(p.insertion.edit().blockscale, item, later);
  if (k == L"closed") return storeFlag(p.closed, item, later, false);
  if (k == L"rotate") return storeFlag(p.insertion.edit().rotate, item, later, true);
  RealProperty* real = nullptr;
  if (k == L"angle") real = &p.insertion.edit().angle;
  if (k == L"circleradius") real = &p.circle.edit().circleradius;
  if (k == L"constantwidth") real = &p.polyline.edit().constantwidth;
  if (k == L"elevation") real = &p.polyline.edit().elevation;
  if (k == L"linetypescale") real = &p.linetypescale;
  if (k == L"mlinescale") real = &p.mline.edit().mlinescale;
  if (k == L"patternangle") real = &p.hatch.edit().patternangle;
  if (k == L"patternscale") real = &p.hatch.edit().patternscale;
  if (k == L"textheight") real = &p.textual.edit().textheight;
  if (real == nullptr) return std::nullopt;
  return storeReal(*real, item, later);
}

// The mode, justification or attachment a keyword fills; nullopt for other keywords.
std::optional<bool> storeMode(GraphicProperties& p, const std::wstring& k, const Item& item,
                              PropertyState later) {
  // The allowed words are lower-case because storeWord lower-cases the item before comparing.
  if (k == L"circlemode")
    return storeWord(p.circle.edit().circlemode, item, later, {L"center", L"2p", L"3p"});
  if (k == L"dimensionmode")
    return storeWord(p.dimension.edit().dimensionmode, item, later,
                     {L"aligned", L"angular", L"arc", L"diameter", L"jogged", L"linear",
                      L"ordinate", L"radius"});
  if (k == L"ellipsemode")
    return storeWord(p.ellipse.edit().ellipsemode, item, later, {L"arc", L"center"});
  if (k == L"meshmode")
    return storeWord(p.mesh.edit().meshmode, item, later,
                     {L"box", L"cone", L"cylinder", L"pyramid", L"sphere", L"wedge", L"torus"});
  if (k == L"hatchmode")
    return storeWord(p.hatch.edit().hatchmode, item, later, {L"boundary", L"point"});
  if (k == L"mlinejustification")
    return storeMlineJustification(p.mline.edit().mlinejustification, item, later);
  if (k == L"mtextattachmentpoint")
    return storeCode(p.mtextattachmentpoint, mtextAttachmentFromName(item), later);
  if (k == L"textjustification")
    return storeCode(p.textual.edit().textjustification, textJustificationFromName(item), later);
  return std::nullopt;
}

// The property a keyword fills; false when the item is not accepted or the keyword unknown.
bool storeItem(ObjectDefinition& d, const std::wstring& k, const Item& item, PropertyState later) {
  // Editing here makes the properties held even when the keyword then proves unknown.
  GraphicProperties& p = d.properties.edit();
  if (k == L"color") return storeColor(p.color, item, false);
  if (k == L"backgroundcolor") return storeColor(p.hatch.edit().backgroundcolor, item, true);
  if (k == L"patterncolor") return storeColor(p.patterncolor, item, false);
  // explode never rejects an item: it is on only when the leading integer is above zero, and each
  // later item overwrites it.
  if (k == L"explode") {
    p.explode = parseLeadingInt(item) > 0;
    return true;
  }
  // The three lookups are tried in turn; the first that knows the keyword decides the result, and
  // a keyword none of them knows yields false.
  for (const auto storeKind : {storeText, storeNumber, storeMode})
    if (const std::optional<bool> stored = storeKind(p, k, item, later)) return *stored;
  return false;
}

bool isColorKeyword(const std::wstring& keyword) {
  return keyword == L"color" || keyword == L"backgroundcolor" || keyword == L"patterncolor";
}

ColorProperty& colorOf(ObjectDefinition& d, const std::wstring& keyword) {
  // Any keyword other than these two falls to the main colour, so this is only meant for keywords
  // isColorKeyword accepts.
  if (keyword == L"backgroundcolor") return d.properties.edit().hatch.edit().backgroundcolor;
  if (keyword == L"patterncolor") return d.properties.edit().patterncolor;
  return d.properties.edit().color;
}

}  // namespace

bool ObjectDefinition::setProperty(const std::wstring& keyword, const std::wstring& value,
                                   const std::wstring& choices) {
  // The keyword is lower-cased once so that every comparison below can be exact.
  const std::wstring k = toLowerCopy(keyword);
  // The value comes first among the items, so it becomes the property's value when the property is
  // still unset.
  std::vector<std::wstring> items{value};
  PropertyState later = PropertyState::Single;
  // A ':' anywhere makes a range and is checked before ',', so "1,2:3" is split on ':' only.
  // Example: value 2 with "1:5" gives items {2, 1, 5}, hence Single 2 turned Range with allowed
  // {1, 5}, read by accepts as front and back.
  if (choices.find(L':') != std::wstring::npos) {
    std::vector<std::wstring> bounds;
    splitEscaped(bounds, choices, L":");
    // Anything but exactly two bounds, such as "1:2:3", fails before any item is stored.
    if (bounds.size() != 2) return false;
    items.insert(items.end(), bounds.begin(), bounds.end());
    later = PropertyState::Range;
  } else if (!choices.empty()) {
    // Each comma-separated choice is appended after the value.
    splitEscaped(items, choices, L",");
    later = PropertyState::List;
  }

  for (std::wstring& item : items) {
    trimField(item);
    // Items empty after trimming are skipped, so with an empty value the first choice becomes the
    // value.
    if (item.empty()) continue;
    // The unset marker is never passed to the stores, so it cannot be rejected.
    if (item == UnsetText) {
      // "*" asks for a colour when the object is drawn, clears explode, and leaves any
      // other property as it is.
      if (isColorKeyword(k)) colorOf(*this, k).colors.emplace_back();
      if (k == L"explode") properties.edit().explode = false;
      continue;
    }
    // The first rejected item ends the call; items stored before it remain.
    if (!storeItem(*this, k, item, later)) return false;
  }
  return true;
}

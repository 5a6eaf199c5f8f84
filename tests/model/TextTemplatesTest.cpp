/*
 * Tests the text expanders with no host behind them. FakeValues supplies the variable values,
 * answering each index into TemplateVariables with an override or with the variable's bare name in
 * angle brackets, and counting its calls. Through it the tests show which variables are replaced,
 * that replaced text is scanned again on later passes, and that the pass limit and
 * kMaxExpandedLength stop self-feeding values. The rest covers name patterns, the choice of key
 * field, and expandDefines, whose false return reports a cycle or growth it had to stop.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "model/ODDefinitions.h"
#include "model/ObjectDefinition.h"
#include "model/TextTemplates.h"

namespace {

// Values by variable: the variable's name in brackets, or the overrides of a test.
struct FakeValues {
  std::map<std::wstring, std::wstring> overrides;
  int calls = 0;
  // Answers with the override for the variable if there is one; otherwise it strips $( and ), so
  // $(year), 7 characters long, gives substr(2, 4), which is year, shown as <year>.
  std::wstring operator()(std::size_t index) {
    ++calls;
    const std::wstring variable = TemplateVariables[index];
    const auto it = overrides.find(variable);
    return it != overrides.end() ? it->second
                                 : L"<" + variable.substr(2, variable.size() - 3) + L">";
  }
};

std::wstring expand(const std::wstring& text, FakeValues& values) {
  // The lambda captures values by reference, so the calls are counted on the caller's object.
  return expandVariablesWith(text, [&](std::size_t i) { return values(i); });
}

TEST(ExpandVariables, ReplacesEveryBuiltInVariable) {
  FakeValues values;
  EXPECT_EQ(
      L"<obj_name>|<file_name>|<computer_name>|<user_name>|<day>|<month>|<year>|<hour>|"
      L"<minute>|<second>",
      expand(L"$(obj_name)|$(file_name)|$(computer_name)|$(user_name)|$(day)|$(month)|"
             L"$(year)|$(hour)|$(minute)|$(second)",
             values));
  EXPECT_EQ(L"<year>-<year>", expand(L"$(year)-$(year)", values));
}

TEST(ExpandVariables, UnknownAndPlainTextsStay) {
  FakeValues values;
  EXPECT_EQ(L"plain text", expand(L"plain text", values));
  // Text with no variable makes no call for values.
  EXPECT_EQ(0, values.calls);
  // Names match with case, so $(obj_Name) stays.
  EXPECT_EQ(L"$(obj_Name) $(other)", expand(L"$(obj_Name) $(other)", values));
}

TEST(ExpandVariables, ValuesWithVariablesAreExpandedInTurn) {
  FakeValues values;
  values.overrides[L"$(file_name)"] = L"plan-$(year).dwg";
  // The value's own $(year) is replaced on a later pass.
  EXPECT_EQ(L"plan-<year>.dwg", expand(L"$(file_name)", values));
}

TEST(ExpandVariables, SelfReferencesEnd) {
  struct Case {
    const wchar_t* variable;
    const wchar_t* value;
  };
  const Case cases[] = {
      {L"$(obj_name)", L"x$(obj_name)"},            // grows by one each pass
      {L"$(obj_name)", L"$(obj_name)$(obj_name)"},  // doubles each pass
      {L"$(user_name)", L"$(file_name)"},           // two variables that feed each other
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value);
    FakeValues values;
    values.overrides[c.variable] = c.value;
    values.overrides[L"$(file_name)"] = L"$(user_name)";
    // The variables in the text feed themselves or each other, so only the length bound and the
    // pass limit end expansion; two calls per pass is the most allowed.
    const std::wstring result = expand(L"$(obj_name)$(user_name)", values);
    EXPECT_LE(result.size(), kMaxExpandedLength);
    EXPECT_LE(values.calls, 2 * kMaxVariablePasses);
  }
  FakeValues doubling;
  doubling.overrides[L"$(obj_name)"] = L"$(obj_name)$(obj_name)";
  // $(obj_name) is 11 characters long; doubling it eight times gives 256 copies, 2816 characters.
  EXPECT_EQ(std::wstring(256 * 11, L' ').size(), expand(L"$(obj_name)", doubling).size())
      << "eight passes, each doubling";
}

TEST(ExpandVariables, LengthIsBounded) {
  FakeValues values;
  values.overrides[L"$(obj_name)"] = std::wstring(40000, L'a') + L"$(obj_name)";
  const std::wstring result = expand(L"$(obj_name)", values);
  // The first replacement gives 40000 a's plus the variable, 40011 characters; a second would add
  // 40000 more, past the bound, so the variable stays.
  EXPECT_EQ(40000u + 11u, result.size()) << "the second replacement would pass the bound";
}

ObjectDefinition lineOnWalls() {
  ObjectDefinition d;
  d.types = {L"Line", L"Arc"};
  d.properties.edit().layer.state = PropertyState::Single;
  d.properties.edit().layer.value = L"Walls";
  return d;
}

TEST(ExpandNamePattern, Codes) {
  const ObjectDefinition d = lineOnWalls();
  // %t lowers the first type, %i is the index and %L is the layer as stored; %T gives the type as
  // stored and %l the lowered layer, while unknown codes and a lone % stay as written.
  EXPECT_EQ(L"line_3_Walls", expandNamePattern(L"%t_%i_%L", d, 3));
  EXPECT_EQ(L"Line-walls-%x-%", expandNamePattern(L"%T-%l-%x-%", d, 1));
  ObjectDefinition percent = d;
  percent.properties.edit().layer.value = L"a%Lb%t";
  EXPECT_EQ(L"a%Lb%t", expandNamePattern(L"%L", percent, 1)) << "inserted once, not expanded";
  ObjectDefinition noTypes;
  // With no types, both type codes give empty text.
  EXPECT_EQ(L"[][]", expandNamePattern(L"[%T][%t]", noTypes, 1));
}

TEST(KeyFieldOf, FirstKeyField) {
  ODTableDefinition table;
  table.fields.edit().resize(3);
  table.fields[0].name = L"free";
  table.fields[1].name = L"id";
  table.fields[1].mode = FieldModeKey;
  table.fields[1].defaultValue = L"$(obj_name)";
  table.fields[2].name = L"id2";
  table.fields[2].mode = FieldModeKey;
  // The first key field wins, and its default is returned unexpanded.
  EXPECT_EQ((std::pair<std::wstring, std::wstring>{L"id", L"$(obj_name)"}), keyFieldOf(table));
  table.fields.edit().resize(1);
  EXPECT_EQ((std::pair<std::wstring, std::wstring>{}), keyFieldOf(table));
}

TEST(ExpandDefines, Macros) {
  const std::map<std::wstring, std::wstring> defines = {
      {L"$(a)", L"alpha"}, {L"$(b)", L"<$(a)>"}, {L"$(empty)", L""}};
  struct Case {
    const wchar_t* text;
    const wchar_t* expanded;
  };
  // Tokens match in any case and values are expanded again; unknown or unclosed tokens stay, and
  // an empty value removes its token.
  const Case cases[] = {
      {L"$(a)", L"alpha"},        {L"x$(A)y$(A)", L"xalphayalpha"},
      {L"$(b)", L"<alpha>"},      {L"$(unknown) $(a)", L"$(unknown) alpha"},
      {L"$(a", L"$(a"},           {L"$(empty)$(a)", L"alpha"},
      {L"no macro", L"no macro"},
  };
  for (const Case& c : cases) {
    std::wstring text = c.text;
    EXPECT_TRUE(expandDefines(text, defines)) << c.text;
    EXPECT_EQ(c.expanded, text);
  }
}

TEST(ExpandDefines, CyclesAndGrowthStop) {
  // A value that rebuilds the token it came from: $(x) -> $(o)x) -> $(x) -> ...
  std::wstring cyclic = L"$(x)";
  EXPECT_FALSE(expandDefines(cyclic, {{L"$(x)", L"$(o)x)"}, {L"$(o)", L"$("}}));

  // A chain that doubles at every step.
  std::map<std::wstring, std::wstring> chain;
  std::wstring previous = L"ab";
  // Each token's value is two copies of the one before, starting from abab, so $(m39) would expand
  // to 4 times 2 to the 39th characters; the bound must stop it.
  for (int i = 0; i < 40; ++i) {
    const std::wstring token = L"$(m" + std::to_wstring(i) + L")";
    chain[token] = previous == L"ab" ? L"abab" : previous + previous;
    previous = token;
  }
  std::wstring growing = previous;
  EXPECT_FALSE(expandDefines(growing, chain));
  EXPECT_LE(growing.size(), kMaxExpandedLength);

  std::wstring self = L"$(s)";
  // The value holds its own token, so each round nests it one level deeper.
  EXPECT_FALSE(expandDefines(self, {{L"$(s)", L"[$(s)]"}}));
}

}  // namespace

// The quick reader of scene texts: every text it takes gives nlohmann's tree exactly, kinds of
// numbers included, and every text it leaves (errors, escapes it does not read, numbers it does
// not decide) still gives nlohmann's tree or nlohmann's own error.
#include "engine/scene/scene_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/scene_expand.h"

using nlohmann::json;

namespace {

// A scene text as a load reads it, not kept.
json Parse(const std::string& text) {
  const engine::ParsedSceneText parsed = engine::ParseSceneText("", text, 1000, "t.json");
  EXPECT_EQ(parsed.nesting, "");
  return parsed.tree ? *parsed.tree : json();
}

// Equal values of the same kinds all the way down (nlohmann's == takes 1, 1u and 1.0 as equal).
::testing::AssertionResult SameTree(const json& a, const json& b, const std::string& where = "") {
  if (a.type() != b.type())
    return ::testing::AssertionFailure() << where << ": " << a.type_name() << " " << a.dump() << " against "
                                         << b.type_name() << " " << b.dump();
  if (a.is_object()) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << where << ": other keys";
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
      if (ia.key() != ib.key()) return ::testing::AssertionFailure() << where << ": key " << ia.key();
      if (auto r = SameTree(*ia, *ib, where + "/" + ia.key()); !r) return r;
    }
    return ::testing::AssertionSuccess();
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << where << ": other lengths";
    for (std::size_t i = 0; i < a.size(); ++i)
      if (auto r = SameTree(a[i], b[i], where + "/" + std::to_string(i)); !r) return r;
    return ::testing::AssertionSuccess();
  }
  if (a.is_number_float()) {  // bit for bit: -0.0 is not 0.0
    const double x = a.get<double>(), y = b.get<double>();
    if (std::signbit(x) != std::signbit(y) || x != y)
      return ::testing::AssertionFailure() << where << ": " << x << " against " << y;
    return ::testing::AssertionSuccess();
  }
  if (a != b) return ::testing::AssertionFailure() << where << ": " << a.dump() << " against " << b.dump();
  return ::testing::AssertionSuccess();
}

TEST(PlainJsonTest, TakenTextsGiveNlohmannsTreeKindForKind) {
  const std::vector<std::string> texts = {
      R"({"objects": [], "comment": "keys come back in order"})",
      " \t\r\n[1, -1, 0, -0, 123456789012345678, -123456789012345678] \n",
      "[0.5, -0.0, 1e3, 1E-3, 2.5e+2, 1.7976931348623157e308, 4.9e-324, 0.1, 3.14159265358979323846]",
      R"(["", "plain", "a \"quote\" \\ \/ \b\f\n\r\t", "café — ✓ 𝄞"])",
      "[true, false, null, {}, [], {\"a\": {\"b\": [[[]]]}}]",
      R"({"z": 1, "a": 2, "m": {"y": [1, {"x": "{name}"}]}})",
      "\"a lone string\"",
      "42",
      // Well-formed UTF-8 at the edges of each range.
      "[\"\xC2\x80\", \"\xDF\xBF\", \"\xE0\xA0\x80\", \"\xED\x9F\xBF\", \"\xEE\x80\x80\", \"\xF0\x90\x80\x80\", "
      "\"\xF4\x8F\xBF\xBF\"]",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    const std::optional<json> quick = engine::ReadPlainJson(text);
    ASSERT_TRUE(quick.has_value());
    EXPECT_TRUE(SameTree(*quick, json::parse(text)));
    EXPECT_TRUE(SameTree(Parse(text), json::parse(text)));
  }
}

// Texts the quick reader leaves: valid ones still read as nlohmann reads them, the others fail
// with nlohmann's own error.
TEST(PlainJsonTest, LeftTextsGoToNlohmannsParser) {
  struct Case {
    std::string text;
    bool valid;
  };
  const std::vector<Case> cases = {
      {R"(["\u00e9\ud834\udd1e"])", true},                                          // \u escapes
      {R"({"a": 1, "a": 2})", true},                                                // a key twice: the later value
      {"[1234567890123456789, -1234567890123456789, 18446744073709551615]", true},  // 19 digits and more
      {"[99999999999999999999999]", true},                                          // past any whole number: a double
      {"\xEF\xBB\xBF{\"bom\": true}", true},                                        // a byte-order mark in front
      {"[1e400]", false},                                                           // beyond any double
      {"", false},
      {"   ", false},
      {"{\"a\": 1,}", false},
      {"[1 2]", false},
      {"[01]", false},
      {"[-]", false},
      {"[1.]", false},
      {"[.5]", false},
      {"[1e]", false},
      {"[+1]", false},
      {"[tru]", false},
      {"[truex]", false},
      {"{\"a\" 1}", false},
      {"{1: 2}", false},
      {"[\"unclosed]", false},
      {"[\"bad \\x escape\"]", false},
      {"[\"tab\tinside\"]", false},
      {"{} {}", false},
      {"[1] // a comment", false},
      {"[\"\xC0\x80\"]", false},          // an overlong form
      {"[\"\xED\xA0\x80\"]", false},      // a surrogate's code
      {"[\"\xF4\x90\x80\x80\"]", false},  // past U+10FFFF
      {"[\"\xE2\x82\"]", false},          // cut short
      {"[\"\x80\"]", false},              // a continuation byte alone
      {"[1, \xC3\xA9]", false},           // outside a string
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_FALSE(engine::ReadPlainJson(c.text).has_value());
    if (c.valid) {
      EXPECT_TRUE(SameTree(Parse(c.text), json::parse(c.text)));
      continue;
    }
    std::string ours, theirs;
    try {
      const json tree = Parse(c.text);
      ADD_FAILURE() << "read as " << tree.dump();
    } catch (const json::exception& e) {
      ours = e.what();
    }
    try {
      const json tree = json::parse(c.text);
    } catch (const json::exception& e) {
      theirs = e.what();
    }
    EXPECT_FALSE(theirs.empty());
    EXPECT_EQ(ours, theirs);
  }
}

TEST(PlainJsonTest, NestingPastTheReadersDepthIsLeftToNlohmann) {
  const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_TRUE(engine::ReadPlainJson(nested(engine::kMaxPlainDepth)).has_value());
  const std::string deeper = nested(engine::kMaxPlainDepth + 1);
  EXPECT_FALSE(engine::ReadPlainJson(deeper).has_value());
  EXPECT_TRUE(SameTree(Parse(deeper), json::parse(deeper)));
}

// The nesting limit comes before any parse error and is that of each load, whether the text is
// parsed now, kept from a load with a larger limit, or left to nlohmann's parser: the line is
// always the one SceneTextNesting gives.
TEST(PlainJsonTest, EveryLoadChecksTheNestingOfItsOwnLimit) {
  struct Case {
    const char* name;
    std::string text;
    int limit;
    bool refused;
  };
  const std::string deep = R"({"a": [{"b": [1, "[[[[ not brackets"]}]})";  // 4 levels
  const std::string escaped = R"({"a": [{"b": ["é"]}]})";                  // 4 levels, left to nlohmann
  const std::string broken = R"({"a": [{"b": [1,]}]})";                    // 4 levels, no JSON
  const Case cases[] = {
      {"plain_within", deep, 4, false},     {"plain_beyond", deep, 3, true},    {"escaped_within", escaped, 4, false},
      {"escaped_beyond", escaped, 3, true}, {"broken_beyond", broken, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = std::string("/nesting/") + c.name + ".json";
    engine::ForgetParsedScenes();
    // Parsed first with room to spare, so that the second read finds the tree kept (a broken
    // text is never kept).
    const std::vector<int> limits = c.text == broken ? std::vector<int>{c.limit} : std::vector<int>{1000, c.limit};
    for (const int limit : limits) {
      const engine::ParsedSceneText parsed = engine::ParseSceneText(path, c.text, limit, "n.json");
      const std::optional<std::string> expected = engine::SceneTextNesting(c.text, limit, "n.json");
      if (limit == c.limit && c.refused) {
        ASSERT_TRUE(expected.has_value());
        EXPECT_EQ(parsed.nesting, *expected);
        EXPECT_EQ(parsed.tree, nullptr);
      } else {
        EXPECT_EQ(parsed.nesting, "");
        ASSERT_NE(parsed.tree, nullptr);
        EXPECT_TRUE(SameTree(*parsed.tree, json::parse(c.text)));
      }
    }
  }
  // A broken text within the limit is the parser's error.
  EXPECT_THROW(engine::ParseSceneText("", broken, 4, "n.json"), json::parse_error);
}

}  // namespace

// Scene files made of several files: shared templates files, templates with defaults, screen
// files placed by reference, entries repeated over table rows and lists taken from a table column.
#include <gtest/gtest.h>

#include <fstream>
#include <utility>
#include <vector>

#include "engine/platform/log.h"
#include "engine/scene/scene_expand.h"
#include "engine/scene/scene_file.h"
#include "support/recorder.h"
#include "support/scoped_temp_folder.h"

using namespace engine;
using enginetest::Calls;
using enginetest::Recorder;

namespace {

namespace fs = std::filesystem;
using Files = std::vector<std::pair<std::string, std::string>>;

// Label has no default for name or text, so a use must supply both. Its "{font}" fills count as a
// whole value but is joined into label as text. Item also expects icon, x and y, plus index and
// number, which a repeat provides.
const char* kTemplates = R"({
  "comment": "shared by every file below",
  "templates": {
    "Label": {"defaults": {"font": 40, "color": "white"},
              "object": {"name": "{name}", "components": [
                {"class": "Recorder", "label": "{text}/{font}/{color}", "count": "{font}"}]}},
    "Item": {"defaults": {"label": "item"},
             "object": {"name": "{name}", "position": ["{x}", "{y}"], "components": [
               {"class": "Recorder", "label": "{label}:{icon}:{index}:{number}"}]}}
  }
})";

// Each test writes its scene files into the temporary folder and builds from main.json there; the
// parameterised suites below derive from this fixture.
class SceneIncludeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    enginetest::RegisterTestClasses();
    Calls().clear();
  }
  // Creates the parent folders first, since an ofstream does not make them for names such as
  // "screens/a.json". An existing file is replaced, which the tests that build repeatedly rely on.
  // The stream is a temporary, so the text is flushed and closed before the next statement runs.
  void Write(const Files& files) {
    for (const auto& [name, text] : files) {
      fs::create_directories((folder / name).parent_path());
      std::ofstream(folder / name) << text;
    }
  }
  // Files written by earlier calls in the same test stay in place, so a later call may pass just
  // the ones that change. The result is not attached: a test has to call AttachScene before it
  // looks for objects.
  SceneLoadResult Build(const Files& files) {
    Write(files);
    return BuildSceneFile(folder / "main.json");
  }
  // Gives null for a path that leads to no object, so a test can assert on the pointer before
  // using it.
  Recorder* At(const std::string& path) {
    GameObject* o = world.Find(path);
    return o ? o->GetComponent<Recorder>() : nullptr;
  }
  engine::testing::ScopedTempFolder folder;
  World world;
};

// main.json reaches templates.json twice, directly and through more.json, and this does not count
// as defining Label twice. Title passes on its own name, sets text and font and leaves color out,
// so Head becomes "T/88/white" with Label's default.
TEST_F(SceneIncludeTest, SharedTemplatesTakeTheirDefaultsWhereNoValueIsGiven) {
  auto r = Build({{"templates.json", kTemplates},
                  {"more.json", R"({"include": ["templates.json"],
                                    "templates": {"Title": {"use": "Label", "with": {"name": "{name}", "text": "T",
                                                                                     "font": 88}}}})"},
                  {"main.json", R"({"include": ["templates.json", "more.json"], "objects": [
                     {"use": "Label", "with": {"name": "Plain", "text": "hi"}},
                     {"use": "Label", "with": {"name": "Big", "text": "hi", "font": 60, "color": "pink"}},
                     {"use": "Title", "with": {"name": "Head"}}]})"}});
  ASSERT_TRUE(r.ok()) << r.error;
  AttachScene(r);
  EXPECT_EQ(At("Plain")->label, "hi/40/white");
  EXPECT_EQ(At("Plain")->count, 40);  // a default that is a whole value keeps its kind
  EXPECT_EQ(At("Big")->label, "hi/60/pink");
  EXPECT_EQ(At("Head")->label, "T/88/white");  // a templates file's own templates build on the ones it includes
}

// A in the first screen file refers to Inner in the second, which is placed later, so references
// can be resolved only once the files are all in place. File names are taken from main.json's
// folder: b.json lies in screens/ itself and still writes "screens/c.json".
TEST_F(SceneIncludeTest, ScreenFilesArePlacedWhereTheyAreNamedAndReferToEachOther) {
  auto r = Build({{"templates.json", kTemplates},
                  {"screens/a.json", R"({"include": ["templates.json"], "objects": [
                     {"name": "A", "components": [{"class": "Recorder", "label": "a", "other": "/Screens/B/Inner",
                                                   "peer": "./Title"}],
                      "children": [{"use": "Label", "with": {"name": "Title", "text": "A"}}]}]})"},
                  {"screens/b.json", R"({"objects": [{"name": "B", "children": [{"name": "Inner"}]},
                                                     {"scene": "screens/c.json"}]})"},
                  {"screens/c.json", R"({"objects": [{"name": "C"}]})"},
                  {"main.json", R"({"objects": [
                     {"name": "Screens", "children": [
                       {"name": "First"}, {"scene": "screens/a.json"}, {"scene": "screens/b.json"}, {"name": "Last"}]},
                     {"name": "Menu", "components": [{"class": "Recorder", "label": "menu",
                                                      "items": ["Screens/A/Title", "Screens/C"]}]}]})"}});
  ASSERT_TRUE(r.ok()) << r.error;
  AttachScene(r);
  std::vector<std::string> order;
  for (GameObject* child : world.Find("Screens")->transform().children()) order.push_back(child->name);
  // Four entries make five children, because b.json brings two top-level objects: its own B and,
  // from the file it places in turn, C. They take the place of the entry that named the file,
  // between A and Last.
  EXPECT_EQ(order, (std::vector<std::string>{"First", "A", "B", "C", "Last"}));
  EXPECT_EQ(At("Screens/A")->other.get(), world.Find("Screens/B/Inner"));
  // "./Title" is looked up below A, wherever the screen file holding A is placed.
  EXPECT_EQ(At("Screens/A")->peer->label, "A/40/white");
  ASSERT_EQ(At("Menu")->items.size(), 2u);
  EXPECT_EQ(At("Menu")->items[1].get(), world.Find("Screens/C"));
}

// Covers both sources of rows, a named table in another file and a list written in place. A row's
// columns fill the entry's own "with" as well as the template, and each copy also gets index,
// counted from 0, and number, counted from 1.
TEST_F(SceneIncludeTest, RepeatMakesOneObjectPerRowAndAColumnFillsAList) {
  auto r =
      Build({{"templates.json", kTemplates},
             {"tables/items.json", R"({"eye": [{"name": "1", "icon": "lens_1", "x": -1.2, "y": 0.8, "path": "Grid/1"},
                                         {"name": "2", "icon": "lens_2", "x": 0, "y": 0.8, "path": "Grid/2"},
                                         {"name": "3", "icon": "lens_3", "x": 1.2, "y": 0.8, "path": "Grid/3"}]})"},
             {"main.json", R"({"include": ["templates.json"], "objects": [
          {"name": "Grid", "children": [
            {"repeat": "tables/items.json#eye", "use": "Item", "with": {"label": "eye-{name}"}}]},
          {"name": "Inline", "children": [
            {"repeat": [{"n": "a"}, {"n": "b"}], "name": "Row{number}", "components": [
              {"class": "Recorder", "label": "{n}{index}"}]}]},
          {"name": "Panel", "components": [
            {"class": "Recorder", "items": {"table": "tables/items.json#eye", "column": "path"}}]}]})"}});
  ASSERT_TRUE(r.ok()) << r.error;
  AttachScene(r);
  ASSERT_EQ(world.Find("Grid")->transform().children().size(), 3u);
  EXPECT_EQ(At("Grid/1")->label, "eye-1:lens_1:0:1");  // the row's columns reach the template too
  // The third row has name "3" and icon "lens_3", index 2 and number 3; "with" turns the label
  // into "eye-3".
  EXPECT_EQ(At("Grid/3")->label, "eye-3:lens_3:2:3");
  // The template writes "{x}" as the whole of a list element, so the column's number arrives as a
  // number and not as text.
  EXPECT_FLOAT_EQ(world.Find("Grid/1")->transform().localPosition.x, -1.2f);
  EXPECT_FLOAT_EQ(world.Find("Grid/3")->transform().localPosition.y, 0.8f);
  // The second inline row has n = "b", index 1 and number 2: number goes into the object's name
  // and index into its label.
  EXPECT_EQ(At("Inline/Row2")->label, "b1");
  const auto& items = At("Panel")->items;
  ASSERT_EQ(items.size(), 3u);
  // The column's values arrive in row order and are then resolved as references. The table's names
  // start at 1, hence i + 1.
  for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].get(), world.Find("Grid/" + std::to_string(i + 1)));
}

// One table for the screen files of a list: a repeated template places one file a row.
TEST_F(SceneIncludeTest, ARepeatedTemplatePlacesOneSceneFileARow) {
  // The template's object is nothing but a placement, so "{file}" has to be filled from the row
  // before the scene name is looked up.
  auto r = Build({{"tables/games.json", R"({"games": [{"file": "screens/a.json"}, {"file": "screens/b.json"}]})"},
                  {"screens/a.json", R"({"objects": [{"name": "A", "children": [{"name": "Inner"}]}]})"},
                  {"screens/b.json", R"({"objects": [{"name": "B"}]})"},
                  {"screens/c.json", R"({"objects": [{"name": "C"}]})"},
                  {"main.json", R"({"templates": {"Placed": {"object": {"scene": "{file}"}}}, "objects": [
          {"name": "Screens", "children": [
            {"scene": "screens/c.json"},
            {"repeat": "tables/games.json#games", "use": "Placed"}]}]})"}});
  ASSERT_TRUE(r.ok()) << r.error;
  AttachScene(r);
  std::vector<std::string> placed;
  for (GameObject* child : world.Find("Screens")->transform().children()) placed.push_back(child->name);
  // The entry written directly comes first, then the rows in table order.
  EXPECT_EQ(placed, (std::vector<std::string>{"C", "A", "B"}));
  EXPECT_NE(world.Find("Screens/A/Inner"), nullptr);
}

// A file is read once however often it is placed: each placement builds the same objects, so
// expanding one placement must leave the file as it was read (its children, its templates and
// the column lists its components take from a table).
TEST_F(SceneIncludeTest, AFilePlacedTwiceBuildsTheSameObjectsBothTimes) {
  auto r = Build({{"templates.json", kTemplates},
                  {"tables/t.json", R"({"rows": [{"path": "Left"}, {"path": "Right"}]})"},
                  {"screens/a.json", R"({"include": ["templates.json"], "objects": [
                     {"name": "A", "children": [
                       {"name": "Inner", "components": [
                         {"class": "Recorder", "label": "inner",
                          "items": {"table": "tables/t.json#rows", "column": "path"}}],
                        "children": [{"use": "Label", "with": {"name": "Title", "text": "T"}}]}]}]})"},
                  {"main.json", R"({"objects": [
                     {"name": "Left", "children": [{"scene": "screens/a.json"}]},
                     {"name": "Right", "children": [{"scene": "screens/a.json"}]}]})"}});
  ASSERT_TRUE(r.ok()) << r.error;
  AttachScene(r);
  // The first placement alone would pass even if expanding it had altered the tree, so both sides
  // get the same checks.
  for (const std::string side : {"Left", "Right"}) {
    SCOPED_TRACE(side);
    ASSERT_NE(At(side + "/A/Inner"), nullptr);
    const auto& items = At(side + "/A/Inner")->items;
    ASSERT_EQ(items.size(), 2u);
    // The table's paths have no "./" and start at the root, so both copies of Inner refer to the
    // same two objects, whichever side they stand on.
    EXPECT_EQ(items[0].get(), world.Find("Left"));
    EXPECT_EQ(items[1].get(), world.Find("Right"));
    ASSERT_NE(At(side + "/A/Inner/Title"), nullptr);
    EXPECT_EQ(At(side + "/A/Inner/Title")->label, "T/40/white");
  }
}

// Templates that substitute into each other, each level repeating its variable eight times.
std::string Bomb(bool lists) {
  // The value starts with 8 characters and grows eightfold at each of 16 levels, so in full it
  // would be 8^17, about 2 * 10^15 characters. The expansion therefore has to be stopped while it
  // is under way. With lists, the values multiply in the same manner instead of the characters of
  // one string.
  std::string templates;
  const std::string eight =
      lists ? R"(["{v}", "{v}", "{v}", "{v}", "{v}", "{v}", "{v}", "{v}"])" : R"("{v}{v}{v}{v}{v}{v}{v}{v}")";
  // Level n hands its enlarged value on to level n + 1, so L15 refers to L16, which is added after
  // the loop.
  for (int level = 0; level < 16; ++level)
    templates += "\"L" + std::to_string(level) + "\": {\"use\": \"L" + std::to_string(level + 1) +
                 "\", \"with\": {\"v\": " + eight + "}},\n";
  // The last entry is written separately because it uses no further template and because JSON
  // allows no comma after it.
  templates += R"("L16": {"name": "n", "components": [{"class": "Recorder", "label": "{v}"}]})";
  return R"({"templates": {)" + templates + R"(}, "objects": [{"use": "L0", "with": {"v": "xxxxxxxx"}}]})";
}

// Templates whose children are eight of the next: 8^6 objects from a few lines.
std::string WideBomb() {
  // W0 to W5 have eight children each and W6 has none. The tree is just seven objects deep, far
  // below the depth limit of 64, so it is the number of objects that must stop it.
  std::string templates;
  for (int level = 0; level < 6; ++level) {
    const std::string next = "{\"use\": \"W" + std::to_string(level + 1) + "\"}";
    // The first child is written here and the loop adds seven more, each with its comma in front,
    // which makes eight without a trailing comma.
    templates += "\"W" + std::to_string(level) + "\": {\"name\": \"n\", \"children\": [" + next;
    for (int i = 1; i < 8; ++i) templates += ", " + next;
    templates += "]},\n";
  }
  templates += R"("W6": {"name": "leaf"})";
  return R"({"templates": {)" + templates + R"(}, "objects": [{"use": "W0"}]})";
}

struct BadCase {
  // Becomes the last part of the test's name, so it must be unique in the suite and made of
  // characters that googletest accepts there.
  const char* name;
  Files files;        // main.json is the file loaded
  const char* error;  // expected in the one error line
};

class BadIncludeTest : public SceneIncludeTest, public ::testing::WithParamInterface<BadCase> {};

// Nothing is attached here, so the checks on the World and the call record show that the build by
// itself leaves both untouched.
TEST_P(BadIncludeTest, GivesOneErrorNamingTheFileAndLoadsNothing) {
  const BadCase& c = GetParam();
  LogCapture log;
  auto r = Build(c.files);
  EXPECT_FALSE(r.ok());
  // Looks for a part of the line, so a case may give just the piece that matters to it.
  EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
  // The error has to stay on one line even when the faulty text spans several, as in
  // "broken_include".
  EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
  EXPECT_TRUE(world.roots().empty());
  EXPECT_TRUE(Calls().empty());
}

// Chain(3) gives {"include": ["t3.json"]}, a templates file that does nothing but include another.
std::string Chain(int files) { return "{\"include\": [\"t" + std::to_string(files) + ".json\"]}"; }
// main.json includes t0.json, and t0 to t19 each include the next. That goes well past 16 levels
// without naming a file twice, so the depth is reported and not a cycle.
Files DeepIncludes() {
  Files files{{"main.json", R"({"include": ["t0.json"], "objects": []})"}};
  for (int i = 0; i < 20; ++i) files.push_back({"t" + std::to_string(i) + ".json", Chain(i + 1)});
  // Ends the chain with a file that exists and includes nothing, so no missing file can be the
  // reason for the refusal.
  files.push_back({"t20.json", "{}"});
  return files;
}

// Finishes a main.json whose text so far has closed its "templates" but not the outer object;
// hence the leading comma and the one closing brace.
const char* kObjects = R"(, "objects": []})";
// Each table is sound in its first row and at fault in its second: "eye" lacks an icon there and
// "odd" holds a number. The expected errors say row 2, as rows are counted from 1 in messages.
const std::string kTable = R"({"eye": [{"name": "1", "icon": "a"}, {"name": "2"}], "odd": [{"name": "1"}, 7]})";

// An expected line starts with the file at fault, followed by the object's path where there is
// one. That path runs through the whole scene: the fault in screens/a.json is reported at
// "Screens/A". A cycle is listed from the file where it begins back to that file, so main.json is
// absent from the cycle between a.json and b.json. In "wide_tree_bomb" the six names are W0 to W5,
// the objects above the leaf that is one too many. The three cases on templates that multiply run
// with the default limits.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadIncludeTest,
    ::testing::Values(
        // Included and placed files
        BadCase{"missing_include",
                {{"main.json", R"({"include": ["nope.json"], "objects": []})"}},
                "main.json: include 'nope.json': no file 'nope.json'"},
        BadCase{"number_beyond_a_double_in_an_include",
                {{"t.json", R"({"templates": {"T": {"name": "x", "scale": 1e400}}})"},
                 {"main.json", R"({"include": ["t.json"], "objects": []})"}},
                "t.json: number overflow parsing '1e400'"},
        BadCase{"folder_as_include",
                {{"dir.json/x", "{}"}, {"main.json", R"({"include": ["dir.json"], "objects": []})"}},
                "main.json: include 'dir.json': 'dir.json' is not a regular file"},
        BadCase{"self_including",
                {{"t.json", R"({"include": ["t.json"]})"}, {"main.json", R"({"include": ["t.json"], "objects": []})"}},
                "t.json: include 't.json': 't.json' includes itself"},
        BadCase{"main_including_itself",
                {{"main.json", R"({"include": ["./main.json"], "objects": []})"}},
                "main.json: include './main.json': 'main.json' includes itself"},
        BadCase{"include_cycle",
                {{"a.json", R"({"include": ["b.json"]})"},
                 {"b.json", R"({"include": ["a.json"]})"},
                 {"main.json", R"({"include": ["a.json"], "objects": []})"}},
                "b.json: include 'a.json': include cycle a.json -> b.json -> a.json"},
        BadCase{"scene_cycle",
                {{"screens/x.json", R"({"objects": [{"scene": "main.json"}]})"},
                 {"main.json", R"({"objects": [{"name": "S", "children": [{"scene": "screens/x.json"}]}]})"}},
                "screens/x.json: S/scene 'main.json': include cycle main.json -> screens/x.json -> main.json"},
        BadCase{"too_deep", DeepIncludes(), "files nest deeper than 16 levels"},
        BadCase{"include_not_a_list",
                {{"main.json", R"({"include": "t.json", "objects": []})"}},
                "main.json: \"include\" must be a list of templates files"},
        BadCase{"include_a_scene_file",
                {{"s.json", R"({"objects": []})"}, {"main.json", R"({"include": ["s.json"], "objects": []})"}},
                "s.json: a templates file holds only"},
        BadCase{
            "broken_include",
            {{"t.json", "{\"templates\": {\n  \"A\": }"}, {"main.json", R"({"include": ["t.json"], "objects": []})"}},
            "t.json:2:"},
        BadCase{
            "scene_not_a_name", {{"main.json", R"({"objects": [{"scene": 3}]})"}}, "\"scene\" must name a scene file"},
        BadCase{"scene_is_a_templates_file",
                {{"t.json", R"({"templates": {}})"}, {"main.json", R"({"objects": [{"scene": "t.json"}]})"}},
                "t.json: \"objects\" must be a list"},
        BadCase{"scene_with_more_keys",
                {{"s.json", R"({"objects": []})"}, {"main.json", R"({"objects": [{"scene": "s.json", "name": "X"}]})"}},
                "main.json: unknown key 'name' beside \"scene\""},
        BadCase{"fault_in_a_screen_file",
                {{"screens/a.json", R"({"objects": [{"name": "A", "components": [{"class": "Nope"}]}]})"},
                 {"main.json", R"({"objects": [{"name": "Screens", "children": [{"scene": "screens/a.json"}]}]})"}},
                "screens/a.json: Screens/A: unknown class 'Nope'"},
        // Templates
        BadCase{
            "no_value_for_a_variable",
            {{"templates.json", kTemplates},
             {"main.json", R"({"include": ["templates.json"], "objects": [{"use": "Label", "with": {"name": "A"}}]})"}},
            "main.json: template 'Label' (templates.json) has no value for 'text'"},
        BadCase{"one_name_two_templates",
                {{"templates.json", kTemplates},
                 {"main.json",
                  R"({"include": ["templates.json"], "templates": {"Label": {"name": "L"}})" + std::string(kObjects)}},
                "main.json: template 'Label': already defined in templates.json"},
        BadCase{
            "defaults_not_an_object",
            {{"main.json", R"({"templates": {"T": {"defaults": 3, "object": {"name": "x"}}})" + std::string(kObjects)}},
            "main.json: template 'T': \"defaults\" must be an object"},
        BadCase{
            "template_with_stray_key",
            {{"main.json", R"({"templates": {"T": {"object": {"name": "x"}, "name": "y"}})" + std::string(kObjects)}},
            "main.json: template 'T': unknown key 'name'"},
        BadCase{"with_not_an_object",
                {{"main.json", R"({"templates": {"T": {"name": "x"}}, "objects": [{"use": "T", "with": [1]}]})"}},
                "\"with\" must be an object"},
        BadCase{"templates_of_a_screen_stay_there",
                {{"templates.json", kTemplates},
                 {"s.json", R"({"include": ["templates.json"], "objects": []})"},
                 {"main.json",
                  R"({"objects": [{"scene": "s.json"}, {"use": "Label", "with": {"name": "A", "text": "t"}}]})"}},
                "main.json: unknown template 'Label'"},
        BadCase{"string_bomb", {{"main.json", Bomb(false)}}, "templates expand to more than"},
        BadCase{"list_bomb", {{"main.json", Bomb(true)}}, "templates expand to more than"},
        BadCase{
            "deep_tree_bomb",
            {{"main.json",
              R"({"templates": {"T": {"name": "n", "children": [{"use": "T"}, {"use": "T"}]}}, "objects": [{"use": "T"}]})"}},
            "objects nest deeper than 64"},
        BadCase{"wide_tree_bomb", {{"main.json", WideBomb()}}, "main.json: n/n/n/n/n/n: too many objects"},
        // Tables
        BadCase{"missing_table_file",
                {{"main.json", R"({"objects": [{"repeat": "tables/x.json#eye", "name": "{name}"}]})"}},
                "main.json: no file 'tables/x.json'"},
        BadCase{"no_such_table",
                {{"tables/t.json", kTable},
                 {"main.json", R"({"objects": [{"repeat": "tables/t.json#lip", "name": "n"}]})"}},
                "main.json: no table 'tables/t.json#lip'"},
        BadCase{"table_without_hash",
                {{"main.json", R"({"objects": [{"repeat": "tables/t.json", "name": "n"}]})"}},
                "a table is named \"file#table\""},
        BadCase{"row_not_an_object",
                {{"tables/t.json", kTable},
                 {"main.json", R"({"objects": [{"repeat": "tables/t.json#odd", "name": "n"}]})"}},
                "table 'tables/t.json#odd' row 2 is not an object of columns"},
        BadCase{"row_without_a_column",
                {{"tables/t.json", kTable}, {"main.json", R"({"objects": [{"name": "G", "children": [
                    {"repeat": "tables/t.json#eye", "name": "{name}", "tag": "{icon}"}]}]})"}},
                "main.json: G: table 'tables/t.json#eye' row 2 has no column 'icon'"},
        BadCase{"inline_rows_not_objects",
                {{"main.json", R"({"objects": [{"repeat": [1, 2], "name": "n"}]})"}},
                "table '(inline rows)' row 1 is not an object of columns"},
        BadCase{"repeat_of_a_number",
                {{"main.json", R"({"objects": [{"repeat": 4, "name": "n"}]})"}},
                "\"repeat\" takes \"file#table\""},
        BadCase{"column_missing_in_a_row",
                {{"tables/t.json", kTable}, {"main.json", R"({"objects": [{"name": "P", "components": [
                    {"class": "Recorder", "items": {"table": "tables/t.json#eye", "column": "icon"}}]}]})"}},
                "main.json: P: table 'tables/t.json#eye' row 2 has no column 'icon'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneIncludeTest, AnExpansionWithinItsLimitsLoads) {
  // The same nesting, kept small, is fine: the limits count what is made, not how it is written.
  SceneLimits limits;
  limits.maxExpandedChars = 4096;
  // "{v}{v}" turns "ab" into "abab", which B then uses as the object's name. This is the pattern
  // of Bomb with one doubling.
  Write({{"main.json", R"({"templates": {"A": {"use": "B", "with": {"v": "{v}{v}"}}, "B": {"name": "{v}"}},
                           "objects": [{"use": "A", "with": {"v": "ab"}}]})"}});
  auto r = BuildSceneFile(folder / "main.json", limits);
  ASSERT_TRUE(r.ok()) << r.error;
  AttachScene(r);
  EXPECT_NE(world.Find("abab"), nullptr);
}

// The limits charge what a template makes. A template part in which nothing can change is copied
// whole and charged at once: it must cost what the same part written with variables costs, value
// for value and character for character, and fail at the same limit with the same line.
TEST_F(SceneIncludeTest, APartWithoutVariablesCostsWhatItCostsWithThem) {
  // Builds one scene with two gaps, a tag and a number used twice. The defaults are "word" and 7,
  // so writing those values directly or as variables makes the same objects. The template is used
  // twice so that a second copy has to be charged as well.
  const auto scene = [](const std::string& a, const std::string& n) {
    return R"({"templates": {"T": {"defaults": {"a": "word", "n": 7}, "object": {"name": "{name}", "components": [
                 {"class": "Recorder", "label": "x"}], "children": [{"name": "c", "tag": )" +
           a + R"(, "position": [)" + n + ", " + n + R"(]}]}}},
               "objects": [{"use": "T", "with": {"name": "A"}}, {"use": "T", "with": {"name": "B"}}]})";
  };
  // The quotes around "{n}" do not make it text: a variable that is the whole value keeps the kind
  // of its default, here a number.
  const std::string plain = scene(R"("word")", "7"), withVariables = scene(R"("{a}")", R"("{n}")");
  // The smallest limit at which `text` loads, found by halving.
  const auto smallest = [&](const std::string& text, std::size_t SceneLimits::*limit) {
    Write({{"main.json", text}});
    // The answer is kept between low and high, both included. This takes for granted that the
    // scene loads at 65536 and that raising a limit does not turn a scene that loads into one that
    // is refused.
    std::size_t low = 1, high = 1u << 16;
    while (low < high) {
      SceneLimits limits;
      limits.*limit = (low + high) / 2;
      SceneLoadResult r = BuildSceneFile(folder / "main.json", limits);
      if (r.ok()) {
        // The middle value loads, so it may itself be the answer and stays in the range.
        high = (low + high) / 2;
        // The scene is not going to be attached, so it is given up before the next try.
        DiscardScene(r);
      } else {
        // The middle value was refused, so the answer lies above it. Without the + 1 the loop
        // would not end: with low 4 and high 5 the middle is 4, and low would stay there.
        low = (low + high) / 2 + 1;
      }
    }
    SceneLimits limits;
    // One below the smallest limit that loads is the largest that is refused; building with it
    // again yields the error line to compare.
    limits.*limit = low - 1;
    const SceneLoadResult refused = BuildSceneFile(folder / "main.json", limits);
    return std::make_pair(low, refused.error);
  };
  // A pointer to member lets the same search run over either limit, values first and then
  // characters.
  for (std::size_t SceneLimits::*limit : {&SceneLimits::maxExpandedValues, &SceneLimits::maxExpandedChars}) {
    const auto [plainAt, plainError] = smallest(plain, limit);
    const auto [variablesAt, variablesError] = smallest(withVariables, limit);
    EXPECT_EQ(plainAt, variablesAt);
    EXPECT_NE(plainError.find("templates expand to more than"), std::string::npos) << plainError;
    // The line contains the limit itself, so the two can be equal only if both searches ended at
    // the same number.
    EXPECT_EQ(plainError, variablesError);
  }
}

// A template's child that uses a template in turn is charged where its parent is substituted
// (the values of its "with") and again where its own template is (what that makes), and fails
// there with that place's line. Here P makes 7 values and 5 characters ("L", "t-x", "A"), and
// L 2 values and 3 characters ("t-x").
TEST_F(SceneIncludeTest, ATemplatesChildThatUsesATemplateIsChargedWhereEachIsMade) {
  // The 7 values of P are the object, its name, the list of children, the child, its "use", its
  // "with" and the text inside that; keys are not counted. L adds an object and a name. Together
  // that makes 9 values and 5 + 3 = 8 characters.
  Write({{"main.json", R"({"templates": {
      "P": {"name": "{name}", "children": [{"use": "L", "with": {"text": "{text}-x"}}]},
      "L": {"name": "{text}"}},
    "objects": [{"use": "P", "with": {"name": "A", "text": "t"}}]})"}});
  struct Case {
    std::size_t SceneLimits::*limit;
    std::size_t value;
    const char* error;  // empty: it loads
  };
  // A total equal to the limit still loads. With 8 or 7 values P's own 7 fit and L fails, by which
  // time A exists and appears in the line; with 6 P itself fails, before there is an object to
  // name. Characters behave alike: 7 and 5 let P through, 4 does not.
  const Case cases[] = {
      {&SceneLimits::maxExpandedValues, 9, ""},
      {&SceneLimits::maxExpandedValues, 8, "main.json: A: templates expand to more than 8 values"},
      {&SceneLimits::maxExpandedValues, 7, "main.json: A: templates expand to more than 7 values"},
      {&SceneLimits::maxExpandedValues, 6, "main.json: templates expand to more than 6 values"},
      {&SceneLimits::maxExpandedChars, 8, ""},
      {&SceneLimits::maxExpandedChars, 7, "main.json: A: templates expand to more than 7 characters"},
      {&SceneLimits::maxExpandedChars, 5, "main.json: A: templates expand to more than 5 characters"},
      {&SceneLimits::maxExpandedChars, 4, "main.json: templates expand to more than 4 characters"},
  };
  for (const Case& c : cases) {
    // A pointer to member has no readable printed form, so the trace spells out which limit the
    // case sets.
    SCOPED_TRACE(std::to_string(c.value) + (c.limit == &SceneLimits::maxExpandedChars ? " characters" : " values"));
    SceneLimits limits;
    // The member access binds tighter than the .* operator, so this reads as limits.*(c.limit).
    limits.*c.limit = c.value;
    SceneLoadResult r = BuildSceneFile(folder / "main.json", limits);
    // Compares the whole line, so a path too many or too few also fails; for a case that loads,
    // both sides are empty.
    EXPECT_EQ(r.error, c.error);
    if (r.ok()) {
      AttachScene(r);
      EXPECT_NE(world.Find("A/t-x"), nullptr);
      // The World is shared by all the cases, and an object left from this one would let the next
      // lookup succeed by itself.
      world.DestroyAll(true);
    }
  }
}

// A scene file's parsed tree is kept for the next load, but only while the file holds the same
// bytes: a file changed between two loads is read as it is now.
TEST_F(SceneIncludeTest, AFileChangedBetweenLoadsIsReadAsItIsNow) {
  struct Case {
    const char* name;
    const char* templates;  // written before the second load
    const char* label;      // the second load's, or empty when it is refused
    const char* error;
  };
  // "eno" has the length of "one", so comparing file sizes would not notice the change.
  // "broken_now" makes sure that the tree kept from the first load does not hide a file that no
  // longer parses.
  const Case cases[] = {
      {"same_bytes",
       R"({"templates": {"L": {"name": "{name}", "components": [{"class": "Recorder", "label": "one"}]}}})", "one", ""},
      {"changed_value",
       R"({"templates": {"L": {"name": "{name}", "components": [{"class": "Recorder", "label": "two"}]}}})", "two", ""},
      {"same_length",
       R"({"templates": {"L": {"name": "{name}", "components": [{"class": "Recorder", "label": "eno"}]}}})", "eno", ""},
      {"broken_now", R"({"templates": {"L": {"name": "{name}", )", "", "templates.json:1:"},
  };
  const char* main = R"({"include": ["templates.json"], "objects": [{"use": "L", "with": {"name": "A"}}]})";
  const char* first =
      R"({"templates": {"L": {"name": "{name}", "components": [{"class": "Recorder", "label": "one"}]}}})";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts every case with nothing kept, so trees from earlier cases cannot affect the number of
    // parses.
    ForgetParsedScenes();
    SceneLoadResult before = Build({{"templates.json", first}, {"main.json", main}});
    ASSERT_TRUE(before.ok()) << before.error;
    DiscardScene(before);
    // Taken after the first build, so the difference below covers the second build alone.
    const std::size_t parses = ParsedScenesNow().parses;
    // Rewrites just templates.json. main.json keeps its bytes from the first build and adds no
    // parse, so a changed templates file accounts for exactly one.
    SceneLoadResult after = Build({{"templates.json", c.templates}});
    // An empty label marks the case whose second load is refused.
    if (*c.label) {
      ASSERT_TRUE(after.ok()) << after.error;
      AttachScene(after);
      ASSERT_NE(At("A"), nullptr);
      EXPECT_EQ(At("A")->label, c.label);
      // Only a changed file is parsed again.
      EXPECT_EQ(ParsedScenesNow().parses - parses, std::string(c.name) == "same_bytes" ? 0u : 1u);
      // Clears the World so that At("A") in the next case finds that case's object and not this
      // one.
      world.DestroyAll(true);
    } else {
      EXPECT_NE(after.error.find(c.error), std::string::npos) << after.error;
    }
  }
}

// A file name is judged by where it leads once every link on its way is followed: links that
// stay inside the scenes folder are fine, however they go round; one that leaves it is refused,
// even where the name read as text stays inside.
struct LinkCase {
  const char* name;
  const char* include;  // the name main.json includes
  const char* error;    // expected in the error line; empty: the scene loads
};

// Adds a tree of folders and symbolic links to the base fixture, made anew for each case.
class LinkedIncludeTest : public SceneIncludeTest, public ::testing::WithParamInterface<LinkCase> {
 protected:
  // scenes/ is the scenes folder; outside/ lies beside it.
  void SetUp() override {
    // This override replaces the base version, so the class registration and the clearing of the
    // call record have to be called for explicitly.
    SceneIncludeTest::SetUp();
    const fs::path scenes = folder / "scenes", outside = folder / "outside";
    fs::create_directories(scenes / "screens");
    fs::create_directories(outside);
    // All three files, the outside one included, are valid templates files. An include that
    // reached outside/t.json would load without complaint, so a refusal has to come from where the
    // name leads and not from what the file holds.
    for (const fs::path& f : {scenes / "t.json", scenes / "screens" / "t.json", outside / "t.json"})
      std::ofstream(f) << R"({"templates": {}})";
    // Pairs of link and target. A relative target counts from the folder that holds the link: ".."
    // in screens/up is scenes/, and "../outside" in scenes/ is the folder beside it. "round.json"
    // points to itself.
    const std::vector<std::pair<fs::path, fs::path>> links{{"screens/up", ".."},
                                                           {"screens/same", "."},
                                                           {"inner", "screens"},
                                                           {"near.json", "screens/t.json"},
                                                           {"out", "../outside"},
                                                           {"outabs", outside},
                                                           {"far.json", "../outside/t.json"},
                                                           {"chain.json", "far.json"},
                                                           {"gone.json", "../outside/none.json"},
                                                           {"lost.json", "screens/none.json"},
                                                           {"round.json", "round.json"}};
    // The target comes first and the link second. The target need not exist, which is what allows
    // the dangling links and the one to itself.
    for (const auto& [link, target] : links) fs::create_symlink(target, scenes / link);
  }
};

TEST_P(LinkedIncludeTest, IsJudgedByWhereItLeads) {
  const LinkCase& c = GetParam();
  LogCapture log;
  // main.json goes into scenes/ and not the temporary folder itself, so that outside/ really lies
  // beyond the folder its includes are judged against. The temporary stream is closed before the
  // build reads the file.
  std::ofstream(folder / "scenes" / "main.json") << R"({"include": [")" << c.include << R"("], "objects": []})";
  const SceneLoadResult r = BuildSceneFile(folder / "scenes" / "main.json");
  // The pointer is turned into a string so that its text is compared and not its address.
  if (std::string(c.error).empty()) {
    EXPECT_TRUE(r.ok()) << r.error;
  } else {
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
  }
}

// In "screens/up/../outside/t.json" the link leads to scenes/ and the ".." then to its parent,
// though as text the name shortens to "screens/outside/t.json". "OutAndBackIn" takes the same way
// out but returns through scenes/, so it loads. "screens/up/../none.json" names a file that does
// not exist and is still reported as outside, because the folder it leads to is.
// "t.json/../t.json" would shorten to a valid name, yet a file cannot be passed through like a
// folder.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinkedIncludeTest,
    ::testing::Values(
        LinkCase{"FolderLinkInside", "inner/t.json", ""}, LinkCase{"FileLinkInside", "near.json", ""},
        LinkCase{"LinkToTheScenesFolder", "screens/up/t.json", ""},
        LinkCase{"LinkToItsOwnFolderThenUp", "screens/same/../t.json", ""},
        LinkCase{"OutAndBackIn", "screens/up/../scenes/t.json", ""},
        // Read as text these stay inside; the link's ".." leaves.
        LinkCase{"UpThroughALinkToTheFolder", "screens/up/../outside/t.json",
                 "'screens/up/../outside/t.json' leads outside the scenes folder"},
        LinkCase{"UpThroughALinkToAMissingFile", "screens/up/../none.json",
                 "'screens/up/../none.json' leads outside the scenes folder"},
        LinkCase{"RelativeFolderLinkOutside", "out/t.json", "'out/t.json' leads outside the scenes folder"},
        LinkCase{"AbsoluteFolderLinkOutside", "outabs/t.json", "'outabs/t.json' leads outside the scenes folder"},
        LinkCase{"FileLinkOutside", "far.json", "'far.json' leads outside the scenes folder"},
        LinkCase{"ChainOfLinksEndingOutside", "chain.json", "'chain.json' leads outside the scenes folder"},
        // A link that leads nowhere is a missing file, wherever it points.
        LinkCase{"DanglingLinkOutside", "gone.json", "include 'gone.json': no file 'gone.json'"},
        LinkCase{"DanglingLinkInside", "lost.json", "include 'lost.json': no file 'lost.json'"},
        LinkCase{"LinkToItself", "round.json", "include 'round.json': 'round.json' cannot be read"},
        LinkCase{"FileTakenAsAFolder", "t.json/../t.json", "include 't.json/../t.json': no file 't.json/../t.json'"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

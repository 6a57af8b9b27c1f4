/*
 * Feeds scene text to BuildSceneText and checks either the objects that come of it or the error
 * line it gives back. The good path goes through Load, which builds and then attaches, after which
 * objects are looked up by path in the fixture's World. The bad path stops after the build and
 * checks that neither the World nor the shared call record has gained anything. Recorder supplies
 * the fields, references and operations that the texts exercise.
 */
#include "engine/scene/scene_file.h"

#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "support/recorder.h"

using namespace engine;
using enginetest::Calls;
using enginetest::Recorder;
using Strings = std::vector<std::string>;

namespace {

class SceneFileTest : public ::testing::Test {
 protected:
  // Calls() is reached through a free function, not held by the fixture, so entries of an earlier
  // test in the same process would otherwise upset checks such as Calls().front().
  void SetUp() override {
    enginetest::RegisterTestClasses();
    Calls().clear();
  }
  // A refused result comes back unattached with its error still readable, so callers assert ok()
  // before they look anything up.
  SceneLoadResult Load(const std::string& text) {
    SceneLoadResult r = BuildSceneText(text, "test.json");
    if (r.ok()) AttachScene(r);
    return r;
  }
  World world;
};

// "Panel/Grid/2" is a path from the root, while "./Grid/1" starts at the object that holds the
// component. The template's "{n}" gives the two Grid children the names "1" and "2".
TEST_F(SceneFileTest, LoadsObjectsFieldsReferencesAndBindings) {
  auto r = Load(R"({
    "templates": {"Item": {"name": "{n}", "components": [{"class": "Recorder", "label": "item{n}"}]}},
    "objects": [
      {"name": "Panel", "position": [1, 2], "scale": 2, "rotation": 45, "tag": "Menu",
       "components": [{"class": "Recorder", "label": "panel", "other": "Panel/Grid/2", "peer": "./Grid/1",
                       "items": ["Panel/Grid/1", "./Grid/2"], "count": 7,
                       "onPoke": [{"target": "Panel/Button", "op": "Pick", "arg": "Panel/Grid/2"},
                                  {"target": "Panel/Button", "class": "Recorder", "op": "Add", "arg": 5}]}],
       "children": [
         {"name": "Grid", "children": [{"use": "Item", "with": {"n": 1}}, {"use": "Item", "with": {"n": 2}}]},
         {"name": "Button", "active": false, "components": [{"class": "Recorder", "enabled": false}]},
         {"repeat": {"count": 3, "start": 1, "offset": [1.5, 0]}, "name": "Slot{i}", "position": [0, -1]}
       ]}
    ]})");
  ASSERT_TRUE(r.ok()) << r.error;
  GameObject* panel = world.Find("Panel");
  ASSERT_NE(panel, nullptr);
  auto* rec = panel->GetComponent<Recorder>();
  EXPECT_EQ(rec->label, "panel");
  EXPECT_EQ(rec->count, 7);
  EXPECT_EQ(panel->tag, "Menu");
  EXPECT_FLOAT_EQ(panel->transform().localScale.y, 2);
  EXPECT_FLOAT_EQ(panel->transform().localEulerAngles.z, 45);
  EXPECT_EQ(rec->other.get(), world.Find("Panel/Grid/2"));
  EXPECT_EQ(rec->peer->label, "item1");
  ASSERT_EQ(rec->items.size(), 2u);
  EXPECT_EQ(rec->items[1]->name, "2");
  EXPECT_FALSE(world.Find("Panel/Button")->activeSelf());
  // The offset is multiplied by the steps since the start: (3 - 1) * 1.5 = 3.0, added to the
  // written x of 0.
  EXPECT_FLOAT_EQ(world.Find("Panel/Slot3")->transform().localPosition.x, 3.0f);
  EXPECT_FLOAT_EQ(world.Find("Panel/Slot3")->transform().localPosition.y, -1.0f);

  // Every object exists before any creation step runs; inactive ones do not wake.
  EXPECT_EQ(Calls().front(), "panel:Awake");
  // Button's Recorder has no label, so its entries carry the object's name, as "Button:Pick:2"
  // below shows.
  EXPECT_EQ(enginetest::CallsWith("Button").size(), 0u);

  // Drops the wake-up entries so that the next check sees just what Poke causes.
  Calls().clear();
  rec->Poke();
  // The bindings reach Button although it is inactive. Pick leaves an entry with its argument's
  // name, "2"; Add shows in count instead.
  EXPECT_EQ(Calls(), (Strings{"Button:Pick:2"}));
  EXPECT_EQ(world.Find("Panel/Button")->GetComponent<Recorder>()->count, 5);
}

// Holds bare pointers, so the texts must outlive the test run.
struct BadText {
  const char* name;
  const char* text;
  const char* error;  // expected in the one error line
};

class BadSceneFileTest : public SceneFileTest, public ::testing::WithParamInterface<BadText> {};

TEST_P(BadSceneFileTest, GivesOneErrorAndLoadsNothing) {
  const BadText& c = GetParam();
  LogCapture log;
  auto r = BuildSceneText(c.text, "bad.json");
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
  EXPECT_TRUE(world.roots().empty());
  EXPECT_TRUE(Calls().empty());  // nothing half-made ever ran
}

std::string Deep(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }
// Kept at namespace scope because the "deep_text" case stores just the pointer from c_str().
const std::string kDeep = R"({"objects": )" + Deep(5000) + "}";

// A syntax fault is reported with its line, so "syntax" has a real newline before the stray comma
// and expects 2. 1e3999 is too large for a double and fails in the parser; 1e40 fits a double and
// fails at the field.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSceneFileTest,
    ::testing::Values(
        BadText{"syntax", "{\"objects\": [\n  {\"name\": \"A\",, }\n]}", "bad.json:2:"},
        BadText{"truncated", "{\"objects\": [", "bad.json:1:"},
        BadText{"number_beyond_a_double", R"({"objects": [{"name": "A", "scale": [1, 1e3999]}]})",
                "bad.json: number overflow parsing '1e3999'"},
        BadText{"not_an_object", "[1, 2]", "bad.json: a scene file holds an object"},
        BadText{"unknown_class",
                R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"class": "Nope"}]}]}]})",
                "bad.json: A/B: unknown class 'Nope'"},
        BadText{"unknown_field", R"({"objects": [{"name": "A", "components": [{"class": "Recorder", "colour": 1}]}]})",
                "bad.json: A: Recorder has no field 'colour'"},
        BadText{"wrong_type", R"({"objects": [{"name": "A", "components": [{"class": "Recorder", "count": "many"}]}]})",
                "A: Recorder.count: expected a whole number"},
        BadText{"out_of_range", R"({"objects": [{"name": "A", "components": [{"class": "Recorder", "count": 1e40}]}]})",
                "Recorder.count"},
        BadText{"missing_ref",
                R"({"objects": [{"name": "A", "components": [{"class": "Recorder", "other": "A/Gone"}]}]})",
                "A: Recorder.other: no object 'A/Gone'"},
        BadText{
            "unknown_op",
            R"({"objects": [{"name": "A", "components": [{"class": "Recorder", "onPoke": [{"target": ".", "op": "Fly"}]}]}]})",
            "operation 'Fly'"},
        BadText{
            "bad_arg",
            R"({"objects": [{"name": "A", "components": [{"class": "Recorder", "onPoke": [{"op": "Add", "arg": "x"}]}]}]})",
            "expected a whole number"},
        BadText{"unknown_key", R"({"objects": [{"name": "A", "colour": 3}]})", "A: unknown key 'colour'"},
        BadText{"no_name", R"({"objects": [{"components": []}]})", "needs a \"name\""},
        BadText{"deep_text", kDeep.c_str(), "nesting deeper than"},
        BadText{"unknown_template", R"({"objects": [{"use": "Ghost"}]})", "unknown template 'Ghost'"},
        BadText{"self_template", R"({"templates": {"T": {"use": "T"}}, "objects": [{"use": "T"}]})",
                "templates nest too deeply"},
        BadText{"huge_repeat", R"({"objects": [{"name": "A{i}", "repeat": {"count": 100000000}}]})",
                "count out of range"}),
    [](const auto& info) { return std::string(info.param.name); });

// Twelve nested objects against a limit of 10. Each opening needs its own "]}", and the last one
// closes the outer list and object.
TEST_F(SceneFileTest, DeepObjectTreeIsRefused) {
  std::string text = R"({"objects": [)";
  for (int i = 0; i < 12; ++i) text += R"({"name": "n", "children": [)";
  for (int i = 0; i < 12; ++i) text += "]}";
  text += "]}";
  SceneLimits limits;
  limits.maxTreeDepth = 10;
  auto r = BuildSceneText(text, "deep.json", limits);
  EXPECT_NE(r.error.find("objects nest deeper than"), std::string::npos) << r.error;
  EXPECT_TRUE(world.roots().empty());
}

TEST_F(SceneFileTest, MissingFileIsAnError) {
  LogCapture log;
  // The optional holds a value on failure. LogCapture has to exist before this call to count its
  // error.
  auto error = LoadSceneFile("/nonexistent/scene.json");
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(log.count(LogLevel::Error), 1);
}

}  // namespace

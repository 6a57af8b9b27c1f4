// Plays the whole game (the full-run script, kept going past lines that fail) on copies of its
// scene files with one thing taken out: one reference (a field that names an object, one entry
// of a list of them, or one binding of a button or tween), or one object (with the references to
// it, so the scene still loads), or one row of a table. Whatever is missing, the game logs and
// plays on to the script's last line: it never crashes and the sanitizers find nothing.
//
// The files give about 800 copies; a copy plays in about half a second, about 4 s under the
// sanitizers. The copies are dealt out to shards that ctest runs side by side, and each build plays
// an even sample: the release build one in three, the sanitizer build one in twelve of the others,
// a few minutes on a machine of two cores. DAZZLE_REMOVAL_STRIDE=1 plays every copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/meta/event.h"
#include "engine/meta/load_context.h"
#include "engine/object/class_info.h"
#include "engine/physics/physics.h"
#include "engine/render/render_classes.h"
#include "engine/tween/tweener.h"
#include "game/game_classes.h"
#include "run_program.h"
#include "scene_copies.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Pointer = json::json_pointer;

constexpr int kShards = 12;
// The copies a build plays by default: the copies i with i % stride == offset.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kStride = 12, kOffset = 1;
#else
constexpr int kStride = 3, kOffset = 0;
#endif

struct Sample {
  int stride, offset;
};

Sample Sampled() {
  const char* asked = std::getenv("DAZZLE_REMOVAL_STRIDE");
  const int stride = asked ? std::atoi(asked) : 0;
  return stride > 0 ? Sample{stride, 0} : Sample{kStride, kOffset};
}

// Finds out whether a field holds object paths by loading a path into a fresh component.
class ProbeContext : public engine::LoadContext {
 public:
  engine::GameObject* ResolveObject(std::string_view) override {
    resolved = true;
    throw engine::LoadError("probe");
  }
  std::shared_ptr<void> LoadAsset(std::type_index, std::string_view) override { throw engine::LoadError("probe"); }
  bool resolved = false;
};

enum class FieldKind { Other, Reference, Event };

FieldKind KindOf(const std::string& className, const std::string& fieldName) {
  static const bool registered = [] {
    engine::RegisterRenderClasses();
    engine::RegisterPhysicsClasses();
    engine::RegisterTweenClasses();
    engine::RegisterAnimClasses();
    engine::RegisterAudioClasses();
    game::RegisterGameClasses();
    return true;
  }();
  (void)registered;
  static std::map<std::pair<std::string, std::string>, FieldKind> known;
  const auto key = std::make_pair(className, fieldName);
  if (auto it = known.find(key); it != known.end()) return it->second;
  FieldKind kind = FieldKind::Other;
  const engine::ClassInfo* info = engine::ClassRegistry::Get().Find(className);
  const engine::FieldInfo* field = info ? info->FindField(fieldName) : nullptr;
  if (field && (field->type == typeid(engine::Event) || field->type == typeid(std::vector<engine::Event>))) {
    kind = FieldKind::Event;
  } else if (field && info->create) {
    const std::unique_ptr<engine::Component> component = info->create();
    for (const json& probe : {json("./probe"), json::array({"./probe"})}) {
      ProbeContext context;
      try {
        field->load(*component, probe, context);
      } catch (...) {
      }
      if (context.resolved) kind = FieldKind::Reference;
    }
  }
  return known[key] = kind;
}

// One place in one file to take out: a key of an object or an entry of a list.
struct Edit {
  std::string file;
  Pointer at;
};

// A place that names objects, and the paths it names.
struct ReferenceSite {
  Edit edit;
  std::string what;
  std::vector<std::string> paths;
};

struct Removal {
  std::string what;  // for messages: the file and the place
  std::vector<Edit> edits;
};

std::string Segment(const std::string& path, std::size_t& from) {
  const std::size_t slash = path.find('/', from);
  std::string part = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
  from = slash == std::string::npos ? path.size() + 1 : slash + 1;
  return part;
}

bool NamesObject(const std::string& path, const std::set<std::string>& names) {
  for (std::size_t from = 0; from <= path.size();)
    if (names.count(Segment(path, from))) return true;
  return false;
}

// Every removal the game's scene files allow, in a fixed order.
class Removals {
 public:
  Removals() {
    for (const std::string& file : e2e::SceneFiles(e2e::AssetsCopy::shipped() / "scenes")) {
      if (file == "demo.json") continue;  // the engine's demo, not part of the game
      const json tree = e2e::AssetsCopy::Shipped(file);
      if (file.starts_with("tables/")) {
        for (const auto& [table, rows] : tree.items())
          if (rows.is_array())
            for (std::size_t i = 0; i < rows.size(); ++i)
              objects_.push_back(Object{
                  file + ": row " + std::to_string(i) + " of " + table, Edit{file, Pointer("/" + table) / i}, {}});
      } else {
        Walk(file, tree, Pointer(), false);
      }
    }
    for (const ReferenceSite& site : references_) all_.push_back({site.what, {site.edit}});
    for (Object& object : objects_) {
      Removal removal{object.what, {object.edit}};
      for (const ReferenceSite& site : references_)
        for (const std::string& path : site.paths)
          if (!object.names.empty() && NamesObject(path, object.names)) {
            removal.edits.push_back(site.edit);
            break;
          }
      all_.push_back(std::move(removal));
    }
  }
  const std::vector<Removal>& all() const { return all_; }
  std::size_t references() const { return references_.size(); }

 private:
  struct Object {
    std::string what;
    Edit edit;
    std::set<std::string> names;  // the objects it makes, as paths to it name them
  };

  void Walk(const std::string& file, const json& node, const Pointer& at, bool component) {
    if (node.is_array()) {
      for (std::size_t i = 0; i < node.size(); ++i) Walk(file, node[i], at / i, false);
      return;
    }
    if (!node.is_object()) return;
    if (component && node.contains("class") && node["class"].is_string()) Fields(file, node, at);
    for (const auto& [key, value] : node.items()) {
      if ((key == "objects" || key == "children") && value.is_array())
        for (std::size_t i = 0; i < value.size(); ++i) AddObject(file, value[i], at / key / i);
      if (key == "components" && value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) Walk(file, value[i], at / key / i, true);
      } else {
        Walk(file, value, at / key, false);
      }
    }
  }

  void Fields(const std::string& file, const json& component, const Pointer& at) {
    const std::string className = component["class"];
    for (const auto& [key, value] : component.items()) {
      const std::string what = file + ": " + className + "." + key;
      switch (KindOf(className, key)) {
        case FieldKind::Other:
          break;
        case FieldKind::Reference:
          if (value.is_array()) {
            for (std::size_t i = 0; i < value.size(); ++i)
              references_.push_back({{file, at / key / i}, what + "[" + std::to_string(i) + "]", {Text(value[i])}});
          } else {
            references_.push_back({{file, at / key}, what, {Text(value)}});
          }
          break;
        case FieldKind::Event:
          if (value.is_array())
            for (std::size_t i = 0; i < value.size(); ++i)
              references_.push_back({{file, at / key / i},
                                     what + " binding " + std::to_string(i),
                                     {value[i].is_object() ? Text(value[i].value("target", json("."))) : ""}});
          break;
      }
    }
  }

  void AddObject(const std::string& file, const json& entry, const Pointer& at) {
    Object object{file + ": object " + at.to_string(), {file, at}, {}};
    if (entry.is_object()) {
      if (entry.contains("name")) object.names.insert(Text(entry["name"]));
      if (entry.contains("with") && entry["with"].is_object() && entry["with"].contains("name"))
        object.names.insert(Text(entry["with"]["name"]));
      if (entry.contains("scene") && entry["scene"].is_string()) {
        const json placed = e2e::AssetsCopy::Shipped(entry["scene"].get<std::string>());
        for (const json& o : placed.value("objects", json::array()))
          if (o.is_object() && o.contains("name")) object.names.insert(Text(o["name"]));
      }
    }
    object.names.erase("");
    objects_.push_back(std::move(object));
  }

  static std::string Text(const json& value) { return value.is_string() ? value.get<std::string>() : ""; }

  std::vector<ReferenceSite> references_;
  std::vector<Object> objects_;
  std::vector<Removal> all_;
};

const Removals& AllRemovals() {
  static const Removals removals;
  return removals;
}

// Takes every marked place out of the tree.
const json kGone = "\x01 taken out";

void Purge(json& node) {
  if (node.is_array()) {
    json kept = json::array();
    for (json& child : node)
      if (child != kGone) {
        Purge(child);
        kept.push_back(std::move(child));
      }
    node = std::move(kept);
  } else if (node.is_object()) {
    for (auto it = node.begin(); it != node.end();)
      if (*it == kGone) {
        it = node.erase(it);
      } else {
        Purge(*it);
        ++it;
      }
  }
}

// The files a removal changes, changed.
std::map<std::string, json> Apply(const Removal& removal) {
  std::map<std::string, json> files;
  for (const Edit& edit : removal.edits) {
    if (!files.count(edit.file)) files[edit.file] = e2e::AssetsCopy::Shipped(edit.file);
    json& tree = files[edit.file];
    if (tree.contains(edit.at)) tree[edit.at] = kGone;
  }
  for (auto& [name, tree] : files) Purge(tree);
  return files;
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

int LastLine(const fs::path& script) {
  std::ifstream in(script);
  int n = 0;
  for (std::string line; std::getline(in, line);) ++n;
  return n;
}

TEST(SceneRemovalTest, EveryFileGivesReferencesAndObjectsToTakeOut) {
  const Removals& removals = AllRemovals();
  std::set<std::string> files;
  for (const Removal& r : removals.all()) files.insert(r.edits.front().file);
  for (const char* file : {"main.json", "consent.json", "splash.json", "templates.json", "screens/makeup.json",
                           "screens/cashcounter.json", "tables/makeup.json"})
    EXPECT_TRUE(files.count(file)) << file;
  EXPECT_GT(removals.references(), 200u);
  EXPECT_GT(removals.all().size(), removals.references() + 400);
  // A removed screen takes the menu manager's entry for it along, so the scene still loads.
  const auto loading = std::find_if(removals.all().begin(), removals.all().end(), [](const Removal& r) {
    return r.edits.front().file == "screens/loading.json" && r.edits.front().at == Pointer("/objects/0");
  });
  ASSERT_NE(loading, removals.all().end());
  EXPECT_GE(loading->edits.size(), 2u);
}

class SceneRemovalShard : public ::testing::TestWithParam<int> {};

TEST_P(SceneRemovalShard, TheGamePlaysOnWithoutCrashing) {
  const std::vector<Removal>& all = AllRemovals().all();
  const fs::path script = fs::path(DAZZLE_TEST_FIXTURES) / "full_run.txt";
  const std::string lastLine = "full_run.txt:" + std::to_string(LastLine(script)) + ": quit";
  e2e::AssetsCopy copy;
  const fs::path& temp = copy.temp.path();
  std::set<std::string> changed;
  int played = 0, refused = 0, paid = 0;
  const Sample sample = Sampled();
  for (std::size_t i = static_cast<std::size_t>(GetParam() * sample.stride + sample.offset); i < all.size();
       i += static_cast<std::size_t>(kShards * sample.stride)) {
    const Removal& removal = all[i];
    for (const std::string& file : changed) copy.Restore(file);
    changed.clear();
    for (const auto& [file, tree] : Apply(removal)) {
      copy.Write(file, tree);
      changed.insert(file);
    }
    const fs::path data = temp / ("data-" + std::to_string(i));
    const e2e::Outcome r =
        e2e::RunProgram({"--headless", "--keep-going", "--seed", "5", "--assets", copy.assets().string(), "--data-dir",
                         data.string(), "--pictures-dir", (temp / "pictures").string(), "--shots-dir",
                         (temp / "shots").string(), "--script", script.string()},
                        temp);
    fs::remove_all(data);
    SCOPED_TRACE(removal.what);
    // Played to the last line (some checks and presses failing on the way), or refused to start
    // with an error naming a file; never killed, never a sanitizer report.
    EXPECT_TRUE(r.exitCode >= 0 && r.exitCode <= 3) << "exit " << r.exitCode << "\n" << r.err.substr(0, 6000);
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err.substr(0, 6000);
    EXPECT_EQ(r.err.find("runtime error:"), std::string::npos) << r.err.substr(0, 6000);
    if (r.exitCode == 1) {
      ++refused;
      EXPECT_NE(r.err.find(".json"), std::string::npos) << r.err.substr(0, 4000);
    } else if (r.exitCode >= 0 && r.exitCode <= 3) {
      ++played;
      EXPECT_EQ(Count(r.err, lastLine), 1) << r.err.substr(r.err.size() > 4000 ? r.err.size() - 4000 : 0);
      if (r.err.find("info: OnCreditCardButtonPress") != std::string::npos) ++paid;
    }
  }
  ::testing::Test::RecordProperty("played", played);
  ::testing::Test::RecordProperty("refused", refused);
  ::testing::Test::RecordProperty("paid", paid);
  // Taking something out mostly leaves a scene that loads, so the game has to cope with the gap.
  EXPECT_GT(played, 4 * refused) << played << " played, " << refused << " refused";
  // What is missing is mostly in one screen, so runs still get through to the checkout (about
  // half of them when every copy plays).
  EXPECT_GT(paid, 0) << "none of " << played << " paid at the checkout";
}

INSTANTIATE_TEST_SUITE_P(Copies, SceneRemovalShard, ::testing::Range(0, kShards),
                         [](const auto& info) { return "Shard" + std::to_string(info.param); });

}  // namespace

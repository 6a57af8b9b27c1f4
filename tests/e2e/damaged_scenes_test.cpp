// Plays the real program on damaged copies of the game's scene files: keys taken out, values of
// the wrong kind, objects dropped or doubled, includes that go nowhere or round in a circle, and
// templates that would grow without end. Whatever a scene holds, the game must not crash: it logs
// what is wrong and plays on with what it has, or refuses to start with an error.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"
#include "scene_copies.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Every value in the tree, the root included, in document order.
void Collect(json& node, std::vector<json*>& out) {
  out.push_back(&node);
  if (node.is_object() || node.is_array())
    for (auto& child : node) Collect(child, out);
}

// Components in the tree: objects with a "class".
void CollectComponents(json& node, std::vector<json*>& out) {
  if (node.is_object() && node.contains("class")) out.push_back(&node);
  if (node.is_object() || node.is_array())
    for (auto& child : node) CollectComponents(child, out);
}

template <class T>
T Pick(T from, T to, std::mt19937& random) {
  return std::uniform_int_distribution<T>(from, to)(random);
}

// A field the scene sets on a component is left out, so the component keeps its default: an
// empty reference, an empty list, a zero. The loader accepts this; what is missing shows in play.
bool DropField(json& root, std::mt19937& random) {
  std::vector<json*> components;
  CollectComponents(root, components);
  if (components.empty()) return false;
  json& c = *components[Pick<std::size_t>(0, components.size() - 1, random)];
  if (c.size() < 2) return false;
  auto it = c.begin();
  do {
    it = c.begin();
    std::advance(it, Pick<std::size_t>(0, c.size() - 1, random));
  } while (it.key() == "class");
  c.erase(it);
  return true;
}

// Any change anywhere: a key missing, an entry dropped or doubled, a value of another kind.
// Much of it the loader turns away, and the scene must then not load at all.
void DamageAnywhere(json& root, std::mt19937& random) {
  std::vector<json*> nodes;
  Collect(root, nodes);
  json& node = *nodes[Pick<std::size_t>(1, nodes.size() - 1, random)];
  const json replacements[] = {
      nullptr, 0, -1, 1e12, "", "nonsense", "../../outside", json::array(), json::object(), true, json::array({1, 2})};
  switch (Pick(0, 3, random)) {
    case 0:
      if (node.is_object() && !node.empty()) {
        auto it = node.begin();
        std::advance(it, Pick<std::size_t>(0, node.size() - 1, random));
        node.erase(it);
        return;
      }
      [[fallthrough]];
    case 1:
      if (node.is_array() && !node.empty()) {
        node.erase(Pick<std::size_t>(0, node.size() - 1, random));
        return;
      }
      [[fallthrough]];
    case 2:
      if (node.is_array() && !node.empty()) {
        node.push_back(node[Pick<std::size_t>(0, node.size() - 1, random)]);
        return;
      }
      [[fallthrough]];
    default:
      node = replacements[Pick<std::size_t>(0, std::size(replacements) - 1, random)];
  }
}

void Damage(json& root, std::mt19937& random) {
  if (Pick(0, 2, random) > 0 && DropField(root, random)) return;
  DamageAnywhere(root, random);
}

// Through the consent question and the splash into the main scene, along the way a player
// takes (play, a girl, her name, the map's buttons, the pop-up), then taps all over the screen.
std::string PlayAlong() {
  std::string script = "wait 0.5\ntapxy 480 555\nwait 23\n";
  struct Tap {
    int x, y;
    const char* wait;
  };
  // Play; Emma and her name; make-up, the photo shoot and its pop-up's close; the girls again;
  // Olivia and her name; the checkout.
  const Tap path[] = {{640, 600, "3"}, {640, 350, "1"}, {640, 612, "2.5"}, {190, 470, "1"},   {640, 470, "1"},
                      {910, 175, "1"}, {55, 60, "1.5"}, {960, 350, "1"},   {960, 612, "2.5"}, {1090, 470, "1"}};
  for (const Tap& t : path)
    script += "tapxy " + std::to_string(t.x) + " " + std::to_string(t.y) + "\nwait " + t.wait + "\n";
  for (int y = 60; y < 720; y += 130)
    for (int x = 60; x < 1280; x += 150)
      script += "tapxy " + std::to_string(x) + " " + std::to_string(y) + "\nwait 0.2\n";
  script += "back\nwait 1\nback\nwait 1\nquit\n";
  return script;
}

using e2e::AssetsCopy;
using e2e::ReadJson;
using e2e::SceneFiles;

TEST(DamagedScenesTest, TheGameNeverCrashesOnWhatAScenePutsBeforeIt) {
  AssetsCopy copy;
  const fs::path& temp = copy.temp.path();
  std::ofstream(temp / "play_along.txt") << PlayAlong();

  const std::vector<std::string> files = SceneFiles(AssetsCopy::shipped() / "scenes");
  ASSERT_NE(std::find(files.begin(), files.end(), "screens/title.json"), files.end());
  std::mt19937 random(20261223);
  int pickedAGirl = 0;  // runs that got as far as the character selection
  for (const std::string& damaged : files) {
    if (damaged == "demo.json") continue;  // not part of the game
    const bool scene = damaged == "main.json" || damaged == "consent.json" || damaged == "splash.json";
    for (int variant = 0; variant < (damaged == "main.json" ? 16 : scene ? 6 : 4); ++variant) {
      for (const std::string& file : files) {
        json tree = ReadJson(AssetsCopy::shipped() / "scenes" / file);
        if (file == damaged)
          for (int changes = 1 + variant % 4; changes > 0; --changes) Damage(tree, random);
        copy.Write(file, tree);
      }
      const fs::path data = temp / ("data-" + std::to_string(pickedAGirl) + "-" + std::to_string(variant));
      fs::remove_all(data);
      const e2e::Outcome r =
          e2e::RunProgram({"--headless", "--assets", copy.assets().string(), "--data-dir", data.string(), "--shots-dir",
                           (temp / "shots").string(), "--script", (temp / "play_along.txt").string()},
                          temp);
      SCOPED_TRACE(damaged + ", variant " + std::to_string(variant));
      // Played to the end, or refused to start with an error line; never killed, never a
      // sanitizer report.
      EXPECT_TRUE(r.exitCode == 0 || r.exitCode == 1) << "exit " << r.exitCode << "\n" << r.err.substr(0, 4000);
      EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err.substr(0, 4000);
      EXPECT_EQ(r.err.find("runtime error:"), std::string::npos) << r.err.substr(0, 4000);
      if (r.exitCode == 1) {
        EXPECT_NE(r.err.find("error: "), std::string::npos) << r.err.substr(0, 4000);
      }
      if (r.err.find("On Emma click") != std::string::npos) ++pickedAGirl;
      if (r.exitCode == 1) std::cerr << r.err.substr(0, 200) << "\n";
    }
  }
  // The walk through the game still finds its way where the damage allows.
  EXPECT_GE(pickedAGirl, 10);
}

// Lines of the error output that name a scene file.
std::vector<std::string> FileErrors(const std::string& err) {
  std::vector<std::string> lines;
  std::istringstream in(err);
  for (std::string line; std::getline(in, line);)
    if (line.find("error: ") != std::string::npos && line.find(".json") != std::string::npos) lines.push_back(line);
  return lines;
}

// Runs the program with its address space limited to `bytes` (none when 0), so that what it
// takes is bounded by the system rather than measured by the test.
e2e::Outcome RunWithMemoryLimit(std::vector<std::string> args, const fs::path& folder, rlim_t bytes) {
  args.insert(args.begin(), DAZZLE_PROGRAM);
  const fs::path out = folder / "stdout.txt", err = folder / "stderr.txt";
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  e2e::Outcome r;
  const pid_t pid = fork();
  if (pid == 0) {
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (o < 0 || e < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0) _exit(126);
    const rlimit limit{bytes, bytes};
    if (bytes && setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
    execve(argv[0], argv.data(), environ);
    _exit(127);
  }
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid)
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.out = e2e::ReadText(out);
  r.err = e2e::ReadText(err);
  return r;
}

// The address sanitizer reserves far more address space than any limit worth setting.
#if defined(__SANITIZE_ADDRESS__)
constexpr rlim_t kMemoryLimit = 0;
#else
constexpr rlim_t kMemoryLimit = rlim_t{1} << 30;
#endif

e2e::Outcome StartMainScene(const AssetsCopy& copy, rlim_t memoryLimit = 0) {
  std::ofstream(copy.temp / "quit.txt") << "quit\n";
  return RunWithMemoryLimit(
      {"--headless", "--assets", copy.assets().string(), "--scene", "main", "--data-dir", (copy.temp / "data").string(),
       "--shots-dir", (copy.temp / "shots").string(), "--script", (copy.temp / "quit.txt").string()},
      copy.temp.path(), memoryLimit);
}

TEST(DamagedScenesTest, TheShippedMainSceneStartsWithItsScreenFiles) {
  AssetsCopy copy;
  const e2e::Outcome r = StartMainScene(copy, kMemoryLimit);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(FileErrors(r.err).empty()) << r.err;
}

// A change to the shipped scene files that breaks how they include one another.
struct IncludeCase {
  const char* name;
  void (*change)(const AssetsCopy& copy);
  const char* error;  // the one error line naming the file holds this
};

class BrokenIncludeTest : public ::testing::TestWithParam<IncludeCase> {};

TEST_P(BrokenIncludeTest, RefusesTheSceneWithOneLineNamingTheFile) {
  AssetsCopy copy;
  GetParam().change(copy);
  const e2e::Outcome r = StartMainScene(copy);
  EXPECT_EQ(r.exitCode, 1) << r.err;
  const std::vector<std::string> lines = FileErrors(r.err);
  ASSERT_EQ(lines.size(), 1u) << r.err;
  EXPECT_NE(lines[0].find(GetParam().error), std::string::npos) << lines[0];
}

json Shipped(const char* name) { return AssetsCopy::Shipped(name); }

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenIncludeTest,
    ::testing::Values(
        IncludeCase{"Missing",
                    [](const AssetsCopy& c) {
                      json main = Shipped("main.json");
                      main["include"].push_back("lost.json");
                      c.Write("main.json", main);
                    },
                    "main.json: include 'lost.json': no file 'lost.json'"},
        IncludeCase{"MissingScreenFile",
                    [](const AssetsCopy& c) { fs::remove(c.scenes() / "screens" / "loading.json"); },
                    "main.json: Screens/scene 'screens/loading.json': no file 'screens/loading.json'"},
        IncludeCase{"Cyclic",
                    [](const AssetsCopy& c) {
                      json templates = Shipped("templates.json");
                      templates["include"] = {"more.json"};
                      c.Write("templates.json", templates);
                      c.Write("more.json", {{"include", {"templates.json"}}});
                    },
                    "more.json: include 'templates.json': include cycle templates.json -> more.json -> templates.json"},
        IncludeCase{"SelfIncluding",
                    [](const AssetsCopy& c) {
                      json templates = Shipped("templates.json");
                      templates["include"] = {"templates.json"};
                      c.Write("templates.json", templates);
                    },
                    "templates.json: include 'templates.json': 'templates.json' includes itself"},
        IncludeCase{"ScreenPlacingItself",
                    [](const AssetsCopy& c) {
                      json title = Shipped("screens/title.json");
                      title["objects"][0]["children"].push_back({{"scene", "screens/title.json"}});
                      c.Write("screens/title.json", title);
                    },
                    "'screens/title.json' includes itself"},
        IncludeCase{"IncludeNotAList",
                    [](const AssetsCopy& c) {
                      json main = Shipped("main.json");
                      main["include"] = "templates.json";
                      c.Write("main.json", main);
                    },
                    "main.json: \"include\" must be a list of templates files"},
        IncludeCase{"ScreenFileIncluded",
                    [](const AssetsCopy& c) {
                      json main = Shipped("main.json");
                      main["include"].push_back("screens/title.json");
                      c.Write("main.json", main);
                    },
                    "screens/title.json: a templates file holds only"},
        IncludeCase{"IncludeLeavingTheFolder",
                    [](const AssetsCopy& c) {
                      json title = Shipped("screens/title.json");
                      title["include"].push_back("../../../../../../../etc/passwd");
                      c.Write("screens/title.json", title);
                    },
                    "screens/title.json: include '../../../../../../../etc/passwd': "
                    "'../../../../../../../etc/passwd' leaves the scenes folder"},
        IncludeCase{"AbsoluteTable",
                    [](const AssetsCopy& c) {
                      // The very table the game ships, named by its absolute path.
                      const std::string absolute = (c.scenes() / "tables" / "makeup.json").string();
                      std::string text = Shipped("screens/makeup.json").dump();
                      for (std::size_t at; (at = text.find("\"tables/makeup.json#")) != std::string::npos;)
                        text.replace(at + 1, std::string("tables/makeup.json").size(), absolute);
                      c.Write("screens/makeup.json", json::parse(text));
                    },
                    "scenes/tables/makeup.json' is not a path relative to the scenes folder"},
        IncludeCase{"PlacedScreenThroughALink",
                    [](const AssetsCopy& c) {
                      // A good screen file, but outside the scenes folder, reached by a link inside it.
                      const fs::path outside = c.assets().parent_path() / "loading.json";
                      fs::copy_file(c.scenes() / "screens" / "loading.json", outside);
                      fs::create_symlink(outside, c.scenes() / "screens" / "linked.json");
                      std::string text = Shipped("main.json").dump();
                      text.replace(text.find("screens/loading.json"), std::string("screens/loading.json").size(),
                                   "screens/linked.json");
                      c.Write("main.json", json::parse(text));
                    },
                    "main.json: Screens/scene 'screens/linked.json': 'screens/linked.json' leads outside the scenes "
                    "folder"},
        IncludeCase{"TemplatesFilePlaced",
                    [](const AssetsCopy& c) {
                      json main = Shipped("main.json");
                      main["objects"].push_back({{"scene", "templates.json"}});
                      c.Write("main.json", main);
                    },
                    "templates.json: \"objects\" must be a list"}),
    [](const auto& info) { return std::string(info.param.name); });

// A row of the store's table that the loader would take but the game cannot play with (an item
// that cannot be tapped or seen, a name that breaks paths, a picture missing): the scene is
// refused with one line naming the table, the row and the column.
struct RowCase {
  const char* name;
  const char* table;
  int row;
  const char* column;
  json value;  // null with `drop`: the column is left out
  bool drop;
  const char* error;
};

class BadTableRowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(BadTableRowTest, RefusesTheSceneWithOneLineNamingTheRowAndColumn) {
  const RowCase& c = GetParam();
  AssetsCopy copy;
  json table = AssetsCopy::Shipped("tables/shopping.json");
  json& row = table[c.table][c.row];
  if (c.drop) {
    row.erase(c.column);
  } else {
    row[c.column] = c.value;
  }
  copy.Write("tables/shopping.json", table);
  const e2e::Outcome r = StartMainScene(copy);
  EXPECT_EQ(r.exitCode, 1) << r.err;
  const std::vector<std::string> lines = FileErrors(r.err);
  ASSERT_EQ(lines.size(), 1u) << r.err;
  EXPECT_NE(lines[0].find(c.error), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(
    Shopping, BadTableRowTest,
    ::testing::Values(
        RowCase{"NegativeHitWidth", "shoes", 2, "hitW", -1, false,
                "tables/shopping.json#shoes: row 3: column \"hitW\" must be a number above zero, not -1"},
        RowCase{"ZeroScale", "gifts", 0, "scale", 0, false,
                "tables/shopping.json#gifts: row 1: column \"scale\" must be a number above zero, not 0"},
        RowCase{"NoSprite", "makeup", 4, "sprite", nullptr, false,
                "tables/shopping.json#makeup: row 5: column \"sprite\" must be a non-empty text, not null"},
        RowCase{"MissingHitHeight", "bags", 1, "hitH", nullptr, true,
                "tables/shopping.json#bags: row 2: column \"hitH\" is missing"},
        RowCase{"PositionAsText", "dresses", 3, "x", "1.5", false,
                "tables/shopping.json#dresses: row 4: column \"x\" must be a number, not \"1.5\""},
        RowCase{"NameWithASlash", "slots", 4, "name", "Slot/4", false,
                "tables/shopping.json#slots: row 5: column \"name\" must be a name"},
        RowCase{"RepeatedName", "shoes", 1, "name", "0", false,
                "tables/shopping.json#shoes: row 2: column \"name\" repeats the name of an earlier row"},
        RowCase{"PriceAsNumber", "prices", 0, "price", 12.99, false,
                "tables/shopping.json#prices: row 1: column \"price\" must be a non-empty text, not 12.99"}),
    [](const auto& info) { return std::string(info.param.name); });

// The store's screen is built after the title shows: a bad row in its table still refuses the
// scene with the load's one line, within the title's first frames, before the script's next line.
TEST(DamagedScenesTest, AScreenBuiltAfterTheTitleShowsIsRefusedAtTheTitlesFirstFrames) {
  AssetsCopy copy;
  json table = AssetsCopy::Shipped("tables/shopping.json");
  table["shoes"][2]["hitW"] = -1;
  copy.Write("tables/shopping.json", table);
  std::ofstream(copy.temp / "title.txt") << "wait 1\nshot title.png\nquit\n";
  const e2e::Outcome r = RunWithMemoryLimit(
      {"--headless", "--assets", copy.assets().string(), "--scene", "main", "--data-dir", (copy.temp / "data").string(),
       "--shots-dir", (copy.temp / "shots").string(), "--script", (copy.temp / "title.txt").string()},
      copy.temp.path(), 0);
  EXPECT_EQ(r.exitCode, 1) << r.err;
  const std::vector<std::string> lines = FileErrors(r.err);
  ASSERT_EQ(lines.size(), 1u) << r.err;
  EXPECT_NE(lines[0].find("tables/shopping.json#shoes: row 3: column \"hitW\" must be a number above zero"),
            std::string::npos)
      << lines[0];
  EXPECT_NE(r.err.find("cannot start: the scene 'main' did not load"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(copy.temp / "shots" / "title.png"));
}

// Sixteen templates, each giving the next its variable eight times over: a few kilobytes that
// would expand to 8^16 characters.
std::string ExpansionBomb() {
  std::string templates;
  for (int level = 0; level < 16; ++level)
    templates += "\"L" + std::to_string(level) + "\": {\"use\": \"L" + std::to_string(level + 1) +
                 "\", \"with\": {\"v\": \"{v}{v}{v}{v}{v}{v}{v}{v}\"}},\n";
  templates += R"("L16": {"name": "{v}"})";
  return R"({"templates": {)" + templates + R"(}, "objects": [{"use": "L0", "with": {"v": "xxxxxxxx"}}]})";
}

TEST(DamagedScenesTest, AnExpansionBombIsRefusedInBoundedMemory) {
  AssetsCopy copy;
  std::ofstream(copy.scenes() / "main.json") << ExpansionBomb();
  const auto start = std::chrono::steady_clock::now();
  const e2e::Outcome r = StartMainScene(copy, kMemoryLimit);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  ::testing::Test::RecordProperty("seconds", std::to_string(took.count()));
  EXPECT_EQ(r.exitCode, 1) << r.err;
  const std::vector<std::string> lines = FileErrors(r.err);
  ASSERT_EQ(lines.size(), 1u) << r.err;
  // Refused by the bound on what templates make, not by running out of memory first.
  EXPECT_NE(lines[0].find("main.json: templates expand to more than"), std::string::npos) << lines[0];
}

}  // namespace

#include "engine/scene/scene_expand.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <stdexcept>

#include "engine/math/vec.h"
#include "engine/platform/regular_file.h"
#include "engine/scene/scene_json.h"

namespace engine {

using nlohmann::json;
using Failure = SceneFailure;

std::pair<int, int> SceneTextLineCol(const std::string& text, std::size_t byte) {
  int line = 1, col = 1;
  for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return {line, col};
}

// Refuses very deep nesting before the parser sees it.
std::optional<std::string> SceneTextNesting(const std::string& text, int maxNesting, const std::string& label) {
  // The bytes that change the count or the string state; every other byte is passed over.
  static constexpr auto kMarks = [] {
    std::array<bool, 256> marks{};
    for (const unsigned char c : {'"', '\\', '[', ']', '{', '}'}) marks[c] = true;
    return marks;
  }();
  int depth = 0;
  bool inString = false, escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (!kMarks[static_cast<unsigned char>(ch)]) {
      escaped = false;  // a byte after a backslash is the escaped one
      continue;
    }
    if (inString) {
      if (escaped)
        escaped = false;
      else if (ch == '\\')
        escaped = true;
      else if (ch == '"')
        inString = false;
      continue;
    }
    if (ch == '"')
      inString = true;
    else if (ch == '[' || ch == '{') {
      if (++depth > maxNesting) {
        auto [l, c] = SceneTextLineCol(text, i);
        return label + ":" + std::to_string(l) + ":" + std::to_string(c) + ": nesting deeper than " +
               std::to_string(maxNesting) + " levels";
      }
    } else if (ch == ']' || ch == '}') {
      --depth;
    }
  }
  return std::nullopt;
}

std::string SceneParseMessage(const std::string& what) {
  // nlohmann's text: "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..."
  auto pos = what.find("column ");
  if (pos != std::string::npos) {
    auto colon = what.find(": ", pos);
    if (colon != std::string::npos) return what.substr(colon + 2);
  }
  auto bracket = what.find("] ");
  return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

namespace {

// Texts and their trees by file path. The game's scene files are small (about 150 KB in all,
// the largest 20 KB): a text larger than kKeptFileBytes is not kept, and one that would take the
// kept ones past kKeptBytes lets them all go first.
struct ParsedScenes {
  struct Entry {
    std::string text;
    std::shared_ptr<const json> tree;
    int depth = -1;  // how deep its brackets nest, where the parse showed it
  };
  std::mutex mutex;
  std::map<std::string, Entry, std::less<>> files;
  std::size_t textBytes = 0;
  std::size_t parses = 0;
  static constexpr std::size_t kKeptBytes = 4u << 20;
  static constexpr std::size_t kKeptFileBytes = 1u << 20;
};
ParsedScenes& parsedScenes() {
  static ParsedScenes* kept = new ParsedScenes;  // trees may still be read while statics go
  return *kept;
}

}  // namespace

ParsedSceneText ParseSceneText(const std::string& path, const std::string& text, int maxNesting,
                               const std::string& label) {
  ParsedScenes& kept = parsedScenes();
  // The nesting is checked before the parser's errors, as SceneTextNesting reads it: a text that
  // parsed shows its depth, and only a deeper one, or one that did not parse, is read for it.
  const auto nesting = [&](int depth) {
    std::optional<std::string> deep;
    if (depth < 0 || depth > maxNesting) deep = SceneTextNesting(text, maxNesting, label);
    return deep ? *deep : std::string();
  };
  if (!path.empty()) {
    std::lock_guard lock(kept.mutex);
    if (auto it = kept.files.find(path); it != kept.files.end() && it->second.text == text) {
      std::string deep = nesting(it->second.depth);
      if (!deep.empty()) return {nullptr, std::move(deep)};
      return {it->second.tree, {}};
    }
  }
  int depth = -1;
  std::optional<json> plain = ReadPlainJson(text, &depth);
  if (!plain) depth = -1;
  if (std::string deep = nesting(depth); !deep.empty()) return {nullptr, std::move(deep)};
  auto tree = std::make_shared<const json>(plain ? std::move(*plain) : json::parse(text));
  std::lock_guard lock(kept.mutex);
  ++kept.parses;
  if (path.empty()) return {tree, {}};
  if (auto it = kept.files.find(path); it != kept.files.end()) {
    kept.textBytes -= it->second.text.size();
    kept.files.erase(it);
  }
  if (text.size() > ParsedScenes::kKeptFileBytes) return {tree, {}};
  if (kept.textBytes + text.size() > ParsedScenes::kKeptBytes) {
    kept.files.clear();
    kept.textBytes = 0;
  }
  kept.files.emplace(path, ParsedScenes::Entry{text, tree, depth});
  kept.textBytes += text.size();
  return {tree, {}};
}

ParsedSceneFigures ParsedScenesNow() {
  ParsedScenes& kept = parsedScenes();
  std::lock_guard lock(kept.mutex);
  return {kept.files.size(), kept.textBytes, kept.parses};
}

void ForgetParsedScenes() {
  ParsedScenes& kept = parsedScenes();
  std::lock_guard lock(kept.mutex);
  kept.files.clear();
  kept.textBytes = 0;
}

namespace {

// The variables of a template or a row: names and values seen where they are written (the
// parsed files, the entry being expanded, the row's own numbers), neither copied. A later value
// of a name replaces the earlier one. There are seldom more than a dozen, so a list is searched.
class Vars {
 public:
  void Set(std::string_view name, const json& value) {
    for (std::size_t i = 0; i < count_; ++i)
      if (At(i).first == name) {
        At(i).second = &value;
        return;
      }
    if (count_ < kInline)
      inline_[count_] = {name, &value};
    else
      more_.emplace_back(name, &value);
    ++count_;
  }
  const json* Find(std::string_view name) const {
    for (std::size_t i = 0; i < count_; ++i)
      if (At(i).first == name) return At(i).second;
    return nullptr;
  }
  void SetAll(const Vars& other) {
    for (std::size_t i = 0; i < other.count_; ++i) Set(other.At(i).first, *other.At(i).second);
  }
  bool empty() const { return count_ == 0; }

 private:
  using Var = std::pair<std::string_view, const json*>;
  // Kept in place up to this many, so that the variables of a template or a row cost no
  // allocation of their own.
  static constexpr std::size_t kInline = 16;
  Var& At(std::size_t i) { return i < kInline ? inline_[i] : more_[i - kInline]; }
  const Var& At(std::size_t i) const { return i < kInline ? inline_[i] : more_[i - kInline]; }
  std::array<Var, kInline> inline_;
  std::size_t count_ = 0;
  std::vector<Var> more_;
};

const Vars& NoVars() {
  static const Vars none;
  return none;
}

const json& EmptyObject() {
  static const json empty = json::object();
  return empty;
}

// Where a message points: the file and the place in it (an object path, an include, a template).
struct Place {
  const std::string& file;
  const std::string& path;
};

// Points into the parsed file that defines it, which is kept until the expansion ends.
struct TemplateDef {
  const json* object = nullptr;
  const json* defaults = &EmptyObject();
  std::string file;  // where it is defined
};

// The templates one file may use: its own and those of the files it includes.
struct Scope {
  std::string file;
  std::map<std::string, TemplateDef> templates;
  mutable int fileIndex = -1;  // the file's number among the expansion's labels, once asked for
};

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

std::map<std::string, std::vector<TableColumn>>& tableColumns() {
  static std::map<std::string, std::vector<TableColumn>> columns;
  return columns;
}

// Why a row breaks the rules of its table's columns; empty when it keeps them.
std::string RowProblem(const json& row, const TableColumn& column, std::set<std::string>& names) {
  if (!row.is_object() || !row.contains(column.name)) return "is missing";
  const json& v = row[column.name];
  switch (column.kind) {
    case ColumnKind::Name:
      if (!v.is_string() || v.get_ref<const std::string&>().empty() ||
          v.get_ref<const std::string&>().find('/') != std::string::npos)
        return "must be a name (text without '/')";
      if (!names.insert(v.get<std::string>()).second) return "repeats the name of an earlier row";
      return {};
    case ColumnKind::Text:
      return v.is_string() && !v.get_ref<const std::string&>().empty() ? std::string() : "must be a non-empty text";
    case ColumnKind::Number:
      return v.is_number() ? std::string() : "must be a number";
    case ColumnKind::Positive:
      return v.is_number() && v.get<double>() > 0 ? std::string() : "must be a number above zero";
  }
  return {};
}

// The scenes folder of one expansion and the check of every file name a scene file gives (an
// include, a placed scene, a table) against it: the name must be relative and stay inside the
// folder after resolving any links on the way. The folder's own path is resolved once, at the
// first check; each name is then followed from there one part at a time, as the system would
// follow it, with each part looked at once for the whole expansion (most files share their
// folder). What a name resolves to is what `std::filesystem::weakly_canonical` gives for it.
class ScenePaths {
 public:
  explicit ScenePaths(std::filesystem::path folder) : given_(std::move(folder)) {}

  // Why `name` may not be opened; empty when it may.
  std::string ScenePathProblem(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path path(name);
    if (path.is_absolute() || path.has_root_name())
      return Quoted(name) + " is not a path relative to the scenes folder";
    const fs::path normal = path.lexically_normal();
    if (!normal.empty() && *normal.begin() == "..") return Quoted(name) + " leaves the scenes folder";
    if (!resolved_) ResolveFolder();
    if (folderError_) return {};  // the read itself says what is wrong
    std::error_code ec;
    fs::path resolved;
    if (!folderIsDirectory_) {
      resolved = fs::weakly_canonical(folder_ / path, ec);
      if (ec) return {};
    } else {
      fs::path at = folder_;
      bool directory = true;
      int links = 0;
      auto missing = path.end();
      switch (Follow(at, directory, path.begin(), path.end(), links, missing)) {
        case Walk::Unknown:
          return {};
        case Walk::Found:
          resolved = std::move(at);
          break;
        case Walk::Missing:
          // The parts from the first that does not exist on are taken as they are written.
          resolved = std::move(at);
          for (auto it = missing; it != path.end(); ++it) resolved /= *it;
          resolved = resolved.lexically_normal();
          break;
      }
    }
    const fs::path inside = resolved.lexically_relative(folder_);
    if (inside.empty() || *inside.begin() == "..")
      return Quoted(name) + " leads outside the scenes folder (to " + resolved.string() + ")";
    return {};
  }

 private:
  enum class Walk { Found, Missing, Unknown };
  // What one path is without following it: its kind, and where it leads when it is a link.
  struct Part {
    std::filesystem::file_type type = std::filesystem::file_type::none;  // none: it could not be looked at
    std::filesystem::path target;
  };
  // As many links as the system follows in one path before it gives up.
  static constexpr int kMaxLinks = 40;

  void ResolveFolder() {
    namespace fs = std::filesystem;
    resolved_ = true;
    folder_ = fs::weakly_canonical(given_.empty() ? fs::path(".") : given_, folderError_);
    if (folderError_) return;
    std::error_code ec;
    folderIsDirectory_ = fs::is_directory(folder_, ec);
  }

  const Part& Look(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    auto [it, added] = parts_.try_emplace(path.native());
    if (!added) return it->second;
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(path, ec);
    if (st.type() == fs::file_type::not_found || !ec) it->second.type = st.type();
    if (st.type() == fs::file_type::symlink) {
      it->second.target = fs::read_symlink(path, ec);
      if (ec) it->second.type = fs::file_type::none;
    }
    return it->second;
  }

  // Follows the parts [first, last) from `at`, a resolved folder that exists, as opening the path
  // would: `at` ends where they lead and `directory` says whether that is a folder. Missing: the
  // part at `missing` does not exist (or its link leads nowhere, or the part before is no
  // folder), and `at` is where the parts before it lead. Unknown: a part could not be looked at,
  // or the links go round.
  Walk Follow(std::filesystem::path& at, bool& directory, std::filesystem::path::iterator first,
              std::filesystem::path::iterator last, int& links, std::filesystem::path::iterator& missing) {
    namespace fs = std::filesystem;
    for (auto it = first; it != last; ++it) {
      const fs::path& part = *it;
      if (!directory) {
        missing = it;
        return Walk::Missing;
      }
      if (part.empty() || part == ".") continue;
      if (part == "..") {
        at = at.parent_path();  // `at` has no links in it; the root's parent is the root
        continue;
      }
      fs::path next = at / part;
      const Part& look = Look(next);
      switch (look.type) {
        case fs::file_type::none:
        case fs::file_type::unknown:
          return Walk::Unknown;
        case fs::file_type::not_found:
          missing = it;
          return Walk::Missing;
        case fs::file_type::symlink: {
          if (++links > kMaxLinks) return Walk::Unknown;
          if (look.target.empty()) {
            missing = it;
            return Walk::Missing;
          }
          const fs::path& target = look.target;
          fs::path to = target.is_absolute() ? target.root_path() : at;
          bool toDirectory = true;
          const fs::path rest = target.relative_path();
          auto unused = rest.end();
          const Walk walk = Follow(to, toDirectory, rest.begin(), rest.end(), links, unused);
          if (walk == Walk::Unknown) return walk;
          if (walk == Walk::Missing) {
            missing = it;
            return walk;
          }
          at = std::move(to);
          directory = toDirectory;
          break;
        }
        default:
          directory = look.type == fs::file_type::directory;
          at = std::move(next);
      }
    }
    return Walk::Found;
  }

  std::filesystem::path given_;
  bool resolved_ = false;
  std::filesystem::path folder_;  // resolved
  std::error_code folderError_;
  bool folderIsDirectory_ = false;
  std::map<std::string, Part, std::less<>> parts_;  // by path, each looked at once
};

}  // namespace

class SceneExpansion::Impl {
 public:
  Impl(std::filesystem::path folder, const SceneLimits& limits)
      : folder_(std::move(folder)), paths_(folder_), limits_(limits) {}

  std::vector<json> ExpandDocument(const json& doc, const std::string& label) {
    if (!doc.is_object()) Fail(label, "", "a scene file holds an object with \"objects\"");
    chain_.push_back(Normal(label));
    const Scope& scope = ReadSceneFile(doc, label);
    return ExpandParsed(doc["objects"], scope, "", 1, 0, NoVars());
  }
  const std::string& FileLabel(int index) const { return fileLabels_.at(static_cast<std::size_t>(index)); }

  static constexpr const char* kFileKey = SceneExpansion::kFileKey;

  [[noreturn]] static void Fail(const std::string& file, const std::string& path, const std::string& message) {
    throw Failure{file + ": " + (path.empty() ? "" : path + ": ") + message};
  }
  [[noreturn]] static void Fail(const Place& at, const std::string& message) { Fail(at.file, at.path, message); }

  static std::string Normal(const std::string& file) {
    return std::filesystem::path(file).lexically_normal().generic_string();
  }

  // ---- files -------------------------------------------------------------------------------

  // Reads and parses a file of the scenes folder once; `at` is where it was asked for.
  const json& ReadJson(const std::string& name, const Place& at) {
    const std::string key = Normal(name);
    if (auto it = files_.find(key); it != files_.end()) return *it->second;
    if (const std::string problem = paths_.ScenePathProblem(name); !problem.empty()) Fail(at, problem);
    const FileRead read = ReadRegularFile(folder_ / name, limits_.maxBytes);
    switch (read.status) {
      case FileReadStatus::Ok:
        break;
      case FileReadStatus::Absent:
        Fail(at, "no file " + Quoted(name));
      case FileReadStatus::NotRegular:
        Fail(at, Quoted(name) + " is not a regular file");
      case FileReadStatus::TooLarge:
        Fail(at, Quoted(name) + " is larger than " + std::to_string(limits_.maxBytes) + " bytes");
      case FileReadStatus::Unreadable:
        Fail(at, Quoted(name) + " cannot be read: " + read.error);
    }
    const std::string& text = read.bytes;
    try {
      ParsedSceneText parsed =
          ParseSceneText((folder_ / name).lexically_normal().string(), text, limits_.maxNesting, key);
      if (!parsed.nesting.empty()) throw Failure{parsed.nesting};
      return *files_.emplace(key, std::move(parsed.tree)).first->second;
    } catch (const json::parse_error& e) {
      auto [l, c] = SceneTextLineCol(text, e.byte == 0 ? 0 : e.byte - 1);
      throw Failure{key + ":" + std::to_string(l) + ":" + std::to_string(c) + ": " + SceneParseMessage(e.what())};
    } catch (const json::out_of_range& e) {  // a number beyond any double; the parser gives no place
      throw Failure{key + ": " + SceneParseMessage(e.what())};
    }
  }

  // Files being read inside one another, outermost first: a file met again is a cycle.
  void Enter(const std::string& name, const Place& at) {
    const std::string key = Normal(name);
    if (key == chain_.back()) Fail(at, Quoted(key) + " includes itself");
    for (const std::string& open : chain_)
      if (open == key) {
        std::string cycle;
        for (auto it = std::find(chain_.begin(), chain_.end(), key); it != chain_.end(); ++it) cycle += *it + " -> ";
        Fail(at, "include cycle " + cycle + key);
      }
    if (static_cast<int>(chain_.size()) >= limits_.maxFileDepth)
      Fail(at, "files nest deeper than " + std::to_string(limits_.maxFileDepth) + " levels");
    chain_.push_back(key);
  }
  void Leave() { chain_.pop_back(); }

  static void CheckKeys(const json& doc, const std::string& file, bool scene) {
    for (auto& [k, v] : doc.items()) {
      if (k == "templates" || k == "include" || k == "comment") continue;
      if (k == "objects" && scene) continue;
      if (k == "objects") Fail(file, "", "a templates file holds only \"templates\", \"include\" and \"comment\"");
      Fail(file, "", "unknown key '" + k + "'");
    }
    if (scene && (!doc.contains("objects") || !doc["objects"].is_array())) Fail(file, "", "\"objects\" must be a list");
  }

  // A scene file's own templates and those it includes; its "objects" are checked to be a list.
  const Scope& ReadSceneFile(const json& doc, const std::string& file) {
    if (!doc.is_object()) Fail(file, "", "a scene file holds an object with \"objects\"");
    CheckKeys(doc, file, true);
    scopes_.push_back(std::make_unique<Scope>());
    Scope& scope = *scopes_.back();
    scope.file = file;
    ReadTemplates(doc, file, scope);
    return scope;
  }

  void ReadTemplates(const json& doc, const std::string& file, Scope& scope) {
    if (doc.contains("include")) {
      const json& list = doc["include"];
      if (!list.is_array()) Fail(file, "", "\"include\" must be a list of templates files");
      for (const json& entry : list) {
        if (!entry.is_string()) Fail(file, "", "\"include\" must be a list of templates files");
        const std::string name = entry.get<std::string>();
        const std::string where = "include " + Quoted(name);
        const Place at{file, where};
        Enter(name, at);
        const json& included = ReadJson(name, at);
        const std::string label = Normal(name);
        if (!included.is_object()) Fail(label, "", "a templates file holds an object with \"templates\"");
        CheckKeys(included, label, false);
        ReadTemplates(included, label, scope);
        Leave();
      }
    }
    if (doc.contains("templates")) {
      const json& templates = doc["templates"];
      if (!templates.is_object()) Fail(file, "", "\"templates\" must be an object");
      for (auto& [name, t] : templates.items()) AddTemplate(scope, name, t, file);
    }
  }

  static void AddTemplate(Scope& scope, const std::string& name, const json& t, const std::string& file) {
    const std::string where = "template " + Quoted(name);
    TemplateDef def;
    def.file = file;
    if (t.is_object() && t.contains("object")) {
      for (auto& [k, v] : t.items())
        if (k != "object" && k != "defaults" && k != "comment")
          Fail(file, where, "unknown key '" + k + "' (a template holds \"object\" and \"defaults\")");
      if (!t["object"].is_object()) Fail(file, where, "\"object\" must be an object");
      if (t.contains("defaults")) {
        if (!t["defaults"].is_object()) Fail(file, where, "\"defaults\" must be an object");
        def.defaults = &t["defaults"];
      }
      def.object = &t["object"];
    } else {
      def.object = &t;
    }
    auto [it, added] = scope.templates.emplace(name, def);
    if (!added && it->second.file != file) Fail(file, where, "already defined in " + it->second.file);
    if (!added) it->second = std::move(def);
  }

  // Rows of "file#table" from a table file, each an object of columns.
  const json& TableRows(const json& tableName, const Place& at) {
    if (!tableName.is_string()) Fail(at, "a table is named \"file#table\"");
    const std::string s = tableName.get<std::string>();
    const auto hash = s.rfind('#');
    if (hash == std::string::npos || hash == 0 || hash + 1 == s.size())
      Fail(at, "a table is named \"file#table\", not " + Quoted(s));
    const std::string file = s.substr(0, hash), table = s.substr(hash + 1);
    const json& doc = ReadJson(file, at);
    if (!doc.is_object() || !doc.contains(table)) Fail(at, "no table " + Quoted(s));
    const json& rows = doc[table];
    // A table read again (a column of it, another repeat over it) was checked the first time.
    std::string key = Normal(file) + "#" + table;
    if (checkedTables_.contains(key)) return rows;
    CheckRows(rows, s, at);
    CheckColumns(rows, key, at);
    checkedTables_.insert(std::move(key));
    return rows;
  }

  // The rules code set for the table's columns (SetTableColumns).
  static void CheckColumns(const json& rows, const std::string& table, const Place& at) {
    const auto rules = tableColumns().find(table);
    if (rules == tableColumns().end()) return;
    for (const TableColumn& column : rules->second) {
      std::set<std::string> names;
      for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string problem = RowProblem(rows[i], column, names);
        if (problem.empty()) continue;
        std::string value = rows[i].is_object() && rows[i].contains(column.name) ? rows[i][column.name].dump() : "";
        if (value.size() > 40) value = value.substr(0, 40) + "...";
        Fail(at, table + ": row " + std::to_string(i + 1) + ": column \"" + column.name + "\" " + problem +
                     (value.empty() ? "" : ", not " + value));
      }
    }
  }

  void CheckRows(const json& rows, const std::string& table, const Place& at) const {
    if (!rows.is_array()) Fail(at, "table " + Quoted(table) + " must be a list of rows");
    if (rows.size() > limits_.maxObjects) Fail(at, "table " + Quoted(table) + " has too many rows");
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (!rows[i].is_object())
        Fail(at, "table " + Quoted(table) + " row " + std::to_string(i + 1) + " is not an object of columns");
  }

  // ---- expansion ---------------------------------------------------------------------------

  void Charge(std::size_t values, std::size_t chars, const Place& at) {
    if (uncharged_) return;
    expandedValues_ += values;
    expandedChars_ += chars;
    if (expandedChars_ > limits_.maxExpandedChars)
      Fail(at, "templates expand to more than " + std::to_string(limits_.maxExpandedChars) + " characters");
    if (expandedValues_ > limits_.maxExpandedValues)
      Fail(at, "templates expand to more than " + std::to_string(limits_.maxExpandedValues) + " values");
  }

  // What a copy of `j` costs against the expansion limits: every value, and the characters of
  // every string. With `plainOnly`, false as soon as a string holds a '{' (a value substitution
  // may change).
  struct Cost {
    std::size_t values = 0;
    std::size_t chars = 0;
  };
  static bool CopyCost(const json& j, bool plainOnly, Cost& cost) {
    ++cost.values;
    switch (j.type()) {
      case json::value_t::string: {
        const std::string& s = j.get_ref<const std::string&>();
        cost.chars += s.size();
        return !plainOnly || s.find('{') == std::string::npos;
      }
      case json::value_t::array:
        for (const json& e : j.get_ref<const json::array_t&>())
          if (!CopyCost(e, plainOnly, cost)) return false;
        return true;
      case json::value_t::object:
        for (const auto& [k, v] : j.get_ref<const json::object_t&>())
          if (!CopyCost(v, plainOnly, cost)) return false;
        return true;
      default:
        return true;
    }
  }
  // Charges a whole copy at once when that stays within the limits; otherwise charges nothing,
  // and the copy is made value by value so that it fails where it always did.
  bool ChargeCopy(const Cost& cost) {
    if (uncharged_) return true;
    if (expandedChars_ + cost.chars > limits_.maxExpandedChars ||
        expandedValues_ + cost.values > limits_.maxExpandedValues)
      return false;
    expandedChars_ += cost.chars;
    expandedValues_ += cost.values;
    return true;
  }

  // The pieces of a text with "{name}" in it, in order: runs of the text's own characters
  // (`text(from, count)`) and the values of the names `vars` has (`value(v)`). A name `vars` does
  // not have stays as it is written and goes into `missing`.
  template <typename Text, typename Value>
  static void ForEachPiece(const std::string& s, const Vars& vars, std::set<std::string>* missing, Text&& text,
                           Value&& value) {
    std::size_t i = 0;
    while (i < s.size()) {
      const std::size_t open = s.find('{', i);
      if (open == std::string::npos) {
        text(i, s.size() - i);
        return;
      }
      std::size_t close = open + 1;
      while (close < s.size() && IsNameChar(s[close])) ++close;
      if (close < s.size() && s[close] == '}' && close > open + 1) {
        const std::string_view name = std::string_view(s).substr(open + 1, close - open - 1);
        if (const json* v = vars.Find(name)) {
          text(i, open - i);
          value(*v);
          i = close + 1;
          continue;
        }
        if (missing) missing->insert(std::string(name));
      }
      text(i, open + 1 - i);
      i = open + 1;
    }
  }

  // Replaces "{name}" in every string; a string that is exactly "{name}" takes the value itself.
  // Names without a value are collected in `missing`, except inside entries that repeat (their
  // rows bring more names). Everything made is charged against the expansion limits.
  json Substitute(const json& j, const Vars& vars, const Place& at, std::set<std::string>* missing) {
    // A list or object in which nothing can change (no string with a '{', or no variables and no
    // names to collect) is copied whole: the same values and the same charges.
    if (j.is_structured()) {
      Cost cost;
      if (CopyCost(j, !vars.empty() || missing, cost) && ChargeCopy(cost)) return j;
    }
    if (j.is_string()) {
      const std::string& s = j.get_ref<const std::string&>();
      if (s.size() > 2 && s.front() == '{' && s.back() == '}') {
        if (const json* value = vars.Find(std::string_view(s).substr(1, s.size() - 2)))
          return Substitute(*value, NoVars(), at, nullptr);
      }
      if (s.find('{') == std::string::npos) {  // nothing to replace: the text as it is
        Charge(0, s.size(), at);
        Charge(1, 0, at);
        return j;
      }
      std::string out;
      ForEachPiece(
          s, vars, missing,
          [&](std::size_t from, std::size_t count) {
            Charge(0, count, at);
            out.append(s, from, count);
          },
          [&](const json& value) {
            if (value.is_string()) {
              Charge(0, value.get_ref<const std::string&>().size(), at);
              out += value.get_ref<const std::string&>();
            } else {
              Charge(value.size(), 0, at);  // a list or object is charged before it is written out
              const std::string text = value.dump();
              Charge(0, text.size(), at);
              out += text;
            }
          });
      Charge(1, 0, at);
      return out;
    }
    Charge(1, 0, at);
    if (j.is_array()) {
      json out = json::array();
      auto& list = out.get_ref<json::array_t&>();
      list.reserve(j.size());
      for (const json& e : j) list.push_back(Substitute(e, vars, at, missing));
      return out;
    }
    if (j.is_object()) {
      json out = json::object();
      std::set<std::string>* inner = j.contains("repeat") ? nullptr : missing;
      // The keys come in order, so each goes at the end without a search.
      auto& members = out.get_ref<json::object_t&>();
      for (const auto& [k, v] : j.get_ref<const json::object_t&>())
        members.emplace_hint(members.end(), k, Substitute(v, vars, at, inner));
      return out;
    }
    return j;
  }

  // What Substitute(j, vars, at, missing) charges, added to `cost` without making anything; the
  // names it would collect go into `missing` the same way.
  void SubstituteCost(const json& j, const Vars& vars, std::set<std::string>* missing, Cost& cost) const {
    if (j.is_structured()) {
      Cost whole;
      if (CopyCost(j, !vars.empty() || missing, whole)) {
        cost.values += whole.values;
        cost.chars += whole.chars;
        return;
      }
    }
    if (j.is_string()) {
      const std::string& s = j.get_ref<const std::string&>();
      if (s.size() > 2 && s.front() == '{' && s.back() == '}') {
        if (const json* value = vars.Find(std::string_view(s).substr(1, s.size() - 2)))
          return SubstituteCost(*value, NoVars(), nullptr, cost);
      }
      ForEachPiece(
          s, vars, missing, [&](std::size_t, std::size_t count) { cost.chars += count; },
          [&](const json& value) {
            if (value.is_string()) {
              cost.chars += value.get_ref<const std::string&>().size();
            } else {
              cost.values += value.size();
              cost.chars += value.dump().size();
            }
          });
      ++cost.values;
      return;
    }
    ++cost.values;
    if (j.is_array()) {
      for (const json& e : j.get_ref<const json::array_t&>()) SubstituteCost(e, vars, missing, cost);
    } else if (j.is_object()) {
      std::set<std::string>* inner = j.contains("repeat") ? nullptr : missing;
      for (const auto& [k, v] : j.get_ref<const json::object_t&>()) SubstituteCost(v, vars, inner, cost);
    }
  }

  // An entry that uses a template, met in the children of an object being substituted, is not
  // made there: the expansion reads it next from the file with the variables of the moment
  // (`Deferred`), so the values of its "with", which only become the template's variables, are
  // never copied. Its charges and the names it misses are counted where it is met, as making it
  // would count them; where they would cross a limit it is made after all, so the limit fails
  // where it always did. Such entries stand in the children as a binary value (which no scene
  // file's text can hold) that numbers them.
  struct Deferred {
    const json* entry;
    Vars vars;
  };
  static bool Deferrable(const json& e) {
    return e.is_object() && e.contains("use") && !e.contains("scene") && !e.contains("repeat");
  }
  json Defer(const json& e, const Vars& vars, const Place& at, std::set<std::string>* missing) {
    Cost cost;
    SubstituteCost(e, vars, missing, cost);
    if (expandedChars_ + cost.chars > limits_.maxExpandedChars ||
        expandedValues_ + cost.values > limits_.maxExpandedValues)
      return Substitute(e, vars, at, missing);  // fails on the way
    expandedChars_ += cost.chars;
    expandedValues_ += cost.values;
    deferred_.push_back({&e, vars});
    return json::binary({}, static_cast<std::uint64_t>(deferred_.size() - 1));
  }
  static bool IsDeferred(const json& e) { return e.is_binary() && e.get_binary().has_subtype(); }

  // Substitute for an object description: the same result, except that entries using a template
  // in its "children" (and in theirs) are deferred. An entry that repeats is substituted again
  // for every row, and one placing a scene takes no children, so neither defers anything.
  json SubstituteEntry(const json& j, const Vars& vars, const Place& at, std::set<std::string>* missing) {
    if (!j.is_object() || j.contains("repeat") || j.contains("scene")) return Substitute(j, vars, at, missing);
    Cost whole;
    if (CopyCost(j, !vars.empty() || missing, whole) && ChargeCopy(whole)) return j;
    Charge(1, 0, at);
    json out = json::object();
    auto& members = out.get_ref<json::object_t&>();
    for (const auto& [k, v] : j.get_ref<const json::object_t&>()) {
      if (k != "children" || !v.is_array()) {
        members.emplace_hint(members.end(), k, Substitute(v, vars, at, missing));
        continue;
      }
      Cost list;
      if (CopyCost(v, !vars.empty() || missing, list) && ChargeCopy(list)) {
        members.emplace_hint(members.end(), k, v);
        continue;
      }
      Charge(1, 0, at);
      json children = json::array();
      auto& into = children.get_ref<json::array_t&>();
      into.reserve(v.size());
      for (const json& e : v.get_ref<const json::array_t&>())
        into.push_back(Deferrable(e) ? Defer(e, vars, at, missing) : SubstituteEntry(e, vars, at, missing));
      members.emplace_hint(members.end(), k, std::move(children));
    }
    return out;
  }

  // A value of a deferred entry as substituting the entry would have made it: the value itself
  // where nothing in it changes, a variable's value where it is one, else made once (without
  // charges: they were counted when the entry was deferred) and kept until the expansion ends.
  const json& Resolved(const json& v, const Deferred& d, const Place& at) {
    if (v.is_string()) {
      const std::string& s = v.get_ref<const std::string&>();
      if (s.size() > 2 && s.front() == '{' && s.back() == '}')
        if (const json* value = d.vars.Find(std::string_view(s).substr(1, s.size() - 2))) return *value;
    }
    Cost cost;
    if (d.vars.empty() || CopyCost(v, true, cost)) return v;
    const bool charged = uncharged_;
    uncharged_ = true;
    try {
      made_.push_back(Substitute(v, d.vars, at, nullptr));
    } catch (...) {
      uncharged_ = charged;
      throw;
    }
    uncharged_ = charged;
    return made_.back();
  }

  static std::string NameOf(const json& o) {
    if (!o.is_object() || !o.contains("name")) return {};
    const json& n = o["name"];
    return n.is_string() ? n.get<std::string>() : n.is_number_integer() ? n.dump() : std::string();
  }

  // A list of the one object, moved in.
  static json One(json&& object) {
    json list = json::array();
    list.push_back(std::move(object));
    return list;
  }

  static std::string Join(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : name.empty() ? parent : parent + "/" + name;
  }

  // Templates, repeats and placed scene files turn into plain object descriptions, their children
  // too. `outer` are the variables of the row being repeated, which the template used sees as well.
  // A list made by the expansion itself is taken over and its plain objects are moved on, children
  // and all: copying them at every level would copy each object once for each object above it.
  std::vector<json> Expand(json&& list, const Scope& scope, const std::string& parentPath, int treeDepth,
                           int templateDepth, const Vars& outer) {
    return ExpandList(list, true, scope, parentPath, treeDepth, templateDepth, outer);
  }
  // A list of a parsed file, which stays as it is (a file may be placed more than once): each
  // plain object is copied once, without its children, which are expanded from the file in turn.
  std::vector<json> ExpandParsed(const json& list, const Scope& scope, const std::string& parentPath, int treeDepth,
                                 int templateDepth, const Vars& outer) {
    return ExpandList(const_cast<json&>(list), false, scope, parentPath, treeDepth, templateDepth, outer);
  }

  // `list` is changed only when `owned`.
  std::vector<json> ExpandList(json& list, bool owned, const Scope& scope, const std::string& parentPath, int treeDepth,
                               int templateDepth, const Vars& outer) {
    const Place at{scope.file, parentPath};
    if (!list.is_array()) Fail(at, "\"children\" must be a list");
    if (treeDepth > limits_.maxTreeDepth) Fail(at, "objects nest deeper than " + std::to_string(limits_.maxTreeDepth));
    std::vector<json> out;
    auto append = [&out](std::vector<json>&& more) {
      for (json& o : more) out.push_back(std::move(o));
    };
    for (json& entry : list) {
      if (owned && IsDeferred(entry)) {
        const Deferred& d = deferred_.at(static_cast<std::size_t>(entry.get_binary().subtype()));
        append(ExpandUse(*d.entry, &d, scope, parentPath, treeDepth, templateDepth, outer));
        continue;
      }
      if (!entry.is_object()) Fail(at, "an object description must be a JSON object");
      if (entry.contains("scene")) {
        append(PlaceScene(entry, scope, parentPath, treeDepth));
        continue;
      }
      if (entry.contains("repeat")) {
        append(ExpandRepeat(entry, scope, parentPath, treeDepth, templateDepth));
        continue;
      }
      if (entry.contains("use")) {
        append(ExpandUse(entry, nullptr, scope, parentPath, treeDepth, templateDepth, outer));
        continue;
      }
      json o;
      json* children = nullptr;
      if (owned) {
        o = std::move(entry);
        if (auto found = o.find("children"); found != o.end()) children = &*found;
      } else {
        o = json::object();
        auto& members = o.get_ref<json::object_t&>();
        for (const auto& [k, v] : entry.get_ref<const json::object_t&>()) {
          if (k == "children")
            children = &const_cast<json&>(v);  // read only: `owned` is false
          else if (k == "components" && !HoldsColumnList(v))
            members.emplace_hint(members.end(), k, Shared(v));
          else
            members.emplace_hint(members.end(), k, v);
        }
      }
      const std::string path = Join(parentPath, NameOf(o));
      if (children) {
        json expanded = json::array();
        auto& into = expanded.get_ref<json::array_t&>();
        for (json& child : ExpandList(*children, owned, scope, path, treeDepth + 1, 0, NoVars()))
          into.push_back(std::move(child));
        o["children"] = std::move(expanded);
      }
      if (auto comps = o.find("components"); comps != o.end() && comps->is_array())
        for (json& c : *comps)
          if (c.is_object())
            for (auto& [k, v] : c.items())
              if (IsColumnList(v)) v = ColumnList(v, Place{scope.file, path});
      if (scope.fileIndex < 0) scope.fileIndex = FileIndex(scope.file);
      o[kFileKey] = scope.fileIndex;
      if (++expandedObjects_ > limits_.maxObjects) Fail(at, "too many objects");
      out.push_back(std::move(o));
    }
    return out;
  }

  // {"scene": "screens/title.json"}: that file's objects, in its own templates, at this place.
  std::vector<json> PlaceScene(const json& entry, const Scope& scope, const std::string& parentPath, int treeDepth) {
    const Place at{scope.file, parentPath};
    for (auto& [k, v] : entry.items())
      if (k != "scene" && k != "comment") Fail(at, "unknown key '" + k + "' beside \"scene\"");
    if (!entry["scene"].is_string()) Fail(at, "\"scene\" must name a scene file");
    const std::string name = entry["scene"].get<std::string>();
    const std::string where = Join(parentPath, "scene " + Quoted(name));
    const Place here{scope.file, where};
    Enter(name, here);
    const json& doc = ReadJson(name, here);
    const std::string label = Normal(name);
    const Scope& placed = ReadSceneFile(doc, label);
    std::vector<json> objects = ExpandParsed(doc["objects"], placed, parentPath, treeDepth, 0, NoVars());
    Leave();
    return objects;
  }

  std::vector<json> ExpandRepeat(const json& entry, const Scope& scope, const std::string& parentPath, int treeDepth,
                                 int templateDepth) {
    const Place at{scope.file, parentPath};
    if (templateDepth >= limits_.maxTemplateDepth) Fail(at, "templates nest too deeply");
    json o = entry;
    const json r = o["repeat"];
    o.erase("repeat");
    std::vector<json> out;
    if (r.is_object()) {
      // {"count": n, "start": s, "offset": [dx, dy]}: n copies in a row, numbered by {i}.
      if (!r.contains("count") || !r["count"].is_number_integer())
        Fail(at, "\"repeat\" needs a whole-number \"count\"");
      const long long count = r["count"].get<long long>();
      const json& startValue = r.contains("start") ? r["start"] : json(1);
      if (!startValue.is_number_integer()) Fail(at, "\"start\" must be a whole number");
      const long long start = startValue.get<long long>();
      if (count < 0 || count > static_cast<long long>(limits_.maxObjects)) Fail(at, "\"repeat\" count out of range");
      Vec3 offset;
      if (r.contains("offset")) {
        const json& off = r["offset"];
        if (!off.is_array() || off.size() < 2 || !off[0].is_number() || !off[1].is_number())
          Fail(at, "\"offset\" must be [dx, dy]");
        offset = {off[0].get<float>(), off[1].get<float>(), 0};
      }
      Vec3 origin;
      if (o.contains("position") && o["position"].is_array() && o["position"].size() >= 2 &&
          o["position"][0].is_number() && o["position"][1].is_number())
        origin = {o["position"][0].get<float>(), o["position"][1].get<float>(),
                  o["position"].size() > 2 && o["position"][2].is_number() ? o["position"][2].get<float>() : 0.f};
      for (long long i = 0; i < count; ++i) {
        const json number = start + i;
        Vars vars;
        vars.Set("i", number);
        json copy = SubstituteEntry(o, vars, at, nullptr);
        const Vec3 p = origin + offset * static_cast<float>(i);
        copy["position"] = {p.x, p.y, p.z};
        for (json& made : Expand(One(std::move(copy)), scope, parentPath, treeDepth, templateDepth + 1, vars))
          out.push_back(std::move(made));
      }
      return out;
    }
    // Rows of a table, or inline: one entry a row, each column a variable, and {index}, {number}.
    std::string table = "(inline rows)";
    const json* rows = &r;
    if (r.is_string()) {
      table = r.get<std::string>();
      rows = &TableRows(r, at);
    } else if (r.is_array()) {
      CheckRows(r, table, at);
    } else {
      Fail(at, "\"repeat\" takes \"file#table\", a list of rows or {\"count\": n}");
    }
    for (std::size_t i = 0; i < rows->size(); ++i) {
      Vars vars;
      for (const auto& [k, v] : (*rows)[i].get_ref<const json::object_t&>()) vars.Set(k, v);
      const json index = i, number = i + 1;
      vars.Set("index", index);
      vars.Set("number", number);
      std::set<std::string> missing;
      json copy = Deferrable(o) ? Defer(o, vars, at, &missing) : SubstituteEntry(o, vars, at, &missing);
      if (!missing.empty())
        Fail(at,
             "table " + Quoted(table) + " row " + std::to_string(i + 1) + " has no column " + Quoted(*missing.begin()));
      for (json& made : Expand(One(std::move(copy)), scope, parentPath, treeDepth, templateDepth + 1, vars))
        out.push_back(std::move(made));
    }
    return out;
  }

  // `entry` uses a template; with `deferred`, it is that entry as written, its values yet to be
  // substituted with the variables kept there.
  std::vector<json> ExpandUse(const json& entry, const Deferred* deferred, const Scope& scope,
                              const std::string& parentPath, int treeDepth, int templateDepth, const Vars& outer) {
    const Place at{scope.file, parentPath};
    const auto value = [&](const json& v) -> const json& { return deferred ? Resolved(v, *deferred, at) : v; };
    if (templateDepth >= limits_.maxTemplateDepth) Fail(at, "templates nest too deeply");
    const json& use = value(entry["use"]);
    if (!use.is_string()) Fail(at, "\"use\" must name a template");
    const std::string& name = use.get_ref<const std::string&>();
    auto found = scope.templates.find(name);
    if (found == scope.templates.end()) Fail(at, "unknown template '" + name + "'");
    const TemplateDef& def = found->second;
    Vars vars;
    for (const auto& [k, v] : def.defaults->get_ref<const json::object_t&>()) vars.Set(k, v);
    vars.SetAll(outer);
    if (auto with = entry.find("with"); with != entry.end()) {
      if (deferred && with->is_object()) {  // each value substituted on its own
        for (const auto& [k, v] : with->get_ref<const json::object_t&>()) vars.Set(k, value(v));
      } else {
        const json& w = value(*with);
        if (!w.is_object()) Fail(at, "\"with\" must be an object");
        for (const auto& [k, v] : w.get_ref<const json::object_t&>()) vars.Set(k, v);
      }
    }
    std::set<std::string> missing;
    json base = SubstituteEntry(*def.object, vars, at, &missing);
    if (!missing.empty())
      Fail(at, "template '" + name + "' (" + def.file + ") has no value for '" + *missing.begin() + "'");
    if (!base.is_object()) Fail(at, "template '" + name + "' must be an object");
    for (auto& [k, v] : entry.items())
      if (k != "use" && k != "with") base[k] = value(v);  // the user's keys win
    return Expand(One(std::move(base)), scope, parentPath, treeDepth, templateDepth + 1, outer);
  }

  // The components of an object written in a file, where no list in them is filled from a table,
  // stay in the parsed file: the expanded object holds a binary value (which no scene file's text
  // can hold) that numbers them, and the objects are built from the file's own tree.
  static bool HoldsColumnList(const json& comps) {
    if (comps.is_array())
      for (const json& c : comps.get_ref<const json::array_t&>())
        if (c.is_object())
          for (const auto& [k, v] : c.get_ref<const json::object_t&>())
            if (IsColumnList(v)) return true;
    return false;
  }
  json Shared(const json& v) {
    shared_.push_back(&v);
    return json::binary({}, static_cast<std::uint64_t>(shared_.size() - 1));
  }
  const json& Unshared(const json& v) const {
    return v.is_binary() && v.get_binary().has_subtype()
               ? *shared_.at(static_cast<std::size_t>(v.get_binary().subtype()))
               : v;
  }

  static bool IsColumnList(const json& v) {
    return v.is_object() && v.size() == 2 && v.contains("table") && v.contains("column");
  }
  // {"table": "file#table", "column": name}: that column's values in row order.
  json ColumnList(const json& v, const Place& at) {
    if (!IsColumnList(v)) return v;
    if (!v["column"].is_string()) Fail(at, "\"column\" must name a column");
    const std::string column = v["column"].get<std::string>();
    const json& rows = TableRows(v["table"], at);
    json list = json::array();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (!rows[i].contains(column))
        Fail(at, "table " + Quoted(v["table"].get<std::string>()) + " row " + std::to_string(i + 1) +
                     " has no column " + Quoted(column));
      Charge(1, 0, at);
      list.push_back(rows[i][column]);
    }
    return list;
  }

  int FileIndex(const std::string& file) {
    for (std::size_t i = 0; i < fileLabels_.size(); ++i)
      if (fileLabels_[i] == file) return static_cast<int>(i);
    fileLabels_.push_back(file);
    return static_cast<int>(fileLabels_.size() - 1);
  }

 private:
  std::filesystem::path folder_;
  ScenePaths paths_;
  SceneLimits limits_;
  std::map<std::string, std::shared_ptr<const json>> files_;  // read so far, by name
  std::set<std::string> checkedTables_;                       // "file#table" whose rows keep their rules
  std::vector<std::string> chain_;                            // files open inside one another
  std::vector<std::unique_ptr<Scope>> scopes_;
  std::vector<std::string> fileLabels_;
  std::deque<Deferred> deferred_;    // never moved: entries are read by their place
  std::deque<json> made_;            // values of deferred entries that substitution changed
  std::vector<const json*> shared_;  // components left in the parsed files
  bool uncharged_ = false;           // making what was charged already
  std::size_t expandedObjects_ = 0;
  std::size_t expandedValues_ = 0;
  std::size_t expandedChars_ = 0;
};

SceneExpansion::SceneExpansion(std::filesystem::path folder, const SceneLimits& limits)
    : impl_(std::make_unique<Impl>(std::move(folder), limits)) {}
SceneExpansion::~SceneExpansion() = default;

std::vector<json> SceneExpansion::Expand(const json& doc, const std::string& label) {
  return impl_->ExpandDocument(doc, label);
}

std::string SceneExpansion::NameOf(const json& object) { return Impl::NameOf(object); }

const json& SceneExpansion::Components(const json& value) const { return impl_->Unshared(value); }

const std::string& SceneExpansion::FileOf(const json& object) const {
  return impl_->FileLabel(object[kFileKey].get<int>());
}

namespace {

// As the file says it: without the file marks, and with the components the objects share with
// the parsed files.
void DropFileMarks(json& o, const SceneExpansion& expansion) {
  o.erase(SceneExpansion::kFileKey);
  if (auto comps = o.find("components"); comps != o.end()) *comps = expansion.Components(*comps);
  if (o.contains("children") && o["children"].is_array())
    for (json& child : o["children"]) DropFileMarks(child, expansion);
}

}  // namespace

ExpandedScene ExpandSceneFile(const std::filesystem::path& file, const SceneLimits& limits,
                              const std::filesystem::path& scenesFolder) {
  ExpandedScene out;
  const std::filesystem::path folder = scenesFolder.empty() ? file.parent_path() : scenesFolder;
  const std::filesystem::path relative = file.lexically_relative(folder);
  const std::string label =
      relative.empty() || relative.begin()->string() == ".." ? file.filename().string() : relative.generic_string();
  try {
    const FileRead read = ReadRegularFile(file, limits.maxBytes);
    if (!read.ok()) {
      out.error =
          label + ":1:1: " +
          (read.status == FileReadStatus::TooLarge ? "file larger than " + std::to_string(limits.maxBytes) + " bytes"
                                                   : "cannot open " + file.string() + ": " + read.error);
      return out;
    }
    std::shared_ptr<const json> doc;
    try {
      ParsedSceneText parsed = ParseSceneText(file.lexically_normal().string(), read.bytes, limits.maxNesting, label);
      if (!parsed.nesting.empty()) {
        out.error = parsed.nesting;
        return out;
      }
      doc = std::move(parsed.tree);
    } catch (const json::parse_error& e) {
      auto [l, c] = SceneTextLineCol(read.bytes, e.byte == 0 ? 0 : e.byte - 1);
      out.error = label + ":" + std::to_string(l) + ":" + std::to_string(c) + ": " + SceneParseMessage(e.what());
      return out;
    } catch (const json::out_of_range& e) {
      out.error = label + ": " + SceneParseMessage(e.what());
      return out;
    }
    SceneExpansion expansion(folder, limits);
    for (json& o : expansion.Expand(*doc, label)) {
      DropFileMarks(o, expansion);
      out.objects.push_back(std::move(o));
    }
  } catch (const SceneFailure& f) {
    out.error = f.message;
  } catch (const std::bad_alloc&) {
    out.error = label + ": out of memory while loading the scene";
  } catch (const std::length_error&) {
    out.error = label + ": out of memory while loading the scene";
  }
  return out;
}

void SetTableColumns(const std::string& table, std::vector<TableColumn> columns) {
  tableColumns()[table] = std::move(columns);
}

}  // namespace engine

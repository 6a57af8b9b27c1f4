#include "engine/scene/scene_file.h"

#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/meta/assets.h"
#include "engine/meta/field_traits.h"
#include "engine/meta/load_context.h"
#include "engine/object/class_info.h"
#include "engine/object/world.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

using nlohmann::json;

struct Failure {
  std::string message;  // already formatted
};

std::pair<int, int> LineCol(const std::string& text, std::size_t byte) {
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
std::optional<std::string> CheckNesting(const std::string& text, int maxNesting, const std::string& label) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (inString) {
      if (escaped) escaped = false;
      else if (ch == '\\') escaped = true;
      else if (ch == '"') inString = false;
      continue;
    }
    if (ch == '"') inString = true;
    else if (ch == '[' || ch == '{') {
      if (++depth > maxNesting) {
        auto [l, c] = LineCol(text, i);
        return label + ":" + std::to_string(l) + ":" + std::to_string(c) + ": nesting deeper than " +
               std::to_string(maxNesting) + " levels";
      }
    } else if (ch == ']' || ch == '}') {
      --depth;
    }
  }
  return std::nullopt;
}

std::string ParseMessage(const std::string& what) {
  // nlohmann's text: "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..."
  auto pos = what.find("column ");
  if (pos != std::string::npos) {
    auto colon = what.find(": ", pos);
    if (colon != std::string::npos) return what.substr(colon + 2);
  }
  auto bracket = what.find("] ");
  return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

// Replaces "{name}" in every string; a string that is exactly "{name}" takes the value itself.
json Substitute(const json& j, const std::map<std::string, json>& vars) {
  if (vars.empty()) return j;
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    for (const auto& [k, v] : vars) {
      const std::string key = "{" + k + "}";
      if (s == key) return v;
      const std::string text = v.is_string() ? v.get<std::string>() : v.dump();
      for (std::size_t at = s.find(key); at != std::string::npos; at = s.find(key, at + text.size()))
        s.replace(at, key.size(), text);
    }
    return s;
  }
  if (j.is_array()) {
    json out = json::array();
    for (const json& e : j) out.push_back(Substitute(e, vars));
    return out;
  }
  if (j.is_object()) {
    json out = json::object();
    for (auto& [k, v] : j.items()) out[k] = Substitute(v, vars);
    return out;
  }
  return j;
}

class Builder : public LoadContext {
 public:
  Builder(std::string label, const SceneLimits& limits) : label_(std::move(label)), limits_(limits) {}

  SceneLoadResult Build(const json& doc) {
    SceneLoadResult result;
    World& world = World::Current();
    result.staging = world.CreateDetached("(loading " + label_ + ")");
    staging_ = result.staging;  // absolute paths resolve among the objects made so far
    try {
      if (!doc.is_object()) Fail("", "a scene file holds an object with \"objects\"");
      for (auto& [k, v] : doc.items())
        if (k != "objects" && k != "templates" && k != "comment") Fail("", "unknown key '" + k + "'");
      if (doc.contains("templates")) {
        if (!doc["templates"].is_object()) Fail("", "\"templates\" must be an object");
        templates_ = doc["templates"];
      }
      if (!doc.contains("objects") || !doc["objects"].is_array()) Fail("", "\"objects\" must be a list");
      for (const json& o : Expand(doc["objects"], "", 0)) CreateObject(o, result.staging, "", 1);
      for (auto& pending : pending_) LoadFields(pending);
      for (GameObject* child : result.staging->transform().children()) result.roots.push_back(child);
    } catch (const Failure& f) {
      result.error = f.message;
      DiscardScene(result);
    }
    return result;
  }

  GameObject* ResolveObject(std::string_view path) override {
    GameObject* found = nullptr;
    if (path == "." || path.starts_with("./") || path.starts_with("../") || path == "..") {
      found = current_ ? current_->Find(path) : nullptr;
    } else {
      std::string_view p = path;
      if (p.starts_with("/")) p.remove_prefix(1);
      const auto slash = p.find('/');
      const std::string_view first = p.substr(0, slash);
      if (staging_)
        for (GameObject* root : staging_->transform().children())
          if (root->name == first) {
            found = slash == std::string_view::npos ? root : root->Find(p.substr(slash + 1));
            if (found) break;
          }
      if (!found) found = World::Current().Find(p);  // objects that survived an earlier load
    }
    if (!found) throw LoadError("no object '" + std::string(path) + "'");
    return found;
  }

  std::shared_ptr<void> LoadAsset(std::type_index type, std::string_view name) override {
    std::string error;
    auto asset = Assets::Load(type, name, error);
    if (!asset) throw LoadError("asset '" + std::string(name) + "': " + error);
    return asset;
  }

 private:
  GameObject* staging_ = nullptr;

  struct PendingComponent {
    Component* component;
    const ClassInfo* info;
    json fields;
    GameObject* owner;
    std::string path;
  };

  [[noreturn]] void Fail(const std::string& path, const std::string& message) {
    throw Failure{label_ + ": " + (path.empty() ? "" : path + ": ") + message};
  }

  // Templates ("use") and repeats ("repeat") turn into plain object descriptions.
  std::vector<json> Expand(const json& list, const std::string& parentPath, int templateDepth) {
    if (!list.is_array()) Fail(parentPath, "\"children\" must be a list");
    std::vector<json> out;
    for (const json& entry : list) {
      if (!entry.is_object()) Fail(parentPath, "an object description must be a JSON object");
      json o = entry;
      if (o.contains("use")) {
        if (templateDepth >= limits_.maxTemplateDepth) Fail(parentPath, "templates nest too deeply");
        if (!o["use"].is_string()) Fail(parentPath, "\"use\" must name a template");
        const std::string name = o["use"].get<std::string>();
        if (!templates_.contains(name)) Fail(parentPath, "unknown template '" + name + "'");
        std::map<std::string, json> vars;
        if (o.contains("with")) {
          if (!o["with"].is_object()) Fail(parentPath, "\"with\" must be an object");
          for (auto& [k, v] : o["with"].items()) vars[k] = v;
        }
        json base = Substitute(templates_[name], vars);
        if (!base.is_object()) Fail(parentPath, "template '" + name + "' must be an object");
        o.erase("use");
        o.erase("with");
        for (auto& [k, v] : o.items()) base[k] = v;  // the user's keys win
        auto expanded = Expand(json::array({base}), parentPath, templateDepth + 1);
        out.insert(out.end(), expanded.begin(), expanded.end());
        continue;
      }
      if (o.contains("repeat")) {
        const json r = o["repeat"];
        o.erase("repeat");
        if (!r.is_object() || !r.contains("count") || !r["count"].is_number_integer())
          Fail(parentPath, "\"repeat\" needs a whole-number \"count\"");
        const long long count = r["count"].get<long long>();
        const long long start = r.value("start", 1LL);
        if (count < 0 || count > static_cast<long long>(limits_.maxObjects)) Fail(parentPath, "\"repeat\" count out of range");
        Vec3 offset;
        if (r.contains("offset")) {
          const json& off = r["offset"];
          if (!off.is_array() || off.size() < 2 || !off[0].is_number() || !off[1].is_number())
            Fail(parentPath, "\"offset\" must be [dx, dy]");
          offset = {off[0].get<float>(), off[1].get<float>(), 0};
        }
        Vec3 origin;
        if (o.contains("position") && o["position"].is_array() && o["position"].size() >= 2 &&
            o["position"][0].is_number() && o["position"][1].is_number())
          origin = {o["position"][0].get<float>(), o["position"][1].get<float>(),
                    o["position"].size() > 2 && o["position"][2].is_number() ? o["position"][2].get<float>() : 0.f};
        for (long long i = 0; i < count; ++i) {
          json copy = Substitute(o, {{"i", json(start + i)}});
          const Vec3 p = origin + offset * static_cast<float>(i);
          copy["position"] = {p.x, p.y, p.z};
          auto expanded = Expand(json::array({copy}), parentPath, templateDepth + 1);
          out.insert(out.end(), expanded.begin(), expanded.end());
          if (objectCount_ + out.size() > limits_.maxObjects) Fail(parentPath, "too many objects");
        }
        continue;
      }
      out.push_back(std::move(o));
    }
    return out;
  }

  static Vec3 ReadVec(const json& j, float fill) {
    if (j.is_number()) {
      const float f = detail::ReadFloat(j);
      return {f, f, fill == 1 ? f : 0};
    }
    if (!j.is_array() || j.size() < 2 || j.size() > 3) throw LoadError("expected a number or [x, y(, z)]");
    return {detail::ReadFloat(j[0]), detail::ReadFloat(j[1]), j.size() == 3 ? detail::ReadFloat(j[2]) : fill};
  }

  void CreateObject(const json& o, GameObject* parent, const std::string& parentPath, int depth) {
    if (depth > limits_.maxTreeDepth) Fail(parentPath, "objects nest deeper than " + std::to_string(limits_.maxTreeDepth));
    if (++objectCount_ > limits_.maxObjects) Fail(parentPath, "too many objects");
    // Item grids name their objects by number; a template variable may put the number itself here.
    const std::string name = !o.contains("name")              ? std::string()
                             : o["name"].is_string()          ? o["name"].get<std::string>()
                             : o["name"].is_number_integer()  ? o["name"].dump()
                                                              : std::string();
    if (name.empty()) Fail(parentPath, "every object needs a \"name\"");
    if (name.find('/') != std::string::npos) Fail(parentPath, "object name '" + name + "' contains '/'");
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    World& world = World::Current();
    GameObject* obj = world.CreateObject(name, parent);
    try {
      for (auto& [k, v] : o.items()) {
        if (k == "name" || k == "components" || k == "children" || k == "comment") continue;
        if (k == "active") {
          if (!v.is_boolean()) throw LoadError("\"active\" must be true or false");
          obj->SetActive(v.get<bool>());
        } else if (k == "tag") {
          if (!v.is_string()) throw LoadError("\"tag\" must be a string");
          obj->tag = v.get<std::string>();
        } else if (k == "persistent") {
          if (!v.is_boolean()) throw LoadError("\"persistent\" must be true or false");
          if (v.get<bool>()) obj->DontDestroyOnLoad();
        } else if (k == "position") {
          obj->transform().localPosition = ReadVec(v, 0);
        } else if (k == "rotation") {
          obj->transform().localEulerAngles = v.is_number() ? Vec3{0, 0, detail::ReadFloat(v)} : ReadVec(v, 0);
        } else if (k == "scale") {
          obj->transform().localScale = ReadVec(v, 1);
        } else {
          throw LoadError("unknown key '" + k + "'");
        }
      }
    } catch (const LoadError& e) {
      Fail(path, e.what());
    }
    if (o.contains("components")) {
      const json& comps = o["components"];
      if (!comps.is_array()) Fail(path, "\"components\" must be a list");
      for (const json& c : comps) {
        if (!c.is_object() || !c.contains("class") || !c["class"].is_string())
          Fail(path, "each component needs a \"class\"");
        const std::string cls = c["class"].get<std::string>();
        const ClassInfo* info = ClassRegistry::Get().Find(cls);
        if (!info) Fail(path, "unknown class '" + cls + "'");
        if (!info->create) Fail(path, "class '" + cls + "' cannot be placed in a scene");
        Component* component = obj->AddComponent(info->create());
        json fields = c;
        fields.erase("class");
        if (fields.contains("enabled")) {
          if (!fields["enabled"].is_boolean()) Fail(path, cls + ".enabled must be true or false");
          component->SetEnabled(fields["enabled"].get<bool>());
          fields.erase("enabled");
        }
        pending_.push_back({component, info, std::move(fields), obj, path});
      }
    }
    if (o.contains("children"))
      for (const json& child : Expand(o["children"], path, 0)) CreateObject(child, obj, path, depth + 1);
  }

  void LoadFields(PendingComponent& p) {
    current_ = p.owner;
    for (auto& [k, v] : p.fields.items()) {
      const FieldInfo* field = p.info->FindField(k);
      if (!field) Fail(p.path, p.info->name + " has no field '" + k + "'");
      try {
        field->load(*p.component, v, *this);
      } catch (const LoadError& e) {
        Fail(p.path, p.info->name + "." + k + ": " + e.what());
      } catch (const std::exception& e) {
        Fail(p.path, p.info->name + "." + k + ": " + e.what());
      }
    }
    current_ = nullptr;
  }

  std::string label_;
  SceneLimits limits_;
  json templates_ = json::object();
  std::vector<PendingComponent> pending_;
  GameObject* current_ = nullptr;
  std::size_t objectCount_ = 0;
};

}  // namespace

SceneLoadResult BuildSceneText(const std::string& text, const std::string& label, const SceneLimits& limits) {
  SceneLoadResult result;
  if (text.size() > limits.maxBytes) {
    result.error = label + ":1:1: file larger than " + std::to_string(limits.maxBytes) + " bytes";
    return result;
  }
  if (auto deep = CheckNesting(text, limits.maxNesting, label)) {
    result.error = *deep;
    return result;
  }
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    auto [l, c] = LineCol(text, e.byte == 0 ? 0 : e.byte - 1);
    result.error = label + ":" + std::to_string(l) + ":" + std::to_string(c) + ": " + ParseMessage(e.what());
    return result;
  }
  Builder builder(label, limits);
  return builder.Build(doc);
}

SceneLoadResult BuildSceneFile(const std::filesystem::path& file, const SceneLimits& limits) {
  const std::string label = file.filename().string();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    SceneLoadResult r;
    r.error = label + ":1:1: cannot open " + file.string();
    return r;
  }
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (!ec && size > limits.maxBytes) {
    SceneLoadResult r;
    r.error = label + ":1:1: file larger than " + std::to_string(limits.maxBytes) + " bytes";
    return r;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return BuildSceneText(buffer.str(), label, limits);
}

void AttachScene(SceneLoadResult& built) {
  World& world = World::Current();
  world.AttachBatch(built.roots, nullptr);
  if (built.staging) world.DestroyImmediate(built.staging);
  built.staging = nullptr;
}

void DiscardScene(SceneLoadResult& built) {
  if (built.staging) World::Current().DestroyImmediate(built.staging);
  built.staging = nullptr;
  built.roots.clear();
}

std::optional<std::string> LoadSceneFile(const std::filesystem::path& file) {
  SceneLoadResult built = BuildSceneFile(file);
  if (!built.ok()) {
    Log::Error(built.error);
    return built.error;
  }
  AttachScene(built);
  return std::nullopt;
}

}  // namespace engine

/*
 * Turns the text of a scene file into live objects, all or nothing. Text is checked for size,
 * parsed, expanded into plain descriptions and built under a detached staging object, so the
 * current world's scene gains nothing until AttachScene moves the finished roots over. Building
 * takes two passes: objects and components come first, field values second, which lets a field
 * refer to an object written later in the file. A fault ends the build with one error line in the
 * result, and what was built so far is discarded. A caller checks ok() and then hands the result
 * to AttachScene or DiscardScene.
 */
#include "engine/scene/scene_file.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/meta/assets.h"
#include "engine/meta/field_traits.h"
#include "engine/meta/load_context.h"
#include "engine/object/class_info.h"
#include "engine/object/world.h"
#include "engine/platform/log.h"
#include "engine/platform/regular_file.h"
#include "engine/scene/scene_expand.h"

namespace engine {
namespace {

using nlohmann::json;
using Failure = SceneFailure;

// Serves one build: the object count, the pending components and the paths are not reset, so each
// build makes its own Builder. As the LoadContext given to field loaders, it resolves the object
// and asset names they ask for.
class Builder : public LoadContext {
 public:
  Builder(std::filesystem::path folder, const SceneLimits& limits)
      : expansion_(std::move(folder), limits), limits_(limits) {}

  SceneLoadResult Build(const json& doc, const std::string& label) {
    SceneLoadResult result;
    World& world = World::Current();
    result.staging = world.CreateDetached("(loading " + label + ")");
    staging_ = result.staging;  // absolute paths resolve among the objects made so far
    // Two levels of try, because a handler cannot catch what a handler beside it throws: the inner
    // ones turn a failed allocation into a Failure through Fail, and the outer one receives it
    // like any other fault.
    try {
      try {
        // Kept until every field is loaded: the components' fields are read from it in place.
        const std::vector<json> objects = expansion_.Expand(doc, label);
        for (const json& o : objects) CreateObject(o, result.staging, "", 1);
        // Runs only after the whole tree exists, so a reference resolves whichever order the
        // objects were written in.
        for (auto& pending : pending_) LoadFields(pending);
        // Roots are gathered last, so a build that failed earlier hands out none. They are still
        // children of the staging object here.
        for (GameObject* child : result.staging->transform().children()) result.roots.push_back(child);
      } catch (const std::bad_alloc&) {
        Fail(label, "", "out of memory while loading the scene");
      } catch (const std::length_error&) {
        Fail(label, "", "out of memory while loading the scene");
      }
    } catch (const Failure& f) {
      result.error = f.message;
      DiscardScene(result);
    }
    return result;
  }

  // A path starting with "." or ".." is looked up from the owner of the component being loaded;
  // with no current owner it finds nothing. Other paths start at the top: "/HUD/Panel/Text" drops
  // its slash, "HUD" is matched against the staged roots and "Panel/Text" is searched below the
  // match. Finding nothing throws LoadError, which LoadFields extends with file, object and field.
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
            // Root names may repeat: if the rest of the path is missing below one match, the next
            // root of the same name is tried.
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

  // A component whose fields wait for the second pass. The pointers are borrowed from the expanded
  // descriptions and the expansion, so both must outlive LoadFields.
  struct PendingComponent {
    Component* component;
    const ClassInfo* info;
    const json* fields;  // the component's description; "class" and "enabled" are no fields
    GameObject* owner;
    // An index and not a pointer, since paths_ grows while objects are created and may move its
    // strings.
    std::size_t path;         // in paths_
    const std::string* file;  // the expansion's label, kept as long as it
  };

  // Gives "menu.json: HUD/Panel: message", or "menu.json: message" when the path is empty.
  [[noreturn]] static void Fail(const std::string& file, const std::string& path, const std::string& message) {
    throw Failure{file + ": " + (path.empty() ? "" : path + ": ") + message};
  }

  // ---- objects -----------------------------------------------------------------------------

  static Vec3 ReadVec(const json& j, float fill) {
    // `fill` is the z of a two-number list, and 1 also marks a scale: a lone 2 gives {2, 2, 2}
    // with fill 1 but {2, 2, 0} with fill 0.
    if (j.is_number()) {
      const float f = detail::ReadFloat(j);
      return {f, f, fill == 1 ? f : 0};
    }
    if (!j.is_array() || j.size() < 2 || j.size() > 3) throw LoadError("expected a number or [x, y(, z)]");
    return {detail::ReadFloat(j[0]), detail::ReadFloat(j[1]), j.size() == 3 ? detail::ReadFloat(j[2]) : fill};
  }

  // Creates one object, then its components, then its children by recursion. Roots come in at
  // depth 1, so a tree exactly maxTreeDepth levels deep still passes.
  void CreateObject(const json& o, GameObject* parent, const std::string& parentPath, int depth) {
    const std::string& file = expansion_.FileOf(o);
    const json* comps = nullptr;
    const json* children = nullptr;
    if (depth > limits_.maxTreeDepth)
      Fail(file, parentPath, "objects nest deeper than " + std::to_string(limits_.maxTreeDepth));
    if (++objectCount_ > limits_.maxObjects) Fail(file, parentPath, "too many objects");
    // Item grids name their objects by number; a template variable may put the number itself here.
    const std::string name = SceneExpansion::NameOf(o);
    if (name.empty()) Fail(file, parentPath, "every object needs a \"name\"");
    // A slash separates names in the paths ResolveObject takes, so a name holding one could not be
    // reached.
    if (name.find('/') != std::string::npos) Fail(file, parentPath, "object name '" + name + "' contains '/'");
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    World& world = World::Current();
    GameObject* obj = world.CreateObject(name, parent);
    try {
      // Keys are told apart by their views, whose lengths differ before any byte is compared.
      for (const auto& [key, v] : o.get_ref<const json::object_t&>()) {
        const std::string_view k = key;
        // Components and children are only noted here and handled after the loop, so the object's
        // own settings are applied first wherever the keys stand.
        if (k == "components") {
          comps = &expansion_.Components(v);
          continue;
        }
        if (k == "children") {
          children = &v;
          continue;
        }
        if (k == "name" || k == "comment" || k == SceneExpansion::kFileKey) continue;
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
          // A lone number turns about z: 90 gives {0, 0, 90}, where ReadVec would have put it in x
          // and y.
          obj->transform().localEulerAngles = v.is_number() ? Vec3{0, 0, detail::ReadFloat(v)} : ReadVec(v, 0);
        } else if (k == "scale") {
          obj->transform().localScale = ReadVec(v, 1);
        } else {
          throw LoadError("unknown key '" + key + "'");
        }
      }
    } catch (const LoadError& e) {
      Fail(file, path, e.what());
    }
    if (comps) {
      if (!comps->is_array()) Fail(file, path, "\"components\" must be a list");
      // One path is stored per object with components and shared by them. Children are created
      // after this list is done, so the last entry is still this object's when the index is taken
      // below.
      if (!comps->empty()) paths_.push_back(path);
      for (const json& c : *comps) {
        const auto named = c.is_object() ? c.find("class") : c.end();
        if (named == c.end() || !named->is_string()) Fail(file, path, "each component needs a \"class\"");
        const std::string& cls = named->get_ref<const std::string&>();
        const ClassInfo* info = ClassRegistry::Get().Find(cls);
        if (!info) Fail(file, path, "unknown class '" + cls + "'");
        if (!info->create) Fail(file, path, "class '" + cls + "' cannot be placed in a scene");
        Component* component = obj->AddComponent(info->Make());
        // Applied at creation, which is why LoadFields passes over this key.
        if (const auto enabled = c.find("enabled"); enabled != c.end()) {
          if (!enabled->is_boolean()) Fail(file, path, cls + ".enabled must be true or false");
          component->SetEnabled(enabled->get<bool>());
        }
        pending_.push_back({component, info, &c, obj, paths_.size() - 1, &file});
      }
    }
    if (children)
      for (const json& child : *children) CreateObject(child, obj, path, depth + 1);
  }

  void LoadFields(PendingComponent& p) {
    // Lets "./" and "../" paths in this component's fields start from its own object.
    current_ = p.owner;
    const std::string& file = *p.file;
    const std::string& path = paths_[p.path];
    for (const auto& [k, v] : p.fields->get_ref<const json::object_t&>()) {
      if (std::string_view(k) == "class" || std::string_view(k) == "enabled") continue;
      const FieldInfo* field = p.info->FindField(k);
      if (!field) Fail(file, path, p.info->name + " has no field '" + k + "'");
      try {
        field->load(*p.component, v, *this);
      } catch (const LoadError& e) {
        Fail(file, path, p.info->name + "." + k + ": " + e.what());
      } catch (const std::bad_alloc&) {
        // Passed on so that Build reports it as lack of memory; the handler below would blame the
        // field.
        throw;
      } catch (const std::exception& e) {
        Fail(file, path, p.info->name + "." + k + ": " + e.what());
      }
    }
    current_ = nullptr;
  }
  SceneExpansion expansion_;
  SceneLimits limits_;
  std::vector<PendingComponent> pending_;
  std::vector<std::string> paths_;  // of the objects with components, for messages
  GameObject* current_ = nullptr;
  std::size_t objectCount_ = 0;
};

}  // namespace

namespace {

// `path` names the file the text was read from (empty for a text of no file): its parsed tree is
// kept for the next load of the same bytes.
SceneLoadResult BuildText(const std::string& text, const std::string& label, const SceneLimits& limits,
                          const std::filesystem::path& folder, const std::string& path) {
  SceneLoadResult result;
  // Checked before parsing; a text of exactly maxBytes is accepted. BuildSceneFile already limits
  // its read, so this matters mainly for text handed in directly.
  if (text.size() > limits.maxBytes) {
    result.error = label + ":1:1: file larger than " + std::to_string(limits.maxBytes) + " bytes";
    return result;
  }
  std::shared_ptr<const json> doc;
  try {
    ParsedSceneText parsed = ParseSceneText(path, text, limits.maxNesting, label);
    if (!parsed.nesting.empty()) {
      result.error = parsed.nesting;
      return result;
    }
    doc = std::move(parsed.tree);
  } catch (const json::parse_error& e) {
    // The parser counts bytes from 1 and the lookup takes an offset from 0: byte 5 becomes offset
    // 4, and 0 stays 0 instead of wrapping round.
    auto [l, c] = SceneTextLineCol(text, e.byte == 0 ? 0 : e.byte - 1);
    result.error = label + ":" + std::to_string(l) + ":" + std::to_string(c) + ": " + SceneParseMessage(e.what());
    return result;
  } catch (const json::out_of_range& e) {  // a number beyond any double; the parser gives no place
    result.error = label + ": " + SceneParseMessage(e.what());
    return result;
  }
  Builder builder(folder, limits);
  return builder.Build(*doc, label);
}

// An allocation that fails anywhere in loading refuses the scene like any other fault.
template <class F>
SceneLoadResult Guarded(const std::string& label, F&& build) {
  // The empty handlers fall through to the error result below. Build reports its own allocation
  // failures, so this covers the steps around it, such as reading and parsing.
  try {
    return build();
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  SceneLoadResult r;
  r.error = label + ": out of memory while loading the scene";
  return r;
}

}  // namespace

SceneLoadResult BuildSceneText(const std::string& text, const std::string& label, const SceneLimits& limits,
                               const std::filesystem::path& scenesFolder) {
  // The empty path means the parsed tree is not kept for a later load.
  return Guarded(label, [&] { return BuildText(text, label, limits, scenesFolder, {}); });
}

SceneLoadResult BuildSceneFile(const std::filesystem::path& file, const SceneLimits& limits,
                               const std::filesystem::path& scenesFolder) {
  // Covers the work on paths and the label before Guarded takes over. The label may not exist when
  // this fails, so the message below falls back on the file name.
  try {
    const std::filesystem::path folder = scenesFolder.empty() ? file.parent_path() : scenesFolder;
    const std::filesystem::path relative = file.lexically_relative(folder);
    // With the folder "/s", "/s/ui/menu.json" is labelled "ui/menu.json"; a file outside it, whose
    // relative path starts with "..", is labelled by its name alone.
    const std::string label =
        relative.empty() || relative.begin()->string() == ".." ? file.filename().string() : relative.generic_string();
    return Guarded(label, [&] {
      const FileRead read = ReadRegularFile(file, limits.maxBytes);
      if (!read.ok()) {
        SceneLoadResult r;
        r.error =
            label + ":1:1: " +
            (read.status == FileReadStatus::TooLarge ? "file larger than " + std::to_string(limits.maxBytes) + " bytes"
                                                     : "cannot open " + file.string() + ": " + read.error);
        return r;
      }
      // The normalised path is the key of the kept tree, so "s/./a.json" and "s/a.json" share one.
      return BuildText(read.bytes, label, limits, folder, file.lexically_normal().string());
    });
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  SceneLoadResult r;
  r.error = file.filename().string() + ": out of memory while loading the scene";
  return r;
}

// The roots must leave the staging object before it is destroyed, as they are its children until
// then. They stay listed in the result for the caller, and with staging cleared a later
// DiscardScene destroys nothing.
void AttachScene(SceneLoadResult& built) {
  World& world = World::Current();
  world.AttachBatch(built.roots, nullptr);
  if (built.staging) world.DestroyImmediate(built.staging);
  built.staging = nullptr;
}

// Drops a build that is not to be attached. The roots are cleared because they pointed at objects
// under staging; the error line stays, and a second call does nothing more.
void DiscardScene(SceneLoadResult& built) {
  if (built.staging) World::Current().DestroyImmediate(built.staging);
  built.staging = nullptr;
  built.roots.clear();
}

// Builds and attaches in one step. Returns nothing on success, or the error line, which is also
// logged; a failed build never reaches AttachScene.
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

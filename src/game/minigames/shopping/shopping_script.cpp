/*
 * Lets a play script find a shelf item by the picture in a list slot and tap it. The handler reads
 * the slot's picture from the live store, searches the store's objects for a tappable one showing
 * the same picture, and returns either a tap position or an error that says which step failed. It
 * changes nothing in the game itself.
 */
#include "game/minigames/shopping/shopping_script.h"

#include <charconv>

#include "engine/object/world.h"
#include "engine/physics/button.h"
#include "engine/physics/pointer_events.h"
#include "engine/render/image.h"
#include "engine/render/sprite_renderer.h"
#include "game/minigames/shopping/shoping_area.h"

namespace game {
namespace {

// Two sprite objects with the same name count as one picture, so list and shelf need not share a
// pointer. Unnamed sprites match only by identity, and a null sprite matches nothing, not even
// another null.
bool SamePicture(const engine::Sprite* a, const engine::Sprite* b) {
  if (!a || !b) return false;
  return a == b || (!a->name.empty() && a->name == b->name);
}

// Every active object below `root` that takes taps and shows `picture`.
void FindShowing(engine::GameObject& root, const engine::Sprite* picture, std::vector<engine::GameObject*>& out) {
  for (engine::GameObject* child : root.transform().children()) {
    // An inactive object hides its whole subtree, so its children are skipped too.
    if (!child->activeSelf()) continue;
    const auto* renderer = child->GetComponent<engine::SpriteRenderer>();
    if (renderer && child->GetComponent<engine::Button>() && SamePicture(renderer->sprite.get(), picture))
      out.push_back(child);
    FindShowing(*child, picture, out);
  }
}

}  // namespace

runner::CommandResult PressListed(const std::vector<std::string>& args) {
  if (args.size() != 1) return runner::CommandResult::Error("press-listed takes one list slot, 0 to 9");
  int slot = -1;
  const std::string& word = args[0];
  // Both checks are needed: "abc" fails in ec, while "3x" parses as 3 and is caught because
  // parsing stopped before the end. "-1" passes here and is refused by the range check below.
  if (auto [at, ec] = std::from_chars(word.data(), word.data() + word.size(), slot);
      ec != std::errc() || at != word.data() + word.size())
    return runner::CommandResult::Error("'" + word + "' is not a list slot");
  const ShopingArea* shop = engine::World::Current().FindObjectOfType<ShopingArea>();
  if (!shop) return runner::CommandResult::Error("no shopping list is on show");
  if (slot < 0 || static_cast<std::size_t>(slot) >= shop->itemInGrid.size())
    return runner::CommandResult::Error("the list has no slot " + word);
  const engine::GameObject* listed = shop->itemInGrid[static_cast<std::size_t>(slot)].get();
  const engine::Image* image = listed ? listed->GetComponent<engine::Image>() : nullptr;
  if (!image || !image->sprite) return runner::CommandResult::Error("list slot " + word + " shows no picture");
  std::vector<engine::GameObject*> found;
  FindShowing(shop->gameObject(), image->sprite.get(), found);
  if (found.empty())
    return runner::CommandResult::Error("no shelf item shows '" + image->sprite->name + "' of list slot " + word);
  // Several matches are an error rather than a guess, because the store tells items apart by shelf
  // position, which a picture does not reveal.
  if (found.size() > 1)
    return runner::CommandResult::Error(std::to_string(found.size()) + " shelf items show '" + image->sprite->name +
                                        "'");
  return runner::CommandResult::TapAt(engine::ScreenCentreOf(*found[0]));
}

void RegisterShoppingScriptCommands() { runner::ScriptCommands::Add("press-listed", &PressListed); }

}  // namespace game

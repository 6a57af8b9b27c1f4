/*
 * Turns a button's name into a list position, so "7" gives 6.
 */
#include "game/shared/item_number.h"

#include <charconv>
#include <string>

#include "engine/platform/log.h"

namespace game {

std::optional<std::size_t> ItemNumber(const char* operation, const engine::GameObject* item, std::size_t count) {
  if (!item) {
    engine::Log::Error(std::string(operation) + ": no item button was given");
    return std::nullopt;
  }
  const std::string& name = item->name;
  int n = 0;
  const char* end = name.data() + name.size();
  const auto [at, ec] = std::from_chars(name.data(), end, n);
  // Parsing stops quietly at the first non-digit, so the end check is what refuses "3a". With 12
  // items "0" and "13" fail the range, and n is at least 1 when it is cast and reduced below.
  if (name.empty() || ec != std::errc() || at != end || n < 1 || static_cast<std::size_t>(n) > count) {
    engine::Log::Error(std::string(operation) + ": no item '" + name + "' (the grid has items 1 to " +
                       std::to_string(count) + ")");
    return std::nullopt;
  }
  return static_cast<std::size_t>(n - 1);
}

}  // namespace game

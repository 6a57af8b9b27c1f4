#pragma once
// The map from originals to copies used when a subtree is copied: handles that point inside the
// copied subtree move to the copy; all others stay as they are.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/object/handle.h"

namespace engine {

class Remap {
 public:
  void AddObject(Handle from, Handle to) { objects_.Put(from, to); }
  void AddComponent(Handle from, Handle to) { components_.Put(from, to); }
  Handle Object(Handle h) const { return Counted(objects_.Get(h), h); }
  Handle Component(Handle h) const { return Counted(components_.Get(h), h); }
  // How many handles asked for so far were not in the map (the null handle aside): each points
  // outside the copied subtree, or to a part of it not yet added.
  std::size_t unmapped() const { return unmapped_; }

 private:
  // One place per slot index from the lowest to the highest added, in one block: a copy of
  // thousands of objects makes no allocation per entry, and its handles, which lie close
  // together, are looked up close together too. A place with generation 0 is empty (slots start
  // at generation 1).
  class Table {
   public:
    void Put(Handle from, Handle to) {
      if (!from || from.generation == 0) return;
      if (places_.empty()) base_ = from.index;
      if (from.index < base_) {
        // Room below, as much again as there is, so a walk downwards grows it seldom.
        const std::uint32_t more =
            std::max<std::uint32_t>(base_ - from.index, static_cast<std::uint32_t>(places_.size()));
        const std::uint32_t newBase = base_ - std::min(more, base_);
        places_.insert(places_.begin(), base_ - newBase, Place{});
        base_ = newBase;
      }
      const std::size_t i = from.index - base_;
      if (i >= places_.size()) places_.resize(std::max(i + 1, places_.size() * 2));
      places_[i] = {from.generation, to};
    }
    Handle Get(Handle h) const {
      const std::size_t i = static_cast<std::size_t>(h.index) - base_;
      if (!h || h.index < base_ || i >= places_.size()) return h;
      const Place& p = places_[i];
      return p.generation != 0 && p.generation == h.generation ? p.to : h;
    }

   private:
    struct Place {
      std::uint32_t generation = 0;  // of the original
      Handle to;
    };
    std::vector<Place> places_;
    std::uint32_t base_ = 0;  // the slot index of places_[0]
  };
  Handle Counted(Handle to, Handle from) const {
    if (from && to == from) ++unmapped_;
    return to;
  }
  Table objects_;
  Table components_;
  mutable std::size_t unmapped_ = 0;
};

}  // namespace engine

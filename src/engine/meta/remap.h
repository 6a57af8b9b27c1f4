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
  // The slot indices from `lo` to `hi` (both included) of the originals of one kind; empty when
  // `hi` < `lo`.
  struct Span {
    std::uint32_t lo = 1;
    std::uint32_t hi = 0;
    bool empty() const { return hi < lo; }
  };
  // Room for these originals' slots in one step, so a copy whose spans are known (those of its
  // original's last copy) never grows the tables as it goes. Handles outside them still go in.
  void Reserve(Span objects, Span components) {
    objects_.Reserve(objects);
    components_.Reserve(components);
  }
  // The slots of the originals added so far.
  Span objectSpan() const { return objects_.added(); }
  Span componentSpan() const { return components_.added(); }
  // Empty again, keeping the tables' memory for the next copy.
  void Clear() {
    objects_.Clear();
    components_.Clear();
    unmapped_ = 0;
  }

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
    void Reserve(Span span) {
      if (span.empty()) return;
      places_.assign(std::size_t{span.hi} - span.lo + 1, Place{});
      base_ = span.lo;
    }
    void Clear() {
      places_.clear();
      base_ = 0;
      added_ = Span{};
    }
    Span added() const { return added_; }
    void Put(Handle from, Handle to) {
      if (!from || from.generation == 0) return;
      if (added_.empty()) {
        added_ = {from.index, from.index};
      } else {
        added_.lo = std::min(added_.lo, from.index);
        added_.hi = std::max(added_.hi, from.index);
      }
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
    Span added_;              // of the originals put so far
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

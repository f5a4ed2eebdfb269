#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/scene/schema.h"

namespace quenzo {

// The painted cape, as it is saved and synchronised.
struct CapeMemento {
  static void Describe(Schema<CapeMemento>& schema);

  // A cape beats none; otherwise the later wins, and `b` on a tie.
  static CapeMemento Merge(const CapeMemento& a, const CapeMemento& b);
  bool operator==(const CapeMemento&) const = default;
  int GetHashCode() const;
  std::string ToString() const;

  int64_t ticks = 0;  // When it was painted.
  std::string png;    // Base64; empty without a cape.
};

// One painted skin.
struct SkinMemento {
  static void Describe(Schema<SkinMemento>& schema);

  bool operator==(const SkinMemento&) const = default;
  int GetHashCode() const;
  std::string ToString() const;

  std::string id;
  std::string name;
  std::string png;  // Base64.
};

// Everything that the player has painted or deleted.
struct SkinsMemento {
  static void Describe(Schema<SkinsMemento>& schema);

  // What either has deleted stays deleted; of two skins with one id, `b`'s wins.
  static SkinsMemento Merge(const SkinsMemento& a, const SkinsMemento& b);
  OrderedMap<std::string, SkinMemento> SkinsById() const;
  // Only the cape and the skins count.
  bool operator==(const SkinsMemento& other) const { return cape == other.cape && skins == other.skins; }
  int GetHashCode() const;
  std::string ToString() const;

  bool conflictMerged = false;  // Merged from two cloud copies, and so to be written back.
  CapeMemento cape;
  std::vector<SkinMemento> skins;
  std::vector<std::string> removedSkinIds;
};

}  // namespace quenzo

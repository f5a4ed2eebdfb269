#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

// Shows a small count as a picture, as the health and armour icons do. A change pops it; a count of 0 shrinks it away.
class CountBadge : public ScriptBehaviour {
 public:
  // The styles: a heart, numbered up to 3; a shield in six grades; the local player's mount's own pictures. Any other
  // keeps the picture.
  static constexpr int kNumbered = 0;
  static constexpr int kListed = 1;
  static constexpr int kFromItem = 2;

  void SetCount(int newCount, int style);
  void SetCountImmediate(int newCount, int style);
  void SetVisible(bool shown);
  // Grows, takes that sprite at the peak, and settles.
  void PopTo(std::string sprite);
  // Empty when the local player has no such item.
  static std::string GetSpriteName(int index);
  // For painting them ahead: each picture that a badge of the style shows (none for the mount's, which are the
  // mount's own), and a scale in each step of size that a badge passes through as it pops and as it shrinks away.
  static std::vector<std::string> SpritesOf(int style);
  static std::vector<float> ScalesShown();

  int count = 0;

 private:
  void Update() override;
  std::optional<std::string> SpriteFor(int style) const;

  bool animating = false;
  bool visible = false;
  Vector3 targetScale = Vector3::one;
  std::string pendingSprite;
};

}  // namespace quenzo

#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;
class UILayout;

// One countdown of the EffectTimerPanel.
class EffectTimerEntry : public ScriptBehaviour {
 public:
  static void Describe(Schema<EffectTimerEntry>& schema);

  // Rewrites the label four times a second.
  void Tick();
  void RefreshLabel();
  // Starts the tween on its first child.
  void Announce();
  void Hide();

  std::string effectTag;

 private:
  Ref<UILabel> label;
  float refreshTimer = 0;
};

// Lists the timed items that run on the local player, in the order they began, and flashes a title when one begins.
class EffectTimerPanel : public ScriptBehaviour {
 public:
  static void Describe(Schema<EffectTimerPanel>& schema);

  static inline Ref<EffectTimerPanel> Current;

  // Ignores a tag that has no entry.
  void ShowEffect(const std::string& tag);

 private:
  void Start() override { Current = this; }
  void Update() override;
  void RefreshOrder();
  std::optional<size_t> IndexOf(const std::string& tag) const;

  // One for each of the four timed items, in the same order.
  std::array<Ref<EffectTimerEntry>, 4> entries;
  std::array<std::string, 4> titleTerms;
  std::array<std::string, 4> titleTermsAlternate;  // On the peaceful maps.
  Ref<UILayout> layout;
  Ref<UILabel> titleLabel;
  float titleTimer = -1;
};

}  // namespace quenzo

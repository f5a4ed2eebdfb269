#pragma once

#include <memory>
#include <string>

#include "engine/base/event.h"
#include "engine/scene/scene.h"
#include "game/core/flow/back_button_stack.h"

namespace quenzo {

class Egg;
class LocalizedLabel;
class Renderer;

// Shows the egg that the lobby gift gave: the egg on a stand, its title, rarity and how it hatches. A tap or the back
// key hides it, and `Closed` tells the gift.
class GiftEggWindow : public ScriptBehaviour {
 public:
  static void Describe(Schema<GiftEggWindow>& schema);

  static constexpr char kBackContext[] = "GiftEggWindow";
  static constexpr char kTitleTerm[] = "gift.title";
  static constexpr const char* kRarityTerms[] = {"gift.rarity0", "gift.rarity1", "gift.rarity2", "gift.rarity3"};
  static constexpr char kEmptyTerm[] = "common.empty";
  static constexpr char kWinsPrefixTerm[] = "gift.winsPrefix";
  static constexpr char kPointsPrefixTerm[] = "gift.pointsPrefix";
  static constexpr char kTimeLeftPrefixTerm[] = "gift.timeLeftPrefix";
  static constexpr char kReadyTerm[] = "gift.ready";
  static constexpr char kTwoPartTerm[] = "common.prefixAndValue";  // "{0} {1}".

  void Show(std::shared_ptr<Egg> value);
  void Hide();
  bool IsShown() const;
  void SetContentVisible(bool visible);
  void UpdateStatusText();
  const std::shared_ptr<Egg>& get_Egg() const { return egg; }

  Event<> Closed;

  Ref<Renderer> eggRenderer;
  Ref<LocalizedLabel> titleLabel;
  Ref<LocalizedLabel> rarityLabel;
  Ref<LocalizedLabel> statusLabel;
  Ref<GameObject> root;
  Ref<GameObject> content;

 private:
  void Update() override;
  void OnDestroy() override { backHandle.Dispose(); }
  static std::string TwoPart(const std::string& prefixTerm, const std::string& value);

  std::shared_ptr<Egg> egg;
  BackButtonHandle backHandle;
};

// Lets the player spin the gift's egg by dragging across it; a tap without a drag closes the window.
class EggPreviewRotator : public ScriptBehaviour {
 public:
  static void Describe(Schema<EggPreviewRotator>& schema);

  float GetTapThreshold() const;

  Ref<GameObject> target;
  Ref<GiftEggWindow> window;
  float speed = 0.1f;       // Degrees per screen unit.
  float tapPercent = 1.0f;  // Of the screen's width.

 private:
  void Awake() override;
  void Update() override;

  Quaternion startRotation;
  bool pressed = false;
  bool dragged = false;
  Vector3 pressPosition;
  Vector3 lastPosition;
};

}  // namespace quenzo

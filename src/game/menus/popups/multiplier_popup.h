#pragma once

#include <string>

#include "game/menus/popups/popup_panel.h"
#include "game/online/config/remote_config.h"

namespace quenzo {

class UILabel;
class UIWidget;

// Announces the reward event that the remote configuration switches on: one or two badges with the multipliers of
// experience and of coins, side by side. The queue shows it as kind 6, at most as often as its count allows.
class MultiplierPopup : public PopupPanel {
 public:
  static void Describe(Schema<MultiplierPopup>& schema);

  // When it was shown last (UTC), and how many more showings it has; kept by the remote configuration.
  static constexpr const char* shownAtKey = RemoteConfig::kReminderTimeKey;
  static constexpr const char* pendingShowsKey = RemoteConfig::kReminderCounterKey;

  static std::string FormatMultiplier(int multiplier);

  void Show() override;
  void Close() override;
  void OnButton();

 private:
  void OnEnable() override;
  void PlaceBadges(int a, int b);

  Ref<UILabel> titleLabel;
  Ref<UIWidget> experienceBadge;
  Ref<UIWidget> coinsBadge;
  Ref<UILabel> experienceLabel;
  Ref<UILabel> coinsLabel;
};

// The same two multipliers as small badges, beside a menu button.
class MultiplierBadges : public ScriptBehaviour {
 public:
  static void Describe(Schema<MultiplierBadges>& schema);

  void Refresh();

 private:
  void OnEnable() override;
  void OnDisable() override { RemoteConfig::MultiplierChanged.RemoveAll(this); }

  Ref<UILabel> experienceBadge;
  Ref<UILabel> coinsBadge;
};

}  // namespace quenzo

#pragma once

#include <array>

#include "engine/scene/scene.h"
#include "game/match/hud/hud_feed_rows.h"

namespace quenzo {

class MatchHud;
class UILabel;

// A part of the HUD (`hud->feeds`): the announcer's lines, the message feed and the last chat lines, drawn from the
// local player in a networked match.
class HudFeeds : public ScriptBehaviour {
 public:
  static void Describe(Schema<HudFeeds>& schema);

  Ref<MatchHud> hud;

  // The top announcer line swells for a moment when it is set; every line fades over its last second.
  static float TopLineScale(float sinceSet);
  static float LineAlpha(float secondsLeft);
  // The chat rows follow the option as the settings change it.
  void RefreshChatOption();
  // Once a frame while there is a player in a networked match, from the HUD.
  void UpdateFeeds();

 private:
  void Awake() override;
  void OnDestroy() override;
  float FeedRoom() const;
  void UpdateChatRows();

  std::array<Ref<UILabel>, 3> announcerLabels;
  std::array<FeedLineRow, 3> feedLineWidgets;
  std::array<ChatRow, 3> chatRows;
  bool chatEnabled = true;
};

}  // namespace quenzo

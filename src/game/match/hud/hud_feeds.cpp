/*
 * Refreshes three kinds of text on the HUD from the player's state: the announcer's lines, the
 * message feed and the chat. UpdateFeeds walks the announcer labels and the feed rows together by
 * index, showing each while its timer runs, then hands over to UpdateChatRows or hides the chat if
 * the player turned it off. The chat option is read on wake, on a settings change and again in
 * each update.
 */
#include "game/match/hud/hud_feeds.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/net/network_view.h"
#include "engine/scene/show.h"
#include "engine/ui/controls/ui_play_sound.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/player_options.h"
#include "game/core/definitions/sound_options.h"
#include "game/match/hud/match_announcer.h"
#include "game/match/hud/match_hud.h"
#include "game/match/player/message_feed.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_messages.h"
#include "game/menus/settings/settings_window.h"

namespace quenzo {

namespace {

constexpr float kSwellSeconds = 0.3f;
constexpr float kSwell = 0.2f;
constexpr float kChatLineSeconds = 10;
constexpr float kFeedGap = 8;
// The narrowest that a line of the feed is made to fit, however little room the screen leaves it.
constexpr float kLeastFeedRoom = 160;

}  // namespace

QUENZO_REGISTER(HudFeeds);

void HudFeeds::Describe(Schema<HudFeeds>& schema) {
  schema.Required("hud", &HudFeeds::hud)
      .Field("announcerLabels", &HudFeeds::announcerLabels)
      .Field("feedLineWidgets", &HudFeeds::feedLineWidgets)
      .Field("chatRows", &HudFeeds::chatRows);
}

void HudFeeds::Awake() {
  chatEnabled = PlayerOptions::get_ChatShown();
  SettingsWindow::HudSwitchChanged.Add(this, &HudFeeds::RefreshChatOption);
}

void HudFeeds::OnDestroy() {
  // Pairs with the Add in Awake, so the settings event keeps no handler to a destroyed object.
  SettingsWindow::HudSwitchChanged.Remove(this, &HudFeeds::RefreshChatOption);
}

void HudFeeds::RefreshChatOption() {
  chatEnabled = PlayerOptions::get_ChatShown();
}

// Rises from 1 to 1.2 over the first 0.3 seconds and falls back over the next 0.3: 0.15 gives 1.1,
// 0.3 gives 1.2, 0.45 gives 1.1, and from 0.6 on it is 1.
float HudFeeds::TopLineScale(float sinceSet) {
  if (sinceSet < kSwellSeconds) return 1 + kSwell * sinceSet / kSwellSeconds;
  if (sinceSet < 2 * kSwellSeconds) return 1 + kSwell * (1 - (sinceSet - kSwellSeconds) / kSwellSeconds);
  return 1;
}

// Fades over the last second, so 0.4 seconds left gives an alpha of 0.4. The caller passes only
// times above zero.
float HudFeeds::LineAlpha(float secondsLeft) {
  return secondsLeft > 1 ? 1 : secondsLeft;
}

// How wide a line of the feed may be. The lines grow leftwards from the screen's right edge, level with the weapon
// buttons along the top, so on a narrow screen, or under a long name, a line shrinks rather than lie over them.
float HudFeeds::FeedRoom() const {
  constexpr float kUnbounded = std::numeric_limits<float>::infinity();
  const Ref<Transform> feed = feedLineWidgets[0].plate ? feedLineWidgets[0].plate->transform()->parent() : nullptr;
  // With no buttons in the way the room is infinite, and the row then keeps its full scale.
  if (!feed || !hud->weaponSlotsObject || !hud->weaponSlotsObject->activeInHierarchy()) return kUnbounded;
  const Ref<UIWidget> slots = hud->weaponSlotsObject->GetComponent<UIWidget>();
  if (!slots) return kUnbounded;
  const Vector3 slotsEdge = slots->transform()->TransformPoint({slots->localRect().xMax(), 0, 0});
  // The buttons' right edge, taken into the feed's space, lies at a negative x when it is left of
  // the feed's origin. An edge at -300 leaves 300 - 8 = 292; one at -100 would leave 92 and is
  // raised to 160.
  return std::max(-feed->InverseTransformPoint(slotsEdge).x - kFeedGap, kLeastFeedRoom);
}

// Needs a player, as it reads hud->player without a check.
void HudFeeds::UpdateFeeds() {
  chatEnabled = PlayerOptions::get_ChatShown();
  const Ref<PlayerController>& player = hud->player;
  const Ref<MatchAnnouncer> announcer = player->announcer;
  // Measured at most once in an update, and only when some feed line shows.
  std::optional<float> feedRoom;
  for (size_t k = 0; k < announcerLabels.size(); ++k) {
    const Ref<UILabel>& label = announcerLabels[k];
    if (!label) continue;
    if (const Ref<UIPlaySound> sound = label->GetComponent<UIPlaySound>())
      sound->volume = SoundOptions::SoundEnabled ? 1 : 0;
    if (k < feedLineWidgets.size()) {
      const FeedLineRow& row = feedLineWidgets[k];
      const bool shown = player->feed->feedLineTimers[k] > 0;
      // The row's own Show lays out its widgets but leaves the plate's object alone, so it is
      // switched here.
      quenzo::Show(row.plate->gameObject(), shown);
      if (shown) {
        if (!feedRoom) feedRoom = FeedRoom();
        row.Show(player->feed->feedLines[k], *feedRoom);
      }
    }
    // The feed row above does not depend on the announcer, so it is handled before this check.
    if (!announcer) continue;
    if (k == 0) {
      // Full time minus time left is the time since the line was set: 3 seconds with 2.85 left
      // gives 0.15, a scale of 1.1.
      const float scale = TopLineScale(announcer->topLineTime - announcer->lineTimers[0]);
      label->transform()->set_localScale(Vector3::one * scale);
    }
    const float left = announcer->lineTimers[k];
    quenzo::Show(label->gameObject(), left > 0);
    if (left <= 0) continue;
    label->set_text(announcer->lines[k]);
    label->set_color(Color(1, 1, 1, LineAlpha(left)));
  }
  if (!chatEnabled) {
    for (const ChatRow& row : chatRows)
      quenzo::Show(row.root, false);
    return;
  }
  UpdateChatRows();
}

void HudFeeds::UpdateChatRows() {
  const Ref<PlayerController>& player = hud->player;
  const std::vector<MessageChat>& messages = player->feed->chatMessages;
  size_t row = 0;
  // Walks from the back of the list, so the last message added takes row 0. An expired message
  // still uses up its row, which is hidden.
  for (auto message = messages.rbegin(); row < chatRows.size() && message != messages.rend(); ++message, ++row) {
    if (Time::time() - message->time >= kChatLineSeconds) {
      quenzo::Show(chatRows[row].root, false);
      continue;
    }
    const bool mine = player->viaRoomService ? message->iconIndex == player->networkView->ownerId()
                                             : message->senderViewId == player->ownerViewId;
    chatRows[row].Show(*message, mine);
  }
  // Rows beyond the last message may still show an older line and are hidden; with five rows and
  // two messages these are rows 2 to 4.
  for (; row < chatRows.size(); ++row)
    quenzo::Show(chatRows[row].root, false);
}

}  // namespace quenzo

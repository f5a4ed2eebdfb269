// The announcer's lines, the message feed and the last chat lines, which the HUD draws from the local player.

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/render/texture_2d.h"
#include "engine/scene/show.h"
#include "engine/ui/controls/ui_play_sound.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/player_options.h"
#include "game/core/definitions/sound_options.h"
#include "game/items/registry/item_registry.h"
#include "game/match/hud/match_announcer.h"
#include "game/match/hud/match_hud.h"
#include "game/match/modes/team_side.h"
#include "game/match/player/message_feed.h"
#include "game/match/player/player_controller.h"

namespace quenzo {

namespace {

constexpr float kSwellSeconds = 0.3f;
constexpr float kSwell = 0.2f;
constexpr float kChatLineSeconds = 10;
constexpr float kChatIconGap = 20;
// How far a chat line's plate reaches past its ends.
constexpr float kChatPlatePadding = 6;
constexpr float kFeedGap = 8;
// The narrowest that a line of the feed is made to fit, however little room the screen leaves it.
constexpr float kLeastFeedRoom = 160;

// Puts the widget's left edge at `right` minus its width, and returns its left edge.
float PlaceLeftOf(const Ref<UIWidget>& widget, float right, float width) {
  const Ref<Transform> place = widget->transform();
  place->set_localPosition({right - width, place->localPosition().y, place->localPosition().z});
  return right - width - kFeedGap;
}

}  // namespace

float MatchHud::TopLineScale(float sinceSet) {
  if (sinceSet < kSwellSeconds) return 1 + kSwell * sinceSet / kSwellSeconds;
  if (sinceSet < 2 * kSwellSeconds) return 1 + kSwell * (1 - (sinceSet - kSwellSeconds) / kSwellSeconds);
  return 1;
}

float MatchHud::LineAlpha(float secondsLeft) {
  return secondsLeft > 1 ? 1 : secondsLeft;
}

void FeedLineRow::Describe(Schema<FeedLineRow>& schema) {
  schema.Required("plate", &FeedLineRow::plate)
      .Required("first", &FeedLineRow::first)
      .Field("weapon", &FeedLineRow::weapon)
      .Field("sign", &FeedLineRow::sign)
      .Field("second", &FeedLineRow::second);
}

// The widths the layout goes by, and the left edges it gave: the victim, the kind of kill, the weapon and the killer.
std::array<float, 4> FeedLineRow::Widths() const {
  return {second ? second->printedSize().x : 0, sign ? static_cast<float>(sign->width()) : 0,
          weapon ? static_cast<float>(weapon->width()) : 0, first->printedSize().x};
}

std::array<float, 4> FeedLineRow::Lefts() const {
  const auto left = [](const auto& widget) { return widget ? widget->transform()->localPosition().x : 0; };
  return {left(second), left(sign), left(weapon), left(first)};
}

void FeedLineRow::Show(const KillFeedLine& line, float room) const {
  if (laid_ && line.weaponName == laid_->weaponName && line.killerOrMessage == laid_->killerOrMessage &&
      line.killSprite == laid_->killSprite && line.victimName == laid_->victimName && line.color == laid_->color &&
      static_cast<bool>(shownIcon_) == laid_->icon && Widths() == laid_->widths && Lefts() == laid_->lefts &&
      room == laid_->room)
    return;
  LayOut(line, room);
  laid_ = Laid{.killerOrMessage = line.killerOrMessage,
               .killSprite = line.killSprite,
               .victimName = line.victimName,
               .weaponName = line.weaponName,
               .color = line.color,
               .icon = static_cast<bool>(shownIcon_),
               .widths = Widths(),
               .lefts = Lefts(),
               .room = room};
}

// From the right: the victim, the kind of kill, the weapon and the killer; a message is the first text alone.
void FeedLineRow::LayOut(const KillFeedLine& line, float room) const {
  float right = 0;
  if (second) {
    second->set_text(line.victimName);
    second->set_color(line.color);
    quenzo::Show(second->gameObject(), !line.victimName.empty());
    if (!line.victimName.empty()) right = PlaceLeftOf(second, right, second->printedSize().x);
  }
  if (sign) {
    quenzo::Show(sign->gameObject(), !line.killSprite.empty());
    if (!line.killSprite.empty()) {
      sign->set_spriteName(line.killSprite);
      right = PlaceLeftOf(sign, right, static_cast<float>(sign->width()));
    }
  }
  if (weapon) {
    if (line.weaponName != shownWeapon_) {
      const ItemRecord* record = line.weaponName.empty() ? nullptr : ItemRegistry::GetByPrefabName(line.weaponName);
      shownIcon_ = record ? ItemRegistry::LoadPrefabOfTag(record->get_Tag()) : nullptr;
      shownWeapon_ = line.weaponName;
    }
    const Ref<Texture2D>& icon = shownIcon_;
    weapon->set_mainTexture(icon);
    quenzo::Show(weapon->gameObject(), static_cast<bool>(icon));
    if (icon) right = PlaceLeftOf(weapon, right, static_cast<float>(weapon->width()));
  }
  first->set_text(line.killerOrMessage);
  first->set_color(line.color);
  right = PlaceLeftOf(first, right, first->printedSize().x);
  const float width = -right + kFeedGap;
  const float plateWidth = std::ceil(width + 2 * kFeedGap);
  plate->set_width(static_cast<int>(plateWidth));
  const float scale = plateWidth > room ? room / plateWidth : 1;
  plate->transform()->set_localScale({scale, scale, 1});
}

void ChatRow::Describe(Schema<ChatRow>& schema) {
  schema.Required("root", &ChatRow::root)
      .Required("text", &ChatRow::text)
      .Field("icon", &ChatRow::icon)
      .Field("logo", &ChatRow::logo)
      .Field("plate", &ChatRow::plate);
}

void ChatRow::Show(const MessageChat& message, bool own) const {
  if (own) {
    text->set_color({0, 1, 0.15f, 1});
  } else if (message.team == TeamSide::kNone) {
    text->set_color({1, 1, 0.15f, 1});
  } else if (message.team == TeamSide::kBlue) {
    // A light blue: a deep one is lost on the dark panels behind the rows.
    text->set_color({0.4f, 0.7f, 1, 1});
  } else if (message.team == TeamSide::kRed) {
    // A light red, as the blue: a deep one is lost on its plate.
    text->set_color({1, 0.45f, 0.4f, 1});
  }
  text->set_text(message.text);
  if (icon) {
    icon->set_spriteName(message.extra);
    quenzo::Show(icon->gameObject(), !message.extra.empty());
    const Ref<Transform> place = icon->transform();
    const Vector3 at = place->localPosition();
    place->set_localPosition({text->transform()->localPosition().x + text->printedSize().x + kChatIconGap, at.y, at.z});
  }
  if (logo) {
    logo->set_mainTexture(message.clanLogo);
    quenzo::Show(logo->gameObject(), static_cast<bool>(message.clanLogo));
  }
  if (plate) {
    // From the logo's left, or the text's, to the sticker's right, or the text's end.
    const float left = logo && message.clanLogo ? logo->transform()->localPosition().x - logo->width() / 2.f
                                                : text->transform()->localPosition().x;
    float right = text->transform()->localPosition().x + text->printedSize().x;
    if (icon && !message.extra.empty()) right = icon->transform()->localPosition().x + icon->width() / 2.f;
    const Vector3 at = plate->transform()->localPosition();
    plate->transform()->set_localPosition({left - kChatPlatePadding, at.y, at.z});
    plate->set_width(Mathf::RoundToInt(right - left + 2 * kChatPlatePadding));
  }
  quenzo::Show(root, true);
}

void MatchHud::DescribeFeeds(Schema<MatchHud>& schema) {
  schema.Field("announcerLabels", &MatchHud::announcerLabels)
      .Field("feedLineWidgets", &MatchHud::feedLineWidgets)
      .Field("chatRows", &MatchHud::chatRows);
}

// How wide a line of the feed may be. The lines grow leftwards from the screen's right edge, level with the weapon
// buttons along the top, so on a narrow screen, or under a long name, a line shrinks rather than lie over them.
float MatchHud::FeedRoom() const {
  constexpr float kUnbounded = std::numeric_limits<float>::infinity();
  const Ref<Transform> feed = feedLineWidgets[0].plate ? feedLineWidgets[0].plate->transform()->parent() : nullptr;
  if (!feed || !weaponSlotsObject || !weaponSlotsObject->activeInHierarchy()) return kUnbounded;
  const Ref<UIWidget> slots = weaponSlotsObject->GetComponent<UIWidget>();
  if (!slots) return kUnbounded;
  const Vector3 slotsEdge = slots->transform()->TransformPoint({slots->localRect().xMax(), 0, 0});
  return std::max(-feed->InverseTransformPoint(slotsEdge).x - kFeedGap, kLeastFeedRoom);
}

void MatchHud::UpdateFeeds() {
  chatEnabled = PlayerOptions::get_ChatShown();
  const Ref<MatchAnnouncer> announcer = player->announcer;
  std::optional<float> feedRoom;
  for (size_t k = 0; k < announcerLabels.size(); ++k) {
    const Ref<UILabel>& label = announcerLabels[k];
    if (!label) continue;
    if (const Ref<UIPlaySound> sound = label->GetComponent<UIPlaySound>())
      sound->volume = SoundOptions::SoundEnabled ? 1 : 0;
    if (k < feedLineWidgets.size()) {
      const FeedLineRow& row = feedLineWidgets[k];
      const bool shown = player->feed->feedLineTimers[k] > 0;
      quenzo::Show(row.plate->gameObject(), shown);
      if (shown) {
        if (!feedRoom) feedRoom = FeedRoom();
        row.Show(player->feed->feedLines[k], *feedRoom);
      }
    }
    if (!announcer) continue;
    if (k == 0) {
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

void MatchHud::UpdateChatRows() {
  const std::vector<MessageChat>& messages = player->feed->chatMessages;
  size_t row = 0;
  for (auto message = messages.rbegin(); row < chatRows.size() && message != messages.rend(); ++message, ++row) {
    if (Time::time() - message->time >= kChatLineSeconds) {
      quenzo::Show(chatRows[row].root, false);
      continue;
    }
    const bool mine = player->viaRoomService ? message->iconIndex == player->networkView->ownerId()
                                             : message->senderViewId == player->ownerViewId;
    chatRows[row].Show(*message, mine);
  }
  for (; row < chatRows.size(); ++row)
    quenzo::Show(chatRows[row].root, false);
}

}  // namespace quenzo

#include "game/match/hud/hud_feed_rows.h"

#include <cmath>

#include "engine/net/network_view.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/show.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"
#include "engine/ui/ui_widget.h"
#include "game/items/registry/item_record.h"
#include "game/items/registry/item_registry.h"
#include "game/match/modes/team_side.h"
#include "game/match/player/message_feed.h"
#include "game/match/player/player_messages.h"

namespace quenzo {

namespace {

constexpr float kChatIconGap = 20;
// How far a chat line's plate reaches past its ends.
constexpr float kChatPlatePadding = 6;
constexpr float kFeedGap = 8;

// Puts the widget's left edge at `right` minus its width, and returns its left edge.
float PlaceLeftOf(const Ref<UIWidget>& widget, float right, float width) {
  const Ref<Transform> place = widget->transform();
  place->set_localPosition({right - width, place->localPosition().y, place->localPosition().z});
  return right - width - kFeedGap;
}

}  // namespace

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

}  // namespace quenzo

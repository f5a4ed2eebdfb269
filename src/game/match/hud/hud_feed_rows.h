#pragma once

#include <array>
#include <limits>
#include <optional>
#include <string>

#include "engine/scene/scene.h"

// The widgets of one line of the HUD's message feed, and of its chat.

namespace quenzo {

class Texture2D;
class UILabel;
class UISprite;
class UITexture;
struct KillFeedLine;
struct MessageChat;

// A killer, the weapon, the kind of kill and the victim, or just a message. It grows leftwards from its origin.
struct FeedLineRow {
  static void Describe(Schema<FeedLineRow>& schema);

  // Lays the row out for the line, unless it is laid out for it already. A line wider than `room` shrinks towards
  // its origin to that width.
  void Show(const KillFeedLine& line, float room = std::numeric_limits<float>::infinity()) const;

  Ref<UISprite> plate;
  Ref<UILabel> first;
  Ref<UITexture> weapon;
  Ref<UISprite> sign;
  Ref<UILabel> second;

 private:
  // What the row was last laid out from: the line, the widths it measured and where it put each widget. A label's
  // printed width can still change after it was measured, and the row is then laid out again.
  struct Laid {
    std::string killerOrMessage, killSprite, victimName, weaponName;
    Color color;
    bool icon = false;
    std::array<float, 4> widths{};
    std::array<float, 4> lefts{};
    float room = 0;
  };

  void LayOut(const KillFeedLine& line, float room) const;
  std::array<float, 4> Widths() const;
  std::array<float, 4> Lefts() const;

  // The weapon whose icon the row shows, found by its name once rather than in each frame that shows the line.
  mutable std::string shownWeapon_;
  mutable Ref<Texture2D> shownIcon_;
  mutable std::optional<Laid> laid_;
};

struct ChatRow {
  static void Describe(Schema<ChatRow>& schema);

  void Show(const MessageChat& message, bool own) const;

  Ref<GameObject> root;
  Ref<UILabel> text;
  Ref<UISprite> icon;
  Ref<UITexture> logo;
  Ref<UISprite> plate;  // Behind the line, as long as it.
};

}  // namespace quenzo

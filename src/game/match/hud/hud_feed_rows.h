#pragma once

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

  void Show(const KillFeedLine& line) const;

  Ref<UISprite> plate;
  Ref<UILabel> first;
  Ref<UITexture> weapon;
  Ref<UISprite> sign;
  Ref<UILabel> second;

 private:
  // The weapon whose icon the row shows, found by its name once rather than in each frame that shows the line.
  mutable std::string shownWeapon_;
  mutable Ref<Texture2D> shownIcon_;
};

struct ChatRow {
  static void Describe(Schema<ChatRow>& schema);

  void Show(const MessageChat& message, bool own) const;

  Ref<GameObject> root;
  Ref<UILabel> text;
  Ref<UISprite> icon;
  Ref<UITexture> logo;
};

}  // namespace quenzo

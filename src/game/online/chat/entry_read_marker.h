#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;
class UIPanel;
class UISprite;
class UIWidget;

// One message of a conversation: the player's own bubble or his friend's, with its text or sticker and its time. The
// first time the row comes into the visible band of the list, it marks its message as read.
class EntryReadMarker : public ScriptBehaviour {
 public:
  static void Describe(Schema<EntryReadMarker>& schema);

  // Shows the own bubble, or the other one; never both.
  void SetOwn(bool own);
  void SetBubbleWidth(int width);

  struct Side {
    Ref<UIWidget> bubble;
    Ref<UILabel> textLabel;
    Ref<UISprite> stickerSprite;
    Ref<UILabel> timeLabel;
  };
  const Side& get_Side(bool own) const { return own ? ownSide : otherSide; }

  // A pooled row that shows another message marks that one in its turn.
  void set_EntryKey(std::string key) {
    if (key != entryKey) done = false;
    entryKey = std::move(key);
  }
  const std::string& get_EntryKey() const { return entryKey; }

  int listIndex = 0;
  bool isRead = false;

 private:
  void Start() override;
  void Update() override;

  Ref<UIWidget> ownBubble;
  Ref<UILabel> ownText;
  Ref<UISprite> ownSticker;
  Ref<UILabel> ownTime;
  Ref<UIWidget> otherBubble;
  Ref<UILabel> otherText;
  Ref<UISprite> otherSticker;
  Ref<UILabel> otherTime;
  Side ownSide;
  Side otherSide;
  std::string entryKey;  // The message's time, as the store writes it.
  bool done = false;
  Ref<UIPanel> scrollPanel;
};

}  // namespace quenzo

#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class Texture;
class UITexture;

// A popup's slot in the queue. The numbers between these are unused.
QUENZO_ENUM(PopupKind, MenuFirst = 0, MenuSecond = 1, Picture = 2, Promo = 5, Multiplier = 6, ShopPrompt = 7,
            StorePrompt = 9, Tutorial = 10, StoreOffer = 11, ItemOffer = 13, DailyLadder = 14, Quests = 15,
            TopLeague = 16, LeagueReward = 17, LeagueResult = 18, RewardBox = 19);

// The base of the popups that the queue shows, one at a time. Its object starts inactive.
class PopupPanel : public ScriptBehaviour {
 public:
  static void Describe(Schema<PopupPanel>& schema);

  virtual void Show();
  // Asks it to close itself, as its own close button would.
  virtual void Close() {}
  void Hide();

  PopupKind get_Kind() const { return kind; }
  void set_Kind(PopupKind value) { kind = value; }
  bool get_IsShown() const { return shown; }

  void SetPicture(Ref<Texture> texture);
  void SetBadgeActive(bool active);

 protected:
  virtual void OnShow();

 private:
  Ref<UITexture> picture;
  Ref<GameObject> badge;
  bool shown = false;
  PopupKind kind = PopupKind::MenuFirst;
};

}  // namespace quenzo

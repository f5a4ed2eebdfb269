#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class ItemPrefab;
class MatchHud;
class Texture2D;
class UIButton;
class UILabel;
class UIPanel;
class UITexture;
class UIWrapContent;

// One of the six buttons that choose a weapon by its category.
struct WeaponSlotButton {
  static void Describe(Schema<WeaponSlotButton>& schema);

  Ref<UIButton> button;
  Ref<UITexture> icon;
  Ref<GameObject> selection;
};

// A part of the HUD (`hud->weaponSlots`): the six buttons that choose a weapon by its category, the carousel that a
// swipe turns to change the weapon in hand, and the ammunition of each slot and of the weapon in hand.
class HudWeaponSlots : public ScriptBehaviour {
 public:
  static constexpr int kSlotCount = 6;
  static constexpr char kWeaponButtonPrefix[] = "Weapon";  // Followed by the button's index, from 0.
  static constexpr int kSpecialCount = 5;

  static void Describe(Schema<HudWeaponSlots>& schema);

  Ref<MatchHud> hud;

  // Fills the carousel with one button for each weapon of the loadout, and takes up `weapon`.
  void BuildWeaponButtons(Ref<ItemPrefab> weapon);
  // Categories count from 1. With `centre`, the carousel follows.
  void SelectWeaponByCategory(int category, bool centre = true);
  void OnSlotButton(int category);
  void OnSlotButton1() { SelectWeaponByCategory(1, true); }
  void OnSlotButton2() { SelectWeaponByCategory(2, true); }
  void OnSlotButton3() { SelectWeaponByCategory(3, true); }
  void OnSlotButton4() { SelectWeaponByCategory(4, true); }
  void OnSlotButton5() { SelectWeaponByCategory(5, true); }
  void OnSlotButton6() { SelectWeaponByCategory(6, true); }
  void SelectWeaponByIndex(int index, bool centre = true);
  void SwitchToWeapon(int index, bool centre = true);
  // The pictures of the equipped weapons, on the slot buttons and the carousel; a change of skin redraws them.
  void RefreshSpecialButtons();
  // The picture of slot `slot` of those, or none for an empty slot.
  static Ref<Texture2D> SlotPicture(int slot);
  // For the caller to start: brings the carousel back to its weapon if a drag leaves it elsewhere in `delay` seconds.
  Routine StartCarouselRecentre(float delay);
  Routine RecentreRoutine(float delay);
  // The carousel's button under its centre, for a panel at local x `x` with `count` buttons `size` units apart.
  static int CarouselIndexAt(float x, int size, int count);
  const std::string& GetTotalAmmoText(size_t slot, int clip, int reserve);
  const std::string& GetClipReserveText(size_t slot, int clip, int reserve);

  // Once a frame, from the HUD.
  void UpdateAmmoLabels();
  void UpdateCarouselSelection();
  // The carousel is for swiping: it steps back while the touch controls do, and comes back with its own see-through.
  void UpdateCarouselAlpha(bool steppedBack);

 private:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void CentreCarouselOn(int index);

  std::vector<WeaponSlotButton> weaponSlotButtons;
  Ref<UIPanel> weaponScrollPanel;     // The carousel's window, one button wide; the player drags what is inside.
  Ref<UIWrapContent> weaponCarousel;  // Its buttons, which go round without end.
  Ref<GameObject> weaponButtonPrefab;
  int weaponButtonSize = 110;  // The pitch of the buttons, in interface units.
  int carouselIndex = 0;       // The button under the centre, this frame.
  int lastCarouselIndex = 0;   // The one last handed to the selection.
  bool carouselRecentring = false;
  float carouselAlpha = -1;  // The carousel's own see-through, taken the first time a captured mouse hides it.
  std::vector<Ref<UITexture>> slotPictures;  // Pictures of the equipped weapons, by slot.
  Ref<UILabel> ammoInHandLabel;
  std::array<Ref<UILabel>, kSlotCount> ammoLabels;  // The ammunition of each slot's weapon.
  std::string ammoTextBuilder;                      // Reused for the texts of a clip and its reserve.
  std::vector<std::pair<int, std::string>> singleAmmoTextCache;
  std::vector<std::pair<std::pair<int, int>, std::string>> pairAmmoTextCache;
  std::pair<std::pair<int, int>, std::string> inHandAmmoTextCache;  // The clip and reserve of the weapon in hand.
};

}  // namespace quenzo

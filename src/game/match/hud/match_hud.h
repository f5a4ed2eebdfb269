#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/match/hud/crosshair.h"
#include "game/match/hud/hud_feed_rows.h"
#include "game/match/hud/icon_bar.h"
#include "game/match/player/value_record.h"

namespace quenzo {

class AudioClip;
class ButtonHandler;
class ConsumableShopRow;
class HitDirectionIndicator;
class ItemPrefab;
class OpponentInfoWindow;
class PlayerController;
class TimedNotice;
class UIButton;
class UILabel;
class UISprite;
class UITexture;
class UIToggle;
class UIWidget;
class WeaponCarousel;

// One of the six buttons that choose a weapon by its category.
struct WeaponSlotButton {
  static void Describe(Schema<WeaponSlotButton>& schema);

  Ref<UIButton> button;
  Ref<UITexture> icon;
  Ref<UILabel> ammoLabel;
  Ref<GameObject> selection;
};

// The heads-up display of a match. The local player creates it and tells it of shots, reloads and hits; everything else
// it reads for itself once a frame. Each section below names the source file that holds its methods.
class MatchHud : public MonoBehaviour {
 public:
  static constexpr char kPrefab[] = "hud/match_hud";
  static constexpr int kSlotCount = 6;

  static void Describe(Schema<MatchHud>& schema);

  static inline Ref<MatchHud> Instance;

  // ---- Life cycle and panels (match_hud.cpp) ----

  void HideForSpectating();  // Everything that belongs to a living player.
  void SetCombatWidgetsVisible(bool visible);
  void ShowEventNotice();
  Ref<Transform> get_LazyPanelParent() const { return lazyPanelParent; }
  // Whether the shop is open over the match.
  static bool IsOverlayOpen();
  static void SetLayerOfWidgets(const Ref<GameObject>& root, int layer);

  Ref<PlayerController> player;
  std::function<float()> healthSource;
  std::function<float()> armourSource;
  std::function<std::string()> textSourceA;  // The score.
  std::function<std::string()> textSourceB;  // The time left.

  Ref<GameObject> mainPanel;  // The controls and bars, hidden behind the pause menu.
  Ref<GameObject> pausePanel;
  Ref<GameObject> pausedControlsPanel;
  Ref<GameObject> resultPanel;
  Ref<GameObject> transitionOverlay;  // These three swallow taps during a throw, and the first during a death.
  Ref<GameObject> overlayObjectB;
  Ref<GameObject> overlayObjectC;

  // ---- Game modes (mode_panels.cpp) ----

  void SetMarkerVisible(bool visible);  // "Pick up the weapon".

  Ref<GameObject> flagHint;
  Ref<GameObject> carryIndicator;
  Ref<GameObject> waitingForTeamsObject;
  Ref<GameObject> waveStartPanel;
  Ref<GameObject> waveEndPanel;
  Ref<UILabel> waveLabel;    // On the start panel.
  Ref<UILabel> centerLabel;  // The countdown between two waves.

  // ---- Weapons (weapon_slots.cpp) ----

  void BuildWeaponButtons(Ref<ItemPrefab> weapon);
  // Categories count from 1. With `centre`, the carousel follows.
  void SelectWeaponByCategory(int category, bool centre = true);
  void SelectWeaponByIndex(int index, bool centre = true);
  void SwitchToWeapon(int index, bool centre = true);
  void RefreshSpecialButtons();
  void StartCarouselRecentre();
  // Takes the weapon's crosshair.
  void ApplyWeaponIcons(Ref<GameObject> weapon);

  // ---- Consumables, and putting a deployable down (item_buttons.cpp) ----

  void UseItem(int index);
  void BuyItemWithCoins();
  void SetItemButtonsEnabled(bool enabled);
  void OpenPlacementPanel(const std::string& tag);
  void ClosePlacementPanel();
  void ConfirmPlacement();
  void CancelPlacement();

  bool placementPanelOpen = false;
  Ref<GameObject> placementPanel;
  Ref<UIButton> placementConfirmButton;  // The deployable enables it while it stands on free ground.

  // ---- Reloads, shots, hits and low health (feedback.cpp) ----

  // The reload is finished by the HUD, `seconds` later.
  void ShowReloadOverlay(float seconds);
  // Abandons a reload.
  void ClearTimedPanels();
  void FlashShotOverlays(float seconds);
  void SetReloadIndicator(int blinks);
  void StartWarningBeeps(int count);
  // Only if none are sounding.
  void RequestWarningBeeps(int count);
  // Degrees clockwise from straight ahead.
  void ShowDamageDirection(float angle);
  void HideDamageDirections();

  Ref<TimedNotice> poisonNotice;
  Ref<TimedNotice> bleedingNotice;
  Ref<TimedNotice> burningNotice;
  Ref<TimedNotice> shieldNotice;
  Ref<TimedNotice> stunWaveNotice;
  Ref<TimedNotice> rewindNotice;
  Ref<TimedNotice> reflectNotice;
  Ref<TimedNotice> auraNotice;
  Ref<TimedNotice> healNotice;
  Ref<TimedNotice> burstNotice;
  Ref<TimedNotice> backfireNotice;

  // ---- Touch controls (control_layout.cpp) ----

  void ApplyControlLayout();
  // The optional button is the weapon carousel, which the player may choose in place of the slot buttons.
  void ApplyOptionalButtonLayout();
  void SetOptionalButtonShown(bool shown);
  void SetMeleeFireButton(bool melee);  // Both fire buttons show a blade rather than a sight.

  // ---- Feeds, the scope and the killer (feeds.cpp, killer_follow.cpp) ----

  void ShowPicturePanel(const std::string& picture);
  void HidePicturePanel();
  // For the caller to start. It respawns the player when the time is up.
  Routine CreateKillerFollow(ValueRecord info, float seconds);
  Ref<OpponentInfoWindow> get_KillerPanel();

  float announcerIconTimer = 0;
  float announcerIconDuration = 3;
  std::string announcerIconSprite;
  float bonusNoticeTimer = 0;
  Ref<UISprite> chargeIndicator;  // Fills while a weapon charges.
  Ref<TimedNotice> respawnNotice;

 private:
  static void DescribeModePanels(Schema<MatchHud>& schema);
  static void DescribeWeapons(Schema<MatchHud>& schema);
  static void DescribeItems(Schema<MatchHud>& schema);
  static void DescribeFeedback(Schema<MatchHud>& schema);
  static void DescribeFeeds(Schema<MatchHud>& schema);
  static bool IsInTrainingLevel();

  // match_hud.cpp
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void SetUpTryOutRange();
  void UpdateButtons();
  void UpdateIconBars();

  Ref<Transform> lazyPanelParent;
  Ref<GameObject> pointerButtons;  // Of no use while the mouse is captured.
  Ref<UIButton> shopButton;
  Ref<UIButton> chatButton;
  Ref<GameObject> tableButton;
  std::vector<Ref<GameObject>> combatWidgets;
  Ref<GameObject> eventNotice;
  IconBar healthBar;
  IconBar armourBar;
  IconBar mountArmourBar;
  bool wasMounted = false;

  // mode_panels.cpp
  void ShowModePanel();
  void UpdateModePanels();
  void UpdateLastStanding();
  void UpdateWaveLabel();
  void UpdateStandings();

  std::vector<Ref<GameObject>> modePanels;  // By the mode's number.
  Ref<GameObject> modePanel0Special;        // The peaceful maps.
  Ref<GameObject> offlinePanelA;            // The campaign.
  Ref<GameObject> offlinePanelB;            // The arena.
  Ref<GameObject> specialModePanel;         // The try-out range.
  Ref<GameObject> marker;
  Ref<UILabel> waveLabelObject;  // Says that only the last enemy is left.
  Ref<GameObject> modeThreeTwoPlayerObject;
  Ref<UILabel> modeThreeStatusLabel;
  Ref<GameObject> teamPresentObject;
  Ref<GameObject> teamLeadingObject;
  Ref<GameObject> teamTrailingObject;
  Ref<GameObject> placeObject;
  Ref<GameObject> firstPlaceObject;
  Ref<UILabel> placeLabel;

  // weapon_slots.cpp
  void UpdateWeaponSlots();
  void UpdateCrosshair();

  Ref<WeaponCarousel> weaponCarousel;
  std::vector<WeaponSlotButton> weaponSlotButtons;
  Crosshair crosshair;

  // item_buttons.cpp
  void BindItemButtons();
  void ApplyGadgetToggle();

  std::vector<Ref<ConsumableShopRow>> itemButtons;
  Ref<GameObject> itemButtonsFrame;
  Ref<UIToggle> gadgetToggle;

  // feedback.cpp
  void EndReloadOverlay();
  void StopWarningBeeps();
  Routine BeepRoutine(int count);
  void UpdateReloadIndicator();
  void UpdateLowHealth();
  void UpdateHitMarkers();

  Ref<GameObject> reloadPanelRoot;
  Ref<UISprite> reloadProgressWidget;
  Ref<UISprite> shotFlashWidget;
  Ref<UIWidget> reloadIndicator;
  float reloadBlinkTimer = 0;
  Coroutine warningBeepRoutine;
  bool beeping = false;
  Ref<AudioClip> warningBeepClip;
  Ref<UIWidget> lowHealthIndicator;
  float lowHealthTimer = -1;  // Negative while the warning is armed.
  int lastHealthWhole = 0;
  Ref<GameObject> hitMarkerFront;
  Ref<GameObject> hitMarkerBack;
  Ref<GameObject> hitMarkerLeft;
  Ref<GameObject> hitMarkerRight;
  std::vector<Ref<HitDirectionIndicator>> damageIndicators;
  size_t nextDamageIndicator = 0;

  // control_layout.cpp
  void OnHudVariantChanged();
  static void SetTouchDragThreshold(float pixels);

  Ref<GameObject> standardButtonGroup;
  Ref<GameObject> optionalButtonGroup;
  Ref<GameObject> optionalButton;

  // feeds.cpp and killer_follow.cpp
  void UpdateAnnouncerLines();
  void UpdateMessageFeed();
  void UpdateChatRows();
  void UpdateAnnouncerIcon();
  void UpdateBonusNotice();

  std::vector<Ref<UILabel>> announcerLabels;
  std::vector<FeedLineRow> feedLineWidgets;
  std::vector<ChatRow> chatRows;
  Ref<UISprite> announcerIcon;
  Ref<GameObject> bonusNoticeObject;
  Ref<GameObject> picturePanel;
  Ref<UISprite> scopeReticle;
  Ref<OpponentInfoWindow> killerPanel;
};

}  // namespace quenzo

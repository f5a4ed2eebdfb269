#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/items/registry/item_price.h"
#include "game/items/widgets/weapon_icon_set.h"
#include "game/match/hud/hud_feed_rows.h"
#include "game/match/player/killer_details.h"

namespace quenzo {

class AudioClip;
class ButtonHandler;
class ConsumableShopRow;
class CountBadge;
class ItemPrefab;
class MatchTimer;
class OpponentInfoWindow;
class PlayerController;
class Texture2D;
class TimedNotice;
class UIButton;
class UIBasicSprite;
class UILabel;
class UISprite;
class UITexture;
class UIToggle;
class UIWidget;
class UIPanel;
class UIWrapContent;
enum class TrainingStage;

// One of the six buttons that choose a weapon by its category.
struct WeaponSlotButton {
  static void Describe(Schema<WeaponSlotButton>& schema);

  Ref<UIButton> button;
  Ref<UITexture> icon;
  Ref<GameObject> selection;
};

// The heads-up display of a match. The local player creates it and tells it of shots, reloads and hits; everything else
// it reads for itself once a frame. Each section below names the source file that holds its methods.
class MatchHud : public ScriptBehaviour {
 public:
  static constexpr char kPrefab[] = "hud/match_hud";
  // Where the local player puts it, away from the world.
  static constexpr Vector3 kPosition{0, 10000, 0};
  // In the prefab: the stick and the aim button of a touch screen, out of sight from the start of play until a finger
  // touches the screen.
  static constexpr char kTouchStick[] = "Hud/Main/Controls/TouchLayer/LeftCorner";
  // Made under the HUD's lazy panels, hidden, before the first death shows it.
  static constexpr char kKillerPanelPrefab[] = "match/killer_window";
  // In the prefab: the part that holds the lazy panels.
  static constexpr char kWindowsPath[] = "Hud/Windows";
  static constexpr int kSlotCount = 6;

  static void Describe(Schema<MatchHud>& schema);

  static inline Ref<MatchHud> Instance;

  // What the HUD comes to show in play beyond what it shows as it comes and with every part switched on, as looks for
  // a copy of its prefab laid out ahead (UIBatcher::PaintAhead), so that their pictures are painted before play: the
  // badges of the health and armour bars of each count as they pop up and shrink away.
  static std::vector<std::function<void(GameObject& copy)>> LooksInPlay();

  // ---- Life cycle and panels (match_hud.cpp) ----

  void HideForSpectating();  // Everything that belongs to a living player.
  void SetCombatWidgetsVisible(bool visible);
  // The chat rows follow the option as the settings change it.
  void RefreshChatOption();
  void ShowEventNotice();
  Ref<Transform> get_LazyPanelParent() const { return lazyPanelParent; }
  // Whether the shop is open over the match.
  static bool IsOverlayOpen();
  static void SetLayerOfWidgets(const Ref<GameObject>& root, int layer);
  // How far a finger moves, in pixels, before the interface takes it for a drag. A match takes the least movement.
  static void SetTouchDragThreshold(float value);
  static constexpr float kMatchDragThreshold = 1;
  static constexpr float kDefaultDragThreshold = 40;

  // What the player controller gives the HUD to read: its health and armour, the score and the time left.
  using HudValueSource = std::function<float()>;
  using MatchHudCallback = std::function<std::string()>;

  Ref<PlayerController> player;
  HudValueSource healthSource;
  HudValueSource armourSource;
  MatchHudCallback scoreText;
  MatchHudCallback timeLeftText;

  Ref<GameObject> mainPanel;  // The controls and bars, hidden behind the pause menu.
  Ref<GameObject> pausePanel;
  Ref<GameObject> pausedControlsPanel;
  Ref<GameObject> resultPanel;
  Ref<GameObject> transitionOverlay;  // Dims the screen and swallows taps from a death to the respawn.
  // Shown while a throw winds up and flies, with any more objects that a HUD shows then.
  Ref<GameObject> throwAimObject;
  std::vector<Ref<GameObject>> throwAimExtras;

  // ---- Game modes (mode_panels.cpp) ----

  void SetMarkerVisible(bool visible);  // "Pick up the weapon".

  Ref<GameObject> flagHint;
  Ref<GameObject> carryIndicator;
  Ref<GameObject> waitingForTeamsObject;
  // Shown while the player stands in a capture point: its name, its progress, and a backdrop tinted for the side that
  // it leans to.
  Ref<GameObject> capturePanel;
  Ref<UILabel> capturePanelLabel;
  Ref<UIBasicSprite> capturePanelBar;
  Ref<UIWidget> capturePanelFill;
  Ref<GameObject> waveStartPanel;
  Ref<GameObject> waveEndPanel;
  Ref<UILabel> waveLabel;    // The arena's caption under the status panel: the wave under way.
  Ref<UILabel> centerLabel;  // The countdown between two waves.

  // ---- Weapons (weapon_slots.cpp) ----

  static constexpr char kWeaponButtonPrefix[] = "Weapon";  // Followed by the button's index, from 0.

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
  static constexpr int kSpecialCount = 5;
  // The picture of slot `slot` of those, or none for an empty slot.
  static Ref<Texture2D> SlotPicture(int slot);
  // On the try-out range, at each try: the weapon being tried on the carousel, and neither the loadout's slot row
  // nor the caption of an offline mode.
  void ArrangeForRange();
  // For the caller to start: brings the carousel back to its weapon if a drag leaves it elsewhere in `delay` seconds.
  Routine StartCarouselRecentre(float delay);
  Routine RecentreRoutine(float delay);
  // The killer's panel, made hidden in a later frame, before any death can show it.
  Routine PrepareKillerPanelSoon();
  // The carousel's button under its centre, for a panel at local x `x` with `count` buttons `size` units apart.
  static int CarouselIndexAt(float x, int size, int count);
  const std::string& GetTotalAmmoText(size_t slot, int clip, int reserve);
  const std::string& GetClipReserveText(size_t slot, int clip, int reserve);
  // Takes the weapon's crosshair, or the HUD's own where the weapon names none.
  void ApplyWeaponIcons(Ref<GameObject> weapon);
  // Draws one part of the crosshair where it stands at rest; `mirror` puts it below the centre line.
  static void ApplyCrosshairPart(const Ref<UISprite>& sprite, const CrosshairPart& part, bool mirror);
  // Opens the parts with the spread of the weapon in hand. The centre never moves.
  void LayoutCrosshair();
  // Turns the nine sprites on or off; their objects keep their own state.
  void SetCrosshairShown(bool shown);
  bool get_CrosshairShown() const { return crosshairShown; }

  // ---- Gadgets, and putting a deployable down (match_hud.cpp) ----

  // Off while a throw is under way.
  void SetItemButtonsEnabled(bool enabled);
  void OpenPlacementPanel(const std::string& tag);
  void ClosePlacementPanel();
  void ConfirmPlacement();
  void CancelPlacement();

  bool itemButtonsEnabled = true;
  bool placementPanelOpen = false;
  bool placementPanelModal = false;  // While the panel is open; the pause button waits for it to close.

  // ---- The row of consumables (item_buttons.cpp): each button uses one of its item, or sells one while none is held.

  // The owned look of a button whose item has been bought here.
  static constexpr char kOwnedItemSprite[] = "button_blue";
  static constexpr char kOwnedItemPressedSprite[] = "button_blue";
  void BindItemButton(const Ref<GameObject>& button);
  void OnItemButton(Ref<ButtonHandler> sender);
  void UseItem(int index);
  void OnItemBought(int index, const ItemPrice& price);
  void ApplyGadgetToggle();
  // On the peaceful maps, where the gadget button throws confetti: one more, for its price at the player's tier.
  void BuyItemWithCoins();
  void OnCoinItemBought(const ItemPrice& price);
  // The count tag of a button: its item's tag, or on the peaceful maps the base of its tier tag.
  static std::string CountTagOf(const Ref<GameObject>& button);

  std::vector<Ref<GameObject>> itemButtons;
  std::vector<Ref<GameObject>> itemButtonsSecond;  // Paired by index, with the same names.
  Ref<GameObject> itemButtonsFrame;
  Ref<GameObject> gadgetToggle;
  Ref<GameObject> placementPanel;
  Ref<UIButton> placementConfirmButton;  // The deployable enables it while it stands on free ground.
  Ref<UIButton> placementCancelButton;
  // Off in the training, and while a deployable is put down: the first while the placement panel shows, the other
  // for as long as the placing lasts, even while the menu hides the panel.
  Ref<UIButton> placementLockedButton;
  Ref<UIButton> placingLockedButton;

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

  // ---- Touch controls (match_hud.cpp) ----

  void SetMeleeFireButton(bool melee);  // Both fire buttons show a blade rather than a sight.
  // Puts the seven controls where the player left them, for the side in force.
  void ApplyControlLayout();
  // The weapon slot buttons, or without them the carousel alone, as the player chose in the settings.
  void ApplyOptionalButtonLayout();
  // The optional button stands at its place, or far off the screen; it stays active either way.
  void SetOptionalButtonShown(bool shown);
  static Ref<UIWidget> WidgetOfObject(const Ref<GameObject>& object);
  // Where the optional button and the two button groups stood in the scene, taken on wake.
  static inline Vector3 optionalButtonHome;
  static inline Vector3 standardGroupHome;
  static inline Vector3 optionalGroupHome;
  static constexpr float kOffScreenX = 10000;
  // Zoom, reload, jump, fire, the stick, the gadget and the aim button take the stored sizes of these places.
  static constexpr size_t kSizedControls = 8;

  // ---- Health, armour and the mount's armour as rows of icons (icon_bar.cpp) ----

  // Each icon of a row shows how many layers of its units reach it; a change counts one unit a step.
  static constexpr float kIconStepSeconds = 0.05f;
  static constexpr int kHealthUnits = 9;
  static constexpr int kArmourUnits = 9;
  static constexpr int kMountArmourUnits = 18;
  static constexpr int kHiddenIconCount = 9;  // The icons that a row switched off hides.
  // Draws `shown` on the row at once and answers the count displayed.
  static int DrawIconRow(const std::vector<Ref<CountBadge>>& icons, float shown, int units, int style);
  // One unit from `count` towards `target` (not below nothing); answers the new count.
  static int StepIconRow(const std::vector<Ref<CountBadge>>& icons, int count, int target, int units, int style);

  void DrawHealthBar();
  void DrawArmourBar();
  void DrawMountArmourBar();
  Routine CountIconRowRoutine(const std::vector<Ref<CountBadge>>& icons, int& count, float shown, bool& counting,
                              int units, int style, std::function<std::optional<float>()> source);
  Routine HealthCountRoutine();
  Routine ArmourCountRoutine();
  Routine MountArmourCountRoutine();

  std::vector<Ref<CountBadge>> healthIcons;
  std::vector<Ref<CountBadge>> armourIcons;
  std::vector<Ref<CountBadge>> mountArmourIcons;

  // ---- The scope and the killer (match_hud.cpp) ----

  // The top announcer line swells for a moment when it is set; every line fades over its last second.
  static float TopLineScale(float sinceSet);
  static float LineAlpha(float secondsLeft);

  void ShowPicturePanel(const std::string& picture);
  void HidePicturePanel();
  // For the caller to start. It respawns the player when the time is up.
  Routine CreateKillerFollow(KillerDetails info, float seconds);
  Ref<OpponentInfoWindow> get_KillerPanel();

  float announcerIconTimer = 0;  // Seconds that the announcer's picture stays.
  float announcerIconDuration = 3;
  std::string announcerIconSprite;
  float bonusNoticeTimer = 0;     // Seconds that the capture goal stays shown.
  Ref<UISprite> chargeIndicator;  // Fills while a weapon charges.
  Ref<TimedNotice> respawnNotice;

 private:
  static void DescribeModePanels(Schema<MatchHud>& schema);
  static void DescribeWeapons(Schema<MatchHud>& schema);
  static void DescribeFeedback(Schema<MatchHud>& schema);
  static bool IsInTrainingLevel();

  // match_hud.cpp
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void UpdateStatusLabels();
  void UpdatePointerButtons();
  void UpdateBonusNotice();
  void UpdateAnnouncerIcon();
  void ApplyControlSizes();

  Ref<Transform> lazyPanelParent;
  Ref<GameObject> pointerButtons;  // Of no use while the mouse is captured.
  Ref<GameObject> keyHints;        // Shown in their place while it is.
  Ref<GameObject> clickToLook;     // Says to click the view while the mouse is free; the training says it itself.
  Ref<GameObject> clickToLookLow;  // The same, under the notice of a player alone in his room.
  Ref<GameObject> lonePanel;       // That notice.
  Ref<UILabel> scoreLabel;
  Ref<UILabel> timeLabel;
  Ref<GameObject> timeRoot;
  // Shown and hidden together as the player's own view comes and goes.
  Ref<GameObject> combatWidgetsHolder;
  Ref<GameObject> crosshairObject;
  Ref<GameObject> weaponSlotsObject;
  Ref<GameObject> weaponCarouselObject;
  std::vector<Ref<GameObject>> combatWidgets;  // Any more that go with them.
  Ref<GameObject> eventNotice;
  std::vector<Ref<UISprite>> fireIcons;
  Ref<UISprite> announcerIcon;
  Ref<UIWidget> announcerIconObject;  // The picture's panel: its first child flashes, and it swells with a sound.
  // The movable controls, in the order of the saved positions and sizes; the extra control has a size only.
  std::array<Ref<GameObject>, kSizedControls> ControlsInLayoutOrder() const;
  Ref<GameObject> zoomControl;
  Ref<GameObject> reloadControl;
  Ref<GameObject> jumpControl;
  Ref<GameObject> fireControl;
  Ref<GameObject> joystickObject;
  Ref<GameObject> gadgetControl;
  Ref<GameObject> aimControl;
  Ref<GameObject> confettiControl;
  Ref<GameObject> gadgetElementHolder;  // Stands where the gadget control does, and takes its size.
  std::vector<int> sceneWidths;         // Of the controls, before the player's sizes.
  Ref<GameObject> optionalButton;
  Ref<GameObject> menuHiddenObject;  // Out of sight while the match's menu is.
  Ref<Transform> leftCorner;
  Ref<Transform> rightCorner;
  Ref<GameObject> bonusNoticeObject;
  Ref<GameObject> gadgetButton;
  Ref<GameObject> standardButtonGroup;  // The weapon slot buttons, shown unless the player turned them off.
  Ref<GameObject> optionalButtonGroup;  // Shown in their place.

  // icon_bar.cpp
  static void DescribeIconRows(Schema<MatchHud>& schema);
  // Shows or hides a row's icons together, by the object that holds them.
  static void ShowRow(const std::vector<Ref<CountBadge>>& icons, bool shown);
  void UpdateIconBars();

  float healthShown = 0;
  float armourShown = 0;
  float mountArmourShown = 0;
  int healthCount = 0;  // What each row displays.
  int armourCount = 0;
  int mountArmourCount = 0;
  bool healthCounting = false;
  bool armourCounting = false;
  bool mountArmourCounting = false;
  bool wasMounted = false;

  // mode_panels.cpp
  void ShowModePanel();
  void UpdateLastStandingCountdown();
  void UpdateWaveLabel();
  void UpdateStandings();

  Ref<GameObject> freeForAllPanel;
  Ref<GameObject> peacefulModePanel;  // In its place on the peaceful maps.
  Ref<GameObject> coopPanel;
  Ref<GameObject> teamFightPanel;
  Ref<GameObject> lastStandingPanel;
  Ref<GameObject> captureTheFlagPanel;
  Ref<GameObject> capturePointsPanel;
  Ref<GameObject> duelPanel;
  Ref<GameObject> nonDuelPanel;         // Hidden in a duel.
  Ref<GameObject> capableDeviceObject;  // Outside a duel, on a device that is not weak; the other in its place.
  Ref<GameObject> weakDeviceOrDuelObject;
  bool isMultiplayer = false;  // Of the match, taken on wake.
  bool isInternet = false;
  bool isLastStandingMode = false;
  Ref<MatchTimer> lastStandingRound;
  Ref<GameObject> campaignPanel;         // The campaign.
  Ref<GameObject> arenaPanel;            // The arena.
  Ref<GameObject> trainingHiddenObject;  // Hidden from the start in the first training.
  Ref<GameObject> marker;
  Ref<GameObject> waveLabelObject;  // Its label says that the scene's enemies are down, or that the boss has come.
  // In the training: the lesson during which the targets went down, or none before. The notice is that lesson's alone.
  std::optional<TrainingStage> waveNoticeStage;
  // Game time until which the boss's arrival is announced, or -1 before the boss has come.
  float bossNoticeUntil = -1;
  Ref<UILabel> lastStandingCountdownLabel;
  Ref<GameObject> lastTwoStandingObject;  // The last two, after ten seconds of the round.
  static constexpr float kTwoPlayerNoticeAfter = 10;
  Ref<GameObject> teamPresentObject;
  Ref<GameObject> teamLeadingObject;
  Ref<GameObject> teamTrailingObject;
  std::vector<Ref<GameObject>> firstPlaceObjects;     // Shown while the local player leads.
  std::vector<Ref<UILabel>> placeLabels;              // The local player's place, counted from 1.
  std::pair<int, std::string> placeTextCache{0, ""};  // The place last shown, and its text.
  void UpdateMenuInterplay();
  void UpdateLockedButtons();

  // weapon_slots.cpp
  void UpdateAmmoLabels();
  void UpdateCarouselSelection();
  void CentreCarouselOn(int index);
  void UpdateCrosshair();
  std::array<Ref<UISprite>, 9> CrosshairSprites() const;

  std::vector<WeaponSlotButton> weaponSlotButtons;
  Ref<UIPanel> weaponScrollPanel;     // The carousel's window, one button wide; the player drags what is inside.
  Ref<UIWrapContent> weaponCarousel;  // Its buttons, which go round without end.
  Ref<GameObject> weaponButtonPrefab;
  int weaponButtonSize = 110;  // The pitch of the buttons, in interface units.
  int carouselIndex = 0;       // The button under the centre, this frame.
  int lastCarouselIndex = 0;   // The one last handed to the selection.
  bool carouselRecentring = false;
  // The key hints' text, and what it was written for: the try-out range or a match, the language and the score
  // table's key. It is written again only when one of those changes.
  struct KeysText {
    bool range = false;
    std::string language;
    int tableKey = 0;
    int chatKey = 0;
    std::string text;
  };
  std::optional<KeysText> keysText;
  Ref<UILabel> keysLabel;    // The key hints' label, found once and looked for again only once it is gone or hidden.
  float carouselAlpha = -1;  // The carousel's own see-through, taken the first time a captured mouse hides it.
  std::vector<Ref<UITexture>> slotPictures;  // Pictures of the equipped weapons, by slot.
  Ref<UILabel> ammoInHandLabel;
  std::array<Ref<UILabel>, kSlotCount> ammoLabels;  // The ammunition of each slot's weapon.
  std::string ammoTextBuilder;                      // Reused for the texts of a clip and its reserve.
  std::vector<std::pair<int, std::string>> singleAmmoTextCache;
  std::vector<std::pair<std::pair<int, int>, std::string>> pairAmmoTextCache;
  std::pair<std::pair<int, int>, std::string> inHandAmmoTextCache;  // The clip and reserve of the weapon in hand.
  // The nine parts of the crosshair, and the sprite of each, taken on wake.
  Ref<GameObject> crosshairTop;
  Ref<GameObject> crosshairBottom;
  Ref<GameObject> crosshairRight;
  Ref<GameObject> crosshairLeft;
  Ref<GameObject> crosshairCentre;
  Ref<GameObject> crosshairTopLeft;
  Ref<GameObject> crosshairBottomLeft;
  Ref<GameObject> crosshairBottomRight;
  Ref<GameObject> crosshairTopRight;
  Ref<UISprite> crosshairTopSprite;
  Ref<UISprite> crosshairBottomSprite;
  Ref<UISprite> crosshairRightSprite;
  Ref<UISprite> crosshairLeftSprite;
  Ref<UISprite> crosshairCentreSprite;
  Ref<UISprite> crosshairTopLeftSprite;
  Ref<UISprite> crosshairBottomLeftSprite;
  Ref<UISprite> crosshairBottomRightSprite;
  Ref<UISprite> crosshairTopRightSprite;
  // The crosshair of a weapon that names none: a bar above, below and on each side, 8 units out, and no centre.
  static constexpr char kVerticalBarSprite[] = "round_small";
  static constexpr char kHorizontalBarSprite[] = "round_small";
  CrosshairPart crosshairCentrePart{"", 12, 12, {0, 0}};
  CrosshairPart crosshairBottomPart{kVerticalBarSprite, 12, 12, {0, 8}};
  CrosshairPart crosshairTopPart{kVerticalBarSprite, 12, 12, {0, 8}};
  CrosshairPart crosshairSidePart{kHorizontalBarSprite, 12, 12, {8, 0}};
  CrosshairPart crosshairCornerBottomPart{"", 12, 12, {8, 8}};
  CrosshairPart crosshairCornerTopPart{"", 12, 12, {8, 8}};
  // How far from the centre each part in use stands before the spread widens it.
  struct CrosshairOffsets {
    Vector2 bottom, top, side, cornerBottom, cornerTop;
  };
  CrosshairOffsets crosshairOffsets{};
  bool crosshairShown = false;

  // feedback.cpp
  void EndReloadOverlay();
  void StopWarningBeeps();
  Routine BeepRoutine(int count);
  void UpdateReloadIndicator();
  static bool CanReloadWeaponInHand();
  void UpdateLowHealth();
  void UpdateHitMarkers();
  static void FadeInWidget(const Ref<UIWidget>& widget, std::function<void()> onDone, float seconds);
  // The empty action that a reload's fade ends with, made once.
  static const std::function<void()>& get_FadeDoneAction();
  static inline std::function<void()> fadeDoneAction;

  Ref<GameObject> reloadPanelRoot;
  Ref<UISprite> reloadProgressWidget;
  Ref<GameObject> reloadPanelObject;            // A second overlay of the reload, where the HUD has one.
  std::vector<Ref<UIWidget>> shotFlashWidgets;  // Faded in on every shot.
  std::vector<Ref<UIWidget>> timedFadeWidgets;  // The ring and the shot flashes, gathered on wake.
  Ref<UIWidget> reloadIndicator;
  float reloadBlinkTimer = 0;
  float blinkPeriod = 2;
  Coroutine warningBeepRoutine;
  bool beeping = false;
  Ref<AudioClip> warningBeepClip;
  Ref<UIWidget> lowHealthIndicator;
  std::vector<Ref<UIWidget>> lowHealthExtras;  // Blink with it.
  float lowHealthTimer = -1;                   // Negative while the warning is armed.
  int lastHealthWhole = 0;
  Ref<GameObject> hitMarkerFront;
  Ref<GameObject> hitMarkerBack;
  Ref<GameObject> hitMarkerLeft;
  Ref<GameObject> hitMarkerRight;
  std::vector<Ref<TimedNotice>> damageIndicators;  // Turned towards the attacker, they fade by themselves.
  size_t nextDamageIndicator = 0;
  // How far from the middle of the screen an indicator's arrow stands: on a circle below and beside the crosshair, and
  // above it on a flatter curve that keeps under the weapon slots along the top.
  float damageArrowReach = 210;
  float damageArrowReachUp = 120;

  // feeds.cpp
  static void DescribeFeeds(Schema<MatchHud>& schema);
  void UpdateFeeds();
  float FeedRoom() const;
  void UpdateChatRows();

  std::array<Ref<UILabel>, 3> announcerLabels;
  std::array<FeedLineRow, 3> feedLineWidgets;
  std::array<ChatRow, 3> chatRows;
  bool chatEnabled = true;

  Ref<GameObject> picturePanel;
  Ref<UISprite> scopeReticle;
  Ref<OpponentInfoWindow> killerPanel;
};

}  // namespace quenzo

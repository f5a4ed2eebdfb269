#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/match/player/killer_details.h"

namespace quenzo {

class HudCombatFeedback;
class HudControlLayout;
class HudCrosshair;
class HudFeeds;
class HudIconBars;
class HudItemButtons;
class HudModePanels;
class HudPlacementPanel;
class HudWeaponSlots;
class ItemPrefab;
class OpponentInfoWindow;
class PlayerController;
class UILabel;
class UISprite;
class UIWidget;

// The heads-up display of a match. The local player creates it and tells it of shots, reloads and hits; everything else
// it reads for itself once a frame. Its parts are components beside it on its object, each reached by its reference
// (`hud->weaponSlots->SelectWeaponByCategory(2)`) and holding one back to it; the HUD ties them together and draws
// what is left: the status labels, the pointer's buttons and key hints, the announcer's picture, the scope's picture
// and the killer's window.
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

  static void Describe(Schema<MatchHud>& schema);

  static inline Ref<MatchHud> Instance;

  // What the HUD comes to show in play beyond what it shows as it comes and with every part switched on, as looks for
  // a copy of its prefab laid out ahead (UIBatcher::PaintAhead), so that their pictures are painted before play: the
  // badges of the health and armour bars of each count as they pop up and shrink away.
  static std::vector<std::function<void(GameObject& copy)>> LooksInPlay();

  // The parts.
  Ref<HudWeaponSlots> weaponSlots;
  Ref<HudCrosshair> crosshair;
  Ref<HudItemButtons> itemButtons;
  Ref<HudPlacementPanel> placement;
  Ref<HudCombatFeedback> feedback;
  Ref<HudIconBars> iconBars;
  Ref<HudControlLayout> controlLayout;
  Ref<HudFeeds> feeds;
  Ref<HudModePanels> modes;

  // Set on a HUD woken ahead of play (PlayPreparation::WakeHudAhead) before it wakes: its Start then shows only the
  // weapon buttons of the loadout as it stands, and the rest of its start waits for ComeIntoPlay.
  bool heldAhead = false;
  // The rest of its start, once the local body has taken it: the loadout shown again if it changed since, and the
  // consumables' counts as they stand on one woken ahead, the carousel's recentring, the killer's window made soon
  // after, the try-out range's arrangement, the pointer's buttons and the match's drag threshold. Start runs it on a
  // HUD that was not woken ahead.
  void ComeIntoPlay();

  void HideForSpectating();  // Everything that belongs to a living player.
  void SetCombatWidgetsVisible(bool visible);
  void ShowEventNotice();
  Ref<Transform> get_LazyPanelParent() const { return lazyPanelParent; }
  // Whether the shop is open over the match.
  static bool IsOverlayOpen();
  // The `GameMode` of the match the HUD is drawn over, free-for-all offline.
  static int MatchMode();
  // The kind of match the HUD is drawn over.
  static bool IsMultiplayer();
  static bool IsInternetMatch();
  static bool InOfflineArena();
  static bool OnPeacefulMap();
  static void SetLayerOfWidgets(const Ref<GameObject>& root, int layer);
  // How far a finger moves, in pixels, before the interface takes it for a drag. A match takes the least movement.
  static void SetTouchDragThreshold(float value);
  static constexpr float kMatchDragThreshold = 1;
  static constexpr float kDefaultDragThreshold = 40;
  // On the try-out range, at each try: the weapon being tried on the carousel, and neither the loadout's slot row
  // nor the caption of an offline mode.
  void ArrangeForRange();
  void SetMeleeFireButton(bool melee);  // Both fire buttons show a blade rather than a sight.
  // The gadget button greys while a throw is under way.
  void SetItemButtonsEnabled(bool enabled);
  bool itemButtonsEnabled = true;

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
  Ref<GameObject> weaponSlotsObject;  // The row of slot buttons along the top, which the feed keeps clear of.

  // ---- The scope and the killer ----

  void ShowPicturePanel(const std::string& picture);
  void HidePicturePanel();
  // For the caller to start. It respawns the player when the time is up.
  Routine CreateKillerFollow(KillerDetails info, float seconds);
  Ref<OpponentInfoWindow> get_KillerPanel();
  // The killer's panel, made hidden in a later frame, before any death can show it.
  Routine PrepareKillerPanelSoon();

  float announcerIconTimer = 0;  // Seconds that the announcer's picture stays.
  float announcerIconDuration = 3;
  std::string announcerIconSprite;
  Ref<UIWidget> announcerIconObject;  // The picture's panel: its first child flashes, and it swells with a sound.
  float bonusNoticeTimer = 0;         // Seconds that the capture goal stays shown.
  Ref<UISprite> chargeIndicator;      // Fills while a weapon charges.

 private:
  static bool IsInTrainingLevel();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void UpdateStatusLabels();
  void UpdatePointerButtons();
  void UpdateBonusNotice();
  void UpdateAnnouncerIcon();
  void UpdateMenuInterplay();
  // The weapon buttons of the loadout, with the weapon that the player comes into play holding selected.
  void ShowLoadout();

  // The weapons of the loadout and the one in hand, as the weapon buttons were last built for them.
  struct Loadout {
    std::vector<Ref<ItemPrefab>> weapons;
    int inHand = -1;
    bool operator==(const Loadout&) const = default;
  };
  static Loadout LoadoutNow();
  Loadout loadoutShown;
  bool cameIntoPlay = false;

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
  Ref<GameObject> weaponCarouselObject;
  std::vector<Ref<GameObject>> combatWidgets;  // Any more that go with them.
  Ref<GameObject> eventNotice;
  std::vector<Ref<UISprite>> fireIcons;
  Ref<UISprite> announcerIcon;
  Ref<GameObject> menuHiddenObject;  // Out of sight while the match's menu is.
  Ref<GameObject> bonusNoticeObject;
  Ref<GameObject> gadgetButton;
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
  Ref<UILabel> keysLabel;  // The key hints' label, found once and looked for again only once it is gone or hidden.

  Ref<GameObject> picturePanel;
  Ref<UISprite> scopeReticle;
  Ref<OpponentInfoWindow> killerPanel;
};

}  // namespace quenzo

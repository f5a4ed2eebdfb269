#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/ordered_map.h"
#include "game/core/definitions/match_flags.h"
#include "game/core/definitions/online_tuning.h"
#include "game/core/definitions/player_options.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/definitions/storage_keys.h"

namespace quenzo {

enum class StoreEdition : int;

// Where the touch controls stand until the player moves them, in interface units from the bottom corner of their side.
struct HudLayout {
  enum Control { kZoom, kReload, kJump, kFire, kJoystick, kGadget, kAim, kControlCount };
  struct Position {
    int x = 0;
    int y = 0;
  };

  std::array<Position, kControlCount> positions;
};

// The game's shared vocabulary: keys, flags, options, names and constants. Each base class holds one topic; use all
// their members through this name.
class GlobalDefinitions : public StorageKeys,
                          public PreferenceKeys,
                          public MatchFlags,
                          public PlayerOptions,
                          public OnlineTuning {
 public:
  // The store the build is made for: none.
  static StoreEdition get_StoreEdition();
  // A development build, which logs more, uses the services' test keys and serves its log on loopback. The
  // setting "build.testBuild" turns it on; a released build leaves it off.
  static bool get_IsTestBuild();
  static constexpr char kTestBuildSetting[] = "build.testBuild";

  // Scenes; the others are in `SceneNames`.
  static std::string get_MainMenuSceneName() { return SceneNames::kMainMenu; }
  static std::string get_TrainingSceneName() { return SceneNames::kTraining; }
  static constexpr const char* ReturnSceneName = SceneNames::kLoading;

  // From tables/map_groups.yaml, by scene name: the arenas, each map's item set (3 marks the peaceful maps), and the
  // price in coins of each locked map.
  static const std::vector<std::string>& SoloMapSequence();
  static const OrderedMap<std::string, int>& MapItemSets();
  static const OrderedMap<std::string, int>& get_LockedMapPrices();

  // From tables/item_links.yaml, which says what each is.
  static const OrderedMap<std::string, std::string>& SlotSubstitutions();
  static const std::vector<std::string>& MigratedItemKeys();
  static const std::vector<std::string>& LegacyItemKeys();
  static std::string NameChangeItemTag();
  static std::string NoviceArmourTag();

  // Resource paths. Item folders end in '/'; the others are joined to a name with one.
  static std::string get_ItemResourceFolder() { return "items/weapons/"; }
  static std::string get_ItemResourceSuffix() { return "_model"; }
  static constexpr char ItemPrefabFolder[] = "items/special/";  // Weapons that are in no catalogue.
  static std::string get_StockSkinsFolder() { return "skins/stock"; }
  static constexpr char DefaultSkinName[] = "default";
  static std::string get_CapePreviewFolder() { return "items/capes"; }
  static std::string get_ArenaEnemySkinsFolder() { return "skins/arena"; }  // The enemies' skins in the arena.
  static std::string get_CustomCapeTexturePath() { return "skins/custom_cape"; }

  // Sizes in texels: a cape, and a clan logo or any texture that is about to be decoded into.
  static constexpr int get_SkinTextureWidth() { return 12; }
  static constexpr int get_SkinTextureHeight() { return 16; }
  static constexpr int PlaceholderTextureSize = 8;

  // Interface.
  static constexpr char StickerLinePrefix[] = "<sticker>";     // Begins a chat line that names a sticker.
  static constexpr char FriendListRoomText[] = "Add friends";  // Shown while the friend list has room.
  static constexpr char FriendListFullText[] = "Friend list is full";
  static constexpr char ReportAddress[] = "report@example.org";  // Where players are reported.
  static constexpr float CornerSelectorInset = 21;               // The inset of the corner selector's grid.
  static constexpr int get_OfferPulseHours() { return 6; }       // Hours left at which an offer's countdown pulses.
  static Color get_LobbyAmbientColor() { return {100 / 255.f, 100 / 255.f, 100 / 255.f, 1}; }

  // Members of the analytics events that start the campaign and the arena.
  static std::string get_SoloStartModeKey() { return "Mode"; }
  static std::string get_SoloStartLevelKey() { return "Level"; }

  // When the visit that last let the day's popups open began, as start-up read it; empty on the first visit.
  static inline std::string PreviousVisitDate;

  // How many room messages the present burst has dispatched; 0 outside one. Effects are skipped when it is high.
  static int MessagesDispatchedInBurst();

  // The screen and the device.
  static float get_ScreenScaleFactor();  // Pixels to one interface unit.
  static float get_ScreenDiagonalInches();
  static float get_AspectRatio();
  static bool get_HasPressureTouch();
  static const HudLayout& get_DeviceHudLayout();

  // What campaign enemies multiply their strength by, at the chosen difficulty.
  static float get_EnemyStrengthFactor();

  // Negative, 0 or positive, with runs of digits compared as numbers: "item2" comes before "item10".
  static int CompareNatural(std::string_view a, std::string_view b);
};

}  // namespace quenzo

#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/base/event.h"
#include "engine/base/json.h"
#include "engine/base/random.h"
#include "engine/base/time_span.h"
#include "engine/scene/scene.h"

namespace quenzo {

struct ItemRecord;

// The kinds of prize; 0 is none. The drop document names them, in any case. MaskById to CapeById give the one item
// that the entry's id names, by that item's own category; NextArmour the next armour of its chain that the player's
// tier allows.
QUENZO_ENUM(RewardKind, None = 0, Coins = 1, Gems = 2, LegacyCounter = 3, Counter = 4, Skin = 5, NextArmour = 6,
            Item = 7, Empty = 8, SpecialUnlock = 9, CatalogueMask = 10, CatalogueCape = 11, CatalogueBoots = 12,
            CatalogueHat = 13, MaskById = 14, BootsById = 15, HatById = 16, CapeById = 17, TierItem = 18,
            FeatureFlag = 19, Boxes = 20, CatalogueSkin = 21, Upgrade = 22);

// One possible prize of a group.
struct RewardDropEntry {
  std::string id;  // An item tag, skin id, storage key or fixed id.
  int count = 1;
  float weight = 0;
  std::string name;                               // A term.
  std::shared_ptr<const RewardDropEntry> source;  // The entry of an expansion id that this one was derived from.

  // The item category of the id; nothing for an empty id or one that the registry lacks.
  std::optional<int> GetCategory() const;
};

// The source of one prize slot: entries of one kind, of which one is drawn.
class RewardDropGroup {
 public:
  // Whether a prize of that id and kind can still be won.
  static bool IsEntryAvailable(const std::string& id, RewardKind kind);
  // The ids of a category, up to a tier (-1: the player's), that the player may still be offered.
  static std::vector<std::string> GetCategoryItems(int category, int tier = -1,
                                                   const std::vector<std::string>& extraIds = {});

  std::vector<RewardDropEntry> GetAvailableEntries();
  float GetWeight();
  float GetAvailableWeight();
  // Nothing when no available entry has weight.
  std::optional<RewardDropEntry> DrawEntry();
  void Resolve();
  bool HasResolvedEntries();

  RewardKind kind = RewardKind::None;
  int groupNumber = 0;
  std::string name;
  std::vector<RewardDropEntry> entries;

 private:
  const std::vector<RewardDropEntry>& Resolved();
  std::vector<RewardDropEntry> BuildResolved() const;

  std::optional<std::vector<RewardDropEntry>> resolved;
};

// The count and weight that a kind has during a new player's first openings.
struct RewardKindOverride {
  RewardKind kind = RewardKind::None;
  int count = 0;
  float weight = 0;
};

// One prize slot of the row.
struct RewardBoxPrize {
  std::optional<RewardDropEntry> entry;
  int groupNumber = 0;
  float weight = 0;
  std::shared_ptr<RewardDropGroup> group;
  bool opened = false;
  bool hasOwnCount = false;
  int ownCount = 0;
  int index = 0;  // In the row, at the draw.

  int get_Count() const { return hasOwnCount ? ownCount : (entry ? entry->count : 0); }
  void set_Count(int value) { ownCount = value; }
  RewardKind get_Kind() const { return group ? group->kind : RewardKind::None; }
  // Draws again when the entry can no longer be won; answers whether it did.
  bool Revalidate();
};

// The reward box of the lobby: the drop document of the server, the row of prize slots drawn from it, the free box
// that comes back after the rules of play's seconds by the server's clock, the boxes held, and the draw and grant of
// one prize.
class RewardBox : public ScriptBehaviour {
 public:
  static void Describe(Schema<RewardBox>& schema);

  static constexpr float kRetrySeconds = 5;
  static constexpr int kRequests = 3;
  static constexpr float kFetchIntervalSeconds = 870;

  // Storage keys.
  static constexpr char kBoxCountKey[] = "rewardBox.count";
  static constexpr char kFreeBoxStartKey[] = "rewardBox.freeStart";
  static constexpr char kStarterOpeningsKey[] = "rewardBox.starterOpenings";
  static constexpr char kSkinWonKey[] = "rewardBox.skinWon";
  static constexpr char kGearWonKey[] = "rewardBox.gearWon";

  // Fixed ids of the drop document.
  static constexpr char kGemsId[] = "gems";
  static constexpr char kStickerPackUnlockId[] = "unlock_sticker_pack";
  static constexpr char kSkinPainterUnlockId[] = "unlock_skin_painter";
  static constexpr char kStickerPackItem[] = "sticker_pack";

  static Ref<RewardBox> get_Instance() { return instance; }
  static std::string GetConfigUrl();

  // The drop document. A member of the wrong type, or an entry that cannot be read, is skipped with an error line.
  // Answers false for a document that is no object.
  bool ApplyConfig(const JsonValue& document);
  bool IsAvailable() const;
  bool HasPrizes() const { return !slots.empty(); }
  std::vector<std::shared_ptr<RewardBoxPrize>>& get_Prizes() { return slots; }
  void Refresh();
  void Rebuild();
  void EnsurePrizes();
  void RecheckPrizes();
  void BuildPrizes();
  void RerollSlot(RewardBoxPrize& slot);

  // Openings.
  bool CanOpen() const { return IsAvailable() && freeBoxReady; }
  bool get_CanOpen() const { return CanOpen(); }
  bool HasPaidBoxes() const { return IsAvailable() && boxCount > 0; }
  bool CanOpenAny() const { return CanOpen() || HasPaidBoxes(); }
  int get_BoxCount() const { return boxCount; }
  float get_SecondsLeft() const { return secondsLeft; }
  int AddBox();
  // Whether an opening would draw a prize: a slot of the row is not opened yet.
  bool HasPrizeToDraw() const;
  // Nothing when there is no box to use, or no prize to draw; the box is then kept.
  std::shared_ptr<RewardBoxPrize> OpenBox(bool bought);
  void GrantPrize(const RewardBoxPrize& slot);
  static void GrantCatalogItem(int category, const std::string& id, bool notify);
  void RestartFreeBoxTimer();
  void UpdateFreeBoxTimer();
  static TimeSpan GetFreeBoxTimeLeft();
  // Whether the wait for the free box runs from a stored start yet.
  static bool HasFreeBoxStart();
  std::string FormatSecondsLeft() const;
  static int GetStarterOpeningsLeft();
  static void LowerStarterOpeningsLeft(int value);
  void ApplyKindOverride(RewardBoxPrize& slot) const;
  const RewardKindOverride* FindKindOverride(RewardKind kind) const;
  std::optional<RewardKind> get_LastOpenedKind() const { return lastOpenedKind; }

  // The box's draws have a sequence of their own, so that they leave the shared one, which matches use, as it was.
  static RandomGenerator& Draws();

  static std::vector<std::string> GetTierItems();
  static const std::map<int, std::vector<const ItemRecord*>>& GetTierItemTable();

  static inline Event<> PrizesChanged;
  static inline Event<> FreeBoxReady;
  static inline Event<std::string> TimerTextChanged;
  // An opening has drawn its prize.
  static inline Event<> Opening;

  bool enabled = false;
  int price = 0;
  std::vector<std::shared_ptr<RewardDropGroup>> groups;
  std::vector<RewardKindOverride> overrides;

  static inline Ref<RewardBox> instance;

 private:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  Routine FetchConfig();
  Routine PeriodicFetch();
  Routine BuildWhenItemsExist();
  void OnServerTime();

  std::vector<std::shared_ptr<RewardBoxPrize>> slots;
  std::optional<RewardKind> lastOpenedKind;
  bool built = false;
  bool loading = false;
  int boxCount = 0;
  bool freeBoxReady = false;
  float secondsLeft = -1;
  int lastShownSeconds = -1;
};

}  // namespace quenzo

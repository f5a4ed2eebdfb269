#pragma once

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/base/event.h"
#include "game/core/generic/singleton_behaviour.h"
#include "game/items/pets/egg_state.h"
#include "game/progression/eggs/egg_drop.h"

namespace quenzo {

// How an egg comes to be ready.
QUENZO_ENUM(EggHatchKind, Timed = 0, League = 1, Wins = 2, Instant = 3, Points = 4);

// One kind of egg, from tables/eggs.yaml. The server's settings may give it a hatch time, a number of wins or of
// league points, and its drops.
struct EggDefinition {
  std::string id;
  int rarity = 0;  // 0 to 3.
  std::string localizationKey;
  int64_t hatchSeconds = 0;  // When the server's settings give no minutes.
  int league = -1;           // It hatches on reaching this league; -1 for none.

  int64_t GetHatchSeconds() const;
  int GetRequiredWins() const;    // -1 for none.
  int GetRequiredPoints() const;  // -1 for none.
  std::vector<EggDrop> GetDrops() const;
  EggHatchKind get_HatchKind() const;
  static std::string RarityText(int rarity);

  mutable std::optional<EggHatchKind> hatchKind;  // Worked out on first use.
};

// The definitions that the game ships with.
struct EggsData {
  static constexpr char kPath[] = "tables/eggs.yaml";
  // Nothing when the table is missing.
  static std::optional<EggsData> Load();

  std::vector<EggDefinition> definitions;
};

// One of the player's eggs. Its definition lives as long as the eggs manager.
class Egg {
 public:
  Egg(const EggDefinition* definition, EggState state) : definition(definition), state(std::move(state)) {}

  const EggDefinition* get_Definition() const { return definition; }
  int get_Counter() const { return state.counter; }
  bool get_Started() const { return state.startTime > 0; }
  EggHatchKind get_HatchKind() const { return definition->get_HatchKind(); }
  // Unix seconds: the device's clock for the device-clock egg, else the server's (-1 while unknown).
  int64_t GetCurrentTime() const;
  // Seconds, negative once it is due; nothing while the clock is unknown.
  std::optional<int64_t> GetTimeLeft() const;
  std::optional<int64_t> GetElapsed() const;
  // What the egg screens show: the remaining wins or league points.
  int GetWinsLeft() const;
  int GetPointsLeft() const;
  bool IsReadyToHatch() const;
  int RollPetType() const;
  // Also the resource path of the egg's picture.
  std::string GetDescriptionText() const;

  const EggDefinition* definition;
  EggState state;
};

// The eggs that the player owns, saved as one text of `Storage`. They count wins and league points, become ready,
// and hatch into a pet of a rolled rarity.
class EggsManager : public SingletonBehaviour<EggsManager> {
 public:
  static constexpr char kEggsStorageKey[] = "eggs.saved";
  // A stored text that could not be read is moved here before anything replaces it.
  static constexpr char kUnreadEggsKey[] = "eggs.unread";
  static constexpr char kDeviceClockEggId[] = "egg_starter";  // Given in the training, perhaps before the server
                                                              // answers.
  static constexpr char kRuleRequiredEggId[] = "common_egg";
  static constexpr const char* kStarterEggIds[] = {"egg_starter", "common_egg", "speckled_egg"};
  static constexpr char kLevelTwoEggId[] = "egg_level_two";

  std::vector<EggDefinition> GetDefinitions() const;
  std::vector<std::shared_ptr<Egg>> GetEggs() const { return eggs; }
  std::vector<std::shared_ptr<Egg>> GetEggsMatchingFirstFilter() const;   // Still waiting.
  std::vector<std::shared_ptr<Egg>> GetEggsMatchingSecondFilter() const;  // Ready to hatch.
  // Null for an unknown id.
  const EggDefinition* FindDefinition(const std::string& id) const;
  std::shared_ptr<Egg> AddEgg(const EggDefinition* definition);
  std::shared_ptr<Egg> AddEggById(const std::string& id) { return AddEgg(FindDefinition(id)); }
  std::shared_ptr<Egg> AddRandomEgg();
  void GrantStarterEggs();
  // The hatched pet's id; the empty text for an egg that is not ready or not ours; nothing when no pet was found.
  std::optional<std::string> Hatch(const std::shared_ptr<Egg>& egg);
  int RemoveEggsOf(const std::string& id);
  void OnMatchFinished(bool won);

  static inline Event<std::shared_ptr<Egg>> EggReady;
  static inline Event<std::shared_ptr<Egg>, std::vector<std::string>> EggHatched;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnBecameInstance() override { Load(); }

 private:
  void Load();
  void Save();
  void MarkReady(const std::shared_ptr<Egg>& egg);
  void OnPointsChanged();
  void CountTowards(EggHatchKind kind, int amount);
  Routine TakePointsBaseline();
  Routine CheckReadyEggs();

  std::optional<EggsData> data;
  bool loaded = false;
  std::vector<std::shared_ptr<Egg>> eggs;
  int lastPoints = -1;
};

}  // namespace quenzo

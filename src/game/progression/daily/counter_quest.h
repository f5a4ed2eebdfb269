#pragma once

#include <string>

#include "game/progression/daily/tracked_quest.h"

namespace quenzo {

// A daily quest that asks the player to do one thing a number of times.
class CounterQuest : public TrackedQuest {
 public:
  static constexpr char kRequiredKey[] = "required";
  static constexpr char kCurrentKey[] = "current";

  CounterQuest(std::string id, int64_t day, int slot, QuestDifficulty difficulty, RewardAmounts reward, bool wasShown,
               bool isRewarded, int required, int current);

  int get_Required() const { return Required; }
  int get_Current() const { return Current; }
  double get_Progress() const override { return static_cast<double>(Current) / static_cast<double>(Required); }

  // Does nothing when the condition is false; notifies while the quest was still open.
  void AddProgress(bool condition, int amount);
  void AddProgress(int amount) { AddProgress(true, amount); }

 protected:
  void WriteDetails(JsonObject& details) const override;
  void WriteExtra(JsonObject& object) const override;

 private:
  int Required = 1;
  int Current = 0;
};

// Counted with no parameter of its own.
class PlainCounterQuest final : public CounterQuest {
 public:
  using CounterQuest::CounterQuest;
};

// Counted in one game mode.
class ModeCounterQuest final : public CounterQuest {
 public:
  static constexpr char kModeKey[] = "mode";

  ModeCounterQuest(std::string id, int64_t day, int slot, QuestDifficulty difficulty, RewardAmounts reward,
                   bool wasShown, bool isRewarded, int required, int mode, int current);
  int get_Mode() const { return Mode; }

 protected:
  void WriteExtra(JsonObject& object) const override;

 private:
  int Mode = 0;
};

// Counted on one map, by its scene name.
class MapCounterQuest final : public CounterQuest {
 public:
  static constexpr char kMapKey[] = "map";

  MapCounterQuest(std::string id, int64_t day, int slot, QuestDifficulty difficulty, RewardAmounts reward,
                  bool wasShown, bool isRewarded, int required, const std::string* mapName, int current);
  const std::string& get_MapName() const { return MapName; }

 protected:
  void WriteExtra(JsonObject& object) const override;

 private:
  std::string MapName;
};

// Counted with one weapon category.
class CategoryCounterQuest final : public CounterQuest {
 public:
  static constexpr char kCategoryKey[] = "weaponCategory";

  CategoryCounterQuest(std::string id, int64_t day, int slot, QuestDifficulty difficulty, RewardAmounts reward,
                       bool wasShown, bool isRewarded, int required, int category, int current);
  int get_WeaponCategory() const { return WeaponCategory; }

 protected:
  void WriteExtra(JsonObject& object) const override;

 private:
  int WeaponCategory = 0;
};

}  // namespace quenzo

/*
 * Declares the lookup that gives a quest's row its sprite name and color; the public calls fill
 * the private tables as they need them, so they are not const.
 */
#pragma once

#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/base/color.h"

namespace quenzo {

class TrackedQuest;

// Chooses the icon and the tint of a daily quest's row from its id and parameter.
class QuestImage {
 public:
  static Color32 DefaultColor() { return Color32(0, 253, 53, 255); }
  // Each call returns a new object with empty tables, so nothing is shared between two results.
  static QuestImage get_Default() { return QuestImage(); }
  static std::string get_DefaultSprite() { return "daily_default"; }
  static std::string get_OfflineSprite() { return "daily_offline"; }
  static std::string get_ArenaSprite() { return "daily_arena"; }

  Color32 GetColor(const TrackedQuest* quest);
  std::string GetSpriteName(const TrackedQuest* quest);
  std::string GetModeSprite(int mode);
  std::string GetCategorySprite(int category);
  std::string GetOfflineCategorySprite(int category);

 private:
  bool IsArena(const std::string& id);
  bool IsOffline(const std::string& id);
  void BuildSprites();

  // An empty optional means not built yet; IsArena, IsOffline and BuildSprites fill these once.
  std::optional<std::set<std::string>> _arenaQuests;
  std::optional<std::set<std::string>> _offlineQuests;
  std::optional<std::unordered_map<int, std::string>> _modeSprites;
  std::optional<std::unordered_map<int, std::string>> _categorySprites;
};

}  // namespace quenzo

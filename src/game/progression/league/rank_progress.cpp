/*
 * Creates the single league object on first use and forwards rank queries to it; the point count
 * comes from static counters instead.
 */
#include "game/progression/league/rank_progress.h"

#include "engine/scene/scene.h"
#include "game/progression/league/league_progress.h"

namespace quenzo {

Ref<LeagueProgress> RankProgress::get_Instance() {
  static Ref<LeagueProgress> instance;
  if (!instance) {
    const Ref<GameObject> object = GameObject::Create("LeagueProgress");
    // Kept across scene loads, because the static reference is reused after them.
    DontDestroyOnLoad(object);
    instance = object->AddComponent<LeagueProgress>();
  }
  return instance;
}

int RankProgress::get_CurrentRank() {
  return get_Instance()->league;
}

int RankProgress::GetRankTableValue(int rank) {
  return get_Instance()->GetLeagueTarget(rank);
}

int RankProgress::get_PointsInRank() {
  return LeagueProgress::get_Points();
}

}  // namespace quenzo

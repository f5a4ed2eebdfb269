/*
 * Draws league points as two overlaid bars and a text, refreshed when enabled and on each change
 * event while enabled. An animated change moves the gained bar at once and leaves the held bar to
 * a coroutine, which catches up after the blinking.
 */
#include "game/progression/league/rank_progress_bar.h"

#include "engine/scene/scene.h"
#include "engine/ui/ui_label.h"
#include "game/core/flow/coroutine_host.h"
#include "game/progression/league/league_progress.h"

namespace quenzo {

namespace {

constexpr int kBlinks = 4;
constexpr float kBlinkSeconds = 0.15f;

// With 300 points and a next league at 400, the x scale is 0.75.
Vector3 BarScale() {
  const auto points = static_cast<float>(RankProgress::get_PointsInRank());
  return {points / static_cast<float>(RankProgress::get_NextRankPoints()), 1, 1};
}

}  // namespace

QUENZO_REGISTER(RankProgressBar);

void RankProgressBar::Describe(Schema<RankProgressBar>& schema) {
  schema.Required("heldBar", &RankProgressBar::heldBar)
      .Required("gainedBar", &RankProgressBar::gainedBar)
      .Required("label", &RankProgressBar::label);
}

void RankProgressBar::OnEnable() {
  RankProgress::Changed.Add(this, &RankProgressBar::RefreshAnimated);
  Refresh();
}

void RankProgressBar::OnDisable() {
  RankProgress::Changed.Remove(this, &RankProgressBar::RefreshAnimated);
}

void RankProgressBar::Show(bool animated) {
  const int points = RankProgress::get_PointsInRank();
  // The top league's target is the largest int, which would leave the bar almost empty, so it is
  // drawn full.
  if (RankProgress::get_CurrentRank() == LeagueProgress::kTopLeague) {
    label->set_text(std::to_string(points));
    heldBar->set_localScale(Vector3::one);
    return;
  }
  label->set_text(fmt::format("{} / {}", points, RankProgress::get_NextRankPoints()));
  gainedBar->set_localScale(BarScale());
  if (animated) {
    CoroutineHost::get_Instance()->StartCoroutine(BlinkThenFollow());
  } else {
    heldBar->set_localScale(BarScale());
  }
}

// Runs on the shared host, so the bars may be destroyed meanwhile.
Routine RankProgressBar::BlinkThenFollow() {
  // Eight phases of 0.15 seconds; odd ones show the bar, so the last leaves it visible.
  for (int phase = 0; phase < 2 * kBlinks && gainedBar; ++phase) {
    gainedBar->gameObject()->SetActive(phase % 2 == 1);
    co_await WaitForSeconds(kBlinkSeconds);
  }
  co_await WaitForSeconds(kBlinkSeconds);
  if (heldBar) heldBar->set_localScale(BarScale());
}

}  // namespace quenzo

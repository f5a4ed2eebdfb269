/*
 * Keeps a label in step with the points while enabled. Enabling subscribes to the change event and
 * disabling unsubscribes; each event rewrites the text and, if a bar is set, starts the blink.
 */
#include "game/core/components/rank_points_label.h"

#include "engine/ui/ui_label.h"
#include "game/progression/league/rank_progress.h"

namespace quenzo {
namespace {

constexpr int kBlinks = 4;
constexpr float kBlinkSeconds = 0.15f;

}  // namespace

QUENZO_REGISTER(RankPointsLabel);

void RankPointsLabel::Describe(Schema<RankPointsLabel>& schema) {
  schema.Required("label", &RankPointsLabel::label)
      .Field("blinking", &RankPointsLabel::blinking)
      .Field("follower", &RankPointsLabel::follower);
}

void RankPointsLabel::OnEnable() {
  RankProgress::Changed.Add(this, &RankPointsLabel::OnPointsChanged);
  // Changes made while this was disabled did not reach it, so the text is read anew.
  Refresh();
}

void RankPointsLabel::OnDisable() {
  RankProgress::Changed.Remove(this, &RankPointsLabel::OnPointsChanged);
}

void RankPointsLabel::Refresh() {
  label->set_text(std::to_string(RankProgress::get_PointsInRank()));
}

void RankPointsLabel::OnPointsChanged() {
  Refresh();
  if (blinking) StartCoroutine(BlinkRoutine());
}

Routine RankPointsLabel::BlinkRoutine() {
  // Four rounds of 0.15 s off and 0.15 s on take about 1.2 s. Each round ends with the bar
  // enabled, so it stays visible afterwards.
  for (int blink = 0; blink < kBlinks; ++blink) {
    blinking->set_enabled(false);
    co_await WaitForSeconds(kBlinkSeconds);
    blinking->set_enabled(true);
    co_await WaitForSeconds(kBlinkSeconds);
  }
  co_await NextFrame();
  if (follower) follower->set_localScale(blinking->transform()->localScale());
}

}  // namespace quenzo

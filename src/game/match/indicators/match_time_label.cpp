/*
 * Four independent HUD behaviours: the clock near the end of a match, an arrow that follows a
 * heading, a mark that fades after a hit, and a widget lifted in some modes. They share no state.
 * The hit mark works by a timer that Show starts and Update runs down, while the clock decides
 * afresh each frame whether it is seen.
 */
#include "game/match/indicators/match_time_label.h"

#include "engine/ui/ui_label.h"
#include "engine/ui/ui_widget.h"
#include "game/match/hud/match_hud.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/network/network_time_sync.h"
#include "game/match/player/player_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "protocol/game_modes.h"

namespace quenzo {

QUENZO_REGISTER(MatchTimeLabel);
QUENZO_REGISTER(HeadingIndicator);
QUENZO_REGISTER(HitDirectionIndicator);
QUENZO_REGISTER(ModeOffsetWidget);

void MatchTimeLabel::Describe(Schema<MatchTimeLabel>& schema) {
  schema.Required("label", &MatchTimeLabel::label).Field("warning", &MatchTimeLabel::warning);
}

void MatchTimeLabel::Update() {
  bool show = false;
  bool warn = false;
  double left = 0;
  const Ref<NetworkTimeSync>& clock = NetworkTimeSync::instance;
  // The clock needs at least one player and a time source, and stays hidden on the peaceful map
  // and in last-standing matches.
  if (!MatchSceneInitializer::players.empty() && !MatchHud::OnPeacefulMap() &&
      MatchHud::MatchMode() != GameMode::kLastStanding && clock) {
    left = clock->timeLeft;
    if (left > 0 && !clock->timeUpHandled) {
      show = left < kShownBelow;
      // A warning requires the label to be shown, so the two cannot disagree.
      warn = show && left < kWarnBelow;
    }
  }
  if (warning) warning->SetActive(warn);
  label->gameObject()->SetActive(show);
  // The label's parent goes on and off with it, along with whatever else hangs under that parent.
  if (const Ref<Transform> parent = label->transform()->parent()) parent->gameObject()->SetActive(show);
  if (!show) return;
  label->set_text(PlayerController::FormatMinutesSeconds(static_cast<float>(left)));
  label->set_color(warn ? Color::red : Color::white);
}

void HeadingIndicator::Describe(Schema<HeadingIndicator>& schema) {
  schema.Required("arrow", &HeadingIndicator::arrow).Field("target", &HeadingIndicator::target);
}

void HeadingIndicator::Update() {
  // The target is kept once found, and looked for again if it is missing.
  if (!target) {
    if (MatchHud::IsMultiplayer()) {
      if (const Ref<PlayerController> player = PlayerController::Local()) target = player->myTransform->gameObject();
    } else {
      target = GameObject::FindWithTag("Player");
    }
  }
  if (!target) return;
  // The target's turn about the vertical axis becomes a turn in the plane of the screen: a heading
  // of 90 gives the arrow a z angle of 90.
  arrow->set_localRotation(Quaternion::Euler(0, 0, target->transform()->localEulerAngles().y));
}

void HitDirectionIndicator::Describe(Schema<HitDirectionIndicator>& schema) {
  schema.Field("showTime", &HitDirectionIndicator::showTime).Required("sprite", &HitDirectionIndicator::sprite);
}

void HitDirectionIndicator::Start() {
  sprite->set_color(Color(1, 1, 1, 0));
}

// A new hit during a fade restarts the full time and takes over the direction. The sprite appears
// with the next Update.
void HitDirectionIndicator::Show(float angle) {
  timer = showTime;
  transform()->set_localRotation(Quaternion::Euler(0, 0, -angle));
}

void HitDirectionIndicator::Hide() {
  timer = -1;
  sprite->set_color(Color(1, 1, 1, 0));
}

void HitDirectionIndicator::Update() {
  if (timer <= 0) return;
  // Alpha falls in step with the time left: with 0.5 of 2 seconds to go it is 0.25.
  sprite->set_color(Color(1, 1, 1, timer / showTime));
  timer -= Time::deltaTime();
  // Later frames return early, so the last faint trace has to be cleared here.
  if (timer < 0) sprite->set_color(Color(1, 1, 1, 0));
}

void ModeOffsetWidget::Start() {
  const int category = ConnectScreenController::modeCategory;
  // The lift is relative to where the scene placed the widget, so it is applied just once, in
  // Start.
  if (category == MapCategory::kFreeForAll || category == GameMode::kCoop)
    transform()->Translate(Vector3(0, kLift, 0), Space::Self);
}

}  // namespace quenzo

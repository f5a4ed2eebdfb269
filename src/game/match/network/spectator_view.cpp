/*
 * Switches the local participant's view between the other players' cameras and the overview.
 * SpectateNext chooses whom to watch, and Watch and StopWatching swap the cameras. The state is
 * shared through the participant's spectating and spectatedController, which UpdateSpectating
 * brings back into line each frame before it mirrors the aim.
 */
#include "game/match/network/spectator_view.h"

#include <algorithm>

#include "engine/base/random.h"
#include "engine/net/network_view.h"
#include "engine/render/camera.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/participant_spawning.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/weapon_scope.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/scene/cameras/scene_camera.h"

namespace quenzo {

namespace {

constexpr float kAimFieldOfView = 60;
constexpr float kAimWeaponFieldOfView = 1;
constexpr float kFieldOfView = 44;
constexpr float kWeaponFieldOfView = 75;

int OwnerOf(const Ref<PlayerController>& player) {
  return player->networkView->ownerId();
}

}  // namespace

QUENZO_REGISTER(SpectatorView);

void SpectatorView::Describe(Schema<SpectatorView>& schema) {
  schema.Required("participant", &SpectatorView::participant);
}

void SpectatorView::SpectateNext(int direction) {
  std::vector<Ref<PlayerController>> others;
  for (const Ref<PlayerController>& player : MatchSceneInitializer::players) {
    if (player && !player->isMine) others.push_back(player);
  }
  const int count = static_cast<int>(others.size());
  // With a single player to watch and a view already open, stepping would only reopen the same
  // view.
  if (direction != 0 && count == 1 && participant->spectatedController) return;
  if (count == 0) {
    StopWatching();
    participant->spawning->ShowOverview(true);
    participant->spawning->SetWaiting(true);
    // Clearing this also keeps UpdateSpectating from searching again each frame while there is
    // nobody to watch.
    participant->spectating = false;
    return;
  }
  Ref<PlayerController> chosen;
  if (direction == 0) {
    chosen = others[Random::Range(0, count)];
  } else {
    // Stepping goes by owner id, not by place in the list, so it still works when the player
    // watched last has gone. With ids 2, 5 and 9 and 5 watched, next is 9 and previous 2; from 9,
    // next wraps round to 2.
    std::ranges::sort(others, {}, OwnerOf);
    if (direction > 0) {
      const auto next = std::ranges::find_if(others, [&](const auto& player) { return OwnerOf(player) > spectatedId; });
      chosen = next == others.end() ? others.front() : *next;
    } else {
      const auto previous = std::ranges::find_if(others | std::views::reverse,
                                                 [&](const auto& player) { return OwnerOf(player) < spectatedId; });
      chosen = previous == (others | std::views::reverse).end() ? others.back() : *previous;
    }
  }
  spectatedId = OwnerOf(chosen);
  Watch(chosen);
}

void SpectatorView::Watch(const Ref<PlayerController>& player) {
  // Must come before the new controller is stored, since it closes whichever view the participant
  // holds and clears it.
  StopWatching();
  participant->spectatedController = player;
  participant->spectating = true;
  participant->spawning->ShowOverview(false);
  player->playerCamera->gameObject()->SetActive(true);
  player->mountRoot->SetActive(false);
  SceneCamera::current = player->playerCamera;
}

void SpectatorView::StopWatching() {
  const Ref<PlayerController> watched = std::exchange(participant->spectatedController, nullptr);
  // Starts afresh for the next player: if he is already aiming, MirrorAim sees a change and sets
  // his cameras.
  aimMirrored = false;
  if (!watched) return;
  watched->playerCamera->gameObject()->SetActive(false);
  watched->mountRoot->SetActive(true);
}

// True only raises the flag; a player to watch is chosen elsewhere.
void SpectatorView::SetSpectating(bool value) {
  participant->spectating = value;
  if (!value) StopWatching();
}

void SpectatorView::UpdateSpectating() {
  if (participant->spectating && participant->leftToResults && !participant->spectatedController) SpectateNext(0);
  // Catches the flag being cleared while a view is still open, and returns to the overview.
  if (!participant->spectating && participant->spectatedController) {
    StopWatching();
    participant->spawning->ShowOverview(true);
  }
  if (participant->spectating && participant->spectatedController) MirrorAim();
}

// The watcher sees what the watched player sees, scope included.
void SpectatorView::MirrorAim() {
  const bool aiming = participant->spectatedController->scope->IsZoomed();
  // The fields of view are written only when the aim changes, not each frame.
  if (aiming == aimMirrored) return;
  aimMirrored = aiming;
  participant->spectatedController->playerCamera->fieldOfView = aiming ? kAimFieldOfView : kFieldOfView;
  participant->spectatedController->weaponCamera->fieldOfView = aiming ? kAimWeaponFieldOfView : kWeaponFieldOfView;
}

}  // namespace quenzo

/*
 * Ties the default clip's time to the room's clock, in internet multiplayer matches alone. Between
 * corrections the Animation runs by itself.
 */
#include "game/scene/animation/network_time_animation_sync.h"

#include <cmath>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/net/rooms/realtime_network.h"
#include "game/match/network/match_network_player.h"

namespace quenzo {
namespace {

constexpr float kResyncSeconds = 10;

}  // namespace

QUENZO_REGISTER(NetworkTimeAnimationSync);

void NetworkTimeAnimationSync::Start() {
  const Ref<Animation> animation = GetComponent<Animation>();
  if (!MatchNetworkPlayer::IsMultiplayer() || !MatchNetworkPlayer::IsInternetMatch() || !animation) return;
  for (const Ref<AnimationState>& state : animation->states()) {
    // The time belongs to a state, not to a clip, so the state that holds the default clip is
    // looked up first.
    if (state->clip != animation->clip()) continue;
    animation->Play();
    StartCoroutine(&NetworkTimeAnimationSync::ResyncRoutine, state);
    return;
  }
}

Routine NetworkTimeAnimationSync::ResyncRoutine(Ref<AnimationState> state) {
  while (true) {
    // At room time 125 a clip of 10 seconds is set to 5.
    state->time = static_cast<float>(std::fmod(RoomNetwork::time(), state->length()));
    co_await WaitForSeconds(kResyncSeconds);
  }
}

}  // namespace quenzo

/*
 * Switches particle effects along with the clips of an Animation. The first activation writes
 * events into the clips so that each calls Play at its start and Rearm at its end. Play swaps the
 * current effect for the new one; a one-shot also schedules Refresh, which afterwards picks up
 * whichever clip is playing by then. The current entry, its name and the one-shot flag together
 * decide whether a new request is turned away.
 */
#include "game/scene/animation/clip_effect_player.h"

#include <algorithm>
#include <utility>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/render/effects/particle_system.h"
#include "game/scene/animation/clip_events.h"

namespace quenzo {

void ClipEffect::Describe(Schema<ClipEffect>& schema) {
  schema.Required("clipName", &ClipEffect::clipName)
      .Field("continuous", &ClipEffect::continuous)
      .Field("noRestart", &ClipEffect::noRestart)
      .Field("emitCount", &ClipEffect::emitCount)
      .Field("particles", &ClipEffect::particles)
      .Field("duration", &ClipEffect::duration);
}

QUENZO_REGISTER(ClipEffectPlayer);

void ClipEffectPlayer::Describe(Schema<ClipEffectPlayer>& schema) {
  schema.Method("Play", &ClipEffectPlayer::Play)
      .Method("Stop", &ClipEffectPlayer::Stop)
      .Method("Rearm", &ClipEffectPlayer::Rearm)
      .Field("entries", &ClipEffectPlayer::entries);
}

void ClipEffectPlayer::Activate() {
  // Events are injected on the first activation only, but the default effect is started on each
  // one.
  if (!std::exchange(eventsInjected, true)) {
    for (const std::shared_ptr<ClipEffect>& entry : entries) {
      InjectEvents(*entry);
    }
  }
  PlayDefault();
}

void ClipEffectPlayer::InjectEvents(ClipEffect& entry) const {
  const Ref<Animation> animation = GetComponent<Animation>();
  const Ref<AnimationClip> clip = animation ? animation->GetClip(entry.clipName) : nullptr;
  // An entry without a matching clip gets no events and keeps its configured duration; it can
  // still be played by name.
  if (!clip) return;
  ClipEvents::AddOnce(clip, 0, "Play", entry.clipName);
  ClipEvents::AddOnce(clip, clip->length, "Rearm", entry.clipName);
  entry.duration = entry.continuous ? 0 : clip->length;
}

const std::vector<Ref<GameObject>>& ClipEffectPlayer::GetEffectObjects() {
  // Collected once and then kept, so particle systems added to the entries later do not appear.
  if (effectObjects) return *effectObjects;
  effectObjects.emplace();
  for (const std::shared_ptr<ClipEffect>& entry : entries) {
    for (const Ref<ParticleSystem>& system : entry->particles) {
      effectObjects->push_back(system->gameObject());
    }
  }
  return *effectObjects;
}

void ClipEffectPlayer::Play(const std::string& clipName) {
  if (IsBusyWith(clipName)) return;
  currentName = clipName;
  const std::shared_ptr<ClipEffect> entry = FindEntry(clipName);
  if (!entry) return;

  // Two continuous entries with the same particles, such as a walk and a run sharing their dust,
  // change over without a restart.
  const bool carriesOn = current && current->continuous && entry->continuous && current->particles == entry->particles;
  if (!carriesOn) {
    // The old effect goes off first; in the other order, particles shared by both entries would
    // end up switched off.
    SetEffectActive(current, false);
    SetEffectActive(entry, true);
    // Set after the effect is switched on, because SetEffectActive refuses a noRestart entry that
    // is already active.
    entry->active = true;
  }
  current = entry;
  if (!entry->continuous) {
    oneShotDone = false;
    Invoke(&ClipEffectPlayer::Refresh, entry->duration);
  }
}

void ClipEffectPlayer::Stop(const std::string& clipName) {
  const std::shared_ptr<ClipEffect> entry = FindEntry(clipName);
  if (!entry) return;
  entry->active = false;
  SetEffectActive(entry, false);
  current = nullptr;
}

// Leaves the particles alone and only clears the flag, so a noRestart effect may start again on
// the clip's next round.
void ClipEffectPlayer::Rearm(const std::string& clipName) {
  if (const std::shared_ptr<ClipEffect> entry = FindEntry(clipName)) entry->active = false;
}

void ClipEffectPlayer::Refresh() {
  // Must come before Play, or IsBusyWith would still turn away a continuous clip.
  oneShotDone = true;
  const std::string playing = GetPlayingClipName();
  if (!playing.empty()) Play(playing);
}

// Does not make the entry current, so a later Play does not switch it off as the previous effect.
void ClipEffectPlayer::PlayDefault() {
  SetEffectActive(FindEntry(kDefaultEntry), true);
}

std::string ClipEffectPlayer::GetPlayingClipName() const {
  const Ref<Animation> animation = GetComponent<Animation>();
  if (!animation) return {};
  for (const Ref<AnimationState>& state : animation->states()) {
    if (animation->IsPlaying(state->name())) return state->name();
  }
  return {};
}

// A negative emitCount means the objects are switched on and off. From 0 up, each start emits that
// many particles and switching off does nothing, so particles already emitted live out their time.
void ClipEffectPlayer::SetEffectActive(const std::shared_ptr<ClipEffect>& entry, bool on) {
  if (!entry || (on && entry->noRestart && entry->active)) return;
  for (const Ref<ParticleSystem>& system : entry->particles) {
    if (entry->emitCount < 0) {
      system->gameObject()->SetActive(on);
      if (on) system->Play();
    } else if (on) {
      system->gameObject()->SetActive(true);
      system->Emit(entry->emitCount);
    }
  }
}

// If a one-shot lasts 0.5 seconds and a continuous clip starts at 0.2, the request is refused and
// Refresh picks that clip up at 0.5 if it is still playing. Another one-shot may interrupt at
// once.
bool ClipEffectPlayer::IsBusyWith(const std::string& clipName) {
  if (!current) return false;
  if (current->continuous) return currentName == clipName;
  const std::shared_ptr<ClipEffect> next = FindEntry(clipName);
  if (!next) return false;
  if (next->continuous) return !oneShotDone;
  // The interrupting one-shot schedules its own Refresh; the old one would otherwise fire early
  // and mark it as done.
  CancelInvoke(&ClipEffectPlayer::Refresh);
  return false;
}

std::shared_ptr<ClipEffect> ClipEffectPlayer::FindEntry(std::string_view clipName) const {
  const auto found = std::ranges::find(entries, clipName, &ClipEffect::clipName);
  return found == entries.end() ? nullptr : *found;
}

}  // namespace quenzo

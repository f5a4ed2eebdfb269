/*
 * Blends material colours and one float property along the elapsed part of a match. Each frame
 * Update takes the seconds left and the room's match length and hands them to Advance, which works
 * out every track's current colour and value; the Apply coroutine copies those to the materials at
 * its own slower pace. Start resets the tracks before it starts Apply, so the first pass finds the
 * first keys in them.
 */
#include "game/match/maps/match_time_material_animator.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/base/mathf.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/net/rooms/room.h"
#include "engine/render/material.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/modes/match_timer.h"
#include "game/match/network/network_time_sync.h"

namespace quenzo {

QUENZO_REGISTER(MatchTimeMaterialAnimator);

namespace {

// The match's minutes, as the room holds them; -1 when they are no number.
int ReadMinutes(const CustomProperties& properties, const std::string& key) {
  // The property may be held as an int or as text. When the text does not start with a number,
  // from_chars leaves `minutes` alone and the -1 survives.
  if (const std::optional<int> number = properties.Find<int>(key)) return *number;
  const std::optional<std::string> text = properties.Find<std::string>(key);
  int minutes = -1;
  if (text) std::from_chars(text->data(), text->data() + text->size(), minutes);
  return minutes;
}

// The seconds left of the match: the last-standing round's timer counts them in that mode, the match clock in every
// other timed match. None when neither is there. A clock that has run out, or does not know its end yet, says 0.
std::optional<float> SecondsLeft() {
  if (const Ref<MatchTimer> timer = MatchTimer::get_Instance()) return timer->timeLeft;
  if (const Ref<NetworkTimeSync> clock = NetworkTimeSync::instance)
    return std::max(0.0f, static_cast<float>(clock->timeLeft));
  return std::nullopt;
}

}  // namespace

void MaterialTrack::Describe(Schema<MaterialTrack>& schema) {
  schema.Field("colourKeys", &MaterialTrack::colourKeys)
      .Field("materials", &MaterialTrack::materials)
      .Field("valueKeys", &MaterialTrack::valueKeys)
      .Field("applyColour", &MaterialTrack::applyColour);
}

void MatchTimeMaterialAnimator::Describe(Schema<MatchTimeMaterialAnimator>& schema) {
  schema.Field("entries", &MatchTimeMaterialAnimator::entries);
}

void MatchTimeMaterialAnimator::Start() {
  ResetTracks();
  StartCoroutine(Apply());
}

void MatchTimeMaterialAnimator::ResetTracks() {
  for (MaterialTrack& track : entries) {
    // The value goes back to its first key under the same condition by which Advance writes it: as
    // many value keys as colour keys.
    if (track.applyColour && !track.colourKeys.empty()) track.currentColour = track.colourKeys[0];
    if (!track.valueKeys.empty() && track.valueKeys.size() == track.colourKeys.size())
      track.currentValue = track.valueKeys[0];
  }
}

void MatchTimeMaterialAnimator::Update() {
  const std::optional<float> remaining = SecondsLeft();
  const Ref<Room> room = RoomNetwork::room();
  const std::string key = MatchModeState::MatchMinutesKey;
  // Without a time, a room or a key the tracks return to their first keys, but a room that merely
  // lacks the property keeps the last blend.
  if (!remaining || !room || key.empty()) return ResetTracks();
  if (!room->customProperties().ContainsKey(key)) return;
  const int minutes = ReadMinutes(room->customProperties(), key);
  if (minutes < 0) return ResetTracks();
  Advance(static_cast<float>(minutes) * 60, *remaining);
}

void MatchTimeMaterialAnimator::Advance(float length, float remaining) {
  matchLength = length;
  // A remaining time of 0 can also mean that the clock does not know its end yet, so it is not
  // taken as the end of the match: the tracks keep what they have.
  if (matchLength <= remaining || remaining == 0) return;
  elapsed = matchLength - remaining;
  for (MaterialTrack& track : entries) {
    const int n = static_cast<int>(track.colourKeys.size());
    if (n == 0) continue;
    segmentDuration = matchLength / static_cast<float>(n);
    // With 600 s, 4 keys and 250 s left, `elapsed` is 350 and a part lasts 150 s: 350 / 600 * 4 =
    // 2.33 gives index 2, and the fraction is (350 - 300) / 150 = 0.33 of the way to key 3. With
    // 100 s left the index is 3 and `nextIndex` stays 3, so the last key blends with itself.
    segmentIndex = Mathf::FloorToInt(elapsed / matchLength * static_cast<float>(n));
    nextIndex = std::min(segmentIndex + 1, n - 1);
    segmentFraction = (elapsed - segmentDuration * static_cast<float>(segmentIndex)) / segmentDuration;
    // A remaining time below zero would put the index past the last key; the track then keeps its
    // last blend.
    if (segmentIndex < 0 || segmentIndex >= n) continue;
    if (track.applyColour)
      track.currentColour = Color::Lerp(track.colourKeys[segmentIndex], track.colourKeys[nextIndex], segmentFraction);
    if (static_cast<int>(track.valueKeys.size()) == n)
      track.currentValue = Mathf::Lerp(track.valueKeys[segmentIndex], track.valueKeys[nextIndex], segmentFraction);
  }
}

Routine MatchTimeMaterialAnimator::Apply() {
  while (true) {
    // Both are 0 until Advance first gets a length, so the materials keep their own look until
    // then.
    if (matchLength != elapsed) {
      for (const MaterialTrack& track : entries) {
        for (const Ref<Material>& material : track.materials) {
          if (!material) continue;
          if (track.applyColour) material->color = track.currentColour;
          if (material->HasProperty(kValueProperty)) material->SetFloat(kValueProperty, track.currentValue);
        }
      }
    }
    co_await WaitForSeconds(kApplySeconds);
  }
}

}  // namespace quenzo

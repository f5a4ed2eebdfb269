/*
 * Update reads the local time each frame, but turns the hand only when the value it follows has
 * changed. The same change, when it is a fall to 0, starts the chime.
 */
#include "game/scene/props/clock_hand.h"

#include "engine/base/date_time.h"
#include "engine/scene/game_time.h"

namespace quenzo {

namespace {

constexpr int kMinuteHand = 0;
constexpr int kHourHand = 1;
constexpr int kMinutesOnTheDial = 720;

}  // namespace

QUENZO_REGISTER(ClockHand);

void ClockHand::Describe(Schema<ClockHand>& schema) {
  schema.Field("handKind", &ClockHand::handKind).Field("chime", &ClockHand::chime);
}

int ClockHand::ValueFor(int kind, int hour, int minute) {
  return kind == kMinuteHand ? minute : hour * 60 + minute;
}

float ClockHand::AngleFor(int kind, int hour, int minute) {
  int value = ValueFor(kind, hour, minute);
  // Half past three in the afternoon is 930, which folds to 210 and gives 105 degrees.
  if (kind == kHourHand && value >= kMinutesOnTheDial) value -= kMinutesOnTheDial;
  return kind == kMinuteHand ? static_cast<float>(value) * 360 / 60
                             : static_cast<float>(value) * 360 / static_cast<float>(kMinutesOnTheDial);
}

void ClockHand::Start() {
  cachedTransform = transform();
  // Sets the hand at once instead of a frame later.
  Update();
}

void ClockHand::Update() {
  // Counted down before the early return below, or the chime would stay on until the value next
  // changed.
  if (chimeLeft > 0) {
    chimeLeft -= Time::deltaTime();
    if (chimeLeft <= 0 && chime) chime->SetActive(false);
  }
  const DateTime now = DateTime::Now();
  const int value = ValueFor(handKind, now.Hour(), now.Minute());
  if (value == lastValue) return;
  // A fall from 59 to 0 chimes. A start exactly at 0 doesn't, since lastValue is then -1000.
  if (chime && value == 0 && value < lastValue) {
    chimeLeft = kChimeSeconds;
    chime->SetActive(true);
  }
  lastValue = value;
  if (cachedTransform)
    cachedTransform->set_localEulerAngles(Vector3(0, AngleFor(handKind, now.Hour(), now.Minute()), 0));
}

}  // namespace quenzo

/*
 * Drives the alpha of a shared material from the state of the lobby's gift, with Start working out
 * the two end colours that Update blends between.
 */
#include "game/services/notifications/notice_blinker.h"

#include <cmath>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/progression/rewards/lobby_gift.h"

namespace quenzo {

QUENZO_REGISTER(NoticeBlinker);

void NoticeBlinker::Describe(Schema<NoticeBlinker>&) {}

Color NoticeBlinker::PulseColour(Color clear, Color solid, float elapsed) {
  // A cycle lasts two seconds: 2.25 gives phase 0.25, a quarter of the way to solid, and 3.25
  // gives 1.25, a quarter of the way back to clear.
  const float phase = std::fmod(elapsed, 2.f);
  return phase < 1 ? Color::Lerp(clear, solid, phase) : Color::Lerp(solid, clear, phase - 1);
}

void NoticeBlinker::Start() {
  const Ref<Renderer> renderer = GetComponent<Renderer>();
  material = renderer ? renderer->sharedMaterial() : nullptr;
  if (!material) return;
  baseColour = material->GetColor(kColourProperty);
  clearColour = {baseColour.r, baseColour.g, baseColour.b, 0};
  solidColour = {baseColour.r, baseColour.g, baseColour.b, 1};
}

void NoticeBlinker::Update() {
  if (!material) return;
  if (LobbyGift::Instance && LobbyGift::Instance->IsDue()) {
    elapsed += Time::deltaTime();
    material->SetColor(kColourProperty, PulseColour(clearColour, solidColour, elapsed));
  } else {
    // The elapsed time is kept, so a later pulse resumes where this one stopped.
    material->SetColor(kColourProperty, solidColour);
  }
}

}  // namespace quenzo

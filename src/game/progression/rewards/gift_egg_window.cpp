/*
 * Fills and hides the window for a gift egg, and turns pointer movement into either a spin or a
 * tap that closes it. Show takes the egg and writes its labels, Update keeps a timed egg's
 * countdown current, and Hide releases the egg and raises Closed. The rotator works only while its
 * window is shown. It reaches the window through Hide, the same way out that the back button uses.
 */
#include "game/progression/rewards/gift_egg_window.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/input/input.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/resources.h"
#include "game/localization/localized_label.h"
#include "game/localization/localizer.h"
#include "game/progression/eggs/egg_screens.h"
#include "game/progression/eggs/eggs_manager.h"

namespace quenzo {

QUENZO_REGISTER(GiftEggWindow);
QUENZO_REGISTER(EggPreviewRotator);

void GiftEggWindow::Describe(Schema<GiftEggWindow>& schema) {
  schema.Required("eggRenderer", &GiftEggWindow::eggRenderer)
      .Required("titleLabel", &GiftEggWindow::titleLabel)
      .Required("rarityLabel", &GiftEggWindow::rarityLabel)
      .Required("statusLabel", &GiftEggWindow::statusLabel)
      .Required("root", &GiftEggWindow::root)
      .Required("content", &GiftEggWindow::content)
      .Method("Hide", &GiftEggWindow::Hide);
}

// The translated pattern decides how the two parts are joined. Only the prefix is a term to look
// up; the value goes in as it is, so it must already be display text.
std::string GiftEggWindow::TwoPart(const std::string& prefixTerm, const std::string& value) {
  return Text::Format(Localizer::Get(kTwoPartTerm), Localizer::Get(prefixTerm), value);
}

void GiftEggWindow::Show(std::shared_ptr<Egg> value) {
  // A second Show without a Hide between keeps the first registration, so the back button holds
  // one entry for this window.
  if (!backHandle) backHandle = BackButtonStack::get_Instance()->Register(this, &GiftEggWindow::Hide, kBackContext);
  egg = std::move(value);
  root->SetActive(true);
  if (!egg) return Log::Warning("The gift's window was asked to show no egg");

  // Only some eggs have a picture of their own; the others keep the shell's colours.
  if (const Ref<Texture2D> picture = Resources::Load<Texture2D>(egg->GetDescriptionText())) {
    eggRenderer->material()->mainTexture = picture.As<Texture>();
  }
  titleLabel->SetText(Localizer::Get(kTitleTerm));
  // An egg without a definition gets -1. That, like any rarity outside 0 to 3, falls back to the
  // empty term instead of reading past the four rarity terms.
  const int rarity = egg->get_Definition() ? egg->get_Definition()->rarity : -1;
  rarityLabel->SetText(Localizer::Get(rarity >= 0 && rarity < 4 ? kRarityTerms[rarity] : kEmptyTerm));

  switch (egg->get_HatchKind()) {
    case EggHatchKind::Timed:
      // Written here so that the label is right from the start; Update then renews it.
      UpdateStatusText();
      break;
    case EggHatchKind::League:
    case EggHatchKind::Instant:
      statusLabel->SetText("");
      break;
    case EggHatchKind::Wins:
      statusLabel->SetText(TwoPart(kWinsPrefixTerm, std::to_string(egg->get_Definition()->GetRequiredWins())));
      break;
    case EggHatchKind::Points:
      statusLabel->SetText(TwoPart(kPointsPrefixTerm, std::to_string(egg->get_Definition()->GetRequiredPoints())));
      break;
  }
}

// Closed is raised last, when the back button is released and the root is off. Its listeners
// therefore find get_Egg() empty and must have kept whatever they need of the egg.
void GiftEggWindow::Hide() {
  backHandle.Dispose();
  egg.reset();
  if (root->activeInHierarchy()) root->SetActive(false);
  Closed.Raise();
}

bool GiftEggWindow::IsShown() const {
  return root && root->activeInHierarchy();
}

void GiftEggWindow::SetContentVisible(bool visible) {
  if (content->activeInHierarchy() != visible) content->SetActive(visible);
}

// Safe to call for other kinds of egg, whose text from Show is left untouched.
void GiftEggWindow::UpdateStatusText() {
  if (!egg || egg->get_HatchKind() != EggHatchKind::Timed) return;
  const std::optional<int64_t> left = egg->GetTimeLeft();
  // A missing time, or one below 1, reads as ready.
  statusLabel->SetText(left && *left >= 1 ? TwoPart(kTimeLeftPrefixTerm, EggScreens::TimeLeftText(egg.get()))
                                          : Localizer::Get(kReadyTerm));
}

void GiftEggWindow::Update() {
  if (IsShown()) UpdateStatusText();
}

// ---- Spinning the egg.

void EggPreviewRotator::Describe(Schema<EggPreviewRotator>& schema) {
  schema.Required("target", &EggPreviewRotator::target)
      .Required("window", &EggPreviewRotator::window)
      .Field("speed", &EggPreviewRotator::speed)
      .Field("tapPercent", &EggPreviewRotator::tapPercent);
}

// On a screen 1080 wide, the default of 1 percent gives 10.8 units.
float EggPreviewRotator::GetTapThreshold() const {
  return static_cast<float>(Screen::width()) * tapPercent * 0.01f;
}

void EggPreviewRotator::Awake() {
  startRotation = target->transform()->localRotation();
}

void EggPreviewRotator::Update() {
  if (!window || !window->IsShown()) return;
  const Vector3 pointer = Input::mousePosition();
  if (Input::GetMouseButtonDown(0)) {
    pressed = true;
    pressPosition = lastPosition = pointer;
  }
  if (Input::GetMouseButtonUp(0)) {
    // The press must have begun while the window was shown. Without that test, the release of a
    // click that opened the window would close it again.
    const bool tap = pressed && !dragged && std::abs(pressPosition.x - pointer.x) < GetTapThreshold();
    pressed = dragged = false;
    pressPosition = lastPosition = Vector3{};
    if (tap) window->Hide();
    return;
  }
  // Once the pointer has moved far enough sideways, the press stays a drag until release, even if
  // it returns to where it began. Vertical movement does not count.
  if (pressed && !dragged && std::abs(pressPosition.x - pointer.x) >= GetTapThreshold()) dragged = true;
  if (dragged) {
    // The movement since the previous frame, reversed: 20 units to the right give -20, which at a
    // speed of 0.1 turns the egg by -2 degrees about y.
    const Vector3 delta = lastPosition - pointer;
    const Vector3 e = transform()->localEulerAngles();
    transform()->set_localRotation(
        Quaternion::Euler(e.x, e.y + delta.x * speed, target->transform()->localEulerAngles().z));
  }
  // Updated before the drag begins as well, so crossing the threshold does not make the egg jump
  // by the distance already covered.
  lastPosition = pointer;
}

}  // namespace quenzo

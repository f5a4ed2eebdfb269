/*
 * Plays a numbered set of pictures through a coroutine that fills one slot after another. Awake
 * settles the slot count and whether the set was seen, which Start needs before it prepares the
 * button and shows the first page. The continue button either turns the page or runs
 * continueAction, depending on hasMoreSlides. Reaching the end of the last page records the set in
 * storage, so that the next viewing can be left early.
 */
#include "game/scene/widgets/slide_show_screen.h"

#include <algorithm>
#include <utility>

#include "engine/base/text.h"
#include "engine/render/texture.h"
#include "engine/scene/show.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "game/core/util/common_utils.h"
#include "game/localization/localizer.h"
#include "game/scene/audio/click_sound.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr char kSeenSeparator = ',';

std::vector<std::string> SeenSets() {
  return Text::Split(Storage::GetString(SlideShowScreen::kSeenSetsKey), kSeenSeparator, Text::Empty::Remove);
}

}  // namespace

QUENZO_REGISTER(SlideShowScreen);

void SlideShowScreen::Describe(Schema<SlideShowScreen>& schema) {
  schema.Field("pictureSet", &SlideShowScreen::pictureSet)
      .Field("backgroundImage", &SlideShowScreen::backgroundImage)
      .Field("slideImages", &SlideShowScreen::slideImages)
      .Field("continueButton", &SlideShowScreen::continueButton)
      .Field("firstViewHiddenObject", &SlideShowScreen::firstViewHiddenObject)
      .Field("captionLabel", &SlideShowScreen::captionLabel)
      .Method("OnContinueClicked", &SlideShowScreen::OnContinueClicked);
}

// Set "training" and number 3 give "slides/training_3".
std::string SlideShowScreen::SlideTexture(const std::string& set, int number) {
  return fmt::format("{}{}_{}", kSlidesFolder, set, number);
}

bool SlideShowScreen::WasSeen(const std::string& set) {
  return std::ranges::count(SeenSets(), set) > 0;
}

void SlideShowScreen::Awake() {
  // The captions array has kSlotsAPage entries, so more bound images than that must not raise the
  // count; fewer images make shorter pages.
  slideCount = std::min<int>(kSlotsAPage, static_cast<int>(slideImages.size()));
  firstViewing = !WasSeen(pictureSet);
  // The label's parent is switched, so that whatever surrounds the caption goes with it.
  if (captionLabel && captionLabel->transform()->parent()) {
    captionLabel->transform()->parent()->gameObject()->SetActive(Localizer::get_CurrentLanguage() !=
                                                                 kLanguageWithoutCaptions);
  }
}

void SlideShowScreen::Start() {
  if (backgroundImage && Resources::Exists(kBackgroundTexture)) {
    backgroundImage->set_mainTexture(Resources::Load<Texture>(kBackgroundTexture));
  }
  if (firstViewing) {
    Show(firstViewHiddenObject, false);
  } else {
    // A set seen before may be left at once.
    continueAction = LeaveAction();
  }
  RefreshContinueButton();
  ShowPage(1);
}

void SlideShowScreen::set_ContinueAction(std::function<void()> action) {
  continueAction = std::move(action);
  RefreshContinueButton();
}

void SlideShowScreen::RefreshContinueButton() {
  Show(continueButton, static_cast<bool>(continueAction));
}

void SlideShowScreen::OnContinueClicked() {
  ClickSound::Play();
  if (hasMoreSlides) {
    ShowPage(slideCount + 1);
    return;
  }
  // On the last page of a first viewing there may be no action yet, and the click then only makes
  // its sound.
  if (continueAction) continueAction();
}

void SlideShowScreen::ShowPage(int firstNumber) {
  // Without the stop, the old page's routine would go on fading pictures into the slots that the
  // new page uses.
  if (slideRoutine) slideRoutine.Stop();
  ClearSlots();
  slideRoutine = StartCoroutine(&SlideShowScreen::ShowSlides, firstNumber);
}

void SlideShowScreen::ClearSlots() {
  for (int slot = 0; slot < slideCount; ++slot) {
    captions[slot].clear();
    if (slideImages[slot]) slideImages[slot]->set_alpha(0);
  }
  if (captionLabel) captionLabel->set_text("");
}

Routine SlideShowScreen::ShowSlides(int firstNumber) {
  // The first picture beyond this page decides: with four slots, page one looks for number 5. It
  // is set ahead of the waits, so a click during the fades already knows whether to turn the page.
  hasMoreSlides = Resources::Exists(SlideTexture(pictureSet, firstNumber + slideCount));
  for (int slot = 0; slot < slideCount; ++slot) {
    const std::string picture = SlideTexture(pictureSet, firstNumber + slot);
    const Ref<UITexture> image = slideImages[slot];
    // A missing slot or picture is passed over without any wait.
    if (!image || !Resources::Exists(picture)) continue;
    image->set_mainTexture(Resources::Load<Texture>(picture));
    captions[slot] = Localizer::Get(fmt::format("slides.{}{}", pictureSet, firstNumber + slot));
    if (captionLabel) captionLabel->set_text(captions[slot]);
    for (float shown = 0; shown < kFadeSeconds; shown += Time::deltaTime()) {
      image->set_alpha(shown / kFadeSeconds);
      co_await NextFrame();
    }
    image->set_alpha(1);
    // The fade counts towards the slide's time: 0.6 seconds of fading leave 2.5 - 0.6 = 1.9
    // seconds of rest.
    co_await WaitForSeconds(kSecondsASlide - kFadeSeconds);
  }
  if (hasMoreSlides) {
    // Shown directly, because RefreshContinueButton would hide it while no action is set, and here
    // the click only has to turn the page.
    Show(continueButton, true);
    co_return;
  }
  // The whole set has been watched: it may be left now, and at once next time.
  RecordSeen();
  if (!continueAction) continueAction = LeaveAction();
  RefreshContinueButton();
}

std::function<void()> SlideShowScreen::LeaveAction() {
  return [self = Ref<SlideShowScreen>(this)] {
    if (self) self->gameObject()->SetActive(false);
  };
}

void SlideShowScreen::RecordSeen() {
  if (!firstViewing) return;
  std::vector<std::string> seen = SeenSets();
  seen.push_back(pictureSet);
  // The joiner must match kSeenSeparator, and a set's name must hold no comma, or SeenSets would
  // split it and WasSeen would not find it.
  Storage::SetString(kSeenSetsKey, Text::Join(seen, ","));
  firstViewing = false;
}

}  // namespace quenzo

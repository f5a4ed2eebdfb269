/*
 * Runs the stars of a finished level as one coroutine over the screen's shared state: it takes the
 * buttons and posts away, fills the slots from left to right, gives the buttons back and then
 * starts the offers. Which stars appear comes from the flags of CampaignLevelState; the buttons,
 * outcome and grants come from the controller and the parts beside it. Both star templates are
 * destroyed on the way out, so the routine can run once for a screen. With three stars the offers
 * begin after 4 x 0.7 = 2.8 seconds.
 */
#include "game/menus/results/star_animation.h"

#include "engine/audio/audio_clip.h"
#include "engine/ui/controls/ui_tools.h"
#include "game/core/definitions/sound_options.h"
#include "game/match/waves/campaign_level_state.h"
#include "game/menus/results/follow_up_offers.h"
#include "game/menus/results/level_reward_panels.h"
#include "game/menus/results/results_sharing.h"
#include "game/menus/results/screen_controller.h"
#include "game/storage/stored_json_lists.h"

namespace quenzo {
namespace {

constexpr float kStarSeconds = 0.7f;
constexpr float kSlotSpacing = 140;
constexpr float kLineStep = 45;

// Sharing the parent keeps the local positions of copy and source comparable, which a star relies
// on when it takes over a slot's place.
Ref<GameObject> CopyUnderParent(const Ref<GameObject>& source) {
  const Ref<GameObject> copy = Instantiate(source, source->transform()->parent());
  copy->transform()->set_localScale(source->transform()->localScale());
  return copy;
}

void PlayOnce(const Ref<AudioClip>& clip) {
  if (clip && SoundOptions::SoundEnabled) NGUITools::PlaySound(clip);
}

}  // namespace

QUENZO_REGISTER(StarAnimation);

void StarAnimation::Describe(Schema<StarAnimation>& schema) {
  schema.Required("screen", &StarAnimation::screen)
      .Field("filledStarTemplate", &StarAnimation::filledStarTemplate)
      .Field("emptyStarTemplate", &StarAnimation::emptyStarTemplate)
      .Field("starLineTemplate", &StarAnimation::starLineTemplate)
      .Field("starSounds", &StarAnimation::starSounds);
}

Routine StarAnimation::StarsRoutine() {
  screen->set_StarsAnimating(true);
  // The locals of a coroutine die with its frame, so the flag is cleared at the normal end, on an
  // exception and when the routine is dropped half way.
  struct ClearOnExit {
    Ref<ScreenController> screen;
    ~ClearOnExit() {
      if (screen) screen->set_StarsAnimating(false);
    }
  } clear{screen};

  for (const Ref<GameObject>& button : screen->actionButtons)
    button->SetActive(false);
  screen->sharing->AllowPosts(false);

  std::vector<Ref<GameObject>> slots;
  slots.reserve(3);
  const Vector3 slotBase = emptyStarTemplate->transform()->localPosition();
  for (int u = 0; u < 3; ++u) {
    const Ref<GameObject> slot = CopyUnderParent(emptyStarTemplate);
    slot->transform()->set_localPosition(Vector3{u * kSlotSpacing - kSlotSpacing, slotBase.y, 0});
    slot->SetActive(true);
    slots.push_back(slot);
  }
  int placed = 0;
  for (int starIndex = 0; starIndex <= 2; ++starIndex) {
    // The star index picks the condition and the row of the line, while placed picks the slot and
    // the sound. With index 1 missed and index 2 earned, the second star shown goes into slot 1
    // and its line stands 90 units down.
    if (starIndex == 1 && !CampaignLevelState::noDamageStar) continue;
    if (starIndex == 2 && !CampaignLevelState::inTimeStar) continue;
    co_await WaitForSeconds(kStarSeconds);
    const Ref<GameObject> star = CopyUnderParent(filledStarTemplate);
    star->transform()->set_localPosition(slots.at(placed)->transform()->localPosition());
    star->transform()->set_localScale(slots.at(placed)->transform()->localScale());
    star->SetActive(true);
    Destroy(slots.at(placed));
    if (starLineTemplate) {
      const Ref<GameObject> line = CopyUnderParent(starLineTemplate);
      line->transform()->set_localPosition(starLineTemplate->transform()->localPosition() +
                                           Vector3{0, -kLineStep * starIndex, 0});
      line->SetActive(true);
    }
    if (placed < static_cast<int>(starSounds.size())) PlayOnce(starSounds[placed]);
    ++placed;
  }
  Destroy(filledStarTemplate);
  Destroy(emptyStarTemplate);
  for (const Ref<GameObject>& button : screen->actionButtons)
    button->SetActive(true);
  // The next button has no level to go to after a defeat.
  if (screen->outcome.failed) screen->actionButtons.at(2)->SetActive(false);
  screen->sharing->AllowPosts(true);
  if (screen->rewards->coinsGranted) StoredJsonLists::Changed.Raise(0, 2);
  if (screen->rewards->gemsGranted) StoredJsonLists::Changed.Raise(1, 2);
  co_await WaitForSeconds(kStarSeconds);
  screen->offers->Begin();
}

}  // namespace quenzo

/*
 * Drives the level bar's two fills and prepares the level-up window. Setting a fill changes its
 * horizontal scale at once; the blink and the catch-up run as coroutines on the fill sprites
 * themselves, timed so that the held fill jumps to the gained one as the blinking ends.
 * ShowLevelUpWindowNow reads levelUpInfo, which has to be filled in first, and keeps the window it
 * picks in levelUpWindow for ShowLevelTwoBonus.
 */
#include "game/progression/levels/experience_view.h"

#include "engine/audio/audio_clip.h"
#include "engine/base/text.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/ui_tools.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/core/definitions/sound_options.h"
#include "game/items/rewards/level_up_card.h"
#include "game/localization/localizer.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/player_experience.h"

namespace quenzo {

namespace {

// Each blink is an off phase and an on phase, so four of them take 4 * 2 * 0.15 = 1.2 seconds.
constexpr int kBlinks = 4;
constexpr float kBlinkSeconds = 0.15f;

bool IsShown(const Ref<UISprite>& fill) {
  return fill->gameObject()->activeInHierarchy();
}

}  // namespace

QUENZO_REGISTER(ExperienceView);

void ExperienceView::Describe(Schema<ExperienceView>& schema) {
  schema.Required("barBackground", &ExperienceView::barBackground)
      .Required("barRoot", &ExperienceView::barRoot)
      .Required("barCamera", &ExperienceView::barCamera)
      .Required("gainedFill", &ExperienceView::gainedFill)
      .Required("heldFill", &ExperienceView::heldFill)
      .Required("progressLabel", &ExperienceView::progressLabel)
      .Required("levelLabel", &ExperienceView::levelLabel)
      .Required("windowPrefabPlain", &ExperienceView::windowPrefabPlain)
      .Required("windowPrefabWithItems", &ExperienceView::windowPrefabWithItems)
      .Required("windowParent", &ExperienceView::windowParent);
}

void ExperienceView::Awake() {
  windowPlain = {windowPrefabPlain, windowParent};
  windowWithItems = {windowPrefabWithItems, windowParent};
}

void ExperienceView::SetLevelNumber(int level) {
  levelLabel->set_text(std::to_string(level));
}

void ExperienceView::SetProgressText(const std::string& text) {
  progressLabel->set_text(text);
}

void ExperienceView::SetGainedFill(float fraction) {
  SetFill(gainedFill, fraction);
}

void ExperienceView::SetHeldFill(float fraction) {
  SetFill(heldFill, fraction);
}

// The fraction is clamped, so 1.3 draws a full bar and a negative value an empty one.
void ExperienceView::SetFill(const Ref<UISprite>& fill, float fraction) {
  fill->transform()->set_localScale({Mathf::Clamp01(fraction), 1, 1});
}

// A blink still running is stopped first, so that two never toggle the sprite at once. The held
// fill's coroutine is left alone.
void ExperienceView::BlinkGainedFill() {
  gainedFill->StopAllCoroutines();
  if (IsShown(gainedFill)) gainedFill->StartCoroutine(Blink());
}

void ExperienceView::CatchUpHeldFill(Ref<AudioClip> sound) {
  heldFill->StopAllCoroutines();
  if (IsShown(heldFill)) heldFill->StartCoroutine(CatchUp(sound));
}

// Jumps to where the animations lead: a blink cut off in its dark phase is made visible again, and
// the held fill takes the gained fill's scale without a sound.
void ExperienceView::StopFillAnimations() {
  gainedFill->StopAllCoroutines();
  gainedFill->set_enabled(true);
  heldFill->StopAllCoroutines();
  heldFill->transform()->set_localScale(gainedFill->transform()->localScale());
}

Routine ExperienceView::Blink() {
  for (int phase = 0; phase < 2 * kBlinks; ++phase) {
    // Even phases hide the fill and odd ones show it, so the last, phase 7, leaves it visible.
    gainedFill->set_enabled(phase % 2 == 1);
    co_await WaitForSeconds(kBlinkSeconds);
  }
}

Routine ExperienceView::CatchUp(Ref<AudioClip> sound) {
  co_await WaitForSeconds(2 * kBlinks * kBlinkSeconds);
  // Read after the wait, so a gained fill changed meanwhile is the one matched.
  heldFill->transform()->set_localScale(gainedFill->transform()->localScale());
  if (SoundOptions::SoundEnabled) NGUITools::PlaySound(sound);
}

Ref<LevelUpCard> ExperienceView::GetOpenWindow() {
  if (windowPlain.get_IsActive()) return windowPlain.get_Value();
  return windowWithItems.get_IsActive() ? windowWithItems.get_Value() : nullptr;
}

bool ExperienceView::IsAnyWindowOpen() {
  return static_cast<bool>(GetOpenWindow());
}

void ExperienceView::ShowLevelUpWindowNow() {
  const LevelUpInfo& info = levelUpInfo;
  levelUpWindow = (info.hasNewItems ? windowWithItems : windowPlain).get_Value();
  levelUpWindow->SetLevelText(std::to_string(info.level));
  levelUpWindow->SetCoinsText(
      fmt::format("+{} {}", info.coinReward, Localizer::GetForCount("common.coins", info.coinReward)));
  levelUpWindow->SetGemsText(
      fmt::format("+{} {}", info.gemReward, Localizer::GetForCount("common.gems", info.gemReward)));
  // The health gain follows the player's current level, not info.level, so the new level has to be
  // set before this.
  levelUpWindow->SetHealthText(
      Text::Format(Localizer::Get("level.health"), PlayerExperience::Instance->GetMaxHealthGain()));
  levelUpWindow->ShowUnlocked(info.newItems);
  ExperienceController::ShowLevelUpWindow(levelUpWindow->gameObject());
}

void ExperienceView::ShowLevelTwoBonus(int gemAmount, int coinAmount) {
  if (!levelUpWindow) return;
  levelUpWindow->SetRewards(gemAmount, coinAmount);
  levelUpWindow->ShowBonus();
}

}  // namespace quenzo

#include "game/progression/levels/experience_controller.h"

#include "engine/base/text.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/util/common_utils.h"
#include "game/localization/localizer.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/widgets/dimmer.h"
#include "game/online/profile/profile_window.h"
#include "game/progression/levels/experience_view.h"
#include "game/progression/levels/player_experience.h"

namespace quenzo {

namespace {

int LiveThreshold() {
  return At(PlayerExperience::experienceThresholds(), PlayerExperience::Instance->get_CurrentLevel());
}

bool IsAtMaxLevel() {
  return PlayerExperience::Instance->get_CurrentLevel() == PlayerExperience::kMaxLevel;
}

// The main menu has a top bar of its own, until a full-screen window covers it.
bool NeedsBackground() {
  if (SceneLoader::get_ActiveSceneName() != SceneNames::kMainMenu || ArmouryVisibility::IsLobbyShown()) return true;
  const Ref<MainMenuController> menu = MainMenuController::instance;
  if (menu && menu->mainPage && menu->mainPage->activeInHierarchy()) return true;
  const Ref<ProfileWindow> profile = ProfileWindow::get_Instance();
  return profile && profile->get_IsOpen();
}

}  // namespace

QUENZO_REGISTER(ExperienceController);

void ExperienceController::Describe(Schema<ExperienceController>& schema) {
  schema.Required("view", &ExperienceController::view);
}

void ExperienceController::Awake() {
  if (Instance) Log::Warning("A second level display replaces the first");
  Instance = this;
}

void ExperienceController::Start() {
  UpdateLevelBar(false);
  Localizer::LanguageChanged.Add(this, &ExperienceController::RefreshFromPlayer);
  SceneLoader::get_Instance()->BeforeLoad.Add(this, &ExperienceController::RestoreRequestedBar);
}

// The bar stands over every screen; a window dimmed below it dims the bar as it dims the rest. The level-up windows
// are the bar's own, and leave it lit.
void ExperienceController::Update() {
  if (!view || !view->barRoot || !view->barCamera || !view->barRoot->gameObject()->activeInHierarchy()) return;
  const Ref<UIWidget> bar = view->barRoot->GetComponent<UIWidget>();
  if (!bar) return;
  const float alpha = Dimmer::AnyShownBelow(view->barCamera->depth, transform()) ? Dimmer::kLetThrough : 1;
  if (bar->alpha() != alpha) bar->set_alpha(alpha);
}

void ExperienceController::RestoreRequestedBar() {
  if (PlayerExperience::Instance) UpdateLevelBar(PlayerExperience::Instance->get_ShowLevelBar());
}

const std::vector<int>& ExperienceController::tierThresholds() {
  return PlayerExperience::tierFirstLevels();
}

int ExperienceController::TierOfLevel(int level) {
  const std::vector<int>& firstLevels = tierThresholds();
  return static_cast<int>(
      std::count_if(firstLevels.begin() + 1, firstLevels.end(), [level](int first) { return first <= level; }));
}

int ExperienceController::GetCurrentTier() {
  return Instance ? GetTierFromLiveLevel() : GetTierFromStoredLevel();
}

int ExperienceController::GetTierFromLiveLevel() {
  return PlayerExperience::Instance ? TierOfLevel(PlayerExperience::Instance->get_CurrentLevel()) : 0;
}

int ExperienceController::GetTierFromStoredLevel() {
  return TierOfLevel(PlayerExperience::GetStoredLevel());
}

void ExperienceController::UpdateLevelBar(bool show) {
  if (!view) return;
  if (show) CommonUtils::SetActiveIfChanged(view->barBackground, NeedsBackground());
  if (IsLevelBarShown() == show) return;

  if (!show) view->StopFillAnimations();
  RefreshFromPlayer();
  view->barRoot->gameObject()->SetActive(show);
}

bool ExperienceController::IsLevelBarShown() const {
  return view && view->barRoot->gameObject()->activeInHierarchy();
}

void ExperienceController::ShowLevelNumber(int level) {
  if (view) view->SetLevelNumber(Mathf::Clamp(level, 1, PlayerExperience::kMaxLevel));
}

void ExperienceController::ShowExperienceProgress(int experience) {
  if (!view || !PlayerExperience::Instance) return;
  view->SetProgressText(FormatProgress(Mathf::Clamp(experience, 0, LiveThreshold()), LiveThreshold()));
  const float fraction = IsAtMaxLevel() ? 1 : ProgressFraction(experience);
  view->SetGainedFill(fraction);
  view->SetHeldFill(fraction);
}

void ExperienceController::RefreshFromPlayer() {
  if (!PlayerExperience::Instance) return;
  ShowLevelNumber(PlayerExperience::Instance->get_CurrentLevel());
  ShowExperienceProgress(PlayerExperience::Instance->get_Experience());
}

void ExperienceController::ShowStanding(int level, int experience) {
  if (!view || !PlayerExperience::Instance) return;
  const int shownLevel = Mathf::Clamp(level, 1, PlayerExperience::kMaxLevel);
  const int threshold = At(PlayerExperience::experienceThresholds(), shownLevel);
  ShowLevelNumber(shownLevel);
  const int shown = Mathf::Clamp(experience, 0, threshold);
  view->SetProgressText(shownLevel == PlayerExperience::kMaxLevel || shown == threshold
                            ? Localizer::Get("level.max")
                            : Text::Format(Localizer::Get("level.progress"), shown, threshold));
  const float fraction = shownLevel == PlayerExperience::kMaxLevel || threshold <= 0
                             ? 1
                             : Mathf::Clamp01(static_cast<float>(shown) / static_cast<float>(threshold));
  view->SetGainedFill(fraction);
  view->SetHeldFill(fraction);
}

bool ExperienceController::IsBarCamera(const Ref<Component>& component) const {
  return view && view->barCamera && view->barCamera == component;
}

float ExperienceController::ProgressFraction(int experience) {
  if (!PlayerExperience::Instance) return 0;
  return Mathf::Clamp01(static_cast<float>(experience) / static_cast<float>(LiveThreshold()));
}

float ExperienceController::CurrentProgressFraction() {
  return PlayerExperience::Instance ? ProgressFraction(PlayerExperience::Instance->get_Experience()) : 0;
}

std::string ExperienceController::FormatProgress(int experience, int threshold) {
  if (experience == threshold || IsAtMaxLevel()) return Localizer::Get("level.max");
  return Text::Format(Localizer::Get("level.progress"), experience, threshold);
}

std::string ExperienceController::CurrentProgressText() {
  return FormatProgress(PlayerExperience::Instance->get_Experience(), LiveThreshold());
}

std::string ExperienceController::LevelText(int level) {
  return fmt::format("{} {}", Localizer::get_TermLevelText(), level);
}

}  // namespace quenzo

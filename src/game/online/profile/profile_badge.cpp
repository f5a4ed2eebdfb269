/*
 * Shows the player's clan, nickname, rank points and level progress, and opens the profile window
 * on a click. Start fills everything once; after that the rank points follow an event, while
 * Update compares level and experience with the values last shown. A difference runs Animate,
 * which moves the fill at once, makes it blink and lets the trail catch up at the end. Refresh and
 * Animate share ShowProgress, which records the shown values and so keeps Update from starting the
 * animation again.
 */
#include "game/online/profile/profile_badge.h"

#include "engine/render/texture_2d.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "engine/ui/ui_widget.h"
#include "game/core/components/button_handler.h"
#include "game/core/text/word_filter.h"
#include "game/localization/localizer.h"
#include "game/match/player_parts/clan_logo.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/online/profile/profile_window.h"
#include "game/online/services/online_services.h"
#include "game/progression/league/rank_progress.h"
#include "game/progression/levels/player_experience.h"

namespace quenzo {

QUENZO_REGISTER(ProfileBadge);

namespace {

int CurrentLevel() {
  const Ref<PlayerExperience> experience = PlayerExperience::Instance;
  // Without a PlayerExperience the badge shows level 1 and, from the function below, no
  // experience.
  return experience ? experience->get_CurrentLevel() : 1;
}

int CurrentExperience() {
  const Ref<PlayerExperience> experience = PlayerExperience::Instance;
  return experience ? experience->get_Experience() : 0;
}

// The last character of a text, counted in letters rather than bytes.
void DropLastCharacter(std::string& text) {
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text.back());
    text.pop_back();
    // In UTF-8 the bytes after a character's first have the form 10xxxxxx. They are removed until
    // the first byte has gone too: "aé" is 61 C3 A9, so A9 goes, then C3 ends the loop and "a" is
    // left.
    if ((byte & 0xC0) != 0x80) return;
  }
}

}  // namespace

void ProfileBadge::Describe(Schema<ProfileBadge>& schema) {
  schema.Required("rankPointsLabel", &ProfileBadge::rankPointsLabel)
      .Required("experienceLabel", &ProfileBadge::experienceLabel)
      .Required("barFill", &ProfileBadge::barFill)
      .Required("barTrail", &ProfileBadge::barTrail)
      .Required("levelLabel", &ProfileBadge::levelLabel)
      .Required("nicknameLabel", &ProfileBadge::nicknameLabel)
      .Required("clanLogo", &ProfileBadge::clanLogo)
      .Required("clanNameLabel", &ProfileBadge::clanNameLabel)
      .Field("button", &ProfileBadge::button);
}

void ProfileBadge::Awake() {
  instance = this;
  RankProgress::Changed.Add(this, &ProfileBadge::ShowRankPoints);
  // Taken before ShowClan moves the label. Both of its positions are counted from this one, so
  // repeated calls do not push the nickname further down.
  nicknameRestPosition = nicknameLabel->transform()->localPosition();
  if (transform()->childCount() > 0) {
    content = transform()->GetChild(0)->gameObject();
    content->SetActive(contentUnlocked);
  }
  if (button) button->Clicked.Add(this, &ProfileBadge::OnClicked);
}

void ProfileBadge::Start() {
  ShowClan();
  ShowOwnNickname();
  ShowRankPoints();
  Refresh();
}

void ProfileBadge::ShowClan() {
  const Ref<OnlineServices> online = OnlineServices::Instance;
  const std::string clan = online ? online->clanName : "";
  if (!clan.empty()) {
    std::string shown = clan;
    // The printed size belongs to the text that the label holds, so the name has to be set before
    // it is measured, and again after each character dropped. The loop ends when the name fits or
    // nothing is left.
    clanNameLabel->set_text(shown);
    while (!shown.empty() && clanNameLabel->printedSize().x > kClanNameWidth) {
      DropLastCharacter(shown);
      clanNameLabel->set_text(shown);
    }
    clanLogo->set_mainTexture(DecodeClanLogo(online->clanLogo));
    nicknameLabel->transform()->set_localPosition(nicknameRestPosition);
    return;
  }
  clanNameLabel->set_enabled(false);
  clanLogo->set_enabled(false);
  nicknameLabel->transform()->set_localPosition(nicknameRestPosition - Vector3(0, kNoClanDrop, 0));
}

void ProfileBadge::ShowOwnNickname() {
  nicknameLabel->set_text(WordFilter::Filter(ProfileWindow::GetNickname()));
}

void ProfileBadge::ShowRankPoints() {
  rankPointsText = std::to_string(RankProgress::get_PointsInRank());
  rankPointsLabel->set_text(rankPointsText);
}

void ProfileBadge::SetLevel(int level) {
  levelLabel->set_text(std::to_string(level));
  shownLevel = level;
}

void ProfileBadge::Refresh() {
  // At the top level there is no fraction: ShowProgress has already filled the bar, and the trail
  // is left alone.
  if (const std::optional<float> fraction = ShowProgress()) {
    SetTrail(*fraction);
    SetFill(*fraction);
  }
}

std::optional<float> ProfileBadge::ShowProgress() {
  const int level = CurrentLevel();
  // Experience and level are recorded before the return for the top level; otherwise Update would
  // see a difference in every frame.
  shownExperience = CurrentExperience();
  SetLevel(level);
  if (level >= PlayerExperience::kMaxLevel) {
    experienceLabel->set_text(Localizer::Get(kTopLevelTerm));
    SetFill(1);
    return std::nullopt;
  }
  // With 30 points and a threshold of 120 the label reads "30 / 120" and the fraction is 0.25. A
  // threshold of 0 counts as a full bar, which avoids the division.
  const int threshold = At(PlayerExperience::experienceThresholds(), level);
  experienceLabel->set_text(fmt::format("{} / {}", shownExperience, threshold));
  return threshold > 0 ? static_cast<float>(shownExperience) / static_cast<float>(threshold) : 1;
}

std::string ProfileBadge::GetExperienceText() const {
  return experienceLabel ? experienceLabel->text() : "";
}

void ProfileBadge::SetExperienceText(std::optional<std::string> text) {
  if (experienceLabel) experienceLabel->set_text(text.value_or(""));
}

void ProfileBadge::SetFill(float fraction) {
  // The bar's length is its x scale, so the clamp keeps a fraction such as 1.3 from drawing past
  // the full bar.
  if (barFill) barFill->transform()->set_localScale({Mathf::Clamp01(fraction), 1, 1});
}

void ProfileBadge::SetTrail(float fraction) {
  if (!barTrail) return;
  const Vector3 own = transform()->localScale();
  barTrail->transform()->set_localScale({Mathf::Clamp01(fraction), own.y, own.z});
}

float ProfileBadge::GetFill() const {
  return barFill ? barFill->transform()->localScale().x : 0;
}

float ProfileBadge::GetTrail() const {
  return barTrail ? barTrail->transform()->localScale().x : 0;
}

void ProfileBadge::Update() {
  if (shownExperience != CurrentExperience() || shownLevel != CurrentLevel()) Animate();
  // The flag is polled, so a change to it shows by the next update, without a call to the badge.
  if (content && content->activeSelf() != contentUnlocked) content->SetActive(contentUnlocked);
}

// As Refresh, but the trail stays where it was and catches up after the blinks.
void ProfileBadge::Animate() {
  const std::optional<float> fraction = ShowProgress();
  // At the top level the bar is already full, so nothing blinks.
  if (!fraction) return;
  SetFill(*fraction);
  // After a level-up the bar starts again from nothing.
  if (GetTrail() > GetFill()) barTrail->transform()->set_localScale(Vector3::zero);
  // Ends a blink still running from an earlier gain, as two would switch the fill against each
  // other. If that one stopped with the fill hidden, the new one shows it again.
  StopAllCoroutines();
  StartCoroutine(&ProfileBadge::Blink);
}

// Each round hides and shows the fill for kBlinkSeconds each. Only after the last round does the
// trail take the fill's scale, so the gain stays visible as the gap between them.
Routine ProfileBadge::Blink() {
  blinking = true;
  for (int blink = 0; blink < kBlinks; ++blink) {
    barFill->set_enabled(false);
    co_await WaitForSeconds(kBlinkSeconds);
    barFill->set_enabled(true);
    co_await WaitForSeconds(kBlinkSeconds);
  }
  co_await NextFrame();
  barTrail->transform()->set_localScale(barFill->transform()->localScale());
  blinking = false;
}

void ProfileBadge::OnDisable() {
  // Disabling can cut Blink short with the fill hidden and the trail behind, so the state that it
  // would have ended in is set here.
  barTrail->set_enabled(true);
  barFill->set_enabled(true);
  barTrail->transform()->set_localScale(barFill->transform()->localScale());
  blinking = false;
  StopAllCoroutines();
}

void ProfileBadge::OnDestroy() {
  // Another badge may have put itself into `instance` since, and that entry must stay.
  if (instance.Get() == this) instance = nullptr;
  RankProgress::Changed.Remove(this, &ProfileBadge::ShowRankPoints);
}

void ProfileBadge::OnClicked(Ref<ButtonHandler>) {
  OnBadgeClicked();
}

void ProfileBadge::OnBadgeClicked() {
  if (const Ref<MainMenuController> menu = MainMenuController::instance) menu->OpenProfileWindow();
  // Looked up only after the menu has been told to open the window; without a window no page is
  // chosen.
  if (const Ref<ProfileWindow> window = ProfileWindow::get_Instance()) window->ShowPage(ProfileWindow::kLeaguesPage);
}

int ProfileBadge::GetCurrentRank() {
  return RankProgress::get_CurrentRank();
}

int ProfileBadge::GetCurrentRankValue() {
  return RankProgress::GetRankTableValue(RankProgress::get_CurrentRank());
}

}  // namespace quenzo

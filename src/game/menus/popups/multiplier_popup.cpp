/*
 * Shows the experience and coin multipliers in two forms, a popup run by the queue and a pair of
 * small menu badges. Both read the remote configuration, and a multiplier earns a badge only above
 * 1. The popup reads it each time it is enabled, and records in PlayerPrefs when it was shown and
 * how many showings are left. The small badges also refresh whenever the configuration reports a
 * change, for as long as they are enabled.
 */
#include "game/menus/popups/multiplier_popup.h"

#include "engine/base/text.h"
#include "engine/device/player_prefs.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/connect_scene_names.h"
#include "game/core/flow/scene_loader.h"
#include "game/localization/localizer.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/menu_exits.h"
#include "game/menus/popups/popup_queue.h"

namespace quenzo {
namespace {

constexpr char kTitleInConnect[] = "popups.multiplier.battle";
constexpr char kTitleElsewhere[] = "popups.multiplier.menu";
constexpr char kMultiplierFormat[] = "popups.multiplier.times";
constexpr char kBadgeSuffix[] = "x";
// Where the badges stand when only the second one shows, and when both do.
constexpr float kSecondBadgeAloneX = 109;
constexpr float kSecondBadgeBesideX = 28;

// Either connect scene counts; this picks the title and decides whether the button leads on.
bool InMatchMenus() {
  const std::string scene = SceneLoader::get_ActiveSceneName();
  return scene == ConnectSceneNames::kConnect || scene == ConnectSceneNames::kPeacefulConnect;
}

void SetLocalX(const Ref<Transform>& transform, float x) {
  Vector3 position = transform->localPosition();
  position.x = x;
  transform->set_localPosition(position);
}

}  // namespace

QUENZO_REGISTER(MultiplierPopup);
QUENZO_REGISTER(MultiplierBadges);

void MultiplierPopup::Describe(Schema<MultiplierPopup>& schema) {
  schema.Extends<PopupPanel>()
      .Required("titleLabel", &MultiplierPopup::titleLabel)
      .Required("experienceBadge", &MultiplierPopup::experienceBadge)
      .Required("coinsBadge", &MultiplierPopup::coinsBadge)
      .Required("experienceLabel", &MultiplierPopup::experienceLabel)
      .Required("coinsLabel", &MultiplierPopup::coinsLabel)
      .Method("OnButton", &MultiplierPopup::OnButton);
}

std::string MultiplierPopup::FormatMultiplier(int multiplier) {
  return Text::Format(Localizer::Get(kMultiplierFormat), multiplier);
}

void MultiplierPopup::OnEnable() {
  titleLabel->set_text(Localizer::Get(InMatchMenus() ? kTitleInConnect : kTitleElsewhere));
  if (const Ref<RemoteConfig> config = RemoteConfig::Instance) {
    PlaceBadges(config->get_ExperienceMultiplier(), config->get_CurrencyMultiplier());
  }
}

void MultiplierPopup::PlaceBadges(int a, int b) {
  // Both badges return to the centre first, so a badge shown alone stands in the middle and not
  // where an earlier pair left it.
  experienceBadge->transform()->set_localPosition(Vector3::zero);
  coinsBadge->transform()->set_localPosition(Vector3::zero);
  const int width = experienceBadge->width();
  if (a > 1 && b > 1) {
    experienceBadge->gameObject()->SetActive(true);
    coinsBadge->gameObject()->SetActive(true);
    // Each badge moves half a width from the centre, which sets equal badges edge to edge. The
    // half is a whole number: a width of 111 gives -55 and 55.
    SetLocalX(experienceBadge->transform(), static_cast<float>(-(width / 2)));
    SetLocalX(coinsBadge->transform(), static_cast<float>(width / 2));
    experienceLabel->set_text(FormatMultiplier(a));
    coinsLabel->set_text(FormatMultiplier(b));
  } else if (a > 1) {
    experienceBadge->gameObject()->SetActive(true);
    coinsBadge->gameObject()->SetActive(false);
    experienceLabel->set_text(FormatMultiplier(a));
  } else if (b > 1) {
    experienceBadge->gameObject()->SetActive(false);
    coinsBadge->gameObject()->SetActive(true);
    coinsLabel->set_text(FormatMultiplier(b));
  }
}

void MultiplierPopup::Show() {
  PopupPanel::Show();
  PlayerPrefs::SetString(shownAtKey, DateTime::UtcNow().ToString("u"));
  PlayerPrefs::Save();
}

void MultiplierPopup::Close() {
  if (const Ref<PopupQueue> queue = PopupQueue::get_Instance()) queue->HideCurrentAndShowNext();
  // A count of 3 becomes 2. If none was stored, it is taken as 1 and becomes 0.
  PlayerPrefs::SetInt(pendingShowsKey, PlayerPrefs::GetInt(pendingShowsKey, 1) - 1);
  PlayerPrefs::Save();
}

// In the menus of a match the popup only informs; in the main menu it leads on.
void MultiplierPopup::OnButton() {
  Close();
  if (InMatchMenus()) return;
  // Reached after Close, so the popup has already given way when the menu's exit is invoked.
  if (const Ref<MainMenuController> menu = MainMenuController::instance) menu->exits->InvokeWithClickSound();
}

void MultiplierBadges::Describe(Schema<MultiplierBadges>& schema) {
  schema.Required("experienceBadge", &MultiplierBadges::experienceBadge)
      .Required("coinsBadge", &MultiplierBadges::coinsBadge);
}

void MultiplierBadges::OnEnable() {
  RemoteConfig::MultiplierChanged.Add(this, &MultiplierBadges::Refresh);
  // The multipliers may have changed while the badges were disabled and not listening, so they are
  // read at once.
  Refresh();
}

void MultiplierBadges::Refresh() {
  const Ref<RemoteConfig> config = RemoteConfig::Instance;
  // Without a configuration the badges stay as they are until a change is reported.
  if (!config) return;
  const int a = config->get_ExperienceMultiplier();
  const int b = config->get_CurrencyMultiplier();
  const Ref<GameObject> first = experienceBadge->gameObject();
  const Ref<GameObject> second = coinsBadge->gameObject();
  if (a > 1) {
    first->SetActive(true);
    experienceBadge->set_text(std::to_string(a) + kBadgeSuffix);
  } else if (a == 1) {
    first->SetActive(false);
    // The second badge is placed here even if it is about to be hidden. With multipliers 1 and 3
    // it stays at 109 and reads 3x.
    SetLocalX(second->transform(), kSecondBadgeAloneX);
  }
  if (b > 1) {
    second->SetActive(true);
    coinsBadge->set_text(std::to_string(b) + kBadgeSuffix);
    // With 2 and 3 both show, as 2x and 3x, and the second moves to 28 to stand beside the first.
    if (a > 1) SetLocalX(second->transform(), kSecondBadgeBesideX);
  } else if (b == 1) {
    second->SetActive(false);
  }
}

}  // namespace quenzo

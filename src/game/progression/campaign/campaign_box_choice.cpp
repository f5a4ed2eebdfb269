/*
 * Fills the cards of the campaign's boxes and leads from a chosen card to its levels. A box counts
 * as open when the saved stats table has an entry under its name, so Start updates the progress
 * before it draws the cards. A click is turned into the card's index and goes through Choose,
 * which records the current box and loads the level choice. Choose and the back action share the
 * leaving flag, so that once one of them has begun a scene load the other does nothing.
 */
#include "game/progression/campaign/campaign_box_choice.h"

#include <algorithm>

#include "engine/scene/scene_manager.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/core/components/button_handler.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/flow/scene_loader.h"
#include "game/localization/localizer.h"
#include "game/match/waves/campaign_level_state.h"
#include "game/progression/campaign/campaign_boxes.h"
#include "game/progression/campaign/campaign_level_panel.h"
#include "game/progression/levels/player_experience.h"
#include "game/startup/busy_overlay.h"
#include "game/storage/records/saved_stats_table.h"

namespace quenzo {
namespace {

constexpr char kBackContext[] = "Campaign boxes";

// Gives null when the card has no such child or the child has no label, and ShowCard then skips
// that text.
Ref<UILabel> LabelOf(const Ref<GameObject>& card, std::string_view child) {
  const Ref<Transform> found = card->transform()->FindDescendant(child);
  return found ? found->GetComponent<UILabel>() : nullptr;
}

}  // namespace

QUENZO_REGISTER(CampaignBoxChoice);

void CampaignBoxChoice::Describe(Schema<CampaignBoxChoice>& schema) {
  schema.Required("cards", &CampaignBoxChoice::cards)
      .Field("backButton", &CampaignBoxChoice::backButton)
      .Field("starTotalLabel", &CampaignBoxChoice::starTotalLabel);
}

int CampaignBoxChoice::StarsIn(const std::string& boxName) {
  const auto& table = SavedStatsTable::table();
  // A box that is still locked has no entry, which counts as no stars.
  if (!table.contains(boxName)) return 0;
  int sum = 0;
  for (const auto& [level, stars] : table.at(boxName))
    sum += stars;
  return sum;
}

int CampaignBoxChoice::MostStarsIn(const std::string& boxName) {
  const CampaignBox* box = CampaignBoxes::FindBox(boxName);
  return box ? static_cast<int>(box->levels.size()) * CampaignLevelPanel::kStarsPerLevel : 0;
}

bool CampaignBoxChoice::IsOpen(const std::string& boxName) {
  return SavedStatsTable::table().contains(boxName);
}

void CampaignBoxChoice::Start() {
  BusyOverlay::Show(false);
  // The campaign's screens count stars, not experience: the menu's level bar stays away, off the back button, and is
  // not carried into the level that follows.
  PlayerExperience::SetLevelBarVisibleIfPresent(false);
  // Stars won since the last visit may open the next box.
  SavedStatsTable::UpdateProgress();
  CampaignSceneFlags::boxJustCompleted = false;
  // The smaller count keeps both lookups in ShowCard in range. With 4 cards and 3 boxes, cards 0
  // to 2 are filled and the last stays as the scene has it.
  const int boxes = static_cast<int>(std::min(cards.size(), CampaignBoxes::All().size()));
  for (int i = 0; i < boxes; ++i)
    ShowCard(i);
  if (backButton) backButton->GetComponent<ButtonHandler>()->Clicked.Add(this, &CampaignBoxChoice::OnBackClicked);
  if (starTotalLabel) {
    int most = 0;
    // The most that can be won covers the whole campaign, including boxes that are locked or have
    // no card.
    for (const CampaignBox& box : CampaignBoxes::All())
      most += MostStarsIn(box.name);
    starTotalLabel->set_text(fmt::format(kStarsFormat, SavedStatsTable::TotalStars(), most));
  }
}

void CampaignBoxChoice::ShowCard(int boxIndex) {
  const CampaignBox& box = CampaignBoxes::All().at(boxIndex);
  const Ref<GameObject>& card = cards.at(boxIndex);
  const bool open = IsOpen(box.name);
  if (const Ref<UIButton> button = card->GetComponent<UIButton>()) button->set_isEnabled(open);
  if (const Ref<Transform> lock = card->transform()->FindDescendant("Lock")) lock->gameObject()->SetActive(!open);
  if (const Ref<UILabel> title = LabelOf(card, "Title")) title->set_text(Localizer::Get(box.titleTerm));
  if (const Ref<UILabel> stars = LabelOf(card, "Stars")) {
    // An open card shows earned and possible stars, such as "7 / 15"; a locked one shows how many
    // stars open it. The localized pattern is known only at run time, so it needs fmt::runtime to
    // pass the compile-time format check.
    stars->set_text(open ? fmt::format(kStarsFormat, StarsIn(box.name), MostStarsIn(box.name))
                         : fmt::format(fmt::runtime(Localizer::GetForCount("campaign.needsStars", box.starsToOpen)),
                                       box.starsToOpen));
  }
  Ref<ButtonHandler> handler = card->GetComponent<ButtonHandler>();
  if (!handler) handler = card->AddComponent<ButtonHandler>();
  handler->Clicked.Add(this, &CampaignBoxChoice::OnCardClicked);
}

void CampaignBoxChoice::OnCardClicked(Ref<ButtonHandler> card) {
  // The place in cards doubles as the box index, which holds because the cards stand in the order
  // of the boxes.
  const auto found = std::ranges::find(cards, card->gameObject());
  if (found != cards.end()) Choose(static_cast<int>(found - cards.begin()));
}

void CampaignBoxChoice::Choose(int boxIndex) {
  const auto& boxes = CampaignBoxes::All();
  // Choose is public, so it tests the index and the lock itself and does not rely on the card's
  // button being disabled.
  if (leaving || boxIndex < 0 || boxIndex >= static_cast<int>(boxes.size())) return;
  if (!IsOpen(boxes[boxIndex].name)) return;
  leaving = true;
  CampaignLevelState::currentBoxName = boxes[boxIndex].name;
  SceneLoader::get_Instance()->LoadScene(SceneNames::kChooseLevel);
}

void CampaignBoxChoice::OnEnable() {
  backHandle = BackButtonStack::get_Instance()->Register(this, &CampaignBoxChoice::OnBackClicked, kBackContext);
}

void CampaignBoxChoice::OnBackClicked() {
  if (leaving) return;
  const std::string menu = SceneNames::kMainMenu;
  // Tested before leaving is set: without the menu scene nothing loads, and the cards must go on
  // answering clicks.
  if (!SceneManager::Exists(menu)) return;
  leaving = true;
  SceneLoader::get_Instance()->LoadScene(menu);
}

}  // namespace quenzo

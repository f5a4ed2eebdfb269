/*
 * Runs the level map of the current box. Start finds the box, turns its saved stars into entries
 * and picks the cells laid out for it; a level, its entry and its cell share one index from then
 * on. Clicks on a cell and on the next-level button meet in SelectLevel, which records the level
 * and plays it. The hub can open over the panel, and while openHub is set, selecting a level and
 * going back do nothing until OnHubClosed clears it.
 */
#include "game/progression/campaign/campaign_level_panel.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/base/errors.h"
#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "engine/render/texture.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_tools.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"
#include "game/core/components/button_handler.h"
#include "game/core/definitions/item_storage_keys.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/definitions/sound_options.h"
#include "game/items/inventory/fixed_weapons.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/ownership_refresh.h"
#include "game/items/loading/map_loading_screen.h"
#include "game/localization/localizer.h"
#include "game/match/waves/campaign_level_state.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/progression/campaign/campaign_boxes.h"
#include "game/progression/campaign/campaign_levels.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/player_experience.h"
#include "game/scene/audio/music_manager.h"
#include "game/startup/busy_overlay.h"
#include "game/startup/training_state.h"
#include "game/storage/records/saved_lists.h"
#include "game/storage/records/saved_stats_table.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

// How long after Start a level selection is still ignored.
constexpr float kSelectGuardSeconds = 0.15f;
// How long after the hub has closed the back action is still ignored.
constexpr float kBackGuardSeconds = 1;
constexpr char kStarTotalFormat[] = "{} / {}";
constexpr char kBackContext[] = "Campaign levels";
constexpr char kStarSprite[] = "star";
constexpr char kEmptyStarSprite[] = "star_empty";
constexpr char kPictureFolder[] = "items/loading/maps/";

const CampaignBox* CurrentBox() {
  return CampaignBoxes::FindBox(CampaignLevelState::currentBoxName);
}

// Gives -1 for an unknown box, which Start treats as fatal. The index also picks the chapter tab
// to show.
int IndexOfCurrentBox() {
  const auto& boxes = CampaignBoxes::All();
  const auto found = std::ranges::find(boxes, CampaignLevelState::currentBoxName, &CampaignBox::name);
  return found == boxes.end() ? -1 : static_cast<int>(found - boxes.begin());
}

bool OwnsItemTag(const std::string& tag) {
  const std::string owned = Storage::GetString(ItemStorageKeys::get_CollectedItemsKey());
  // The collected tags are stored as one string, joined by '#'. Whole parts are compared, so with
  // "a_b#c" stored, "c" is found and "a" is not.
  for (const std::string& part : Text::Split(owned, '#')) {
    if (part == tag) return true;
  }
  return false;
}

void ShowStar(const Ref<GameObject>& star, bool earned) {
  if (const Ref<UISprite> sprite = star->GetComponent<UISprite>()) {
    sprite->set_spriteName(earned ? kStarSprite : kEmptyStarSprite);
  }
}

}  // namespace

QUENZO_REGISTER(CampaignLevelPanel);

void CampaignLevelPanel::Describe(Schema<CampaignLevelPanel>& schema) {
  schema.Field("offerObject", &CampaignLevelPanel::offerObject)
      .Required("panelRoot", &CampaignLevelPanel::panelRoot)
      .Field("starTemplates", &CampaignLevelPanel::starTemplates)
      .Field("spareTemplates", &CampaignLevelPanel::spareTemplates)
      .Field("starTotalLabel", &CampaignLevelPanel::starTotalLabel)
      .Field("backButton", &CampaignLevelPanel::backButton)
      .Field("hubButton", &CampaignLevelPanel::hubButton)
      .Field("nextLevelButton", &CampaignLevelPanel::nextLevelButton)
      .Field("harvestHollowCells", &CampaignLevelPanel::harvestHollowCells)
      .Field("rustworksCells", &CampaignLevelPanel::rustworksCells)
      .Field("starfallCells", &CampaignLevelPanel::starfallCells)
      .Field("clickSound", &CampaignLevelPanel::clickSound)
      .Field("harvestHollowLevels", &CampaignLevelPanel::harvestHollowLevels)
      .Field("rustworksLevels", &CampaignLevelPanel::rustworksLevels)
      .Field("starfallLevels", &CampaignLevelPanel::starfallLevels)
      .Field("chapterTabs", &CampaignLevelPanel::chapterTabs);
}

// Makes one entry for each level of the current box, in the box's own order. An unknown box gives
// an empty list. A box without records gives entries with no stars, of which the first alone is
// open.
std::vector<CampaignLevelEntry> CampaignLevelPanel::BuildEntries() {
  const CampaignBox* box = CurrentBox();
  if (!box) {
    Log::Error("There is no campaign box '{}'", CampaignLevelState::currentBoxName);
    return {};
  }
  auto& table = SavedStatsTable::table();
  static const OrderedMap<std::string, int> kNoRecords;
  const OrderedMap<std::string, int>* records = &kNoRecords;
  if (table.contains(box->name)) {
    records = &table.at(box->name);
  } else {
    Log::Error("No stars are stored for the box '{}'", box->name);
  }
  std::vector<CampaignLevelEntry> list;
  for (size_t i = 0; i < box->levels.size(); ++i) {
    const std::string& id = box->levels[i].name;
    // A level is open when at least as many levels have records as come before it: with 2 records,
    // indexes 0, 1 and 2 are open and 3 is locked. Only the number of records counts here, not
    // which levels they belong to.
    list.push_back(
        {.unlocked = records->size() >= i, .levelId = id, .stars = records->contains(id) ? records->at(id) : 0});
  }
  return list;
}

std::string CampaignLevelPanel::FormatStarTotal(const std::vector<CampaignLevelEntry>& list) {
  int sum = 0;
  for (const CampaignLevelEntry& entry : list)
    sum += entry.stars;
  return fmt::format(kStarTotalFormat, sum, list.size() * kStarsPerLevel);
}

std::vector<CampaignLevelEntry> CampaignLevelPanel::SampleEntries() {
  return {{.unlocked = true, .levelId = "Farmyard", .stars = 1},
          {.unlocked = true, .levelId = "Orchard", .stars = 3},
          {.unlocked = false, .levelId = "Graveyard", .stars = 0}};
}

void CampaignLevelPanel::Start() {
  BusyOverlay::Show(false);
  // Without the level bar, as after the armoury closes over the panel, so that the level begins without it too.
  PlayerExperience::SetLevelBarVisibleIfPresent(false);
  OwnershipRefresh::RefreshPlayerLevel();
  SavedLists::SaveIfChanged();
  // The hub's return action reaches the panel through this pointer, so it must be set before the
  // hub can be opened.
  Instance = this;
  openedAt = Time::realtimeSinceStartup();

  chapterIndex = IndexOfCurrentBox();
  if (chapterIndex < 0) {
    Log::Error("The campaign box '{}' is not in the campaign", CampaignLevelState::currentBoxName);
    throw InvalidOperation("The level panel has no box");
  }
  entries = BuildEntries();
  starTotalText = FormatStarTotal(entries);

  const std::string& box = CampaignLevelState::currentBoxName;
  // Each layout has its own cells and its own group of levels in the scene, and the box's name
  // decides which are used.
  if (box == kLayoutBoxes[0]) {
    cells = harvestHollowCells;
    if (harvestHollowLevels) harvestHollowLevels->SetActive(true);
  } else if (box == kLayoutBoxes[1]) {
    cells = rustworksCells;
    if (rustworksLevels) rustworksLevels->SetActive(true);
  } else if (box == kLayoutBoxes[2]) {
    cells = starfallCells;
    if (starfallLevels) starfallLevels->SetActive(true);
    // The offer shows only while the prize is not among the collected items.
    if (offerObject) offerObject->SetActive(!OwnsItemTag(FixedWeapons::CampaignPrizeName()));
  } else {
    // Nothing is assigned to cells on this path, and BuildCells throws when they are empty.
    Log::Error("The campaign box '{}' has no layout", box);
  }
  BuildCells();
  HookButtons();
  SetUpNextLevelButton(entries, nextLevelButton);

  SavedStatsTable::Save();
  if (Application::platform() != RuntimePlatform::IPhonePlayer) PlayerPrefs::Save();
}

void CampaignLevelPanel::BuildCells() {
  // The star templates are hidden while they serve as patterns for the stars in the cells, and are
  // destroyed at the end.
  for (const Ref<GameObject>& star : starTemplates)
    star->SetActive(false);
  for (const Ref<GameObject>& spare : spareTemplates)
    spare->SetActive(false);
  for (size_t i = 0; i < chapterTabs.size(); ++i) {
    if (chapterTabs[i]) chapterTabs[i]->SetActive(static_cast<int>(i) == chapterIndex);
  }
  if (cells.empty()) throw InvalidOperation("The level panel has no cells for its box");

  // Disabling every button first settles the cells that have no level. With 5 levels and 8 cells,
  // the last 3 keep this state and get no click handler from the loop below.
  for (const Ref<GameObject>& cell : cells) {
    if (const Ref<UIButton> button = cell->GetComponent<UIButton>()) button->set_isEnabled(false);
  }
  const size_t shown = std::min(entries.size(), cells.size());
  // The loop uses box without a test: it is null only for an unknown name, for which BuildEntries
  // gives no entries, so shown would be 0.
  const CampaignBox* box = CurrentBox();
  for (size_t j = 0; j < shown; ++j) {
    const Ref<GameObject>& cell = cells[j];
    const CampaignLevelEntry& entry = entries[j];
    if (const Ref<UIButton> button = cell->GetComponent<UIButton>()) button->set_isEnabled(entry.unlocked);
    if (const Ref<Transform> lock = cell->transform()->FindDescendant("Lock")) {
      lock->gameObject()->SetActive(!entry.unlocked);
    } else {
      Log::Error("The level cell {} has no lock", cell->name());
    }
    if (const Ref<Transform> number = cell->transform()->FindDescendant("Number")) {
      // Index j fits both lists because BuildEntries walks the box's levels in order and skips
      // none.
      number->GetComponentInChildren<UILabel>()->set_text(box->levels[j].numberText);
    }
    if (const Ref<Transform> picture = cell->transform()->FindDescendant("Picture")) {
      picture->GetComponent<UITexture>()->set_mainTexture(Resources::Load<Texture>(kPictureFolder + entry.levelId));
    }
    if (const Ref<Transform> title = cell->transform()->FindDescendant("Title")) {
      title->GetComponent<UILabel>()->set_text(Localizer::Get(box->levels[j].titleTerm));
    }
    Ref<ButtonHandler> handler = cell->GetComponent<ButtonHandler>();
    if (!handler) handler = cell->AddComponent<ButtonHandler>();
    // Locked cells are hooked up too, so OnCellClicked tests the lock again.
    handler->Clicked.Add(this, &CampaignLevelPanel::OnCellClicked);
    cell->SetActive(true);
    // A locked cell shows its lock, number, picture and title, but gets no stars.
    if (!entry.unlocked) continue;
    for (size_t k = 0; k < starTemplates.size(); ++k) {
      const Ref<GameObject>& source = starTemplates[k];
      const Ref<GameObject> star = Instantiate(source, cell->transform());
      // Position and scale are relative to the parent, so taking the template's own values puts
      // the stars at the same place in each cell.
      star->transform()->set_localPosition(source->transform()->localPosition());
      star->transform()->set_localScale(source->transform()->localScale());
      // Earned stars come first: with 2 stars, copies 0 and 1 are full and copy 2 is empty.
      ShowStar(star, static_cast<int>(k) < entry.stars);
      star->SetActive(true);
    }
  }
  // This has to wait until the last cell has its copies. With the templates gone, BuildCells
  // cannot be run a second time on the same panel.
  for (const Ref<GameObject>& star : starTemplates)
    Destroy(star);
  for (const Ref<GameObject>& spare : spareTemplates)
    Destroy(spare);
}

void CampaignLevelPanel::HookButtons() {
  if (backButton) backButton->GetComponent<ButtonHandler>()->Clicked.Add(this, &CampaignLevelPanel::OnBackClicked);
  if (hubButton) hubButton->GetComponent<ButtonHandler>()->Clicked.Add(this, &CampaignLevelPanel::OpenHub);
  // The armoury's guided first visit belongs to the main menu's Armoury: opened from here, where the visit's rifle is
  // not on offer, it could never be finished nor left. Until it is done, the level map offers no way into the armoury.
  const bool visitDue =
      !TrainingState::get_IsTrainingFinished() && TrainingState::get_TrainingStep() == TrainingStep::ArmouryVisit;
  if (hubButton) hubButton->SetActive(!visitDue);
  if (starTotalLabel) starTotalLabel->set_text(starTotalText);
}

void CampaignLevelPanel::SetUpNextLevelButton(const std::vector<CampaignLevelEntry>& list,
                                              const Ref<GameObject>& button) {
  if (list.empty() || !button) throw ArgumentError("The next-level button needs levels and a button");
  // The target is the first open level that has no star yet. With stars 3, 1 and 0 and a locked
  // fourth level, it is the third. When each open level has a star there is no target, and the
  // button is hidden.
  const auto target = std::ranges::find_if(list, [](const auto& entry) { return entry.unlocked && entry.stars == 0; });
  button->SetActive(target != list.end());
  if (target == list.end()) return;
  // Kept in the panel because the click handler is given no level; OnNextLevelClicked reads it
  // from here.
  nextLevelId = target->levelId;
  button->GetComponent<ButtonHandler>()->Clicked.Add(this, &CampaignLevelPanel::OnNextLevelClicked);
}

void CampaignLevelPanel::OnCellClicked(Ref<ButtonHandler> cell) {
  const auto found = std::ranges::find(cells, cell->gameObject());
  const size_t index = static_cast<size_t>(found - cells.begin());
  // Ignores a handler that is not on one of the cells, a cell beyond the last entry and a locked
  // level.
  if (found == cells.end() || index >= entries.size() || !entries[index].unlocked) return;
  SelectLevel(entries[index].levelId);
}

void CampaignLevelPanel::OnNextLevelClicked() {
  if (!nextLevelId.empty()) SelectLevel(nextLevelId);
}

void CampaignLevelPanel::SelectLevel(const std::string& levelId) {
  // The guard is measured in real time, as openedAt is, so a changed or stopped game clock does
  // not stretch it.
  if (openHub || Time::realtimeSinceStartup() - openedAt < kSelectGuardSeconds) return;
  // The current level and the items are settled before Play starts the level, and the mark of a
  // completed box is cleared so that it does not outlast this choice.
  CampaignLevelState::currentLevelName = levelId;
  if (ItemManager::sharedManager) ItemManager::sharedManager->LoadItemsNow();
  CampaignSceneFlags::boxJustCompleted = false;
  CampaignLevels::Play(levelId);
}

void CampaignLevelPanel::OnBackClicked() {
  if (!openHub) GoBack();
}

void CampaignLevelPanel::GoBack() {
  // This guard runs on game time, as hubClosedAt does, unlike the one in SelectLevel. A hub closed
  // at 20.0 blocks going back until 21.0.
  if (openHub || Time::time() - hubClosedAt < kBackGuardSeconds) return;
  // The flag concerns the next scene load, so it is set before that load is asked for.
  MusicManager::keepMusicOnNextLoad = true;
  MapLoadingScreen::Open(SceneNames::kChooseBox);
}

void CampaignLevelPanel::OpenHub() {
  if (openHub || !LobbyHub::Instance) return;
  // From here until OnHubClosed, the panel's own clicks and the back action are held off.
  openHub = LobbyHub::Instance;
  ArmouryVisibility::SetLobbyShown(true);
  if (SoundOptions::SoundEnabled && clickSound) NGUITools::PlaySound(clickSound);
  panelRoot->SetActive(false);
  // The action goes through Instance and captures no pointer to the panel. If the panel is
  // destroyed while the hub is open, OnDestroy has cleared Instance and the call does nothing.
  openHub->returnAction = [] {
    if (Instance) Instance->OnHubClosed();
  };
}

void CampaignLevelPanel::OnHubClosed() {
  // The panel is shown again in any case; the rest undoes OpenHub and runs only if a hub was open.
  panelRoot->SetActive(true);
  if (!openHub) return;
  ArmouryVisibility::SetLobbyShown(false);
  if (PlayerExperience::Instance && ExperienceController::Instance) {
    // Puts back the state that Start set up, with the level bar hidden. Both objects must exist
    // for either call to be made.
    PlayerExperience::Instance->SetLevelBarVisible(false);
    ExperienceController::Instance->ShowLevelBar(false);
  }
  // The action is removed while openHub still points to the hub. Once openHub is cleared, levels
  // can be selected at once, but going back waits for its guard.
  openHub->returnAction = nullptr;
  openHub = nullptr;
  hubClosedAt = Time::time();
}

void CampaignLevelPanel::RegisterBack() {
  // Dropping the earlier registration first means that repeated calls leave a single entry on the
  // back stack.
  backHandle.Dispose();
  backHandle = BackButtonStack::get_Instance()->Register(this, &CampaignLevelPanel::OnBackClicked, kBackContext);
}

void CampaignLevelPanel::UnregisterBack() {
  backHandle.Dispose();
}

void CampaignLevelPanel::OnDestroy() {
  // A newer panel may have put itself in Instance already, and its pointer must survive the end of
  // this one.
  if (Instance == this) Instance = nullptr;
}

}  // namespace quenzo

/*
 * Shows the reward box to the player and runs an opening from the draw to the revealed prize.
 * RewardPrizeStrip fills a row of RewardPrizeCell objects from the box's prizes, and
 * RewardBoxScreen drives the row, the labels and the animator. StartOpening draws a slot, keeps a
 * copy of its prize and moves the row or a light to that slot, after which Advance steps through
 * the phases until FinishOpening returns to Idle. The static refreshAllowed is shared by strip and
 * screen: it is off during an opening so that the row is not rebuilt under the animation. A trip
 * to the currency shop sets waitingForShop, and Update brings the screen back once that window is
 * closed.
 */
#include "game/progression/rewards/reward_box_screen.h"

#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/game_time.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"
#include "engine/ui/ui_widget.h"
#include "game/core/flow/coroutine_host.h"
#include "game/items/gadgets/catalogue_record.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/registry/item_price.h"
#include "game/items/registry/item_registry.h"
#include "game/items/wear/item_category.h"
#include "game/localization/localized_label.h"
#include "game/localization/localizer.h"
#include "game/menus/armoury/currency_payment.h"
#include "game/menus/armoury/lobby_widgets.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/menu_shop_window.h"
#include "game/menus/popups/popup_queue.h"
#include "game/menus/shop/currency_shop.h"
#include "game/online/services/online_services.h"
#include "game/online/services/server_clock.h"
#include "game/progression/rewards/reward_box.h"
#include "game/progression/skins/skins_store.h"
#include "game/scene/audio/click_sound.h"
#include "game/services/analytics/analytics_events.h"

namespace quenzo {
namespace {

constexpr char kCountSeparator[] = " x ";
constexpr char kCellSeparator[] = "_";
constexpr char kBackContext[] = "RewardBoxScreen";
constexpr char kOpenTrigger[] = "Open";
constexpr char kRevealTrigger[] = "Reveal";
constexpr char kIdleTrigger[] = "Idle";
constexpr char kShowTrigger[] = "Show";
constexpr float kClearOpeningSeconds = 1.5f;
// Up to 7 prizes stand in one line. CellsPerLine, get_LineCount, ShowRowAtRest and LayoutStrip all
// use this limit, so that the grid, the scale and the background agree.
constexpr int kMaxShownCells = 7;
// A row with more prizes than that stands in two lines, each as long as half of it.
constexpr int kMaxLines = 2;
constexpr float kStripMargin = 8;
constexpr float kLitCellScale = 1.08f;
// Equal to kRunSeconds in SpinRoutine, so the two kinds of draw are paced alike; change them
// together.
constexpr float kHopSeconds = 1.5f;

// The cells of each line of a row of that many prizes.
int CellsPerLine(int count) {
  // The half is rounded up, so the first line takes the odd prize: 9 prizes give (9 + 1) / 2 = 5,
  // standing as 5 and 4. An empty row gives 1, which keeps the result usable as a line length.
  return count > kMaxShownCells ? (count + kMaxLines - 1) / kMaxLines : std::max(count, 1);
}

// Terms and pictures of the prize kinds that are no item.
constexpr char kCoinsTerm[] = "reward.coins";
constexpr char kGemsTerm[] = "reward.gems";
constexpr char kBoxesTerm[] = "reward.boxesCount";
constexpr char kCoinsSprite[] = "coins";
constexpr char kGemsSprite[] = "gems";
constexpr char kBoxesSprite[] = "chest";
constexpr char kUnlockSprite[] = "unlock";
constexpr char kCounterSprite[] = "grenade";
constexpr char kFallbackSprite[] = "gift";
constexpr char kStockSkinFolder[] = "skins/stock/";
constexpr char kSkinPrefix[] = "skin_";

// A count of 3 gives "3 x ", while 1 or less gives an empty string, so a single prize is shown by
// name alone.
std::string CountPrefix(int count) {
  return count > 1 ? std::to_string(count) + kCountSeparator : std::string();
}

}  // namespace

QUENZO_REGISTER(RewardPrizeCell);
QUENZO_REGISTER(RewardPrizeStrip);
QUENZO_REGISTER(RewardBoxScreen);

// ---- RewardPrizeCell.

void RewardPrizeCell::Describe(Schema<RewardPrizeCell>& schema) {
  // Only titleLabel is required, and Show uses it without a check. The other references may be
  // left unset and are tested before each use.
  schema.Field("standalone", &RewardPrizeCell::standalone)
      .Field("spriteWidget", &RewardPrizeCell::spriteWidget)
      .Field("textureWidget", &RewardPrizeCell::textureWidget)
      .Required("titleLabel", &RewardPrizeCell::titleLabel)
      .Field("descriptionLabel", &RewardPrizeCell::descriptionLabel)
      .Field("openedMark", &RewardPrizeCell::openedMark);
}

void RewardPrizeCell::Start() {}

// Fills the cell from one slot: the title by kind, then the description, then the picture through
// LoadIcon. A slot without an entry is logged and leaves the widgets as they were. Some titles and
// the description fall back to the group's name, so the group must be set wherever the entry has
// no name.
void RewardPrizeCell::Show(std::shared_ptr<RewardBoxPrize> slot) {
  prize = std::move(slot);
  if (!prize || !prize->entry) {
    Log::Error("A reward box cell was given no prize");
    return;
  }
  // Cells are reused for other prizes, and LoadIcon only turns a widget on. Hiding both first
  // keeps the last prize's picture from staying beside the new one, and leaves an Empty prize with
  // none.
  if (spriteWidget) spriteWidget->gameObject()->SetActive(false);
  if (textureWidget) textureWidget->gameObject()->SetActive(false);
  if (openedMark) openedMark->SetActive(prize->opened && !standalone);
  const RewardDropEntry& entry = *prize->entry;
  const std::string prefix = CountPrefix(prize->get_Count());
  const int category = entry.GetCategory().value_or(7);
  using enum RewardKind;
  switch (prize->get_Kind()) {
    case Coins:
      titleText = prefix + Localizer::Get(kCoinsTerm);
      break;
    case Gems:
      titleText = prefix + Localizer::Get(kGemsTerm);
      break;
    case Skin: {
      const auto name = SkinsStore::skinNames.find(entry.id);
      titleText = name == SkinsStore::skinNames.end() ? Localizer::Get("reward.skin") : name->second;
      break;
    }
    case Empty:
      titleText = Localizer::Get("reward.nothing");
      break;
    case Boxes:
      // The count goes into the translated text itself, in the form that GetForCount picks for it,
      // so this title takes no prefix.
      titleText = fmt::format(fmt::runtime(Localizer::GetForCount(kBoxesTerm, prize->get_Count())), prize->get_Count());
      break;
    case Upgrade: {
      const auto record = UpgradeCatalogue::get_RecordByTag().find(entry.id);
      if (record == UpgradeCatalogue::get_RecordByTag().end()) {
        Log::Error("The reward box has no upgrade {}", entry.id);
      } else {
        titleText =
            prefix + ItemRegistry::GetDisplayName(record->second->Tag, static_cast<int>(record->second->Category));
      }
      break;
    }
    case SpecialUnlock:
    case FeatureFlag:
      titleText = Localizer::Get(!entry.name.empty() ? entry.name : prize->group->name);
      break;
    default: {
      // CatalogueSkin is looked up under the skin category whatever the entry's own category says;
      // LoadIcon makes the same choice for the picture.
      const int kind = prize->get_Kind() == CatalogueSkin ? ItemCategory::kItemSkin : category;
      titleText = prefix + ItemRegistry::GetDisplayName(entry.id, kind);
      // A prize with no name of its own is called by what it is, rather than left blank.
      if (titleText == prefix)
        titleText = prefix + Localizer::Get(!entry.name.empty() ? entry.name : prize->group->name);
      break;
    }
  }
  titleLabel->set_text(titleText);
  if (descriptionLabel) {
    const std::string term = !entry.name.empty() ? entry.name : prize->group->name;
    descriptionLabel->gameObject()->SetActive(!term.empty());
    if (!term.empty()) descriptionLabel->set_text(Localizer::Get(term));
  }
  if (prize->get_Kind() != Empty) LoadIcon();
}

// Each kind sets either a loaded picture or a sprite name. The picture wins when there is a widget
// for it; otherwise the sprite is shown, and a kind whose picture could not be loaded ends with
// the fallback sprite. Show must have set the prize first, since the entry is read here without a
// check.
void RewardPrizeCell::LoadIcon() {
  const RewardDropEntry& entry = *prize->entry;
  Ref<Texture2D> picture;
  std::string sprite;
  using enum RewardKind;
  switch (prize->get_Kind()) {
    case Coins:
      sprite = kCoinsSprite;
      break;
    case Gems:
      sprite = kGemsSprite;
      break;
    case Boxes:
      sprite = kBoxesSprite;
      break;
    case SpecialUnlock:
    case FeatureFlag:
      sprite = kUnlockSprite;
      break;
    case LegacyCounter:
    case Counter:
      picture = ItemRegistry::LoadPrefab(entry.id, ItemRegistry::GetCategory(entry.id));
      if (!picture) sprite = kCounterSprite;
      break;
    case Skin:
      // Stock skin pictures are filed without the id's prefix: "skin_12" loses its first 5
      // characters and loads "skins/stock/12". The subtracted 1 is the terminating zero that
      // std::size counts in the array. An id without the prefix is used whole.
      picture = Resources::Load<Texture2D>(
          kStockSkinFolder + entry.id.substr(entry.id.starts_with(kSkinPrefix) ? std::size(kSkinPrefix) - 1 : 0));
      break;
    case Upgrade: {
      const auto record = UpgradeCatalogue::get_RecordByTag().find(entry.id);
      if (record != UpgradeCatalogue::get_RecordByTag().end())
        picture = ItemRegistry::LoadPrefab(record->second->Tag, static_cast<int>(record->second->Category));
      break;
    }
    case CatalogueSkin:
      picture = ItemRegistry::LoadPrefab(entry.id, ItemCategory::kItemSkin);
      break;
    case Empty:
    case None:
      break;
    default:
      picture = ItemRegistry::LoadPrefab(entry.id, entry.GetCategory().value_or(7));
      break;
  }
  if (picture && textureWidget) {
    textureWidget->set_mainTexture(picture.As<Texture>());
    textureWidget->gameObject()->SetActive(true);
  } else if (spriteWidget) {
    spriteWidget->set_spriteName(sprite.empty() ? kFallbackSprite : sprite);
    spriteWidget->gameObject()->SetActive(true);
  }
}

// Moves the whole row, not the cell, so that this cell comes to the row's zero point. At x = 390
// in a row scaled to 0.9 the row goes to -351. With spin the move is animated and the overshoot
// grows with the number of cells; without it the row jumps there.
void RewardPrizeCell::CenterOn(bool spin, int count) {
  const Ref<RewardPrizeStrip> strip = GetComponentInParent<RewardPrizeStrip>();
  if (!strip || !strip->gridParent) return;
  // A row drawn smaller to fit the view moves by its own scale.
  const float target = -transform()->localPosition().x * strip->gridParent->transform()->localScale().x;
  if (spin) {
    StartCoroutine(&RewardPrizeCell::SpinRoutine, target, 130.0f * static_cast<float>(count));
    return;
  }
  const Ref<Transform> row = strip->gridParent->transform();
  row->set_localPosition(Vector3{target, row->localPosition().y, row->localPosition().z});
}

// The row runs past the slot and springs back to it, so that the draw is watched rather than told.
Routine RewardPrizeCell::SpinRoutine(float targetX, float runLength) {
  // Not tested here, because CenterOn starts the routine only after it has found both the strip
  // and its gridParent.
  const Ref<RewardPrizeStrip> strip = GetComponentInParent<RewardPrizeStrip>();
  const Ref<Transform> row = strip->gridParent->transform();
  const float start = row->localPosition().x;
  // The overshoot is a twentieth of the run length: 7 cells give 910, so the row goes 45.5 past
  // the target.
  const float far = targetX - runLength * 0.05f;
  float elapsed = 0;
  constexpr float kRunSeconds = 1.5f;
  spinDone = false;
  while (elapsed < kRunSeconds) {
    // Unscaled time keeps the draw at its own pace when the game's time is slowed or paused.
    elapsed += Time::unscaledDeltaTime();
    const float t = std::min(1.0f, elapsed / kRunSeconds);
    const float eased = 1 - (1 - t) * (1 - t);
    // The first 80% of the time eases out to the far point, the rest goes back in a straight line.
    // At t = 0.8 eased is 1 - 0.2 * 0.2 = 0.96, so dividing by 0.96 lands exactly on far and the
    // two parts meet without a jump. Moving the 0.8 means working out the 0.96 and the 0.2 again.
    const float x = t < 0.8f ? start + (far - start) * eased / 0.96f : far + (targetX - far) * (t - 0.8f) / 0.2f;
    row->set_localPosition(Vector3{x, row->localPosition().y, row->localPosition().z});
    co_await NextFrame();
  }
  // Sets the exact target, so that no rounding from the last frame is left in the resting place.
  row->set_localPosition(Vector3{targetX, row->localPosition().y, row->localPosition().z});
  spinDone = true;
}

// ---- RewardPrizeStrip.

void RewardPrizeStrip::Describe(Schema<RewardPrizeStrip>& schema) {
  schema.Required("cellPrefab", &RewardPrizeStrip::cellPrefab).Required("gridParent", &RewardPrizeStrip::gridParent);
}

void RewardPrizeStrip::Awake() {
  // The prefab reference serves as a template and stays inactive; NewCell turns on each copy that
  // it makes.
  cellPrefab->gameObject()->SetActive(false);
}

void RewardPrizeStrip::OnEnable() {
  // Changes are followed only while the strip is enabled, so the refresh below catches up with
  // what happened before that.
  RewardBox::PrizesChanged.Add(this, &RewardPrizeStrip::RefreshIfActive);
  RefreshIfActive();
}

void RewardPrizeStrip::OnDisable() {
  RewardBox::PrizesChanged.Remove(this, &RewardPrizeStrip::RefreshIfActive);
}

void RewardPrizeStrip::SetCollidersEnabled(bool enabled) {
  for (const Ref<Collider>& collider : GetComponentsInChildren<Collider>(true))
    collider->set_enabled(enabled);
}

// A row in one line runs along to the slot; a row in two lines stands still while a light hops from card to card, once
// round the row and then on to the slot, slowing as it goes.
void RewardPrizeStrip::CenterOnCell(int index) {
  // The index is the slot's place in the box, and PopulateRoutine puts cells in the same order. An
  // index outside the current row moves nothing.
  if (index < 0 || index >= static_cast<int>(cells.size())) return;
  // PopulateRoutine sets maxPerLine above zero only for a row in two lines, so this value also
  // chooses which animation is played.
  if (grid && grid->maxPerLine > 0) {
    StartCoroutine(&RewardPrizeStrip::HopRoutine, index);
    return;
  }
  cells[index]->CenterOn(true, static_cast<int>(cells.size()));
}

// Enlarges one cell and returns the others to full size. An index that matches no cell, such as
// -1, puts out the light everywhere.
void RewardPrizeStrip::LightCell(int index) {
  for (size_t i = 0; i < cells.size(); ++i) {
    const float scale = static_cast<int>(i) == index ? kLitCellScale : 1;
    cells[i]->transform()->set_localScale(Vector3{scale, scale, 1});
  }
}

Routine RewardPrizeStrip::HopRoutine(int index) {
  const int count = static_cast<int>(cells.size());
  // One full round plus the way to the slot: with 10 cells and slot 3 there are 13 hops, and the
  // last lights 13 % 10 = 3. Counting from hop 0, that makes 14 cells lit in turn.
  const int hops = count + index;
  for (int hop = 0; hop <= hops; ++hop) {
    // The row may be resized between frames. The light's path was worked out for the old count, so
    // the routine stops rather than end on a wrong cell.
    if (static_cast<int>(cells.size()) != count) co_return;
    LightCell(hop % count);
    // Each hop lasts longer than the one before, and all of them together last the run of a row in one line.
    const float share = static_cast<float>(2 * hop + 1) / static_cast<float>((hops + 1) * (hops + 1));
    float waited = 0;
    // The shares are odd numbers over a square, so they add up to 1: for 13 hops they run 1/196,
    // 3/196 and on to 27/196. The last hop is not waited for, because the light stays on the drawn
    // cell. A wait takes at least one frame, however small its share.
    while (hop < hops && waited < kHopSeconds * share) {
      waited += Time::unscaledDeltaTime();
      co_await NextFrame();
    }
  }
}

void RewardPrizeStrip::RefreshIfActive() {
  // Refused during an opening, when a new set of prizes would change the cells under the running
  // draw. FinishOpening allows it again and then calls this to take in what was held back.
  if (refreshAllowed && gameObject()->activeInHierarchy()) StartCoroutine(&RewardPrizeStrip::PopulateRoutine);
}

void RewardPrizeStrip::RelayoutIfAllowed() {
  if (refreshAllowed && gameObject()->activeInHierarchy()) StartCoroutine(&RewardPrizeStrip::RelayoutRoutine);
}

// Takes its own copy of the slot list, resizes the row to match, and then fills cell by cell, so
// one index serves both lists. The line length is set before the layout is asked for, since
// Reposition arranges the cells by it.
Routine RewardPrizeStrip::PopulateRoutine() {
  co_await WaitUntil([] { return static_cast<bool>(RewardBoxScreen::get_Instance()); });
  if (!grid) grid = gridParent->GetComponent<UIGrid>();
  const Ref<RewardBox> box = RewardBox::get_Instance();
  if (!box) co_return;
  const std::vector<std::shared_ptr<RewardBoxPrize>> slots = box->get_Prizes();
  ResizeCells(static_cast<int>(slots.size()));
  if (grid) grid->maxPerLine = get_LineCount() > 1 ? CellsPerLine(static_cast<int>(cells.size())) : 0;
  for (size_t index = 0; index < cells.size(); ++index) {
    cells[index]->gameObject()->set_name(fmt::format("{}{}{}", index, kCellSeparator, slots[index]->entry->id));
    cells[index]->Show(slots[index]);
  }
  RelayoutIfAllowed();
}

// Adds or removes cells at the end only, so those that stay keep their place and are filled anew
// by PopulateRoutine.
void RewardPrizeStrip::ResizeCells(int count) {
  while (static_cast<int>(cells.size()) < count)
    cells.push_back(NewCell());
  while (static_cast<int>(cells.size()) > count) {
    Destroy(cells.back()->gameObject());
    cells.pop_back();
  }
}

Ref<RewardPrizeCell> RewardPrizeStrip::NewCell() {
  const Ref<GameObject> object = Instantiate(cellPrefab->gameObject(), Vector3::zero, Quaternion::identity);
  object->SetActive(true);
  object->transform()->SetParent(gridParent->transform(), false);
  object->transform()->set_localScale(Vector3::one);
  return object->GetComponent<RewardPrizeCell>();
}

// The order matters: the grid has to place the cells before ShowRowAtRest measures their
// positions. The frame between the two lets the placing take effect.
Routine RewardPrizeStrip::RelayoutRoutine() {
  co_await NextFrame();
  if (const Ref<RewardBoxScreen> screen = RewardBoxScreen::get_Instance()) screen->LayoutStrip();
  if (grid) grid->Reposition();
  co_await NextFrame();
  ShowRowAtRest();
}

int RewardPrizeStrip::get_LineCount() const {
  return cells.size() > static_cast<size_t>(kMaxShownCells) ? kMaxLines : 1;
}

// The row stands whole and centred in the view, in two lines when one would not hold it; a line longer than the view
// holds even so is drawn smaller to fit, so that every prize the next opening may draw is in sight.
void RewardPrizeStrip::ShowRowAtRest() {
  // Only the first line is measured, as no other line is longer. With cells 130 wide, 18 prizes
  // stand 9 to a line: the length is 1040 + 130 = 1170 against 910 in view, so the scale is 910 /
  // 1170, about 0.78. Positions from 0 to 1040 have their middle at 520, which puts the row at
  // about -404.
  if (cells.empty() || !gridParent) return;
  // Puts out the light that HopRoutine left on the drawn cell.
  LightCell(-1);
  const Ref<Transform> row = gridParent->transform();
  const int perLine = CellsPerLine(static_cast<int>(cells.size()));
  const float first = cells.front()->transform()->localPosition().x;
  const float last = cells[std::min<size_t>(perLine, cells.size()) - 1]->transform()->localPosition().x;
  const float cell = grid ? grid->cellWidth : 0;
  const float held = cell * static_cast<float>(kMaxShownCells);
  const float length = last - first + cell;
  const float scale = length <= held || length <= 0 ? 1 : held / length;
  row->set_localScale(Vector3{scale, scale, 1});
  row->set_localPosition(Vector3{-(first + last) / 2 * scale, row->localPosition().y, row->localPosition().z});
}

// ---- RewardBoxScreen.

void RewardBoxScreen::Describe(Schema<RewardBoxScreen>& schema) {
  // The strip and the reveal cell are required and used unchecked; the labels, the animator and
  // the open, shut and countdown objects are optional and tested where used. The strings are the
  // names under which fields and methods are bound, so renaming one breaks what refers to it.
  schema.Required("root", &RewardBoxScreen::root)
      .Field("cannotOpenObject", &RewardBoxScreen::cannotOpenObject)
      .Field("canOpenObject", &RewardBoxScreen::canOpenObject)
      .Required("strip", &RewardBoxScreen::strip)
      .Field("stripBackground", &RewardBoxScreen::stripBackground)
      .Field("priceLabel", &RewardBoxScreen::priceLabel)
      .Field("timerLabel", &RewardBoxScreen::timerLabel)
      .Required("revealCell", &RewardBoxScreen::revealCell)
      .Field("animator", &RewardBoxScreen::animator)
      .Field("countdownObject", &RewardBoxScreen::countdownObject)
      .Field("openCaption", &RewardBoxScreen::openCaption)
      .Field("revealDelay", &RewardBoxScreen::revealDelay)
      .Field("blocking", &RewardBoxScreen::blocking)
      .Method("OnOpenClicked", &RewardBoxScreen::OnOpenClicked)
      .Method("ShowBuyDialog", &RewardBoxScreen::ShowBuyDialog)
      .Method("GoToShop", &RewardBoxScreen::GoToShop)
      .Method("OnTap", &RewardBoxScreen::OnTap)
      .Method("Close", &RewardBoxScreen::Close)
      .Method("Advance", &RewardBoxScreen::Advance);
}

void RewardBoxScreen::Awake() {
  instance = this;
  if (!animator) animator = GetComponent<Animator>();
  // Subscribed from Awake to OnDestroy rather than while enabled, so the timer's text keeps
  // reaching the screen while it is hidden.
  RewardBox::TimerTextChanged.Add(this, &RewardBoxScreen::OnTimerText);
  RewardBox::FreeBoxReady.Add(this, &RewardBoxScreen::OnFreeBoxReady);
}

void RewardBoxScreen::OnDestroy() {
  RewardBox::TimerTextChanged.Remove(this, &RewardBoxScreen::OnTimerText);
  RewardBox::FreeBoxReady.Remove(this, &RewardBoxScreen::OnFreeBoxReady);
  // Cleared only if it still points here, so that a screen which has since taken the place is not
  // dropped.
  if (instance.Get() == this) instance = nullptr;
}

void RewardBoxScreen::OnEnable() {
  if (!root->activeSelf()) showRequested = true;
  RefreshViews();
  if (const Ref<RewardBox> box = RewardBox::get_Instance()) {
    if (box->IsAvailable()) box->RecheckPrizes();
  }
  RegisterBackKey();
}

// The back key goes to the screen registered last, so the screen registers when it shows, not while it is hidden,
// where it would take the key from the menu under it.
void RewardBoxScreen::RegisterBackKey() {
  // The old registration goes first, so the screen holds at most one and loses it when this is
  // called while hidden.
  backHandle.Dispose();
  if (get_IsVisible())
    backHandle = BackButtonStack::get_Instance()->Register(this, &RewardBoxScreen::Close, kBackContext);
}

void RewardBoxScreen::OnDisable() {
  // Leaves a request behind, so that the next ShowIfRequested brings the screen back.
  showRequested = true;
  backHandle.Dispose();
}

// The back key is registered again only when the state really changed, and after the root is
// switched, since RegisterBackKey asks get_IsVisible. Showing a visible screen again still
// refreshes its views.
void RewardBoxScreen::SetVisible(bool visible) {
  const bool changed = root && root->activeSelf() != visible;
  if (changed) root->SetActive(visible);
  if (visible) RefreshViews();
  if (changed) RegisterBackKey();
}

bool RewardBoxScreen::get_IsVisible() const {
  // Unlike activeSelf, this is also false when a parent of the root is inactive.
  return root && root->activeInHierarchy();
}

void RewardBoxScreen::SetTrigger(const char* name) {
  if (animator) animator->SetTrigger(name);
}

void RewardBoxScreen::RefreshViews() {
  const Ref<RewardBox> box = RewardBox::get_Instance();
  if (!box) return;
  if (priceLabel) priceLabel->set_text(std::to_string(box->price));
  // The box that CanOpen allows is counted on top of the held ones: 2 held and one ready make 3.
  // The caption is shown only above 1 and only when there are paid boxes.
  const int held = box->get_BoxCount() + (box->CanOpen() ? 1 : 0);
  const std::string caption = Localizer::Get(kCaptionTerm);
  if (openCaption) {
    const std::string count = box->HasPaidBoxes() && held > 1 ? std::to_string(held) : std::string();
    openCaption->SetText(fmt::format(fmt::runtime(caption), count));
    const bool shown = held > 1 && box->HasPaidBoxes();
    if (openCaption->gameObject()->activeSelf() != shown) openCaption->gameObject()->SetActive(shown);
  }
  const bool canOpen = box->CanOpenAny();
  if (cannotOpenObject && cannotOpenObject->activeSelf() == canOpen) cannotOpenObject->SetActive(!canOpen);
  if (canOpenObject && canOpenObject->activeSelf() != canOpen) canOpenObject->SetActive(canOpen);
  // The countdown follows CanOpen, while the open and shut views follow CanOpenAny. It can
  // therefore run beside an open button when the two answers differ.
  const bool counting = !box->CanOpen();
  if (timerLabel && timerLabel->gameObject()->activeSelf() != counting) timerLabel->gameObject()->SetActive(counting);
  if (countdownObject && countdownObject->activeSelf() != counting) countdownObject->SetActive(counting);
  if (timerLabel && counting) timerLabel->set_text(box->FormatSecondsLeft());
}

void RewardBoxScreen::OnTimerText(const std::string& text) {
  RefreshViews();
  // Set after RefreshViews, which writes its own text to the same label, so that the text of the
  // event is the one that stays.
  if (timerLabel) timerLabel->set_text(text);
}

// The copy keeps the drawn prize apart from the box's slot, which may change before the reveal.
// Only the id, count and name of the entry are carried over, so any other entry field that the
// cell comes to need must be added here. The count is the one the slot reports, fixed at the
// moment of the draw.
std::shared_ptr<RewardBoxPrize> RewardBoxScreen::ClonePrize(const RewardBoxPrize& slot) {
  auto copy = std::make_shared<RewardBoxPrize>();
  if (slot.entry)
    copy->entry = RewardDropEntry{.id = slot.entry->id, .count = slot.entry->count, .name = slot.entry->name};
  copy->ownCount = slot.get_Count();
  copy->hasOwnCount = slot.hasOwnCount;
  copy->index = slot.index;
  copy->group = slot.group;
  copy->groupNumber = slot.groupNumber;
  return copy;
}

// A bought opening skips the CanOpenAny test, as it is paid for and needs no box in hand. Every
// path out after staticsReady is turned off has to turn it on again: a failed draw does so before
// it throws, otherwise RevealRoutine does.
void RewardBoxScreen::StartOpening(bool bought) {
  const Ref<RewardBox> box = RewardBox::get_Instance();
  if (!box || (!bought && !box->CanOpenAny())) return;
  ClickSound::Play();
  CurrencyShop::RaiseStaticChanged();
  CurrencyShop::staticsReady = false;
  const std::shared_ptr<RewardBoxPrize> slot = box->OpenBox(bought);
  if (!slot) {
    CurrencyShop::staticsReady = true;
    throw InvalidOperation(kFailedOpening);
  }
  drawnPrize = ClonePrize(*slot);
  if (drawnPrize->entry) {
    AnalyticsEvents::LogRewardBoxDrop(drawnPrize->entry->id, bought);
  } else {
    Log::Error("The reward box drew a slot without a prize");
  }
  // From here Close, GoToShop and ShowBuyDialog refuse to act, so the player cannot leave or buy
  // in the middle of a draw.
  isOpening = true;
  strip->SetCollidersEnabled(false);
  strip->CenterOnCell(slot->index);
  SetTrigger(kOpenTrigger);
  // Turned off before box->Refresh, so that a change of prizes coming from that call does not
  // rebuild the row while it moves to the slot.
  RewardPrizeStrip::refreshAllowed = false;
  box->Refresh();
  BeginReveal();
  OpenStarted.Raise();
  if (openCaption) openCaption->gameObject()->SetActive(false);
}

void RewardBoxScreen::BeginReveal() {
  if (!drawnPrize) {
    FinishOpening(false);
    return;
  }
  // Taps are ignored until the prize is shown. Until then only the timer below moves the opening
  // on, and cancelling first leaves a single one pending.
  skipAllowed = false;
  phase = OpeningPhase::BoxOpening;
  if (const Ref<LobbyWidgets> widgets = LobbyWidgets::Instance) widgets->ShowBoxReady();
  CancelInvoke(&RewardBoxScreen::Advance);
  Invoke(&RewardBoxScreen::Advance, revealDelay);
}

// One step of the opening, called by the timer or by a tap. BoxOpening falls through, so a single
// call both changes the phase and starts the reveal. RevealRoutine is to be started once for each
// opening, because it hands drawnPrize to the cell and leaves it null.
void RewardBoxScreen::Advance() {
  switch (phase) {
    case OpeningPhase::BoxOpening:
      CancelInvoke(&RewardBoxScreen::Advance);
      phase = OpeningPhase::PrizeRevealing;
      [[fallthrough]];
    case OpeningPhase::PrizeRevealing:
      revealRoutine = StartCoroutine(&RewardBoxScreen::RevealRoutine);
      break;
    case OpeningPhase::PrizeShown:
      FinishOpening(false);
      break;
    case OpeningPhase::Idle:
      break;
  }
}

void RewardBoxScreen::OnTap() {
  if (skipAllowed) Advance();
}

// Runs from the end of the first revealDelay: the prize is put in its cell at once, the Reveal
// trigger follows after 1 second, and 1.5 seconds later taps are accepted. If none comes, the
// timer finishes the opening after another revealDelay, so with a delay of 4 it ends 4 + 2.5 + 4 =
// 10.5 seconds after it began.
Routine RewardBoxScreen::RevealRoutine() {
  CancelInvoke(&RewardBoxScreen::Advance);
  if (const Ref<LobbyWidgets> widgets = LobbyWidgets::Instance) widgets->OnBoxReadyChanged();
  PrizeRevealed.Raise();
  revealCell->transform()->parent()->gameObject()->SetActive(true);
  revealCell->Show(drawnPrize);
  drawnPrize = nullptr;
  co_await WaitForSeconds(1);
  CurrencyShop::staticsReady = true;
  SetTrigger(kRevealTrigger);
  co_await WaitForSeconds(1.5f);
  phase = OpeningPhase::PrizeShown;
  skipAllowed = true;
  Invoke(&RewardBoxScreen::Advance, revealDelay);
}

// Returns everything to rest, whether or not a reveal was running. The timer and the routine are
// stopped first, because either could otherwise move the phase on after it is set to Idle.
void RewardBoxScreen::FinishOpening(bool afterReset) {
  skipAllowed = true;
  CancelInvoke(&RewardBoxScreen::Advance);
  revealRoutine.Stop();
  SetTrigger(kIdleTrigger);
  phase = OpeningPhase::Idle;
  revealCell->transform()->parent()->gameObject()->SetActive(false);
  // Must come before strip->RefreshIfActive below, which does nothing while this is off.
  RewardPrizeStrip::refreshAllowed = true;
  strip->SetCollidersEnabled(true);
  RefreshViews();
  // The callback captures nothing, so it does not depend on this screen still being there when the
  // 1.5 seconds are over.
  CoroutineHost::InvokeAfterRealtime([] { ClearOpening(); }, kClearOpeningSeconds);
  strip->RefreshIfActive();
  OpenFinished.Raise();
  // A server time below zero closes the screen. ResetAndClose calls FinishOpening again with
  // afterReset set, which skips this branch and so ends the recursion.
  if (!afterReset && ServerClock::get_ServerTimeSeconds() < 0) {
    if (const Ref<LobbyWidgets> widgets = LobbyWidgets::Instance) widgets->RefreshRewardBoxHint();
    ResetAndClose();
  }
}

void RewardBoxScreen::ResetAndClose() {
  // Acts only on a screen opened from the lobby and between openings; FinishOpening has set Idle
  // by the time it calls this. Clearing openedFromLobby at once makes a second call do nothing.
  if (!instance || phase != OpeningPhase::Idle || !openedFromLobby) return;
  openedFromLobby = false;
  // While this is set, ShowIfRequested refuses, even though the line below leaves a request.
  closedByReset = true;
  showRequested = true;
  isOpening = false;
  CurrencyShop::staticsReady = true;
  skipAllowed = true;
  FinishOpening(true);
  SetVisible(false);
  MainMenuController::rewardBoxIdle = true;
  Closed.Raise();
  if (const Ref<LobbyWidgets> widgets = LobbyWidgets::Instance) widgets->OnBoxViewOpened();
  phase = OpeningPhase::Idle;
}

// An opening is only sold when it would draw a prize, since the price is paid before the draw.
void RewardBoxScreen::ShowBuyDialog() {
  const Ref<RewardBox> box = RewardBox::get_Instance();
  if (isOpening || !box || !box->IsAvailable() || !box->HasPrizeToDraw()) return;
  // The payment may answer later, so both callbacks hold this reference and test it before they
  // touch the screen. A paid purchase goes straight on to the opening, while the other callback
  // only makes Update wait for the shop.
  const Ref<RewardBoxScreen> self = this;
  CurrencyPayment::PayWithCurrency(
      transform()->root()->gameObject(), ItemPrice::Gems(box->price),
      [self] {
        if (self) self->StartOpening(true);
      },
      [self] {
        if (self) self->waitingForShop = true;
      });
  RefreshViews();
}

void RewardBoxScreen::GoToShop() {
  if (isOpening) return;
  SetVisible(false);
  waitingForShop = true;
  if (const Ref<MainMenuController> menu = MainMenuController::instance) menu->shopWindow->OpenCurrencyShop();
}

void RewardBoxScreen::Update() {
  if (!waitingForShop) return;
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  // When the window is closed, or there is no shop at all, the screen comes back on this frame.
  if (shop && shop->IsWindowOpen()) return;
  waitingForShop = false;
  showRequested = true;
  ShowIfRequested();
}

void RewardBoxScreen::ShowIfRequested() {
  Log::Info("The reward box screen: closed by reset {}, show requested {}", closedByReset, showRequested);
  // A request is good for one showing: it is cleared below, so further calls do nothing until
  // something asks again.
  if (closedByReset || !showRequested) return;
  SetVisible(true);
  showRequested = false;
  strip->SetCollidersEnabled(true);
  SetTrigger(kShowTrigger);
}

void RewardBoxScreen::Close() {
  // An opening has to finish first, and a hidden screen must not play the click or raise Closed a
  // second time.
  if (isOpening || !get_IsVisible()) return;
  ClickSound::Play();
  SetVisible(false);
  Closed.Raise();
  openedFromLobby = false;
  MainMenuController::rewardBoxIdle = true;
}

// Shows the screen without looking at closedByReset or showRequested, and without the Show trigger
// that ShowIfRequested sends.
void RewardBoxScreen::ShowFromPopup() {
  if (const Ref<PopupQueue> queue = PopupQueue::get_Instance()) queue->HideCurrentAndShowNext();
  SetVisible(true);
}

// Sizes the background to the row. With cells 130 wide, one line of 5 prizes counts 4 widths,
// giving 520 + 30 = 550. Two lines count the cells of a line but at most 7, so 18 prizes give 910
// + 30 = 940, matching the 910 to which ShowRowAtRest shrinks such a row.
void RewardBoxScreen::LayoutStrip() {
  const Ref<UIGrid> grid = strip->gridParent->GetComponent<UIGrid>();
  if (!grid || !stripBackground) return;
  const int count = static_cast<int>(strip->get_Cells().size());
  const int lines = strip->get_LineCount();
  const int perLine = CellsPerLine(count);
  const float width =
      grid->cellWidth * static_cast<float>(lines > 1 ? std::min(perLine, kMaxShownCells)
                                                     : (count < 9 ? std::max(count - 1, 1) : kMaxShownCells));
  stripBackground->set_width(static_cast<int>(width + 30));
  stripBackground->set_height(static_cast<int>(grid->cellHeight * static_cast<float>(lines) + kStripMargin));
}

}  // namespace quenzo

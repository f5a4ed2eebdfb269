/*
 * Opens, fills and closes the profile window and takes in a new nickname. Show goes through
 * SetOpen, which switches the root and calls Refresh; when the own profile arrives from the
 * server, Refresh runs again if the window is open. The back button only sets a flag, which Update
 * turns into CloseRequested; Close then runs the caller's callbacks and CloseRoutine hides the
 * window. A submitted nickname is filtered and stored at once, but uploaded only on Close. The
 * functions at the end supply the names, counters and tier numbers.
 */
#include "game/online/profile/profile_window.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <span>

#include "engine/base/guard.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/base/utf.h"
#include "engine/device/player_prefs.h"
#include "engine/device/social.h"
#include "engine/scene/game_time.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_input.h"
#include "engine/ui/text/markup.h"
#include "engine/ui/ui_sprite.h"
#include "game/core/components/button_handler.h"
#include "game/core/definitions/item_storage_keys.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/platform/platform_info.h"
#include "game/core/text/word_filter.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/items/registry/item_registry.h"
#include "game/localization/localizer.h"
#include "game/match/network/match_network_player.h"
#include "game/menus/popups/popup_window.h"
#include "game/menus/shop/currency_shop.h"
#include "game/online/profile/profile_view.h"
#include "game/online/services/online_services.h"
#include "game/progression/campaign/campaign_boxes.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/player_experience.h"
#include "game/storage/records/saved_stats_table.h"
#include "game/storage/storage.h"
#include "game/storage/stored_json_lists.h"

namespace quenzo {

namespace {

// The position in this list is the page number that ShowPage takes, and the texts have to equal
// the names of the page objects.
constexpr const char* kPageNames[] = {"Main", "Stats", "Leagues"};
// The server's statistics in the own profile, and the number shown of them.
constexpr char kServerStatisticsKey[] = "statistics";
constexpr char kServerValueKey[] = "totalWins";
constexpr char kFallbackWeaponTag[] = "cadet_knife";
// The look of the game service's buttons on iOS, and the suffix of their look while the finger is over them.
constexpr char kIosServiceSprite[] = "button_purple";
constexpr char kHoverSuffix[] = "_down";
constexpr char kNoGameServiceTerm[] = "profile.noGameService";
constexpr int kIosPlatform = 8;

// Answers null when the services are missing, the profile has no statistics yet or they are not an
// object, so Refresh needs a single check. The result belongs to ownProfile and should not be kept
// beyond the current use.
const JsonValue* ServerStatistics() {
  if (!OnlineServices::Instance) return nullptr;
  const JsonValue* statistics = OnlineServices::Instance->ownProfile.Find(kServerStatisticsKey);
  return statistics && statistics->IsObject() ? statistics : nullptr;
}

void SetPlatformButtonSprite(const Ref<UIButton>& button, const std::string& sprite) {
  if (!button) return;
  // The sprite on screen is changed as well as the button's states, so the new look does not
  // depend on a change of state.
  if (const Ref<UISprite> look = button->sprite()) look->set_spriteName(sprite);
  button->set_normalSprite(sprite);
  button->hoverSprite = sprite + kHoverSuffix;
  button->pressedSprite = sprite;
}

}  // namespace

QUENZO_REGISTER(ProfileWindow);

void ProfileWindow::Describe(Schema<ProfileWindow>& schema) {
  schema.Required("view", &ProfileWindow::view)
      .Field("petAnchor", &ProfileWindow::petAnchor)
      .Field("pages", &ProfileWindow::pages)
      .Method("Close", &ProfileWindow::Close)
      .Method("ShowMainPage", &ProfileWindow::ShowMainPage)
      .Method("ShowAchievements", &ProfileWindow::ShowAchievements)
      .Method("ShowLeaderboards", &ProfileWindow::ShowLeaderboards)
      .Method("OpenCurrencyShop", &ProfileWindow::OpenCurrencyShop);
}

void ProfileWindow::Awake() {
  instance = this;
}

void ProfileWindow::Start() {
  if (view->closeButton) view->closeButton->Clicked.Add(this, &ProfileWindow::Close);
  CloseRequested.Add(this, &ProfileWindow::Close);
  // The default name is the hint of an empty field; the next line puts the name in use into it.
  if (view->nicknameField) view->nicknameField->set_defaultText(GetDefaultNickname());
  view->set_Nickname(GetNickname());
  view->NicknameSubmitted.Add(this, &ProfileWindow::OnNicknameSubmitted);
  if (PlatformInfo::get_Platform() == kIosPlatform) {
    SetPlatformButtonSprite(view->achievementsButton, kIosServiceSprite);
    SetPlatformButtonSprite(view->gameBoardsButton, kIosServiceSprite);
  } else if (view->achievementsButton) {
    view->achievementsButton->gameObject()->SetActive(false);
  }
  // The window starts hidden whatever state the scene left its root in. The line needs the view,
  // as do the ones above it.
  SetOpen(false);
  OnlineServices::OwnProfileReceived.Add(this, &ProfileWindow::OnProfileDataUpdated);
}

void ProfileWindow::OnDestroy() {
  // The event is static and outlives this window, so a handler left on it would be called for a
  // destroyed object.
  OnlineServices::OwnProfileReceived.Remove(this, &ProfileWindow::OnProfileDataUpdated);
  if (view) view->NicknameSubmitted.Remove(this, &ProfileWindow::OnNicknameSubmitted);
}

bool ProfileWindow::get_IsOpen() const {
  // Asks for the state in the whole hierarchy: a root that is switched on under a hidden parent
  // does not count as open.
  return view && view->windowRoot && view->windowRoot->activeInHierarchy();
}

void ProfileWindow::Show(std::vector<std::function<void()>> callbacks) {
  // The fetch is only started here. The window opens at once with the data at hand, and
  // OnProfileDataUpdated fills in the rest when the answer comes.
  if (OnlineServices::Instance) OnlineServices::Instance->StartOwnProfileFetch();
  SetOpen(true);
  // The new list replaces the callbacks of an earlier opening. The first entry runs directly in
  // Close, the others one per frame in CloseRoutine.
  onCloseCallbacks = std::move(callbacks);
}

void ProfileWindow::ShowPage(int page) {
  // An unknown page number, such as -1 or 3, hides all pages; the check also guards the array
  // access below.
  const bool known = page >= 0 && page < std::ssize(kPageNames);
  for (const Ref<GameObject>& shown : pages) {
    if (shown) shown->SetActive(known && shown->name() == kPageNames[page]);
  }
}

// Only switches the window and what hangs on it. The close callbacks and the nickname upload
// belong to Close, which lets the currency shop hide the window for a while without setting them
// off.
void ProfileWindow::SetOpen(bool open) {
  if (!view || !view->windowRoot) return;
  view->windowRoot->SetActive(open);
  if (open) {
    Refresh(true);
    if (PlayerExperience::Instance && ExperienceController::Instance) {
      PlayerExperience::Instance->SetLevelBarVisible(true);
      ExperienceController::Instance->ShowLevelBar(true);
    }
    // The old registration is released first, so opening an already open window does not leave two
    // entries for the back button.
    backHandle.Dispose();
    if (const Ref<BackButtonStack> stack = BackButtonStack::get_Instance())
      backHandle = stack->Register(this, &ProfileWindow::OnBackPressed, "profile");
  } else {
    // The wish for a certain weapon holds for one opening; the next one draws freely unless a new
    // tag is set.
    previewItemTag.clear();
    backHandle.Dispose();
  }
}

std::string ProfileWindow::FormatRatio(float value) {
  // Rounds to two decimals: 7 kills and 3 deaths give 2.3333, then 233 and at last 2.33. In the
  // default rounding mode an exact half goes to the even neighbour, so 0.125 becomes 0.12.
  const float rounded = std::nearbyint(value * 100) / 100;
  return fmt::format("{}", rounded);
}

// Writes every shown value anew from the counters, the storage and the online profile. The weapon
// on the figure changes only with withPreview, because its choice may be random and would
// otherwise jump whenever the server's profile arrives.
void ProfileWindow::Refresh(bool withPreview) {
  lastInteractionTime = Time::unscaledTime();
  if (!view) return;
  view->set_Nickname(GetNickname());
  const JsonValue* statistics = ServerStatistics();
  view->StartCoroutine(&ProfileView::WaitForServerId);

  int total = 0;
  for (size_t i = 0; i < ProgressKeys::WinsKeys.size(); ++i) {
    const int wins = Storage::GetInt(ProgressKeys::WinsKeys[i]);
    // The total covers all win counters, also those for which the view has no label.
    total += wins;
    if (i < view->modeCounterLabels.size()) ProfileView::SetLabelText(view->modeCounterLabels[i], std::to_string(wins));
  }
  ProfileView::SetLabelText(view->modeCounterTotalLabel, std::to_string(total));
  view->SetIdText(OnlineServices::Instance ? OnlineServices::Instance->AccountId : "");
  const JsonValue* serverValue = statistics ? statistics->Find(kServerValueKey) : nullptr;
  std::int64_t shownValue = 0;
  // The value is assigned only after the conversion has succeeded, so a number that cannot be read
  // is shown as 0, just like a missing one.
  if (serverValue) Guard(this, "reading the server's statistics", [&] { shownValue = serverValue->ToInt64(); });
  ProfileView::SetLabelText(view->serverValueLabel, std::to_string(shownValue));
  ProfileView::SetLabelText(view->matchCounterLabel,
                            std::to_string(Storage::GetInt(ProgressKeys::get_BestCoopScoreKey())));

  ProfileView::SetLabelText(view->killsLabel, std::to_string(kills));
  // Without deaths the kills stand as the ratio, so 5 kills and 0 deaths show 5 instead of
  // dividing by zero.
  const float ratio = deaths != 0 ? static_cast<float>(kills) / static_cast<float>(deaths) : static_cast<float>(kills);
  ProfileView::SetLabelText(view->killDeathRatioLabel, FormatRatio(ratio));
  // A percentage: 45 hits out of 200 shots give 22.5. Multiplying as float keeps the fraction that
  // whole numbers would drop.
  const float accuracy = hits != 0 && shots != 0 ? static_cast<float>(hits) * 100 / static_cast<float>(shots) : 0;
  ProfileView::SetLabelText(view->accuracyLabel, FormatRatio(accuracy));
  ProfileView::SetLabelText(view->killCreditsLabel, std::to_string(killCredits));

  ProfileView::SetLabelText(view->bestWaveLabel,
                            std::to_string(PlayerPrefs::GetInt(PreferenceKeys::get_ArenaBestWavePrefKey())));
  ProfileView::SetLabelText(view->arenaBestLabel,
                            std::to_string(PlayerPrefs::GetInt(PreferenceKeys::get_ArenaBestScorePrefKey())));
  ProfileView::SetLabelText(view->bestScoreLabel,
                            std::to_string(PlayerPrefs::GetInt(PreferenceKeys::get_BestArenaRunScorePrefKey())));
  for (size_t box = 0; box < view->boxStarsLabels.size() && box < 3; ++box)
    ProfileView::SetLabelWithIcon(view->boxStarsLabels[box], GetCampaignBoxStarsText(static_cast<int>(box)));
  const CampaignBonus found[] = {CampaignBonus::Coin, CampaignBonus::Gem};
  for (size_t list = 0; list < view->listFillLabels.size() && list < std::size(found); ++list)
    ProfileView::SetLabelWithIcon(view->listFillLabels[list], GetStoredListFillText(found[list]));

  if (withPreview && ItemManager::sharedManager) view->ShowPreviewItem(ChoosePreviewWeapon());
  DressPreview();
  view->SetLogo(OnlineServices::Instance ? OnlineServices::Instance->clanLogo : "");
}

// The weapon the lobby asked for when the player carries it; else one of those carried.
std::string ProfileWindow::ChoosePreviewWeapon() const {
  // The caller has to make sure that the item manager exists, as Refresh does.
  const ItemManager::Entries& loadout = ItemManager::sharedManager->get_WeaponSlots();
  if (loadout.empty()) return kFallbackWeaponTag;
  // The wish is a tag while carried weapons are known by their prefab names, so the registry
  // translates between the two.
  const ItemRecord* wanted = previewItemTag.empty() ? nullptr : ItemRegistry::GetByTag(previewItemTag);
  for (const ItemManager::Entry& entry : loadout) {
    if (wanted && entry && entry->weapon && entry->weapon->name() == wanted->get_PrefabName()) return previewItemTag;
  }
  // The frame number is the seed, so several calls within one frame draw the same slot as long as
  // the loadout stays the same.
  RandomGenerator random(static_cast<std::uint64_t>(Time::frameCount()));
  const ItemManager::Entry& drawn = loadout[random.Next(static_cast<int>(loadout.size()))];
  // A drawn slot may be empty or hold a weapon that the registry does not know; both end in the
  // fallback weapon.
  const ItemRecord* record = drawn && drawn->weapon ? ItemRegistry::GetByPrefabName(drawn->weapon->name()) : nullptr;
  return record ? record->get_Tag() : kFallbackWeaponTag;
}

// Brings the figure in line with the stored outfit. Each slot is either set or cleared, since an
// item taken off after the last refresh would otherwise stay on the figure. The view must exist;
// Refresh checks that first.
void ProfileWindow::DressPreview() {
  const auto worn = [](const std::string& key, const std::string& none) -> std::optional<std::string> {
    std::string value = Storage::GetString(key);
    // Nothing worn shows up in two ways: no stored text, or the slot's own marker for empty.
    if (value.empty() || value == none) return std::nullopt;
    return value;
  };
  if (const auto hat = worn(ItemStorageKeys::get_WornHatKey(), ItemStorageKeys::get_WornHatEmptyValue())) {
    view->SetHat(*hat);
  } else {
    view->ClearHat();
  }
  if (const auto mask = worn(ItemStorageKeys::get_WornMaskKey(), ItemStorageKeys::get_WornMaskEmptyValue())) {
    view->SetMask(*mask);
  } else {
    view->ClearMask();
  }
  if (const auto boots = worn(ItemStorageKeys::get_WornBootsKey(), ItemStorageKeys::get_WornBootsEmptyValue())) {
    view->SetBoots(*boots);
  } else {
    view->ClearBoots();
  }
  if (const auto armour = worn(ItemStorageKeys::get_WornArmourKey(), ItemStorageKeys::get_WornArmourEmptyValue())) {
    view->SetArmour(*armour);
  } else {
    view->ClearArmour();
  }
  if (const auto cape = worn(ItemStorageKeys::get_WornCapeKey(), ItemStorageKeys::get_CapeSlotEmptyValue())) {
    view->SetCape(*cape);
  } else {
    view->ClearCape();
  }
}

void ProfileWindow::OnProfileDataUpdated() {
  // A closed window needs no update, as its next opening refreshes everything.
  if (get_IsOpen()) Refresh(false);
}

void ProfileWindow::Update() {
  if (closeRequested && !CloseRequested.IsEmpty()) {
    // The flag is cleared before the event is raised, so a request made by a handler survives
    // until the next frame. While nobody listens the request stays pending.
    closeRequested = false;
    CloseRequested.Raise();
  }
  // The field tells of neither focus nor its loss: they are seen here.
  const bool selected = view && view->nicknameField && view->nicknameField->isSelected();
  // Acts on the change alone, so each handler runs once per gain or loss of focus and not in every
  // frame.
  if (selected != nicknameFieldSelected) {
    nicknameFieldSelected = selected;
    if (selected) {
      OnNicknameInputSelected();
    } else {
      OnNicknameInputDeselected();
    }
  }
}

void ProfileWindow::OnNicknameInputDeselected() {
  // Leaving the field without submitting puts the stored name back in place of the half-typed
  // text.
  if (!nicknameSubmitted && view) view->set_Nickname(GetNickname());
}

void ProfileWindow::OnBackPressed() {
  // What lies on top comes first: an open shop keeps the profile from reacting, and a visible
  // popup is closed alone. Only with neither of them does the press close the profile.
  if (const Ref<CurrencyShop> shop = CurrencyShop::get_Instance(); shop && shop->IsWindowOpen()) return;
  if (PopupWindow::IsVisible()) {
    if (const Ref<PopupWindow> popup = PopupWindow::get_Instance()) popup->Close();
    return;
  }
  closeRequested = true;
}

void ProfileWindow::Close() {
  // Uploading here sends one profile however often the name was changed. Without the online
  // services the flag stays set, and a later Close tries again.
  if (nicknameChanged && OnlineServices::Instance) {
    OnlineServices::Instance->StartProfileUpload(false);
    nicknameChanged = false;
  }
  if (!onCloseCallbacks.empty() && onCloseCallbacks.front()) onCloseCallbacks.front()();
  StartCoroutine(&ProfileWindow::CloseRoutine);
}

Routine ProfileWindow::CloseRoutine() {
  // Works on a copy, because a callback, or other code during the waits, may change the member and
  // would break the loop.
  const std::vector<std::function<void()>> callbacks = onCloseCallbacks;
  for (size_t index = 1; index < callbacks.size(); ++index) {
    if (callbacks[index]) callbacks[index]();
    // Each callback gets its own frame, and the window stays visible meanwhile: with three
    // callbacks two frames pass here before it hides.
    co_await NextFrame();
  }
  onCloseCallbacks.clear();
  SetOpen(false);
}

void ProfileWindow::OnNicknameSubmitted(Ref<ProfileView>, NicknameEventArgs args) {
  SubmitNickname(args.get_Text());
}

void ProfileWindow::SubmitNickname(const std::string& text) {
  const std::string filtered = Text::Trim(WordFilter::Filter(Markup::StripSymbols(text)));
  std::string name = filtered;
  // A name that is empty after the filter, or that consists only of asterisks such as "***", gives
  // way to the default name, which the field then shows too. A name like "**a" is kept.
  if (filtered.empty() || filtered.find_first_not_of('*') == std::string::npos) {
    name = GetDefaultNickname();
    if (view) view->set_Nickname(name);
  }
  Log::Debug("The nickname is now {}", name);
  ApplyNickname(name);
  // Tells the running match about the new name. It has to follow ApplyNickname, so that the stored
  // name is already the new one.
  if (ItemManager::sharedManager && ItemManager::sharedManager->myNetworkPlayer)
    ItemManager::sharedManager->myNetworkPlayer->SendNickname();
  nicknameChanged = true;
  nicknameSubmitted = true;
}

void ProfileWindow::OpenCurrencyShop() {
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  if (!shop) return Log::Warning("There is no currency shop to open from the profile");
  // The profile listens to the shop only while it waits behind it; OnShopClosed removes the
  // handler, so repeated visits do not add up.
  shop->WindowClicked.Add(this, &ProfileWindow::OnShopClosed);
  shop->SetWindowShown(true);
  SetOpen(false);
}

void ProfileWindow::OnShopClosed() {
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  if (shop) {
    shop->WindowClicked.Remove(this, &ProfileWindow::OnShopClosed);
    shop->SetWindowShown(false);
  }
  // Opening again refreshes all values. The callbacks handed to Show are still in place, since
  // hiding the window for the shop did not run them.
  SetOpen(true);
}

// The platform's own screens are not part of this build: the player is told so.
void ProfileWindow::ShowAchievements() {
  Log::Debug("The profile asks for the achievements");
  if (PlatformInfo::get_Platform() == kIosPlatform) PopupWindow::ShowMessage(Localizer::Get(kNoGameServiceTerm));
}

void ProfileWindow::ShowLeaderboards() {
  Log::Debug("The profile asks for the platform's leaderboards");
  if (PlatformInfo::get_Platform() == kIosPlatform) PopupWindow::ShowMessage(Localizer::Get(kNoGameServiceTerm));
}

}  // namespace quenzo

namespace quenzo {

namespace {

constexpr char kSocialNameKey[] = "profile.socialName";
constexpr char kDefaultNameKey[] = "profile.defaultName";
constexpr int kDefaultNameCount = 19;
constexpr int kStarsPerLevel = 3;
constexpr int kListCapacity = 20;

// The keys are the storage format: renaming one would lose the players' saved count. A new counter
// goes behind the first four unless kCreatedCounters grows with it.
constexpr std::pair<const char*, int*> kCounters[] = {
    {"stats.kills", &ProfileWindow::kills},
    {"stats.deaths", &ProfileWindow::deaths},
    {"stats.shots", &ProfileWindow::shots},
    {"stats.hits", &ProfileWindow::hits},
    {"stats.killCredits", &ProfileWindow::killCredits},
};

int TierCount() {
  return static_cast<int>(ExperienceController::tierThresholds().size());
}

}  // namespace

std::string ProfileWindow::GetNickname() {
  // A name the player has chosen ends the search. It is cut on reading as well as on writing, so a
  // longer text in the preferences is still shown within the limit.
  if (PlayerPrefs::HasKey(kNicknameKey))
    return Utf::Substring(PlayerPrefs::GetString(kNicknameKey), 0, kMaxNicknameLength);

  std::string socialName = PlayerPrefs::GetString(kSocialNameKey);
  const auto& user = Social::localUser();
  // The local stand-in's name would give every player of this build the same nickname.
  if (user.authenticated && !user.standIn && !user.userName.empty() && user.userName != socialName) {
    socialName = user.userName;
    // Written only when the name differs from the remembered one, which spares a write on each
    // call.
    PlayerPrefs::SetString(kSocialNameKey, socialName);
  }
  return socialName.empty() ? GetDefaultNickname() : socialName;
}

std::string ProfileWindow::GetDefaultNickname() {
  if (!PlayerPrefs::HasKey(kDefaultNameKey)) {
    cachedDefaultNickname = PickDefaultNickname();
    PlayerPrefs::SetString(kDefaultNameKey, *cachedDefaultNickname);
  }
  // Reached with an empty cache when the name was stored in an earlier run; later calls answer
  // from the cache.
  if (!cachedDefaultNickname) cachedDefaultNickname = PlayerPrefs::GetString(kDefaultNameKey);
  return *cachedDefaultNickname;
}

void ProfileWindow::ApplyNickname(const std::string& name) {
  const std::string trimmed = Text::Trim(name);
  if (trimmed.empty()) return;
  PlayerPrefs::SetString(kNicknameKey, Utf::Substring(trimmed, 0, kMaxNicknameLength));
}

std::string ProfileWindow::PickDefaultNickname() {
  return Localizer::Get(fmt::format("nickname.{}", Random::Range(0, kDefaultNameCount)));
}

void ProfileWindow::LoadStats() {
  // The first start stores zeros for all but the kill credits, which are only read.
  constexpr size_t kCreatedCounters = 4;
  for (const auto& [key, counter] : std::span(kCounters).first(kCreatedCounters)) {
    // Existing counts are kept; only a missing key gets its zero.
    if (!Storage::HasKey(key)) Storage::SetInt(key, 0);
  }
  for (const auto& [key, counter] : kCounters) {
    *counter = Storage::GetInt(key);
  }
}

void ProfileWindow::SaveStats() {
  for (const auto& [key, counter] : kCounters) {
    Storage::SetInt(key, *counter);
  }
}

std::string ProfileWindow::GetCampaignBoxStarsText(int boxIndex) {
  // An index behind the last box yields an empty text and a warning, so a view with more labels
  // than there are boxes still works.
  if (boxIndex >= std::ssize(CampaignBoxes::All())) {
    Log::Warning("There is no campaign box {}", boxIndex);
    return {};
  }
  const CampaignBox& box = At(CampaignBoxes::All(), boxIndex);
  int stars = 0;
  if (const auto saved = SavedStatsTable::table().find(box.name); saved != SavedStatsTable::table().end()) {
    for (const CampaignLevel& level : box.levels) {
      if (saved->second.contains(level.name)) stars += saved->second.at(level.name);
    }
  } else {
    Log::Warning("No stars are saved for the box {}", box.name);
  }
  // A box of 5 levels with 3 and 2 stars saved reads "5/15".
  return fmt::format("{}/{}", stars, kStarsPerLevel * box.levels.size());
}

std::string ProfileWindow::GetStoredListFillText(CampaignBonus found) {
  // The count is capped, so 7 entries read "7/20" and 23 read "20/20".
  return fmt::format("{}/{}", std::min<size_t>(StoredJsonLists::Load(found).size(), kListCapacity), kListCapacity);
}

int ProfileWindow::GetTierLowerBound(int tier) {
  return tier >= 0 && tier < TierCount() ? ExperienceController::tierThresholds()[tier] : -1;
}

int ProfileWindow::GetTierUpperBound(int tier) {
  if (tier < 0) return -1;
  // With thresholds 1, 7 and 13, tier 0 ends at 7 and tier 2 at the highest level. A tier behind
  // the last one gets -1 from the lower bound.
  return tier == TierCount() - 1 ? PlayerExperience::kMaxLevel : GetTierLowerBound(tier + 1);
}

int ProfileWindow::GetTierIndex() {
  // The player's experience object has to exist before this is called.
  const int level = PlayerExperience::Instance->get_CurrentLevel();
  for (int tier = 0; tier < TierCount(); ++tier) {
    // A level on a shared bound fits two tiers and the lower one wins: with thresholds 1, 7 and
    // 13, level 7 still belongs to tier 0. A level below the first threshold ends in -1.
    if (GetTierLowerBound(tier) <= level && level <= GetTierUpperBound(tier)) return tier;
  }
  return -1;
}

float ProfileWindow::GetTierProgress(int tier, int level) {
  const int first = GetTierLowerBound(tier);
  if (first < 0 || level <= first) return 0;
  // In a tier from 1 to 7, level 4 gives 3 / 6 = 0.5 and level 7 gives 1, the full bar. The result
  // is not capped, so level 10 would give 1.5 for that tier.
  return static_cast<float>(level - first) / static_cast<float>(GetTierUpperBound(tier) - first);
}

}  // namespace quenzo

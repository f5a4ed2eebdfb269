/*
 * Puts together the server's addresses in stages. A folder helper looks at platform, store edition
 * and test flag, `Document` joins that folder with name and suffix, and `Of` adds scheme, host and
 * port from the settings. A folder that is absent ends the chain early with an empty address. Most
 * getters work this out anew at each call, but the main server, the promotional content and the
 * link offer keep their first result in a static.
 */
#include "game/online/web/server_urls.h"

#include <optional>

#include "engine/device/settings.h"
#include "engine/net/network_settings.h"
#include "game/core/definitions/version_tag.h"
#include "game/core/platform/build_edition.h"
#include "game/core/platform/platform_info.h"
#include "game/core/platform/store_edition.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/menus/shop/store_manager.h"
#include "game/progression/levels/experience_controller.h"
#include "protocol/backend/configuration.h"
#include "protocol/backend/request_frame.h"

namespace quenzo {
namespace {

using namespace protocol::documents;

// The folder of documents that a build reads; nothing where the document does not exist.
using Folder = std::optional<std::string_view>;

constexpr std::string_view kCommonFolder = "";

bool IsOn(int platform) {
  return PlatformInfo::get_Platform() == platform;
}

bool IsEdition(StoreEdition edition) {
  return IsOn(PlatformInfo::kAndroid) && BuildEdition::get_StoreEdition() == edition;
}

// iOS is not tested for, so it shares the common folder with the remaining platforms. On Android
// each edition except the regional one reads the Android folder.
std::string_view ByStore() {
  if (IsOn(PlatformInfo::kAndroid))
    return IsEdition(StoreEdition::RegionalAndroidStore) ? kRegionalStoreFolder : kAndroidFolder;
  return IsOn(PlatformInfo::kWindowsStore) ? kWindowsFolder : kCommonFolder;
}

// The test flag outranks the store: a test build reads the test folder on every platform.
std::string_view ByBuild() {
  return BuildEdition::get_IsTestBuild() ? kTestFolder : ByStore();
}

// Only for the builds that a store distributes.
Folder ByKnownStore() {
  // An Android edition other than these two counts as unknown and gets no folder, although
  // `ByStore` would give it the Android one.
  const bool known = IsOn(PlatformInfo::kIos) || IsOn(PlatformInfo::kWindowsStore) ||
                     IsEdition(StoreEdition::RegionalAndroidStore) || IsEdition(StoreEdition::MainAndroidStore);
  // `||` binds tighter than `?:`, so the whole condition chooses. A test build therefore has a
  // folder even when its store is unknown.
  return known || BuildEdition::get_IsTestBuild() ? Folder(ByBuild()) : std::nullopt;
}

// Unlike `ByKnownStore` this gives a folder to every build. A Windows release, for example, reads
// the common folder here but the Windows folder there.
std::string_view ByEdition() {
  const bool ownFolder = BuildEdition::get_IsTestBuild() || IsEdition(StoreEdition::RegionalAndroidStore) ||
                         IsEdition(StoreEdition::MainAndroidStore);
  return ownFolder ? ByBuild() : kCommonFolder;
}

std::string Document(Folder folder, std::string_view name, std::string_view suffix = kSuffix) {
  // Returning before `Of` also spares a document that does not exist the wait for the server.
  if (!folder) return {};
  return ServerUrls::Of(fmt::format("{}{}{}{}", protocol::kDocumentPath, *folder, name, suffix));
}

// The suffix follows the purchase state at the moment of the call, so the address can change
// during a session and should be asked for again rather than kept.
std::string ByPayer(std::string_view name) {
  return Document(ByKnownStore(), name, StoreManager::get_HasPurchased() ? kPayerSuffix : kSuffix);
}

}  // namespace

std::string ServerUrls::Of(std::string_view path) {
  // Must stay ahead of the settings below, which are read only once this has returned.
  NetworkSettings::AwaitServer();
  return fmt::format("{}://{}:{}{}", Settings::GetBool("server.https") ? "https" : "http",
                     Settings::GetString("server.host"), Settings::GetInt("server.httpPort"), path);
}

std::string ServerUrls::Resolve(const std::string& address) {
  // Only a leading slash marks a path. Everything else, an empty address included, comes back
  // unchanged.
  return address.starts_with('/') ? Of(address) : address;
}

std::string& ServerUrls::MainServerUrl() {
  // Built at the first call and handed out by reference, so what a caller assigns holds until the
  // process ends. Later changes to the server settings do not reach it.
  static std::string url = BuiltInMainServerUrl();
  return url;
}

std::string ServerUrls::BuiltInMainServerUrl() {
  return Of(protocol::kActionPath);
}

std::string ServerUrls::RegistrationUrl() {
  return Of(protocol::kServerCodePath);
}

std::string ServerUrls::CommonDocument(std::string_view name) {
  return Document(ByBuild(), name);
}

std::string ServerUrls::get_MainConfigUrl() {
  return Document(ByStore(), kMainConfig);
}

std::string ServerUrls::get_DefaultMainConfigUrl() {
  return Document(kCommonFolder, kMainConfig);
}

std::string ServerUrls::get_ServerEventUrl() {
  return Document(ByKnownStore(), kServerEvent);
}

std::string ServerUrls::get_MultiplierUrl() {
  return Document(ByKnownStore(), kMultiplier);
}

std::string ServerUrls::get_OffersDocUrl() {
  if (!IsOn(PlatformInfo::kIos) && !IsOn(PlatformInfo::kAndroid)) return {};
  // A test build puts the test folder in front of the store's folder, where `ByBuild` would
  // replace one by the other. `Document` receives only a view of this string, which therefore has
  // to live until the call returns.
  const std::string folder = fmt::format("{}{}", BuildEdition::get_IsTestBuild() ? kTestFolder : "", ByStore());
  return Document(folder, kOffers);
}

std::string ServerUrls::get_RegionalOfferUrl() {
  // Only a release of the regional edition reads the live folder. Every other build is sent to the
  // test folder.
  const bool live = IsEdition(StoreEdition::RegionalAndroidStore) && !BuildEdition::get_IsTestBuild();
  return Document(live ? kRegionalStoreFolder : kTestFolder, kRegionalOffer);
}

std::string ServerUrls::get_ItemListDocUrl() {
  return Document(ByKnownStore(), kItemList);
}

std::string ServerUrls::get_ConfigUrl() {
  return Document(ByEdition(), kClientConfig);
}

std::string ServerUrls::get_PromotionalContentUrl() {
  // Fixed at the first call, server included, so that call must not come before the settings are
  // final.
  static const std::string url = Document(ByEdition(), kContent);
  return url;
}

std::string ServerUrls::get_CohortUrl() {
  return CommonDocument(kCohort);
}

std::string ServerUrls::get_RewardBoxUrl() {
  return Document(ByKnownStore(), kRewardBox);
}

std::string ServerUrls::get_TuningUrl() {
  return Document(ByKnownStore(), kServerSettings);
}

std::string ServerUrls::get_DefaultSettingsUrl() {
  return get_SettingsBaseUrl() + kDefaultSettings + kSuffix;
}

std::string ServerUrls::get_SettingsBaseUrl() {
  // Replaces the default suffix, because callers append a name and the suffix themselves, as
  // `get_DefaultSettingsUrl` does.
  return Document(ByBuild(), kSettingsFolder, "");
}

std::string ServerUrls::get_LobbyFilterUrl() {
  return CommonDocument(kSettingsVersion);
}

std::string ServerUrls::get_StoredSettingsUrl() {
  return CommonDocument(kExperiment);
}

std::string ServerUrls::get_RankProgressUrl() {
  return CommonDocument(kRankTable);
}

std::string ServerUrls::get_PrefsDocumentUrl() {
  return Document(kCommonFolder, kFilterLists);
}

std::string ServerUrls::get_EventsUrl() {
  return Document(ByKnownStore(), kNews);
}

std::string ServerUrls::get_LinkOfferUrl() {
  static const std::string url = Document(ByKnownStore(), kLinkOffer);
  return url;
}

std::string ServerUrls::get_MatchRatingUrl() {
  return ByPayer(kMatchRatingDocument);
}

std::string ServerUrls::get_PerformanceBalancerUrl() {
  return ByPayer(kPerformanceBalancerDocument);
}

std::string ServerUrls::get_ProfileDataUrl() {
  return Document(ByKnownStore(), kPremiumSwitch);
}

std::string ServerUrls::get_InfoText() {
  const int mode = MatchModeState::get_CurrentMode();
  // Calls `Of` directly, so no store or test folder takes part. Mode 3 with stored tier 4 gives
  // the version followed by "_2_5" and the suffix.
  return Of(fmt::format("{}{}_{}_{}{}", protocol::kPlayerCountsPath, VersionTag::get_VersionTag(), mode - 1,
                        ExperienceController::GetTierFromStoredLevel() + 1, kSuffix));
}

std::string ServerUrls::get_SavedListsUrl() {
  return Document(ByKnownStore(), kQuests);
}

std::string ServerUrls::get_ProgressDataUrl() {
  return Document(ByKnownStore(), kQuestChains);
}

}  // namespace quenzo

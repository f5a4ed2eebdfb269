// The documents that the game fetches, by their names under content/server/, and the requests about them.
#pragma once

#include <array>

namespace quenzo::protocol {

namespace documents {

inline constexpr const char* kSuffix = ".json";
inline constexpr const char* kPayerSuffix = "_payers.json";

// Configuration.
inline constexpr const char* kClientConfig = "client_config";
inline constexpr const char* kCohort = "cohort";
inline constexpr const char* kContent = "content";
inline constexpr const char* kGlobalSettings = "global_settings";
inline constexpr const char* kItemList = "item_list";
inline constexpr const char* kMainConfig = "main_config";
inline constexpr const char* kMultiplier = "multiplier";
inline constexpr const char* kOffers = "offers";
inline constexpr const char* kPackOffers = "pack_offers";
inline constexpr const char* kRegionalOffer = "regional_offer";
inline constexpr const char* kRewardBox = "reward_box";
inline constexpr const char* kServerEvent = "server_event";

// Online services.
inline constexpr const char* kMatchRatingDocument = "balance_a";
inline constexpr const char* kPerformanceBalancerDocument = "balance_b";
inline constexpr const char* kDefaultSettings = "default";  // In the settings folder.
inline constexpr const char* kExperiment = "experiment";
inline constexpr const char* kFilterLists = "filter_lists";
inline constexpr const char* kLinkOffer = "link_offer";
inline constexpr const char* kNews = "news";
inline constexpr const char* kPremiumSwitch = "premium_switch";
inline constexpr const char* kRankTable = "rank_table";
inline constexpr const char* kServerSettings = "server_settings";
inline constexpr const char* kSettingsFolder = "settings/";
inline constexpr const char* kSettingsVersion = "settings_version";

// Quests.
inline constexpr const char* kQuestChains = "quest_chains";
inline constexpr const char* kQuests = "quests";

// Other builds ask within a folder of their own. What the operator has not put there is served from outside it.
inline constexpr const char* kTestFolder = "test/";
inline constexpr const char* kAndroidFolder = "android/";
inline constexpr const char* kRegionalStoreFolder = "second_store/";
inline constexpr const char* kWindowsFolder = "windows/";
inline constexpr std::array kBuildFolders = {kTestFolder, kAndroidFolder, kRegionalStoreFolder, kWindowsFolder};

}  // namespace documents

// Posted a JSON list of document names; answers an object that gives each known one its marker.
inline constexpr const char* kManifestPath = "/manifest";
inline constexpr const char* kEndpointsField = "endpoints";

// The version check and the check-in are unsigned. Like the manifest, they carry "<store kind>:<version>" in the
// version field.
inline constexpr const char* kVersionAllowedReply = "yes";
inline constexpr const char* kCheckInAction = "check_in";
inline constexpr const char* kUpdateReadyReply = "update";

inline constexpr const char* kServerCodePath = "/server_code";

// Followed by "<version>_<mode - 1>_<tier + 1>.json".
inline constexpr const char* kPlayerCountsPath = "/player_counts/";

}  // namespace quenzo::protocol

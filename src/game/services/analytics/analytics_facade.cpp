/*
 * Passes analytics events on to four adapters: metrics, attribution, the social network and usage
 * analytics. The reporting methods first call EnsureInitialized, which builds the adapters from
 * the scene's service settings; while an adapter does not exist, its part of a report is skipped.
 * Each method has its own destination: LogEvent reaches metrics and usage, LogEventWithObject
 * attribution, and LogValueEvent the social network. With debug logging on, many of them also
 * write the event to the log. The category table kept here supplies the names that AnalyticsEvents
 * uses for items.
 */
#include "game/services/analytics/analytics_facade.h"

#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/device/analytics_log.h"
#include "engine/device/application.h"
#include "engine/device/social_network.h"
#include "game/core/components/scene_reference_holder.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/gems_key.h"
#include "game/core/json/json.h"
#include "game/core/platform/build_edition.h"
#include "game/core/platform/platform_info.h"
#include "game/core/platform/store_edition.h"
#include "game/items/wear/item_category.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/services/analytics/analytics_events.h"
#include "game/services/analytics/service_settings.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr char kProgressEvent[] = "Progress Step";
constexpr char kStepMember[] = "step";
constexpr char kLevelEvent[] = "Level Reached";
constexpr char kLevelMember[] = "level";
constexpr char kBalancesMember[] = "balances";
constexpr char kCurrencyEvent[] = "Currency Earned";
constexpr char kAmountMember[] = "amount";
constexpr char kCurrencyMember[] = "currency";
constexpr char kSourceMember[] = "source";
constexpr char kNoParameters[] = "(no parameters)";
constexpr char kMissingHolder[] = "Analytics: the service settings holder is missing, so nothing is reported";
constexpr char kMissingSettings[] = "Analytics: the service settings holder has no settings, so nothing is reported";
constexpr char kSetUpFailed[] = "Analytics could not start: ";

// The longest item and item type texts that LogPurchaseDetail passes on, counted in chars.
constexpr std::size_t kItemLength = 32;
constexpr std::size_t kItemTypeLength = 96;

// Missing and empty names fail with different messages, so the log shows which of the two the
// caller passed.
void RequireName(const std::optional<std::string>& name) {
  if (!name) throw ArgumentError("name is null");
  if (name->empty()) throw ArgumentError("name is empty");
}

// Values as the services take them: numbers in decimal, texts as they are, nothing as the empty text.
std::string ValueText(const JsonValue& value) {
  if (value.IsNull()) return "";
  return value.ToText();
}

// Flattens the values for services that take only texts: the number 5 becomes "5", and a null
// stays as a member with an empty text instead of disappearing.
TextMap ToTextMap(const JsonObject& values) {
  TextMap texts;
  for (const auto& [key, value] : values)
    texts.emplace(key, ValueText(value));
  return texts;
}

// Used after ToTextMap for the debug lines, which therefore show the texts a service was given and
// not the original JSON types.
JsonObject ToJson(const TextMap& texts) {
  JsonObject object;
  for (const auto& [key, value] : texts)
    object.emplace(key, JsonValue(value));
  return object;
}

// Only for the debug line; the metrics service gets the number itself. A source other than 0 and 1
// is shown as its number, so 2 gives "2".
std::string SourceName(int source) {
  return source == 1 ? "Bought" : source == 0 ? "Earned" : std::to_string(source);
}

}  // namespace

// ---- MetricsServiceAdapter

MetricsServiceAdapter::MetricsServiceAdapter(const std::optional<std::string>& appKey,
                                             const std::optional<std::string>& secretKey) {
  // Only missing keys are refused. Empty ones pass, and SetUp relies on this, because it leaves
  // both keys empty on a platform that has none.
  if (!appKey) throw ArgumentError("appKey is null");
  if (!secretKey) throw ArgumentError("secretKey is null");
  this->appKey = *appKey;
}

void MetricsServiceAdapter::LogEvent(const std::optional<std::string>& name) const {
  RequireName(name);
}

// Both arguments are checked for null before the name is checked for being empty, so a call with
// two mistakes reports the null one.
void MetricsServiceAdapter::LogEvent(const std::optional<std::string>& name, const JsonObject* parameters) const {
  if (!name) throw ArgumentError("name is null");
  if (!parameters) throw ArgumentError("parameters is null");
  RequireName(name);
}

// Shortens the two texts to their limits and returns them; a shorter text comes back whole,
// because substr stops at the end.
std::pair<std::string, std::string> MetricsServiceAdapter::LogPurchaseDetail(const std::string& item,
                                                                             const std::string& itemType, int, int,
                                                                             const std::string&) const {
  return {item.substr(0, kItemLength), itemType.substr(0, kItemTypeLength)};
}

// ---- AttributionAdapter

AttributionAdapter::AttributionAdapter(const std::optional<std::string>& developerKey,
                                       const std::optional<std::string>& appId) {
  if (!developerKey) throw ArgumentError("developerKey is null");
  if (!appId) throw ArgumentError("appId is null");
  this->appId = *appId;
  // The tracker's stand-in keeps nothing of the keys, and the editor reaches no tracker at all.
}

void AttributionAdapter::SetDebug(bool) {}

void AttributionAdapter::Start() const {
  // An empty app id switches the tracker off. SetUp leaves it empty for test builds and in the
  // editor, so neither of them counts as a launch.
  if (appId.empty() || Application::isEditor()) return;
  AnalyticsLog::Write("attribution", "appLaunch");
}

// Unlike Start and LogEvent, this looks only at the editor and not at the app id.
void AttributionAdapter::SetCustomerUserId(const std::string& id) const {
  if (Application::isEditor()) return;
  AnalyticsLog::Write("attribution", "customerUserId", JsonObject{{"id", JsonValue(id)}});
}

// The arguments are checked before the early return, so a wrong call also throws in the editor,
// where nothing would be written.
void AttributionAdapter::LogEvent(const std::optional<std::string>& name, const TextMap* values) const {
  if (!name) throw ArgumentError("name is null");
  if (!values) throw ArgumentError("values is null");
  RequireName(name);
  if (appId.empty() || Application::isEditor()) return;
  AnalyticsLog::Write("attribution", *name, ToJson(*values));
}

// ---- SocialAppEventSink

void SocialAppEventSink::LogEvent(const std::string& name, std::optional<float> valueToSum,
                                  const JsonObject* parameters) const {
  // Events that come before the social network has started are dropped with a warning; they are
  // not queued for later.
  if (!SocialNetwork::IsInitialized()) {
    Log::Warning("The social network is not started yet, so its app event '{}' is dropped", name);
    return;
  }
  // Missing parameters are sent as an empty object.
  SocialNetwork::LogAppEvent(name, valueToSum, parameters ? *parameters : JsonObject());
}

// ---- AnalyticsServiceAdapter

AnalyticsServiceAdapter::AnalyticsServiceAdapter(std::string key, bool) : key(std::move(key)) {
  AnalyticsLog::Write("usage", "sessionStarted");
}

void AnalyticsServiceAdapter::LogEvent(const std::string& name) const {
  AnalyticsLog::Write("usage", name);
}

void AnalyticsServiceAdapter::LogEvent(const std::string& name, const TextMap& values) const {
  AnalyticsLog::Write("usage", name, ToJson(values));
}

// ---- AnalyticsFacade: set-up

std::string AnalyticsFacade::KeyTail(const std::string& key) {
  return key.substr(key.size() > 4 ? key.size() - 4 : 0);
}

// The holder and its settings must exist, because both are dereferenced without a check;
// EnsureInitialized makes sure of this before SetUp gets here. On iOS the store edition plays no
// part, on Android it selects the key, and any other combination gives an empty text.
std::string AnalyticsFacade::SelectUsageAnalyticsKey() {
  const ServiceSettings& keys = *SceneReferenceHolder::Instance->reference;
  const bool test = BuildEdition::get_IsTestBuild() || Application::isEditor();
  const int platform = PlatformInfo::get_Platform();
  const StoreEdition edition = BuildEdition::get_StoreEdition();
  if (platform == PlatformInfo::kIos) return test ? keys.usageKeyIosTest : keys.usageKeyIos;
  if (platform == PlatformInfo::kAndroid && edition == StoreEdition::MainAndroidStore)
    return test ? keys.usageKeyMainStoreTest : keys.usageKeyMainStore;
  if (platform == PlatformInfo::kAndroid && edition == StoreEdition::RegionalAndroidStore)
    return test ? keys.usageKeyRegionalStoreTest : keys.usageKeyRegionalStore;
  return "";
}

// Called at the start of nearly every report, so nothing has to start the analytics beforehand.
// The flag is set only at the end of SetUp, so a missing holder or an exception means that the
// next report tries again.
void AnalyticsFacade::EnsureInitialized() {
  if (initialized) return;
  // A warning rather than an error: the holder is in the first scene, and only code run without it, such as a rule's
  // own test, ever misses it.
  if (!SceneReferenceHolder::Instance) {
    Log::Warning(kMissingHolder);
    return;
  }
  if (!SceneReferenceHolder::Instance->reference) {
    Log::Warning(kMissingSettings);
    return;
  }
  // A failure is logged and goes no further, so the report that caused the set-up continues with
  // whichever adapters exist.
  try {
    SetUp();
  } catch (const std::exception& failure) {
    Log::Error("{}{}", kSetUpFailed, failure.what());
  }
}

void AnalyticsFacade::SetUp() {
  const ServiceSettings& keys = *SceneReferenceHolder::Instance->reference;
  const bool testBuild = BuildEdition::get_IsTestBuild();
  // The debug switches are set before the adapters are created, so they already apply during their
  // construction.
  set_IsDebugLogging(testBuild);
  SetServiceDebug(testBuild);

  // The editor uses the test keys even when the build is not a test build, but debug logging
  // follows testBuild alone.
  const bool test = testBuild || Application::isEditor();
  const int platform = PlatformInfo::get_Platform();
  const StoreEdition edition = BuildEdition::get_StoreEdition();
  std::string appKey;
  std::string secretKey;
  // Test keys differ by platform only, while the live Android keys also depend on the store. A
  // combination without a branch here leaves both keys empty, and the adapter is still created.
  if (test) {
    if (platform == PlatformInfo::kIos) {
      appKey = keys.metricsTestAppKeyIos;
      secretKey = keys.metricsTestSecretIos;
    } else if (platform == PlatformInfo::kAndroid) {
      appKey = keys.metricsTestAppKeyAndroid;
      secretKey = keys.metricsTestSecretAndroid;
    }
  } else if (platform == PlatformInfo::kIos) {
    appKey = keys.metricsAppKeyIos;
    secretKey = keys.metricsSecretIos;
  } else if (platform == PlatformInfo::kAndroid && edition == StoreEdition::MainAndroidStore) {
    appKey = keys.metricsAppKeyMainStore;
    secretKey = keys.metricsSecretMainStore;
  } else if (platform == PlatformInfo::kAndroid && edition == StoreEdition::RegionalAndroidStore) {
    appKey = keys.metricsAppKeyRegionalStore;
    secretKey = keys.metricsSecretRegionalStore;
  } else if (platform == PlatformInfo::kWindowsStore) {
    appKey = keys.metricsAppKeyWindowsStore;
    secretKey = keys.metricsSecretWindowsStore;
  }
  if (testBuild) {
    // Only the ends of the keys are written, and only in test builds.
    Log::Info("Metrics service {}: app key ...{}, secret key ...{}", MetricsServiceAdapter::get_SdkVersion(),
              KeyTail(appKey), KeyTail(secretKey));
  }
  metrics = std::make_unique<MetricsServiceAdapter>(appKey, secretKey);

  const std::string developerKey = keys.attributionDevKey;
  std::string appId;
  // In test builds and in the editor the app id stays empty, which makes the attribution adapter
  // skip launches and events.
  if (!test) {
    if (platform == PlatformInfo::kIos) {
      appId = keys.attributionAppIdIos;
    } else if (platform == PlatformInfo::kAndroid && edition == StoreEdition::MainAndroidStore) {
      appId = keys.attributionAppIdMainStore;
    } else if (platform == PlatformInfo::kAndroid && edition == StoreEdition::RegionalAndroidStore) {
      appId = keys.attributionAppIdRegionalStore;
    }
  }
  if (testBuild) Log::Info("Attribution: developer key ...{}, app id ...{}", KeyTail(developerKey), KeyTail(appId));
  attribution = std::make_unique<AttributionAdapter>(developerKey, appId);
  // Start comes right after creation and reports the launch, so a second run of SetUp would report
  // it again.
  attribution->Start();

  primary = std::make_unique<SocialAppEventSink>();
  secondary = std::make_unique<AnalyticsServiceAdapter>(SelectUsageAnalyticsKey(), testBuild);
  // Set last, so an exception in any step above leaves the set-up to be repeated from the
  // beginning. The adapters created before it are then replaced.
  initialized = true;
}

void AnalyticsFacade::SetServiceDebug(bool on) {
  MetricsServiceAdapter::SetDebug(on);
  AttributionAdapter::SetDebug(on);
}

// ---- AnalyticsFacade: the category table

const OrderedMap<int, std::string>& AnalyticsFacade::get_CategoryEntries() {
  // In the order the reports have always listed them. The unlisted sections of skins, 1000 to 1400, have the texts
  // the reports have always given them.
  constexpr std::array<int, 5> sections = ItemCategory::kUnlistedSkinSections;
  // Built on the first call and shared from then on. The skin sections are listed out of index
  // order (0, 2, 1, 4, 3), so a text has to be matched to its index and not to its position in the
  // list. AnalyticsEvents compares category texts with these names and puts some of them into
  // event names, so changing one also changes what is reported there.
  static const OrderedMap<int, std::string> table{{ItemCategory::kPrimary, "Primary"},
                                                  {ItemCategory::kBackup, "Backup"},
                                                  {ItemCategory::kMelee, "Melee"},
                                                  {ItemCategory::kSpecial, "Special"},
                                                  {ItemCategory::kSniper, "Sniper"},
                                                  {ItemCategory::kHeavy, "Premium"},
                                                  {ItemCategory::kSkin, "Skins"},
                                                  {ItemCategory::kArmour, "Armour"},
                                                  {ItemCategory::kBoots, "Boots"},
                                                  {ItemCategory::kCape, "Capes"},
                                                  {ItemCategory::kHat, "Hats"},
                                                  {ItemCategory::kTiered, "Tiered"},
                                                  {ItemCategory::kMask, "Masks"},
                                                  {sections[0], "Hats Tier"},
                                                  {sections[2], "Armour Tier"},
                                                  {sections[1], "Helmets Tier"},
                                                  {sections[4], "Boots Tier"},
                                                  {sections[3], "Capes Tier"},
                                                  {ItemCategory::kLeagueHat, "Mask Set"},
                                                  {ItemCategory::kSkinsTabSkin, "Gear Set"},
                                                  {ItemCategory::kItemSkin, "Cape Set"},
                                                  {ItemCategory::kThrowingGadget, "Grenades"},
                                                  {ItemCategory::kToolGadget, "Gadgets"},
                                                  {ItemCategory::kSupportGadget, "Potions"},
                                                  {ItemCategory::kPet, "Pets"},
                                                  {ItemCategory::kEgg, "Eggs"},
                                                  {ArmouryCategories::kWeaponsGroup, "Weapon Pack"},
                                                  {ArmouryCategories::kWearGroup, "Gear Pack"},
                                                  {ArmouryCategories::kGadgetsGroup, "Starter Pack"}};
  return table;
}

// A category outside the table gives an empty text and not an error, so callers that build event
// names from the result have to check the category first, as LogSpecialPackItem does.
std::string AnalyticsFacade::LookupName(int category) {
  const auto& table = get_CategoryEntries();
  const auto found = table.find(category);
  return found == table.end() ? "" : found->second;
}

// ---- AnalyticsFacade: events

TextMap& AnalyticsFacade::get_ParameterBuffer() {
  static TextMap buffer;
  return buffer;
}

// The form is chosen once, on first use: the editor gets bold markup, other runs get plain text.
// This one has a single placeholder, for lines with just a name; the event form below has two, for
// the name and its JSON.
const std::string& AnalyticsFacade::get_ValueLineFormat() {
  static const std::string format = Application::isEditor() ? "<b>Analytics</b> {}" : "Analytics: {}";
  return format;
}

const std::string& AnalyticsFacade::get_EventLineFormat() {
  static const std::string format = Application::isEditor() ? "<b>Analytics</b> {}: {}" : "Analytics: {} {}";
  return format;
}

void AnalyticsFacade::WriteEventLine(const std::string& name, const std::string& json) {
  // The format is chosen at run time, so fmt needs fmt::runtime to accept it. The finished line
  // then goes through "{}", because the braces of the JSON would otherwise be read as
  // placeholders.
  Log::Info("{}", fmt::format(fmt::runtime(get_EventLineFormat()), name, json));
}

// The general route, to metrics and usage analytics. The name must not be empty, because the
// metrics adapter throws on that, and the usage adapter and the debug line are then not reached.
void AnalyticsFacade::LogEvent(const std::string& name, const JsonObject& parameters) {
  EnsureInitialized();
  // Read after EnsureInitialized, because SetUp is what switches debug logging on; read earlier,
  // the flag would miss the first event.
  const bool debug = debugLogging;
  if (metrics) metrics->LogEvent(name, &parameters);
  if (secondary) {
    TextMap& buffer = get_ParameterBuffer();
    // Cleared before filling as well as after sending: if an earlier send threw, its parameters
    // would still be here and would go out with this event.
    buffer.clear();
    for (const auto& [key, value] : parameters)
      buffer.emplace(key, ValueText(value));
    secondary->LogEvent(name, buffer);
    buffer.clear();
  }
  if (debug) WriteEventLine(name, Json::Serialize(JsonValue(parameters)));
}

void AnalyticsFacade::LogNamedEvent(const std::string& name) {
  EnsureInitialized();
  const bool debug = debugLogging;
  if (metrics) metrics->LogEvent(name);
  if (secondary) secondary->LogEvent(name);
  if (debug) Log::Info("{}", fmt::format(fmt::runtime(get_ValueLineFormat()), name));
}

// Goes to the attribution tracker alone, which takes texts, so numbers are converted first.
// LogOnce sends through here.
void AnalyticsFacade::LogEventWithObject(const std::string& name, const JsonObject& values) {
  EnsureInitialized();
  const bool debug = debugLogging;
  const TextMap texts = ToTextMap(values);
  if (attribution) attribution->LogEvent(name, &texts);
  if (debug) WriteEventLine(name, Json::Serialize(JsonValue(ToJson(texts))));
}

// The same conversion as in LogEventWithObject, but for usage analytics alone, without the metrics
// service that LogEvent also reaches.
void AnalyticsFacade::LogUsageEvent(const std::string& name, const JsonObject& values) {
  EnsureInitialized();
  const bool debug = debugLogging;
  const TextMap texts = ToTextMap(values);
  if (secondary) secondary->LogEvent(name, texts);
  if (debug) WriteEventLine(name, Json::Serialize(JsonValue(ToJson(texts))));
}

void AnalyticsFacade::LogValueEvent(const std::string& name, const JsonObject& values) {
  // LogEventWithValue makes this call too, but debugLogging is read as an argument before that
  // method runs. Without the call here, the first event would be passed on with the flag as it was
  // before the set-up.
  EnsureInitialized();
  LogEventWithValue(name, std::nullopt, &values, debugLogging);
}

// The caller decides about the debug line through debugEcho, and debugLogging is not consulted
// here. LogValueEvent passes the flag on, while LogOnceWithValue passes false.
void AnalyticsFacade::LogEventWithValue(const std::string& name, std::optional<float> valueToSum,
                                        const JsonObject* parameters, bool debugEcho) {
  EnsureInitialized();
  if (primary) primary->LogEvent(name, valueToSum, parameters);
  // A null pointer is written as "(no parameters)", which tells it apart from an object that is
  // there but empty.
  if (debugEcho) WriteEventLine(name, parameters ? Json::Serialize(JsonValue(*parameters)) : kNoParameters);
}

// The metrics service gets the bare number; the step's name from AnalyticsEvents is looked up for
// the debug line only.
void AnalyticsFacade::ReportProgressStep(int step) {
  EnsureInitialized();
  const bool debug = debugLogging;
  if (metrics) metrics->LogProgressStep(step);
  if (debug) {
    WriteEventLine(kProgressEvent,
                   Json::Serialize(JsonObject{{kStepMember, JsonValue(AnalyticsEvents::StepName(step))}}));
  }
}

void AnalyticsFacade::LogLevelReached(int level) {
  EnsureInitialized();
  const bool debug = debugLogging;
  // Both balances are read from Storage at this moment, so a reward for the new level is included
  // only if it was stored before this call.
  OrderedMap<std::string, int> balances;
  balances.emplace(CoinsCurrency::CoinsKey, Storage::GetInt(CoinsCurrency::CoinsKey));
  balances.emplace(GemsCurrency::GemsKey, Storage::GetInt(GemsCurrency::GemsKey));
  if (metrics) metrics->LogLevelReached(level, balances);
  if (debug) {
    JsonObject balanceObject;
    for (const auto& [key, value] : balances)
      balanceObject.emplace(key, JsonValue(value));
    WriteEventLine(kLevelEvent, Json::Serialize(JsonObject{{kLevelMember, JsonValue(std::to_string(level))},
                                                           {kBalancesMember, JsonValue(std::move(balanceObject))}}));
  }
}

// The service gets the amount and the source as numbers; the texts are made only for the debug
// line.
void AnalyticsFacade::LogCurrencyEarned(int amount, const std::string& currency, int source) {
  EnsureInitialized();
  const bool debug = debugLogging;
  if (metrics) metrics->LogCurrencyEarned(amount, currency, source);
  if (debug) {
    WriteEventLine(kCurrencyEvent, Json::Serialize(JsonObject{{kAmountMember, JsonValue(std::to_string(amount))},
                                                              {kCurrencyMember, JsonValue(currency)},
                                                              {kSourceMember, JsonValue(SourceName(source))}}));
  }
}

void AnalyticsFacade::LogDetailedEvent(const std::string& item, const std::string& itemType, int quantity, int price,
                                       const std::string& currency) {
  EnsureInitialized();
  // Metrics only, and without a debug line. The shortened texts that the adapter returns are not
  // needed here.
  if (metrics) metrics->LogPurchaseDetail(item, itemType, quantity, price, currency);
}

void AnalyticsFacade::FlushMetrics() {
  // Does not start the analytics: before the first report there is no adapter, and so nothing to
  // flush.
  if (metrics) metrics->Flush();
}

}  // namespace quenzo

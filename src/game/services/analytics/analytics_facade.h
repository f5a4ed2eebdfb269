#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/json.h"
#include "engine/base/ordered_map.h"

namespace quenzo {

using TextMap = OrderedMap<std::string, std::string>;

// The game-metrics service. It checks its arguments and keeps its app key; nothing leaves the device through it.
class MetricsServiceAdapter {
 public:
  // Throws ArgumentError when either key is missing.
  MetricsServiceAdapter(const std::optional<std::string>& appKey, const std::optional<std::string>& secretKey);

  static std::string get_SdkVersion() { return ""; }
  static void SetDebug(bool) {}

  void LogEvent(const std::optional<std::string>& name) const;
  void LogEvent(const std::optional<std::string>& name, const JsonObject* parameters) const;
  // Answers the two texts as the service would keep them: at most 32 and 96 characters.
  std::pair<std::string, std::string> LogPurchaseDetail(const std::string& item, const std::string& itemType,
                                                        int quantity, int price, const std::string& currency) const;
  void LogCurrencyEarned(int, const std::string&, int) const {}
  void LogLevelReached(int, const OrderedMap<std::string, int>&) const {}
  void LogProgressStep(int) const {}
  // Both only say whether the app key is empty.
  bool Flush() const { return appKey.empty(); }
  bool HasNoKey() const { return appKey.empty(); }

  const std::string& get_AppKey() const { return appKey; }

 private:
  std::string appKey;
};

// The attribution tracker, which learns of the app's launch and of events with text values.
class AttributionAdapter {
 public:
  AttributionAdapter(const std::optional<std::string>& developerKey, const std::optional<std::string>& appId);

  static void SetDebug(bool debug);
  void Start() const;
  // Tells the tracker whose device this is: the player's server id. The editor reaches no tracker.
  void SetCustomerUserId(const std::string& id) const;
  void LogEvent(const std::optional<std::string>& name, const TextMap* values) const;

  const std::string& get_AppId() const { return appId; }

 private:
  std::string appId;
};

// The social network's app events; dropped with a warning while its SDK is not started.
class SocialAppEventSink {
 public:
  void LogEvent(const std::string& name, std::optional<float> valueToSum, const JsonObject* parameters) const;
};

// The usage analytics service: sessions and events.
class AnalyticsServiceAdapter {
 public:
  AnalyticsServiceAdapter(std::string key, bool debug);

  void LogEvent(const std::string& name) const;
  void LogEvent(const std::string& name, const TextMap& values) const;

  const std::string& get_Key() const { return key; }

 private:
  std::string key;
};

// The one front through which the game reports analytics. It sets itself up on first use, fans each event out to up to
// four services (each of which is a local stand-in), and in test builds writes the event to the log as JSON.
class AnalyticsFacade {
 public:
  // Starts the trackers, once; start-up calls it before anything is reported.
  static void EnsureInitialized();
  static bool get_IsInitialized() { return initialized; }
  static bool get_IsDebugLogging() { return debugLogging; }
  static void set_IsDebugLogging(bool on) { debugLogging = on; }
  static void SetServiceDebug(bool on);

  // The item category's text for reports; empty for a code that has none.
  static std::string LookupName(int category);
  static const OrderedMap<int, std::string>& get_CategoryEntries();

  static void LogEvent(const std::string& name, const JsonObject& parameters);
  static void LogNamedEvent(const std::string& name);
  static void LogEventWithObject(const std::string& name, const JsonObject& values);
  static void LogUsageEvent(const std::string& name, const JsonObject& values);
  static void LogValueEvent(const std::string& name, const JsonObject& values);
  static void LogEventWithValue(const std::string& name, std::optional<float> valueToSum, const JsonObject* parameters,
                                bool debugEcho);
  static void ReportProgressStep(int step);
  static void LogLevelReached(int level);
  static void LogCurrencyEarned(int amount, const std::string& currency, int source);
  static void LogDetailedEvent(const std::string& item, const std::string& itemType, int quantity, int price,
                               const std::string& currency);
  static void FlushMetrics();

  static const MetricsServiceAdapter* get_MetricsTracker() { return metrics.get(); }
  static const AttributionAdapter* get_AttributionTracker() { return attribution.get(); }
  static const SocialAppEventSink* get_PrimaryTracker() { return primary.get(); }
  static const AnalyticsServiceAdapter* get_SecondaryTracker() { return secondary.get(); }
  static TextMap& get_ParameterBuffer();
  static const std::string& get_ValueLineFormat();
  static const std::string& get_EventLineFormat();

  // The usage key for this platform, edition and build.
  static std::string SelectUsageAnalyticsKey();
  // The last four characters, or all of a shorter text: enough to tell keys apart in a log, never the whole key.
  static std::string KeyTail(const std::string& key);

 private:
  static void SetUp();
  static void WriteEventLine(const std::string& name, const std::string& json);

  static inline bool initialized = false;
  static inline bool debugLogging = false;
  static inline std::unique_ptr<MetricsServiceAdapter> metrics;
  static inline std::unique_ptr<AttributionAdapter> attribution;
  static inline std::unique_ptr<SocialAppEventSink> primary;
  static inline std::unique_ptr<AnalyticsServiceAdapter> secondary;
};

}  // namespace quenzo

#include "game/services/analytics/service_settings.h"

#include "engine/device/settings.h"

namespace quenzo {

std::shared_ptr<ServiceSettings> ServiceSettings::FromSettings() {
  auto settings = std::make_shared<ServiceSettings>();
  const auto read = [](const char* name) { return Settings::GetString(std::string("analytics.") + name, ""); };
  settings->metricsSecretStoreB = read("metricsSecretStoreB");
  settings->metricsSecretStoreA = read("metricsSecretStoreA");
  settings->metricsSecretIos = read("metricsSecretIos");
  settings->metricsSecretWindowsStore = read("metricsSecretWindowsStore");
  settings->attributionDevKey = read("attributionDevKey");
  settings->usageKeyStoreA = read("usageKeyStoreA");
  settings->usageKeyStoreATest = read("usageKeyStoreATest");
  settings->usageKeyStoreB = read("usageKeyStoreB");
  settings->usageKeyStoreBTest = read("usageKeyStoreBTest");
  settings->usageKeyIos = read("usageKeyIos");
  settings->usageKeyIosTest = read("usageKeyIosTest");
  settings->metricsAppKeyIos = read("metricsAppKeyIos");
  settings->metricsAppKeyStoreA = read("metricsAppKeyStoreA");
  settings->metricsAppKeyStoreB = read("metricsAppKeyStoreB");
  settings->metricsAppKeyWindowsStore = read("metricsAppKeyWindowsStore");
  settings->metricsTestAppKeyIos = read("metricsTestAppKeyIos");
  settings->metricsTestSecretIos = read("metricsTestSecretIos");
  settings->metricsTestAppKeyAndroid = read("metricsTestAppKeyAndroid");
  settings->metricsTestSecretAndroid = read("metricsTestSecretAndroid");
  settings->attributionAppIdIos = read("attributionAppIdIos");
  settings->attributionAppIdStoreA = read("attributionAppIdStoreA");
  settings->attributionAppIdStoreB = read("attributionAppIdStoreB");
  return settings;
}

}  // namespace quenzo

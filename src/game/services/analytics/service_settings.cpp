/*
 * Copies the service keys from the settings into a new object that its callers can share. Nothing
 * is cached here, so a later call reads the settings again and gives a separate object.
 */
#include "game/services/analytics/service_settings.h"

#include "engine/device/settings.h"

namespace quenzo {

std::shared_ptr<ServiceSettings> ServiceSettings::FromSettings() {
  auto settings = std::make_shared<ServiceSettings>();
  // Puts the block's name in front, so "usageKeyIos" is looked up as "analytics.usageKeyIos", with
  // empty text as the default.
  const auto read = [](const char* name) { return Settings::GetString(std::string("analytics.") + name, ""); };
  // The settings say StoreB for the main store and StoreA for the regional one, here and in the
  // pairs below. Mixing them up raises no error; a build would just get the other store's key.
  settings->metricsSecretMainStore = read("metricsSecretStoreB");
  settings->metricsSecretRegionalStore = read("metricsSecretStoreA");
  settings->metricsSecretIos = read("metricsSecretIos");
  settings->metricsSecretWindowsStore = read("metricsSecretWindowsStore");
  settings->attributionDevKey = read("attributionDevKey");
  settings->usageKeyRegionalStore = read("usageKeyStoreA");
  settings->usageKeyRegionalStoreTest = read("usageKeyStoreATest");
  settings->usageKeyMainStore = read("usageKeyStoreB");
  settings->usageKeyMainStoreTest = read("usageKeyStoreBTest");
  settings->usageKeyIos = read("usageKeyIos");
  settings->usageKeyIosTest = read("usageKeyIosTest");
  settings->metricsAppKeyIos = read("metricsAppKeyIos");
  settings->metricsAppKeyRegionalStore = read("metricsAppKeyStoreA");
  settings->metricsAppKeyMainStore = read("metricsAppKeyStoreB");
  settings->metricsAppKeyWindowsStore = read("metricsAppKeyWindowsStore");
  settings->metricsTestAppKeyIos = read("metricsTestAppKeyIos");
  settings->metricsTestSecretIos = read("metricsTestSecretIos");
  settings->metricsTestAppKeyAndroid = read("metricsTestAppKeyAndroid");
  settings->metricsTestSecretAndroid = read("metricsTestSecretAndroid");
  settings->attributionAppIdIos = read("attributionAppIdIos");
  settings->attributionAppIdRegionalStore = read("attributionAppIdStoreA");
  settings->attributionAppIdMainStore = read("attributionAppIdStoreB");
  return settings;
}

}  // namespace quenzo

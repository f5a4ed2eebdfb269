#pragma once

#include <memory>
#include <string>

namespace quenzo {

// The keys of the outside services, read from the "analytics" block of the settings so that none is built in.
struct ServiceSettings {
  static std::shared_ptr<ServiceSettings> FromSettings();

  std::string metricsSecretMainStore;
  std::string metricsSecretRegionalStore;
  std::string metricsSecretIos;
  std::string metricsSecretWindowsStore;
  std::string attributionDevKey;
  std::string usageKeyRegionalStore;
  std::string usageKeyRegionalStoreTest;
  std::string usageKeyMainStore;
  std::string usageKeyMainStoreTest;
  std::string usageKeyIos;
  std::string usageKeyIosTest;

  // The keys that a build carries with it: the metrics app keys by platform and edition, the test keys, and the
  // attribution app ids.
  std::string metricsAppKeyIos;
  std::string metricsAppKeyRegionalStore;
  std::string metricsAppKeyMainStore;
  std::string metricsAppKeyWindowsStore;
  std::string metricsTestAppKeyIos;
  std::string metricsTestSecretIos;
  std::string metricsTestAppKeyAndroid;
  std::string metricsTestSecretAndroid;
  std::string attributionAppIdIos;
  std::string attributionAppIdRegionalStore;
  std::string attributionAppIdMainStore;
};

}  // namespace quenzo

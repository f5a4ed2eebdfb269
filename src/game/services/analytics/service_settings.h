#pragma once

#include <memory>
#include <string>

namespace quenzo {

// The keys of the outside services, read from the "analytics" block of the settings so that none is built in.
struct ServiceSettings {
  static std::shared_ptr<ServiceSettings> FromSettings();

  std::string metricsSecretStoreB;
  std::string metricsSecretStoreA;
  std::string metricsSecretIos;
  std::string metricsSecretWindowsStore;
  std::string attributionDevKey;
  std::string usageKeyStoreA;
  std::string usageKeyStoreATest;
  std::string usageKeyStoreB;
  std::string usageKeyStoreBTest;
  std::string usageKeyIos;
  std::string usageKeyIosTest;

  // The keys that a build carries with it: the metrics app keys by platform and edition, the test keys, and the
  // attribution app ids.
  std::string metricsAppKeyIos;
  std::string metricsAppKeyStoreA;
  std::string metricsAppKeyStoreB;
  std::string metricsAppKeyWindowsStore;
  std::string metricsTestAppKeyIos;
  std::string metricsTestSecretIos;
  std::string metricsTestAppKeyAndroid;
  std::string metricsTestSecretAndroid;
  std::string attributionAppIdIos;
  std::string attributionAppIdStoreA;
  std::string attributionAppIdStoreB;
};

}  // namespace quenzo

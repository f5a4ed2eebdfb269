#pragma once

namespace quenzo {

enum class StoreEdition : int;

// What the build is made as: for which store, and whether for development.
struct BuildEdition {
  // The store the build is made for: none.
  static StoreEdition get_StoreEdition();
  // A development build, which logs more, uses the services' test keys and serves its log on loopback. The
  // setting "build.testBuild" turns it on; a released build leaves it off.
  static bool get_IsTestBuild();
  static constexpr char kTestBuildSetting[] = "build.testBuild";
};

}  // namespace quenzo

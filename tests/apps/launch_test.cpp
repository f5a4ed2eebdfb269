#include "apps/launch/launch.h"

#include <gtest/gtest.h>

#include "engine/base/errors.h"

namespace quenzo {
namespace {

// A scene asked for by name that the game could not play by itself is refused before the window opens, with the
// reason: an unknown name, or a map that only a match's room can be played on.
TEST(Launch, AnOnlineMapAskedForByNameIsRefusedWithTheWayToPlayIt) {
  struct Case {
    std::string scene;
    std::string says;
  };
  for (const Case& c : std::vector<Case>{
           {"NoSuchPlace", "There is no scene \"NoSuchPlace\"."},
           {"ContainerPort", "a map of online and local matches: choose it in the game, under Online or Local network"},
           {"SunnyCommons", "a map of online and local matches"},
       }) {
    try {
      LaunchGame(c.scene);
      ADD_FAILURE() << c.scene << " was not refused";
    } catch (const ArgumentError& error) {
      EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << c.scene << ": " << error.what();
    }
  }
}

}  // namespace
}  // namespace quenzo

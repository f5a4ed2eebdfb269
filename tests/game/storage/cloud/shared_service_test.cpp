/*
 * Checks a cloud service that is switched off: it validates its arguments but runs no callback,
 * and its status objects still turn into readable text. The account panel built on it is spawned
 * from a scene description and watched through its child objects. Its display follows the
 * platform, the editor flag and the service's state event, so the test sets the flag before
 * raising the event.
 */
#include "game/storage/cloud/shared_service.h"

#include <gtest/gtest.h>

#include "engine/base/errors.h"
#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_object.h"
#include "game/storage/cloud/service_account_panel.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

TEST(SharedService, IsOneInertServiceThatChecksItsArguments) {
  EXPECT_EQ(&SharedService::get_Instance(), &SharedService::get_Instance());
  EXPECT_FALSE(SharedService::get_IsEnabled());
  bool called = false;
  SharedService::Register("steps", 1, [&](bool) { called = true; });
  SharedService::RequireNotNull([&](bool) { called = true; });
  EXPECT_FALSE(called);
  // Being disabled does not excuse bad arguments: an empty name or a null callback still throws.
  EXPECT_THROW(SharedService::Register("", 1, [](bool) {}), ArgumentError);
  EXPECT_THROW(SharedService::Register("steps", 1, nullptr), ArgumentError);
  EXPECT_THROW(SharedService::RequireNotNull(nullptr), ArgumentError);

  // A success ignores the code and message it was given; other kinds report both.
  EXPECT_EQ(ServiceStatus(ServiceStatus::kSuccessKind, 7, "ignored").ToString(), "The game services answered: success");
  EXPECT_EQ(ServiceStatus(2, 7, "no network").ToString(), "The game services answered with code 7: no network");
}

TEST(ServiceAccountPanel, OnThisDeviceItsButtonsDoNothingAndTheSignedInMarkShowsOnlyInTheEditor) {
  // The platform is set before the panel is spawned, so the panel meets it from its first frame.
  Application::set_platform(RuntimePlatform::IPhonePlayer);
  const Ref<GameObject> root = SpawnObject(R"(
name: Account
ServiceAccountPanel: {editionSection: Section, signedInObject: Section/SignedIn}
children:
  - name: Section
    children: [{name: SignedIn}]
)");
  const Ref<ServiceAccountPanel> panel = root->GetComponent<ServiceAccountPanel>();
  const Ref<GameObject> section = root->transform()->Find("Section")->gameObject();
  const Ref<GameObject> signedIn = root->transform()->Find("Section/SignedIn")->gameObject();
  FrameLoop::Step();
  EXPECT_FALSE(section->activeSelf());
  EXPECT_FALSE(signedIn->activeSelf());

  panel->OnAchievementsButton();
  panel->OnSignOutButton();
  EXPECT_FALSE(panel->get_Busy());
  // The buttons must leave no failure mark either, since no sign-in was tried.
  EXPECT_FALSE(PlayerPrefs::HasKey(SharedService::kFailureMarkKey));

  Application::set_isEditor(true);
  SharedService::RaiseStateChanged();
  // activeSelf reads the object's own flag, whatever the state of its parent section.
  EXPECT_TRUE(signedIn->activeSelf());
  panel->OnSignInResult(false);
  EXPECT_EQ(PlayerPrefs::GetInt(SharedService::kFailureMarkKey), 1);
  // The editor flag is shared by the whole application, so it is cleared again at the end.
  Application::set_isEditor(false);
}

}  // namespace
}  // namespace quenzo

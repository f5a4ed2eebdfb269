/*
 * Exercises opening addresses, native alerts, local notifications and push registration against a
 * simulated clock. Requests are made through static services, and alert clicks and push
 * registration answer during a later FrameLoop::Step. The fixture gathers the texts of the events
 * a test listens to in one list, so order and count can be checked together.
 */
#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/device/application.h"
#include "engine/device/notification_services.h"
#include "engine/device/system_dialogs.h"
#include "engine/scene/frame_loop.h"

namespace quenzo {
namespace {

using Texts = std::vector<std::string>;

class DeviceServices : public testing::Test {
 protected:
  DeviceServices() { Clock::Simulate(DateTime(2025, 6, 1)); }

  void Listen(Event<std::string>& event) {
    event.Add([this](const std::string& text) { heard.push_back(text); });
  }

  Texts heard;
};

TEST_F(DeviceServices, OnlyWebAndMailAddressesAreOpened) {
  Listen(Application::UrlOpened());
  // The refusals include a bare option and an http address without a host, so a known scheme alone
  // is not enough.
  for (const char* url : {"file:///etc/passwd", "--help", "javascript:x()", "http:x", ""}) {
    EXPECT_EQ(Application::OpenURL(url), UrlOpening::Refused) << url;
  }
  // Under a simulated clock nothing leaves the machine, and the caller is told so.
  for (const char* url : {"https://example.org/a", "mailto:a@example.org"}) {
    EXPECT_EQ(Application::OpenURL(url), UrlOpening::KeptLocal) << url;
  }
  EXPECT_EQ(heard, (Texts{"https://example.org/a", "mailto:a@example.org"}));
}

TEST_F(DeviceServices, AlertsQueueAndAnswerInALaterFrame) {
  Listen(NativeAlert::ButtonClicked());
  NativeAlert::Show("First", "", {"Cancel", "Go"});
  NativeAlert::Show("Second", "", {"OK"});
  EXPECT_EQ(SystemDialogs::Current()->title, "First");
  // Answers go by button index, so 1 is "Go". The next alert moves up at once, but the click is
  // heard only after the step below.
  SystemDialogs::Answer(1);
  EXPECT_EQ(SystemDialogs::Current()->title, "Second");
  EXPECT_TRUE(heard.empty());
  FrameLoop::Step();
  EXPECT_EQ(heard, Texts{"Go"});
}

TEST_F(DeviceServices, NotificationsFallDueWithTheClock) {
  NotificationServices::ScheduleLocalNotification({.fireDate = DateTime::Now().AddDays(3), .alertBody = "soon"});
  NotificationServices::ScheduleLocalNotification({.fireDate = DateTime::Now().AddDays(7), .alertBody = "late"});
  // Four days pass the first notification's date but not the second's. Cancelling then removes the
  // one still waiting and leaves the delivered one.
  Clock::Advance(TimeSpan::FromDays(4).TotalSeconds());
  NotificationServices::CancelAllLocalNotifications();
  EXPECT_TRUE(NotificationServices::scheduledLocalNotifications().empty());
  ASSERT_EQ(NotificationServices::localNotifications().size(), 1u);
  EXPECT_EQ(NotificationServices::localNotifications()[0].alertBody, "soon");
}

TEST_F(DeviceServices, ThePushTokenNeedsANetwork) {
  Listen(NotificationServices::Registered());
  // The failing round comes first, so the second also shows that a success clears the earlier
  // error.
  for (const auto network : {NetworkReachability::NotReachable, NetworkReachability::ReachableViaLocalAreaNetwork}) {
    Application::set_internetReachability(network);
    NotificationServices::RegisterForNotifications(NotificationServices::kAlert);
    EXPECT_TRUE(NotificationServices::deviceToken().empty());
    FrameLoop::Step();
    EXPECT_EQ(NotificationServices::registrationError().empty(), network != NetworkReachability::NotReachable);
  }
  // One text for two registrations: the failed one raised no event.
  EXPECT_EQ(heard, Texts{Hex::Encode(NotificationServices::deviceToken())});
}

}  // namespace
}  // namespace quenzo

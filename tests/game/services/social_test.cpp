/*
 * Covers the helpers around sharing and the phone's platform: a stored ledger that limits posts by
 * kind, friend invitations that need a sign-in, the bridge that receives Java messages, and a pair
 * of integers with its hash. Ledger tests move a simulated clock, as entries expire by age. The
 * invitation test answers the system dialog and then runs the posted work that carries the answer
 * to the manager.
 */
#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/base/main_thread.h"
#include "engine/device/social_network.h"
#include "engine/device/system_dialogs.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "game/services/social/social_network_manager.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

TEST(PostLedger, CountsADayOfPostsByKind) {
  Clock::Simulate(DateTime(2026, 6, 1, 10, 0, 0, DateTimeKind::Utc));
  PostLedger ledger("test.ledger");
  const std::map<int, int> limits{{0, 7}, {1, 3}};
  EXPECT_TRUE(ledger.IsBelowLimit(0, limits));
  for (int i = 0; i < 3; ++i)
    ledger.Record(1);
  // The count must be below the limit, so three posts of kind 1 use up its limit of 3. Kind 0 is
  // counted apart and stays open.
  EXPECT_FALSE(ledger.IsBelowLimit(1, limits));
  EXPECT_TRUE(ledger.IsBelowLimit(0, limits));
  EXPECT_ANY_THROW(ledger.IsBelowLimit(5, limits));  // A kind without a limit.
  Clock::Advance(86400);                             // Exactly a day old: kept.
  ledger.Purge();
  EXPECT_EQ(ledger.entries.size(), 3u);
  // One more second makes the posts 86401 seconds old, past the day, and the purge removes all
  // three.
  Clock::Advance(1);
  ledger.Purge();
  EXPECT_TRUE(ledger.entries.empty());
  // Stored text that is valid JSON but not a list loads as an empty ledger.
  Storage::SetString("test.ledger", R"({"not": "a list"})");
  ledger.Load();
  EXPECT_TRUE(ledger.entries.empty());
}

TEST(FacebookManager, ACancelledSignInLetsTheNextInvitationThrough) {
  const Ref<FacebookManager> manager = GameObject::Create("Social")->AddComponent<FacebookManager>();
  int asked = 0;
  manager->InviteFriends([&] { ++asked; });
  ASSERT_TRUE(SystemDialogs::Current());
  SystemDialogs::Answer(0);  // Cancel the sign-in.
  // The cancelled sign-in is delivered as posted work, so the busy flag is checked only after
  // this.
  MainThread::RunPosted();
  EXPECT_FALSE(FacebookManager::get_IsBusy());
  // The first invitation gave up, so a second one asks again.
  manager->InviteFriends([&] { ++asked; });
  EXPECT_TRUE(SystemDialogs::Current());
}

}  // namespace
}  // namespace quenzo

#include "engine/device/application.h"
#include "game/services/misc/android_bridge.h"
#include "game/services/misc/back_button_click.h"

namespace quenzo {
namespace {

TEST(AndroidBridge, AsksOnlyOnAndroidAndReadsItsAnswerExactly) {
  AndroidBridge::Call(1);  // On the phone of this build nothing is made.
  EXPECT_FALSE(AndroidBridge::get_IsReady());
  std::vector<bool> answers;
  AndroidBridge::ResultReceived = [&](bool answer) { answers.push_back(answer); };
  const Ref<AndroidBridge> bridge = GameObject::Create("Bridge")->AddComponent<AndroidBridge>();
  bridge->OnJavaMessage("true");
  // The comparison is exact, including case: "True" is not dropped but answered as false.
  bridge->OnJavaMessage("True");
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  AndroidBridge::ResultReceived = nullptr;
  bridge->OnJavaMessage("true");  // Dropped.
  // The object was created as "Bridge", so the component must have renamed it. Java messages are
  // addressed by object name.
  EXPECT_EQ(bridge->gameObject()->name(), AndroidBridge::kObjectName);
}

TEST(IntPair, EqualHashesDoNotMakeEqualPairs) {
  // Pairs of two equal numbers can share a hash, so equality has to compare the numbers
  // themselves.
  EXPECT_EQ(IntPair({3, 3}).Hash(), IntPair({5, 5}).Hash());
  EXPECT_NE(IntPair({3, 3}), IntPair({5, 5}));
  // The second number is written first.
  EXPECT_EQ(IntPair({1, 2}).ToString(), "2:1");
}

}  // namespace
}  // namespace quenzo

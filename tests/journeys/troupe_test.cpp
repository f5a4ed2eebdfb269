#include "support/troupe.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>

#include "engine/device/profile.h"
#include "support/test_folders.h"

namespace quenzo {
namespace {

bool scriptEnded = false;

// A script stuck in its turn, in a wait that never ends, fails the test within the patience, saying what it was doing
// and printing where it stood; the other scripts are ended with it.
TEST(TroupeTest, AScriptStuckInItsTurnFailsTheTestSayingWhereItStood) {
  Troupe troupe;
  troupe.set_turnPatience(2);
  troupe.Add([] {
    Troupe::StepFor(1);
    const Troupe::Doing doing("waiting for what never comes");
    for (;;) {
      pause();
    }
  });
  troupe.Add([] {
    for (;;) {
      Troupe::Step();
    }
  });
  const auto start = std::chrono::steady_clock::now();
  testing::internal::CaptureStderr();
  EXPECT_NONFATAL_FAILURE(troupe.Run(), "kept its turn for 2 s, while waiting for what never comes, and was ended");
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  EXPECT_THAT(printed, testing::HasSubstr("Its main thread stands at"));
}

// What a script says it is doing lasts as long as its saying, over any number of frames, and then is what it was.
TEST(TroupeTest, WhatAScriptIsDoingIsToldOnlyWhileItLasts) {
  Troupe troupe;
  troupe.set_turnPatience(2);
  troupe.Add([] {
    const Troupe::Doing outer("playing");
    {
      const Troupe::Doing inner("looking at the screen");
      Troupe::StepFor(1);
    }
    Troupe::Step();
    for (;;) {
      pause();
    }
  });
  EXPECT_NONFATAL_FAILURE(troupe.Run(), "while playing, and was ended");
}

// A test that ran before leaves a profile open, as every test does; a script that opens its own closes that one, and
// still plays to its end.
TEST(TroupeTest, AScriptPlaysToItsEndPastTheProfileThatTheTestBeforeItLeftOpen) {
  Profile::Open(TestFolders::Temporary());
  scriptEnded = false;
  Troupe troupe;
  troupe.Add([] {
    Profile::Open(TestFolders::Temporary());
    Troupe::StepFor(1);
    Troupe::InConductor([] { scriptEnded = true; });
  });
  troupe.Run();
  EXPECT_TRUE(scriptEnded) << "the script ended before its last step, and the test passed without it";
}

}  // namespace
}  // namespace quenzo

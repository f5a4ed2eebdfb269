#include "support/troupe.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <thread>

#include "engine/device/profile.h"
#include "support/test_folders.h"

namespace quenzo {
namespace {

bool scriptEnded = false;
double machineSecondsOfTheWork = 0;

double ProcessorSecondsOfThisThread() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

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
  EXPECT_NONFATAL_FAILURE(troupe.Run(),
                          "kept its turn for 2 s doing nothing, while waiting for what never comes, and was ended");
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  EXPECT_THAT(printed, testing::HasSubstr("Its main thread stands at"));
}

// Works for about `seconds` of the machine's time, a little at a time between waits (a tenth of the time), as a process
// does on a machine so short of memory and cores that it waits for its pages and its turn on a core most of the time.
void WorkSlowly(double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    const auto burst = std::chrono::steady_clock::now() + std::chrono::milliseconds(40);
    while (std::chrono::steady_clock::now() < burst) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
  }
}

// A turn that takes far longer than the patience, its main thread working all along, is slow and not stuck: the
// script plays on to its end. One that spins spends the patience in processor time and is stuck, and so is one that
// polls for ever for what does not come.
TEST(TroupeTest, ATurnThatWorksOnSlowlyGoesOnAndOneThatSpinsOrPollsIsStuck) {
  {
    Troupe troupe;
    troupe.set_turnPatience(2);
    troupe.Add([] {
      Troupe::Step();
      WorkSlowly(5);
      Troupe::Step();
      Troupe::InConductor([] { scriptEnded = true; });
    });
    scriptEnded = false;
    troupe.Run();
    EXPECT_TRUE(scriptEnded);
  }
  {
    Troupe troupe;
    troupe.set_turnPatience(2);
    troupe.Add([] {
      Troupe::Step();
      const Troupe::Doing doing("spinning");
      for (volatile bool spin = true; spin;) {
      }
    });
    testing::internal::CaptureStderr();
    EXPECT_NONFATAL_FAILURE(troupe.Run(), "spent 2 s of processor time in its turn, while spinning, and was ended");
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("Its main thread stands at"));
  }
  Troupe troupe;
  troupe.set_turnPatience(2);
  troupe.Add([] {
    Troupe::Step();
    const Troupe::Doing doing("polling");
    // Seldom enough that the waits for a core after each wakeup stay under the share of one at work on a loaded
    // machine.
    for (volatile bool waiting = true; waiting;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
  testing::internal::CaptureStderr();
  EXPECT_NONFATAL_FAILURE(troupe.Run(), "kept its turn for 2 s doing nothing, while polling, and was ended");
  testing::internal::GetCapturedStderr();
}

// However its main thread makes headway, a turn ends at its ceiling: one that polls at a tenth of a core, far from
// spending its patience in processor time and well above the share of one asleep, is stuck there, where it went on
// until the test's own time ran out. Why it was ended is said before any stack.
TEST(TroupeTest, ATurnThatPollsAtATenthOfACoreIsEndedAtItsCeiling) {
  Troupe troupe;
  troupe.set_turnPatience(2);
  troupe.set_turnCeiling(5);
  troupe.Add([] {
    Troupe::Step();
    const Troupe::Doing doing("polling busily");
    for (volatile bool waiting = true; waiting;) {
      const auto burst = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
      while (std::chrono::steady_clock::now() < burst) {
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(18));
    }
  });
  testing::internal::CaptureStderr();
  EXPECT_NONFATAL_FAILURE(troupe.Run(), "kept its turn for 5 s, the most that a turn may last, while polling busily");
  // Said before the stacks, which may outlast the test's own time.
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_LT(printed.find("the most that a turn may last, while polling busily. Where the troupe's threads stand"),
            printed.find("its threads:"));
}

// A script that a loaded machine leaves standing in line for a processor is slow, not stuck: what it waits so does not
// count against its patience. Here it shares one processor with a busy process at the lowest priority, and 80 ms of
// work takes it several seconds on the machine's clock, longer than its patience.
TEST(TroupeTest, AScriptThatTheMachineKeepsWaitingForAProcessorIsNotStuckThere) {
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(sched_getcpu(), &one);
  const pid_t busy = fork();
  if (busy == 0) {
    sched_setaffinity(0, sizeof(one), &one);
    for (volatile unsigned spin = 0;; spin = spin + 1) {
    }
  }
  machineSecondsOfTheWork = 0;
  Troupe troupe;
  troupe.set_turnPatience(2);
  troupe.Add([one] {
    Troupe::Step();
    sched_setaffinity(0, sizeof(one), &one);
    setpriority(PRIO_PROCESS, 0, 19);
    const Troupe::Doing doing("working on a sliver of a processor");
    const auto start = std::chrono::steady_clock::now();
    const double end = ProcessorSecondsOfThisThread() + 0.08;
    while (ProcessorSecondsOfThisThread() < end) {
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Troupe::InConductor([seconds] { machineSecondsOfTheWork = seconds; });
  });
  troupe.Run();
  kill(busy, SIGKILL);
  waitpid(busy, nullptr, 0);
  EXPECT_GT(machineSecondsOfTheWork, 2) << "the script was not kept waiting for the processor past its patience";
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

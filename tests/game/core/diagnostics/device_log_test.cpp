#include "game/core/diagnostics/device_log.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

bool ReachesTheConsole(std::string_view probe) {
  testing::internal::CaptureStderr();
  Log::Info("{}", probe);
  return testing::internal::GetCapturedStderr().find(probe) != std::string::npos;
}

// Only a stored 1 keeps the log on past the menu; forcing for the run alone is forgotten by the next one.
TEST(DeviceLog, OnlyAStoredOneOrThisRunsForcingKeepsTheLogOn) {
  for (const auto& [stored, forcedNow, staysOn] :
       {std::tuple{0, false, false}, {2, false, false}, {1, false, true}, {0, true, true}}) {
    SCOPED_TRACE(testing::Message() << "stored " << stored << (forcedNow ? ", forced for this run" : ""));
    DeviceLog::SetForced(false);
    Storage::SetInt("log.forced", stored);
    if (forcedNow) DeviceLog::EnableForced();
    DeviceLog::Init();
    EXPECT_TRUE(ReachesTheConsole("while starting"));
    DeviceLog::DisableUnlessForced();
    EXPECT_EQ(ReachesTheConsole("in the menu"), staysOn);
    EXPECT_EQ(DeviceLog::get_Forced(), staysOn);
  }
  DeviceLog::SetForced(true);
  EXPECT_EQ(Storage::GetInt("log.forced"), 1);
}

}  // namespace
}  // namespace quenzo

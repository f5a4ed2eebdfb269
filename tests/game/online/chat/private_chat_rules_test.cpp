/*
 * Checks the static rules of the private chat window: how a message time is printed and how
 * friends and messages are sorted. The printing depends on the process's time zone, which the
 * first test sets itself. The friend order is drawn from the shared DatedEntryStore, so the
 * entries are filled in before the comparisons.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "game/online/chat/private_chat_window.h"
#include "game/online/social_data/dated_entry_store.h"

namespace quenzo {
namespace {

TEST(PrivateChatRules, TimesShowInTheDevicesZoneWithTheMinutesOfItsOffset) {
  // In a POSIX zone string the sign is reversed: -5:30 means five and a half hours ahead of UTC.
  setenv("TZ", "IST-5:30", 1);
  // The C library may keep the old zone until tzset reads the variable again.
  tzset();
  EXPECT_EQ(PrivateChatWindow::FormatLocalTime(0), "1970.01.01 05:30");
  // In UTC this is 22:13:20 on the 14th; the offset carries it past midnight to 03:43 on the 15th.
  EXPECT_EQ(PrivateChatWindow::FormatLocalTime(1'700'000'000.75), "2023.11.15 03:43");
  setenv("TZ", "UTC", 1);
  tzset();
  EXPECT_EQ(PrivateChatWindow::FormatLocalTime(1'700'000'000), "2023.11.14 22:13");
  // A peer's time that no calendar holds shows no time, rather than failing.
  EXPECT_EQ(PrivateChatWindow::FormatLocalTime(-5), "");
  // Far beyond what a calendar time can hold, so it must be caught before it is converted to an
  // integer.
  EXPECT_EQ(PrivateChatWindow::FormatLocalTime(1e300), "");
}

TEST(PrivateChatRules, FriendsAndMessagesSortInAStrictOrder) {
  DatedEntryStore::entries["unread"] = {{.authorId = "unread", .text = "hi", .time = 10, .isRead = false}};
  DatedEntryStore::entries["old"] = {{.authorId = "old", .text = "hi", .time = 5, .isRead = true}};
  DatedEntryStore::entries["same"] = {{.authorId = "same", .text = "hi", .time = 5, .isRead = true}};
  DatedEntryStore::outbox["sent"] = {{.authorId = "me", .text = "yo", .time = 20, .isRead = true}};
  const auto before = &PrivateChatWindow::CompareFriends;
  // An unread message outranks a newer one: time 10 comes before the sent message at 20. After
  // that the later time wins, and messages in the outbox count too. A friend with no messages
  // comes last.
  EXPECT_TRUE(before("unread", "sent"));
  EXPECT_TRUE(before("sent", "old"));
  EXPECT_TRUE(before("old", "quiet"));
  // Equal friends come before each other in neither direction.
  EXPECT_FALSE(before("old", "same"));
  EXPECT_FALSE(before("same", "old"));
  EXPECT_FALSE(before("quiet", "quiet"));

  const DatedEntry early{.time = 1};
  const DatedEntry late{.time = 2};
  // The newer message sorts first, and equal times give false both ways, as a sort needs.
  EXPECT_TRUE(PrivateChatWindow::CompareMessages(late, early));
  EXPECT_FALSE(PrivateChatWindow::CompareMessages(early, late));
  EXPECT_FALSE(PrivateChatWindow::CompareMessages(early, early));
}

}  // namespace
}  // namespace quenzo

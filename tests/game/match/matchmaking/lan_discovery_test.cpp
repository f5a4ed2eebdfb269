/*
 * Feeds announcement bytes straight into a discovery component and reads back the list of games it
 * keeps, so no packet has to cross a network. The helpers build the wire form by hand: fields are
 * joined into one text, which is then turned into UTF-16 bytes. The later tests advance the frame
 * loop to show how entries are renewed, keep their order and expire.
 */
#include "game/match/matchmaking/lan_discovery.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/base/utf.h"
#include "engine/net/lan/local_network.h"
#include "engine/scene/frame_loop.h"
#include "game/core/definitions/version_tag.h"

namespace quenzo {
namespace {

// The low byte of each unit goes first, so "A" becomes 41 00. Whole text thus has an even number
// of bytes.
std::vector<uint8_t> Encode(const std::string& text) {
  std::vector<uint8_t> bytes;
  for (const char16_t unit : Utf::ToUtf16(text)) {
    bytes.push_back(static_cast<uint8_t>(unit & 0xff));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
  }
  return bytes;
}

std::string Fields(const std::vector<std::string>& fields) {
  std::string text;
  // The separator is left out while the text is still empty, so the first field must not be empty.
  // Later ones may be, as in the case with an empty mode.
  for (const std::string& field : fields)
    text += (text.empty() ? "" : "\u00FD") + field;
  return text;
}

class LanDiscoveryTest : public testing::Test {
 protected:
  void SetUp() override {
    discovery = GameObject::Create("Discovery")->AddComponent<LanDiscovery>();
    FrameLoop::Step();
  }

  // The version is read at run time and goes last, so the announcement matches the running build.
  // The count is passed as text, just as it travels.
  static std::vector<uint8_t> Announcement(const std::string& name, const std::string& count = "2") {
    return Encode(Fields({"QuenzoGame", name, "MarketTown", count, "10", "4", "0", VersionTag::get_VersionTag()}));
  }

  static void StepFor(float seconds) { FrameLoop::StepFor(seconds); }

  Ref<LanDiscovery> discovery;
};

TEST_F(LanDiscoveryTest, AnAnnouncementReadsBackAsTheGameItDescribes) {
  // A second component writes the announcement and the fixture's one reads it, so this compares
  // the real writer with the reader and does not rest on the helper's field order.
  const Ref<LanDiscovery> host = GameObject::Create("Host")->AddComponent<LanDiscovery>();
  host->gameName = "Garage";
  host->mapName = "NeonBlock";
  host->playerCount = 3;
  host->maxPlayers = 10;
  host->matchLengthText = "4";
  host->mode = 2;
  ASSERT_TRUE(discovery->Receive("10.0.0.7", host->BuildAnnouncement()));
  ASSERT_EQ(discovery->get_Games().size(), 1u);
  const LanGameInfo& game = discovery->get_Games().front();
  EXPECT_EQ(game.address, "10.0.0.7");
  EXPECT_EQ(game.gameName, "Garage");
  EXPECT_EQ(game.mapName, "NeonBlock");
  EXPECT_EQ(game.playerCount, 3);
  EXPECT_EQ(game.maxPlayers, 10);
  EXPECT_EQ(game.matchLengthText, "4");
  EXPECT_EQ(game.mode, 2);
  // No frame has passed since Receive, and the entry does not yet carry a time.
  EXPECT_EQ(game.lastSeen, -1);
}

TEST_F(LanDiscoveryTest, MalformedOrForeignAnnouncementsAreDropped) {
  const std::string version = VersionTag::get_VersionTag();
  // After the empty input and the half unit, each row spoils one thing in a valid announcement: a
  // separator inside the name makes nine fields of eight, the version differs, the count is no
  // number, the mode is empty.
  const std::vector<std::vector<uint8_t>> dropped = {
      {},
      {0x41},
      Encode(Fields({"QuenzoGame", "Gar\u00FDage", "MarketTown", "2", "10", "4", "0", version})),
      Encode(Fields({"QuenzoGame", "Garage", "MarketTown", "2", "10", "4", "0", version + "x"})),
      Encode(Fields({"QuenzoGame", "Garage", "MarketTown", "two", "10", "4", "0", version})),
      Encode(Fields({"QuenzoGame", "Garage", "MarketTown", "2", "10", "4", "", version})),
  };
  for (const std::vector<uint8_t>& bytes : dropped)
    EXPECT_FALSE(discovery->Receive("10.0.0.7", bytes));
  EXPECT_TRUE(discovery->get_Games().empty());
}

TEST_F(LanDiscoveryTest, OneEntryForEachHostAndNoneForItself) {
  discovery->StartListening({});
  EXPECT_TRUE(discovery->Receive("10.0.0.7", Announcement("Old", "1")));
  EXPECT_TRUE(discovery->Receive("10.0.0.8", Announcement("Other")));
  // The address identifies a host, not the game's name: this replaces the "Old" entry in place, so
  // the list still has two entries and its front one changes.
  EXPECT_TRUE(discovery->Receive("10.0.0.7", Announcement("New", "2")));
  ASSERT_EQ(discovery->get_Games().size(), 2u);
  EXPECT_EQ(discovery->get_Games().front().gameName, "New");
  EXPECT_EQ(discovery->get_Games().front().playerCount, 2);
  EXPECT_FALSE(discovery->Receive(Network::ipAddress(), Announcement("Mine")));
  discovery->Stop();
}

// The rows of the list follow its order, so that a game keeps its row while its host and the others go on announcing:
// a click on a row joins the game that it showed.
TEST_F(LanDiscoveryTest, EachGameKeepsItsPlaceInTheListAsItsHostsAnnounceThemselves) {
  discovery->StartListening({});
  const auto names = [&] {
    std::vector<std::string> shown;
    for (const LanGameInfo& game : discovery->get_Games())
      shown.push_back(game.gameName);
    return shown;
  };
  const std::vector<std::string> heard = {"Garage", "Kitchen", "Attic"};
  for (int second = 0; second < 4; ++second) {
    // Each second the hosts announce in another order.
    for (size_t at = 0; at < heard.size(); ++at) {
      // The start moves on by one each second: in second 1 the order is Kitchen, Attic, Garage.
      // The address is made from the host's own index, so Garage always speaks from the one ending
      // in 7.
      const size_t host = (at + static_cast<size_t>(second)) % heard.size();
      discovery->Receive(fmt::format("10.0.0.{}", host + 7), Announcement(heard[host]));
      // During the first round the list is still filling, so the full order can be expected only
      // from the second round on.
      if (second > 0) EXPECT_EQ(names(), heard) << "as " << heard[host] << " announces itself again";
    }
    StepFor(1);
    EXPECT_EQ(names(), heard) << "after second " << second;
  }
  discovery->Stop();
}

TEST_F(LanDiscoveryTest, AHostThatFallsSilentIsForgottenFiveSecondsAfterItsLastStamp) {
  discovery->StartListening({});
  discovery->Receive("10.0.0.7", Announcement("Garage"));
  StepFor(1);
  // Five seconds pass in all since the first announcement, so the entry survives only because each
  // new one renews it.
  for (int second = 0; second < 4; ++second) {
    EXPECT_TRUE(discovery->Receive("10.0.0.7", Announcement("Garage")));
    StepFor(1);
  }
  // The last announcement came a second ago.
  ASSERT_EQ(discovery->get_Games().size(), 1u);
  // This makes about 4.8 s of silence, and the next step about 5.2 s. The margin on both sides of
  // five seconds leaves room for whole frames and for a stamp given a little after the
  // announcement.
  StepFor(3.8);
  EXPECT_EQ(discovery->get_Games().size(), 1u);
  StepFor(0.4);
  EXPECT_TRUE(discovery->get_Games().empty());
  discovery->Stop();
}

}  // namespace
}  // namespace quenzo

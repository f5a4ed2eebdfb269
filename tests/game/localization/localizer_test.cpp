#include "game/localization/localizer.h"

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/content_node.h"
#include "engine/base/files.h"
#include "engine/device/player_prefs.h"
#include "engine/device/profile.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/resources.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/preference_keys.h"
#include "game/localization/localized_label.h"
#include "game/localization/term_table.h"
#include "game/match/touch/desktop_match_input.h"
#include "support/test_folders.h"

namespace quenzo {
namespace {

class TwoLanguages : public testing::Test {
 protected:
  void SetUp() override {
    Files::WriteAtomically(content / "text/languages.yaml",
                           "[{name: English, code: en}, {name: Português, code: pt-BR}]");
    Files::WriteAtomically(content / "text/pt-BR/common.yaml", "{common.back: Voltar, common.buy: ''}");
    ContentFiles::AddRoot(content);
  }
  // The folder stays a root for the rest of the process: emptied, it lays nothing over the next test's files.
  void TearDown() override {
    for (const auto& entry : std::filesystem::directory_iterator(content))
      std::filesystem::remove_all(entry.path());
  }

  std::filesystem::path content = TestFolders::Temporary();
};

// A mode has one name wherever a player reads it: the HUD, the menus' titles and the profile's wins.
TEST(ModeNames, EveryScreenNamesEachModeAlike) {
  for (const auto& [hud, title] :
       {std::pair("hud.mode.0", "mode.freeForAll"), std::pair("hud.mode.1", "mode.coop"),
        std::pair("hud.mode.2", "mode.teamFight"), std::pair("hud.mode.3", "mode.lastStanding"),
        std::pair("hud.mode.4", "mode.captureTheFlag"), std::pair("hud.mode.5", "mode.capturePoints"),
        std::pair("hud.mode.8", "mode.duel"), std::pair("hud.mode.peaceful", "mode.peaceful")})
    EXPECT_EQ(Localizer::Get(hud), Localizer::Get(title)) << hud << " and " << title;

  const Ref<GameObject> profile = InstantiateDormant(Resources::Load<GameObject>("online/profile/profile_window"));
  const Ref<Transform> wins = profile->transform()->FindDescendant("Wins");
  ASSERT_TRUE(wins);
  for (const auto& [row, hud] : {std::pair("FreeForAll", "hud.mode.0"), std::pair("TeamFight", "hud.mode.2"),
                                 std::pair("LastStanding", "hud.mode.3"), std::pair("CaptureTheFlag", "hud.mode.4"),
                                 std::pair("CapturePoints", "hud.mode.5"), std::pair("Duel", "hud.mode.8")}) {
    const Ref<Transform> caption = wins->Find(std::string(row) + "/Caption");
    ASSERT_TRUE(caption) << row;
    EXPECT_EQ(caption->GetComponent<UILabel>()->text(), Localizer::Get(hud)) << row;
  }
}

TEST_F(TwoLanguages, TheStoredLanguageFallsBackToTheFirstAndThenTheTerm) {
  PlayerPrefs::SetString(PreferenceKeys::get_LanguagePrefKey(), "Português");
  EXPECT_EQ(Localizer::GetLanguageCode(), "pt");
  EXPECT_EQ(Localizer::Get("common.back"), "Voltar");
  EXPECT_EQ(Localizer::Get("common.buy"), "Buy");
  EXPECT_EQ(Localizer::Get("common.close"), "Close");
  EXPECT_EQ(Localizer::Get("no.such.term"), "no.such.term");
}

TEST_F(TwoLanguages, LabelsFollowAChangeOfLanguage) {
  const Ref<GameObject> caption = GameObject::Create();
  const Ref<UILabel> label = GameObject::Create("Text", caption->transform())->AddComponent<UILabel>();
  caption->AddComponent<LocalizedLabel>()->SetKey("common.back");
  EXPECT_EQ(label->text(), "Back");

  int changes = 0;
  const Subscription counting = Localizer::LanguageChanged.Add([&] { ++changes; });
  for (const char* language : {"English", "Unknown", "Português"}) {
    Localizer::set_CurrentLanguage(language);
  }
  Localizer::LanguageChanged.Remove(counting);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(label->text(), "Voltar");
}

// The language is the open profile's choice: another one's is not kept over it.
TEST_F(TwoLanguages, TheLanguageIsTheOpenProfilesChoice) {
  const std::filesystem::path first = TestFolders::Temporary();
  const std::filesystem::path second = TestFolders::Temporary();
  Profile::Open(second);
  const std::string unchosen = Localizer::get_CurrentLanguage();
  const std::string chosen = unchosen == "English" ? "Português" : "English";
  Profile::Open(first);
  Localizer::set_CurrentLanguage(chosen);
  EXPECT_EQ(Localizer::get_CurrentLanguage(), chosen);
  Profile::Open(second);
  EXPECT_EQ(Localizer::get_CurrentLanguage(), unchosen);
  Profile::Open(first);
  EXPECT_EQ(Localizer::get_CurrentLanguage(), chosen);
}

TEST_F(TwoLanguages, ATermMayStandInOneFileOnly) {
  Files::WriteAtomically(content / "text/pt-BR/shop.yaml", "common.back: Atrás");
  EXPECT_THROW(TermTable::Load("pt-BR"), ContentError);
}

// A number of one takes the singular that the term has, any other number the term; a term with no singular is the same
// for every number.
TEST_F(TwoLanguages, ACountOfOneTakesTheSingular) {
  struct Case {
    const char* term;
    long long count;
    const char* text;
  };
  for (const Case& c :
       {Case{"results.coins", 1, "coin"}, Case{"results.coins", 2, "coins"}, Case{"results.coins", 0, "coins"},
        Case{"results.gems", -1, "gem"}, Case{"results.experience", 1, "XP"},
        Case{"hud.pickup.ammunition", 1, "+{0} round of ammunition"},
        Case{"hud.pickup.ammunition", 11, "+{0} rounds of ammunition"}}) {
    EXPECT_EQ(Localizer::GetForCount(c.term, c.count), c.text) << c.term << " " << c.count;
  }
}

// The player's pointer for the length of a test.
class PointerInUse {
 public:
  explicit PointerInUse(bool keyboardAndMouse) { DesktopMatchInput::SetKeyboardAndMouseInUse(keyboardAndMouse); }
  ~PointerInUse() { DesktopMatchInput::SetKeyboardAndMouseInUse(true); }
};

// With the mouse the guides say "Click" where a touch screen's say "Tap", whether code asks for the text or a label
// shows the term, and a label that stands follows a finger that takes over.
TEST(PointerWording, TheMouseClicksWhereAFingerTaps) {
  struct Case {
    const char* term;
    const char* mouse;
    const char* touch;
  };
  const Case cases[] = {
      {"connect.hint.quickPlay", "Click Quick Play\nto find a match", "Tap Quick Play to find a match"},
      {"rewardBox.tapToGo", "Click to carry on", "Tap to carry on"},
      {"pets.tapEgg", "Click the egg to hatch it", "Tap the egg to hatch it"},
      {"gift.hint", "Your gift is ready. Click!", "Your gift is ready. Tap it!"},
      {"menu.storeBanner.closing", "Click here to get it", "Tap here to get it"},
      {"quests.replaceHint", "Click the clock to swap a quest you do not like.",
       "Tap the clock to swap a quest you do not like."},
      {"skinEditor.hint.part", "Click a side to paint it", "Tap a side to paint it"},
      {"armoury.tour.1", "Click Sniper to see the sniper rifles", "Tap Sniper to see the sniper rifles"},
      {"common.back", "Back", "Back"},
  };
  for (const Case& c : cases) {
    const Ref<UILabel> label = GameObject::Create("Hint")->AddComponent<UILabel>();
    label->set_term(c.term);
    PointerInUse mouse(true);
    EXPECT_EQ(Localizer::Get(c.term), c.mouse);
    EXPECT_EQ(label->text(), c.mouse);
    PointerInUse finger(false);
    EXPECT_EQ(Localizer::Get(c.term), c.touch);
    EXPECT_EQ(label->text(), c.touch) << "the label follows the finger";
  }
}

// A text that tells the player to tap is the touch screen's alone only where its term says so; every other has a form
// for the mouse.
TEST(PointerWording, EveryTextThatSaysTapHasAFormForTheMouse) {
  const std::regex tap(R"(\b[Tt]ap\b)");
  const std::filesystem::path folder = TestFolders::Project() / "content/text/en";
  std::set<std::string> terms;
  std::vector<std::pair<std::string, std::string>> texts;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const ContentNode file = ContentNode::ParseFile(entry.path());
    for (const auto& [term, text] : file.Entries()) {
      terms.insert(term);
      if (!text.IsNull()) texts.emplace_back(term, text.Text());
    }
  }
  int taps = 0;
  for (const auto& [term, text] : texts) {
    if (!std::regex_search(text, tap) || text.starts_with("Triple Tap")) continue;
    if (term.ends_with(".touch") || text.starts_with("On a touch screen")) continue;
    ++taps;
    EXPECT_TRUE(terms.contains(term + Localizer::kDesktopSuffix))
        << term << ": \"" << text << "\" has no form for the mouse";
  }
  EXPECT_GT(taps, 10) << "the texts were read";
}

}  // namespace
}  // namespace quenzo

#include "game/localization/localizer.h"

#include <algorithm>
#include <cctype>

#include "engine/base/content_node.h"
#include "engine/base/files.h"
#include "engine/device/player_prefs.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/global_definitions.h"
#include "game/localization/localized_label.h"
#include "game/localization/term_table.h"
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

  std::filesystem::path content = TestFolders::Temporary();
};

// The HUD writes a mode's name as a line, the titles in capitals; their words are the same.
TEST(ModeNames, TheHudAndTheTitlesNameEachModeAlike) {
  const auto folded = [](std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
  };
  for (const auto& [hud, title] :
       {std::pair("hud.mode.0", "mode.freeForAll"), std::pair("hud.mode.2", "mode.teamFight"),
        std::pair("hud.mode.3", "mode.lastStanding"), std::pair("hud.mode.4", "mode.captureTheFlag"),
        std::pair("hud.mode.5", "mode.capturePoints"), std::pair("hud.mode.8", "mode.duel")})
    EXPECT_EQ(folded(Localizer::Get(hud)), folded(Localizer::Get(title))) << hud << " and " << title;
}

TEST_F(TwoLanguages, TheStoredLanguageFallsBackToTheFirstAndThenTheTerm) {
  PlayerPrefs::SetString(GlobalDefinitions::get_LanguagePrefKey(), "Português");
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
  Localizer::LanguageChanged.Add([&] { ++changes; });
  for (const char* language : {"English", "Unknown", "Português"}) {
    Localizer::set_CurrentLanguage(language);
  }
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(label->text(), "Voltar");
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

}  // namespace
}  // namespace quenzo

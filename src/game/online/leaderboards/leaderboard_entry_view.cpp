/*
 * Fills the widgets of one list row from a record, in a full form (Bind) and a compact one (Show).
 * Both put the shared blank record in place of null and pass over widgets that are absent. Bind
 * hands the record's kept texture to LeaderboardsController to be copied, while Show decodes the
 * logo text into a texture that belongs to the row.
 */
#include "game/online/leaderboards/leaderboard_entry_view.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/text/markup.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"
#include "engine/ui/ui_widget.h"
#include "game/localization/localizer.h"
#include "game/online/leaderboards/leaderboards_controller.h"
#include "game/progression/levels/player_experience.h"

namespace quenzo {

namespace {

constexpr char kNoClanTerm[] = "leaderboards.noClan";
// Wraps a text in a colour tag and its end: "Ann" becomes "[ffd23f]Ann[-]".
constexpr char kOwnRowFormat[] = "[{0}]{1}[-]";
constexpr char kOwnRowMarker[] = "ffd23f";
constexpr char kLevelIconFormat[] = "rank_{0}";
constexpr char kNoScoreText[] = "-";

// With `outlined` false the label keeps whatever effect it already has; nothing here takes an
// outline away.
void SetText(const Ref<UILabel>& label, std::string_view text, bool outlined) {
  if (!label) return;
  label->set_text(text);
  if (outlined) label->set_effectStyle(UILabelEffect::Outline);
}

}  // namespace

QUENZO_REGISTER(LeaderboardEntryView);

void LeaderboardEntryView::Describe(Schema<LeaderboardEntryView>& schema) {
  schema.Field("levelIcon", &LeaderboardEntryView::levelIcon)
      .Field("nicknameLabel", &LeaderboardEntryView::nicknameLabel)
      .Field("scoreLabel", &LeaderboardEntryView::scoreLabel)
      .Field("rankLabel", &LeaderboardEntryView::rankLabel)
      .Field("clanLogo", &LeaderboardEntryView::clanLogo)
      .Field("clanNameLabel", &LeaderboardEntryView::clanNameLabel)
      .Field("ownHighlight", &LeaderboardEntryView::ownHighlight)
      .Field("levelLabel", &LeaderboardEntryView::levelLabel)
      .Field("background", &LeaderboardEntryView::background);
}

void LeaderboardEntryView::Bind(LeaderboardEntryPtr entry) {
  if (!entry) entry = LeaderboardEntry::get_Empty();
  // Without this, a row bound a second time would report its taps to the earlier subscribers as
  // well.
  Clicked.Clear();
  entryId = entry->get_Id();

  if (ownHighlight) ownHighlight->SetActive(entry->get_IsOwn());
  SetText(rankLabel, std::to_string(entry->get_Rank()), true);
  SetText(nicknameLabel, entry->get_Nickname(), true);
  SetText(levelLabel, std::to_string(entry->get_Level()), true);
  if (clanLogo) LeaderboardsController::SetTextureCopy(clanLogo, entry->get_ClanLogoTexture());
  SetText(clanNameLabel, entry->get_ClanName().empty() ? Localizer::Get(kNoClanTerm) : entry->get_ClanName(), true);
  SetText(scoreLabel, std::to_string(entry->get_Score()), true);

  if (background) {
    // Place 1 gets the tint and place 2 is white. A record not yet ranked has place 0 and is white
    // too, as is a negative place, whose remainder is 0 or -1.
    const Color color = static_cast<float>(entry->get_Rank() % 2) > 0 ? kOddRowColor : Color::white;
    if (const Ref<UIButton> button = GetComponent<UIButton>()) button->set_defaultColor(color);
    background->set_color(color);
  }
}

void LeaderboardEntryView::Show(LeaderboardEntryPtr entry) {
  if (!entry) entry = LeaderboardEntry::get_Empty();
  // Must follow the replacement of null above, since the blank record is known by its address.
  const bool empty = LeaderboardEntry::IsEmpty(entry);
  const auto decorated = [&](std::string text) {
    return entry->get_IsOwn() ? Text::Format(kOwnRowFormat, kOwnRowMarker, text) : text;
  };

  // A row that stands empty, to fill the list, shows no level either.
  if (levelIcon) {
    levelIcon->set_enabled(!empty);
    // Keeps the sprite's name within the known levels: level 0 gives "rank_1", and a level above
    // kMaxLevel gives the icon of kMaxLevel.
    levelIcon->set_spriteName(
        Text::Format(kLevelIconFormat, std::clamp(entry->get_Level(), 1, PlayerExperience::kMaxLevel)));
  }
  if (clanLogo) ShowLogo(entry->get_ClanLogo());
  // The row's own markup marks the player; the tags in a name are left out, so that no name colours its row.
  SetText(nicknameLabel, decorated(Markup::StripSymbols(entry->get_Nickname())), false);
  if (scoreLabel) {
    const int score = entry->get_Score();
    // The test for kNone comes before the clamp, which would otherwise turn an unknown score into
    // 0. An unknown score reads "-", a score of -5 reads "0", and an empty row shows no text at
    // all.
    SetText(
        scoreLabel,
        empty ? "" : decorated(score == LeaderboardEntry::kNone ? kNoScoreText : std::to_string(std::max(score, 0))),
        false);
  }
  if (rankLabel) {
    const int rank = entry->get_Rank();
    // Any negative place, kNone among them, reads as the term for no rank; 0 is printed as a
    // number.
    SetText(rankLabel, empty ? "" : decorated(rank < 0 ? Localizer::get_TermNoRankText() : std::to_string(rank)),
            false);
  }
}

// The compact row makes its own texture: the record's is shared by the rows of the full lists.
void LeaderboardEntryView::ShowLogo(const std::string& text) {
  // Remembered before the widget is given its new texture, and destroyed after. Whatever the
  // widget held is destroyed, so a texture shared with a record must not be set on it directly.
  const Ref<Texture> previous = clanLogo->mainTexture();
  clanLogo->set_mainTexture(text.empty() ? nullptr : LeaderboardEntry::DecodeLogo(text));
  if (previous && previous != clanLogo->mainTexture()) Destroy(previous);
}

void LeaderboardEntryView::OnClick() {
  if (Clicked.IsEmpty()) return;
  // Sends the id stored by the last Bind; Show leaves that id as it was.
  Clicked.Raise(this, PlayerIdEventArgs(entryId));
}

}  // namespace quenzo

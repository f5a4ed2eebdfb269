#pragma once

#include <string>

#include "engine/scene/scene.h"
#include "game/online/leaderboards/leaderboard_entry.h"

namespace quenzo {

class UILabel;
class UISprite;
class UITexture;
class UIWidget;

// One row of a leaderboard list. `Bind` is the full row of the leaderboards window, which colours the row by its place
// and reports taps; `Show` is the compact row of the menu's panel, which marks the player's own row in its texts. Any
// widget may be left out.
class LeaderboardEntryView : public ScriptBehaviour {
 public:
  static void Describe(Schema<LeaderboardEntryView>& schema);

  // The colour of odd places; even ones are white.
  static constexpr Color kOddRowColor{0.8f, 0.9f, 1.0f, 1.0f};

  // Drops the click handlers: the caller subscribes again.
  void Bind(LeaderboardEntryPtr entry);
  void Show(LeaderboardEntryPtr entry);
  void Clear() { Show(nullptr); }
  const std::string& get_EntryId() const { return entryId; }

  Event<Ref<LeaderboardEntryView>, PlayerIdEventArgs> Clicked;

  Ref<UISprite> levelIcon;
  Ref<UILabel> nicknameLabel;
  Ref<UILabel> scoreLabel;
  Ref<UILabel> rankLabel;
  Ref<UITexture> clanLogo;
  Ref<UILabel> clanNameLabel;
  Ref<GameObject> ownHighlight;
  Ref<UILabel> levelLabel;
  Ref<UIWidget> background;

 private:
  void OnClick() override;
  void ShowLogo(const std::string& text);

  std::string entryId;
};

}  // namespace quenzo

#pragma once

#include <optional>
#include <string>

#include "engine/base/json.h"
#include "engine/scene/scene.h"
#include "game/online/leaderboards/leaderboard_entry.h"

namespace quenzo {

class LeaderboardPanel;
class ServerRequest;

// Feeds the leaderboard panel on its object: keeps the server's last reply of the panel's lists in the preferences,
// turns a reply into the ranked friends, league and clans lists, each filled out to the panel's rows, with the
// player's own place and own clan where the lists leave them out, and shows the player alone until a reply comes.
class LeaderboardPanelData : public ScriptBehaviour {
 public:
  static void Describe(Schema<LeaderboardPanelData>& schema);

  static constexpr char kCacheKey[] = "leaderboards.panelReply";  // In the preferences.

  static inline Ref<LeaderboardPanelData> Instance;

  // One run over a reply, a step at a time: each answers how far it has come (0.2, 0.4, 0.6, 1) and the run then
  // answers nothing. A bad reply ends it at its first step.
  class ParseRun {
   public:
    ParseRun(Ref<LeaderboardPanelData> owner, std::string text)
        : owner(std::move(owner)), text(std::move(text)), ticket(this->owner ? ++this->owner->runsBegun : 0) {}
    std::optional<float> Next();

   private:
    Ref<LeaderboardPanelData> owner;
    std::string text;
    int step = 0;
    // Runs are numbered as they begin: a run that ends after a later one has shown its lists leaves them.
    int ticket = 0;
    JsonValue reply;
    LeaderboardEntryPtr own;
    LeaderboardEntries friends;
    LeaderboardEntries league;
    LeaderboardEntries clans;
  };

  Ref<LeaderboardPanel> get_Panel() const { return panel; }
  const std::string& get_PlayerId() const { return playerId; }
  bool IsPanelVisible() const;
  void LoadCached();
  void ParseReply(const std::string& text);
  ParseRun ParseReplySteps(const std::string& text) { return ParseRun(this, text); }
  void ShowPlaceholder();
  static LeaderboardEntryPtr OwnRowFromProfile(const LeaderboardEntryPtr& own, const JsonValue& reply);
  // Asks the server for the player's lists again.
  void Refresh();
  Routine RequestRoutine(std::string id);
  // Keeps a good reply and shows it.
  void HandleReply(const ServerRequest& request);
  void TakeReply(const std::string& text);

 private:
  void Start() override { StartCoroutine(&LeaderboardPanelData::StartRoutine); }
  Routine StartRoutine();
  void OnDestroy() override;

  Ref<LeaderboardPanel> panel;
  std::string playerId;
  int runsBegun = 0;
  int lastShownRun = 0;
};

}  // namespace quenzo

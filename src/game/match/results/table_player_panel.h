#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/core/generic/lazy_value.h"

namespace quenzo {

class MatchTableScreen;
class UILabel;

// A part of the table screen (`screen->playerPanel`): the window of another player picked in the table, with his name,
// the friend request that may be sent him, and the report of his cheating, his name or chat, or something else, which
// opens the report form with his name and id escaped into it.
class TablePlayerPanel : public ScriptBehaviour {
 public:
  static void Describe(Schema<TablePlayerPanel>& schema);
  TablePlayerPanel();

  Ref<MatchTableScreen> screen;

  void ShowPlayerInfo(const std::string& playerId, const std::string& playerName);
  void ClosePlayerInfo();
  void TryClosePlayerInfo();
  void OpenReportPanel();
  void CloseReportPanel();
  void TryCloseReportPanel();
  void SendFriendRequest();
  void ConfirmCheatingReport();
  void ConfirmAbuseReport();
  void ConfirmOtherReport();
  void OpenCheatingReportLink();
  void OpenAbuseReportLink();
  void OpenOtherReportLink();
  // The report form's address, with a picked player whose name and id are escaped for it.
  static std::string BuildReportLink(int reason, const std::string& playerName, const std::string& playerId,
                                     const std::string& now, const std::string& version, const std::string& deviceId,
                                     const std::string& deviceType, const std::string& model,
                                     const std::string& system);
  static std::string ComputeBuildVersion();

  int friendRequestsSent = 0;
  Ref<GameObject> playerInfoPanel;
  Ref<GameObject> reportPanel;

 private:
  void Start() override;
  void OpenReportLink(int reason);

  std::vector<Ref<UILabel>> playerNameLabels;
  Ref<GameObject> addFriendButton;
  // Tells that a friend request to the chosen player has gone.
  Ref<GameObject> requestSentNotice;
  Ref<GameObject> reportEntryButton;
  Ref<GameObject> reportCheatingButton;
  Ref<GameObject> reportAbuseButton;
  Ref<GameObject> reportOtherButton;
  std::string selectedPlayerId;
  std::string selectedPlayerName;
  LazyValue<std::string> buildVersion;
};

}  // namespace quenzo

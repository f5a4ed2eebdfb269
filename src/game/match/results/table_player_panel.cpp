/*
 * Shows the window of a player picked in the match table and sends a friend request or a report
 * about him. ShowPlayerInfo must come first: it stores the selected id and name that the request
 * and the report links use later. The info window replaces the score table, the report panel
 * replaces the info window, and closing walks back the same way. The button handlers do nothing
 * while MatchTableScreen says that interaction is blocked. A report is joined into a single mail
 * link, which the application then opens.
 */
#include "game/match/results/table_player_panel.h"

#include "engine/base/date_time.h"
#include "engine/base/text.h"
#include "engine/device/application.h"
#include "engine/device/system_info.h"
#include "engine/net/http/www.h"
#include "engine/scene/show.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/core/components/button_handler.h"
#include "game/core/definitions/dormant_switches.h"
#include "game/core/definitions/interface_constants.h"
#include "game/core/definitions/rules/scoring_rules.h"
#include "game/match/network/match_network_player.h"
#include "game/match/results/match_table_screen.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/menus/info/info_panel.h"
#include "game/online/services/online_friends.h"
#include "game/online/services/online_services.h"
#include "game/online/services/social_queries.h"
#include "game/online/social_data/social_types.h"
#include "game/services/social/social_network_manager.h"
#include "protocol/game_modes.h"

namespace quenzo {

QUENZO_REGISTER(TablePlayerPanel);

namespace {

// The report form: its address and fields, and the two texts that each reason puts in it.
constexpr char kReportLead[] = "mailto:";
constexpr char kReportSubject[] = "?subject=Player%20report:%20";
constexpr char kReportIdLead[] = "%20(";
constexpr char kReportBodyLead[] = ")&body=Date:%20";
constexpr char kReportVersionLead[] = "%0AVersion:%20";
constexpr char kReportDeviceIdLead[] = "%0AReporter:%20";
constexpr char kReportIdClose[] = ")%0ADevice:%20";
constexpr char kReportJoiner[] = "%20";
constexpr char kReportSystemLead[] = "%0ASystem:%20";
constexpr char kReportEnd[] = "%0A";
constexpr char kReportSeparator[] = "_";
// Each row is indexed by the reason passed to OpenReportLink. The first text goes into the
// subject, the second into the body, and both are already escaped.
constexpr const char* kReportReasons[3][2] = {
    {"cheating", "%0AReason:%20Cheating%0APlayer:%20"},
    {"abuse", "%0AReason:%20Abusive%20name%20or%20chat%0APlayer:%20"},
    {"other", "%0AReason:%20Something%20else%0APlayer:%20"},
};
constexpr char kDateFormat[] = "yyyy-MM-dd HH:mm";

// The friend request's analytics.
constexpr char kRequestSourceKey[] = "source";
constexpr char kRequestSourcePeaceful[] = "peaceful match table";
constexpr char kRequestSourceMatch[] = "match table";
constexpr char kRequestKindKey[] = "kind";
constexpr char kRequestKind[] = "in match";

void AddClick(const Ref<GameObject>& button, TablePlayerPanel* panel, void (TablePlayerPanel::*handler)()) {
  if (!button) return;
  if (const Ref<ButtonHandler> component = button->GetComponent<ButtonHandler>())
    component->Clicked.Add(panel, [panel, handler] { (panel->*handler)(); });
}

void SetButtonEnabled(const Ref<GameObject>& object, bool enabled) {
  if (!object) return;
  if (const Ref<UIButton> button = object->GetComponent<UIButton>()) button->set_isEnabled(enabled);
}

}  // namespace

// Passes the function, not its result; the version is asked for through get_Value when a report
// link is built.
TablePlayerPanel::TablePlayerPanel() : buildVersion(&TablePlayerPanel::ComputeBuildVersion) {}

void TablePlayerPanel::Describe(Schema<TablePlayerPanel>& schema) {
  schema.Required("screen", &TablePlayerPanel::screen)
      .Field("playerInfoPanel", &TablePlayerPanel::playerInfoPanel)
      .Field("playerNameLabels", &TablePlayerPanel::playerNameLabels)
      .Field("addFriendButton", &TablePlayerPanel::addFriendButton)
      .Field("requestSentNotice", &TablePlayerPanel::requestSentNotice)
      .Field("reportPanel", &TablePlayerPanel::reportPanel)
      .Field("reportEntryButton", &TablePlayerPanel::reportEntryButton)
      .Field("reportCheatingButton", &TablePlayerPanel::reportCheatingButton)
      .Field("reportAbuseButton", &TablePlayerPanel::reportAbuseButton)
      .Field("reportOtherButton", &TablePlayerPanel::reportOtherButton)
      .Method("ClosePlayerInfo", &TablePlayerPanel::ClosePlayerInfo)
      .Method("TryClosePlayerInfo", &TablePlayerPanel::TryClosePlayerInfo)
      .Method("OpenReportPanel", &TablePlayerPanel::OpenReportPanel)
      .Method("TryCloseReportPanel", &TablePlayerPanel::TryCloseReportPanel)
      .Method("SendFriendRequest", &TablePlayerPanel::SendFriendRequest)
      .Method("ConfirmCheatingReport", &TablePlayerPanel::ConfirmCheatingReport)
      .Method("ConfirmAbuseReport", &TablePlayerPanel::ConfirmAbuseReport)
      .Method("ConfirmOtherReport", &TablePlayerPanel::ConfirmOtherReport);
}

void TablePlayerPanel::Start() {
  AddClick(reportEntryButton, this, &TablePlayerPanel::OpenReportPanel);
  AddClick(reportCheatingButton, this, &TablePlayerPanel::ConfirmCheatingReport);
  AddClick(reportAbuseButton, this, &TablePlayerPanel::ConfirmAbuseReport);
  AddClick(reportOtherButton, this, &TablePlayerPanel::ConfirmOtherReport);
  AddClick(addFriendButton, this, &TablePlayerPanel::SendFriendRequest);
}

void TablePlayerPanel::ShowPlayerInfo(const std::string& playerId, const std::string& playerName) {
  if (!playerInfoPanel) return;
  selectedPlayerId = playerId;
  selectedPlayerName = playerName;
  screen->HideScoreTable();
  for (const Ref<UILabel>& label : playerNameLabels)
    if (label) label->set_text(playerName);
  playerInfoPanel->SetActive(true);
  Show(screen->spectateButton, false);
  const Ref<OnlineServices> services = OnlineServices::Instance;
  // All three conditions must hold. With a limit of 3, two requests sent still allow the button
  // and a third disables it for every player, as the count belongs to the panel and not to the
  // player.
  SetButtonEnabled(addFriendButton, services && SocialQueries::CanInviteFriend(playerId) &&
                                        friendRequestsSent < ScoringRules::Get().resultFriendRequests);
  // invitedIds covers a request sent a moment ago, since SendFriendRequest adds the id there; the
  // other query is asked just when that list has no match.
  const bool asked =
      services && (HasId(services->invitedIds, playerId) || SocialQueries::HasSentFriendRequestTo(playerId));
  Show(requestSentNotice, asked);
}

void TablePlayerPanel::ClosePlayerInfo() {
  Show(playerInfoPanel, false);
  screen->ShowScoreTable(screen->liveUpdateDefault);
  // ShowPlayerInfo hid the button, so it comes back just where spectating applies, and only while
  // networkPlayers is not empty.
  if ((MatchTableScreen::MatchMode() == GameMode::kLastStanding || DormantSwitches::isSpectating) &&
      !MatchSceneInitializer::networkPlayers.empty())
    Show(screen->spectateButton, true);
}

// Refuses while interaction is blocked, whereas ClosePlayerInfo itself closes regardless.
void TablePlayerPanel::TryClosePlayerInfo() {
  if (!MatchTableScreen::IsInteractionBlocked()) ClosePlayerInfo();
}

void TablePlayerPanel::OpenReportPanel() {
  if (MatchTableScreen::IsInteractionBlocked()) return;
  Log::Info("The report panel opens for {}", selectedPlayerId);
  Show(reportPanel, true);
  Show(playerInfoPanel, false);
}

// Goes back to the info window without ShowPlayerInfo, so the selected player and the state of the
// friend button stay as they were.
void TablePlayerPanel::CloseReportPanel() {
  if (MatchTableScreen::IsInteractionBlocked()) return;
  Show(reportPanel, false);
  Show(playerInfoPanel, true);
}

void TablePlayerPanel::TryCloseReportPanel() {
  if (!MatchTableScreen::IsInteractionBlocked()) CloseReportPanel();
}

void TablePlayerPanel::SendFriendRequest() {
  if (MatchTableScreen::IsInteractionBlocked()) return;
  Log::Info("A friend request goes to {}", selectedPlayerId);
  ++friendRequestsSent;
  const JsonObject parameters{
      {kRequestSourceKey, MatchNetworkPlayer::OnPeacefulMap() ? kRequestSourcePeaceful : kRequestSourceMatch},
      {kRequestKindKey, kRequestKind}};
  if (const Ref<OnlineServices> services = OnlineServices::Instance) {
    OnlineFriends::Instance->SendFriendRequest(selectedPlayerId, parameters);
    // Adds the id once, so that ShowPlayerInfo finds it and shows the notice when this player is
    // opened again.
    if (std::ranges::find(services->invitedIds, selectedPlayerId) == services->invitedIds.end())
      services->invitedIds.push_back(selectedPlayerId);
  }
  // Blocks a second request to this player until ShowPlayerInfo decides on the button again.
  SetButtonEnabled(addFriendButton, false);
  Show(requestSentNotice, true);
}

// The captured `screen` is this panel, not the member of the same name. It is tested inside the
// callback because the panel may be gone by the time the dialog is answered.
void TablePlayerPanel::ConfirmCheatingReport() {
  if (!MatchTableScreen::IsInteractionBlocked())
    FeedbackPrompt::ShowNativeDialog([screen = Ref<TablePlayerPanel>(this)] {
      if (screen) screen->OpenCheatingReportLink();
    });
}

// Leads to row 1 of kReportReasons, with the same test of the captured panel.
void TablePlayerPanel::ConfirmAbuseReport() {
  if (!MatchTableScreen::IsInteractionBlocked())
    FeedbackPrompt::ShowNativeDialog([screen = Ref<TablePlayerPanel>(this)] {
      if (screen) screen->OpenAbuseReportLink();
    });
}

void TablePlayerPanel::ConfirmOtherReport() {
  if (!MatchTableScreen::IsInteractionBlocked())
    FeedbackPrompt::ShowNativeDialog([screen = Ref<TablePlayerPanel>(this)] {
      if (screen) screen->OpenOtherReportLink();
    });
}

void TablePlayerPanel::OpenCheatingReportLink() {
  OpenReportLink(0);
}

void TablePlayerPanel::OpenAbuseReportLink() {
  OpenReportLink(1);
}

void TablePlayerPanel::OpenOtherReportLink() {
  OpenReportLink(2);
}

void TablePlayerPanel::OpenReportLink(int reason) {
  // Without online services the reporter's id is left empty and the link still opens. With them it
  // is AccountId, passed in the parameter named deviceId.
  const Ref<OnlineServices> services = OnlineServices::Instance;
  const std::string link =
      BuildReportLink(reason, selectedPlayerName, selectedPlayerId, DateTime::Now().ToString(kDateFormat),
                      buildVersion.get_Value(), services ? services->AccountId : std::string(),
                      EnumName(SystemInfo::deviceType()), SystemInfo::deviceModel(), SystemInfo::operatingSystem());
  Application::OpenURL(link);
}

// Another player picks his own name, so it and everything the device reports are escaped before they enter the link.
std::string TablePlayerPanel::BuildReportLink(int reason, const std::string& playerName, const std::string& playerId,
                                              const std::string& now, const std::string& version,
                                              const std::string& deviceId, const std::string& deviceType,
                                              const std::string& model, const std::string& system) {
  // An index out of range is brought to the nearest row: -1 becomes 0 and 7 becomes 2, so the
  // table is never read past its ends.
  const auto& [firstReason, secondReason] = kReportReasons[std::clamp(reason, 0, 2)];
  const std::string name = WWW::EscapeURL(playerName);
  const std::string id = WWW::EscapeURL(playerId);
  // The fixed pieces and ReportAddress go in as they are; the values go through EscapeURL. A name
  // such as A&B becomes A%26B, since a bare & would end the subject field and start another. With
  // reason 0 and id 7 the subject reads cheating_A%26B%20(7) before the last step.
  const std::string joined = std::string(kReportLead) + InterfaceConstants::ReportAddress + kReportSubject +
                             firstReason + kReportSeparator + name + kReportIdLead + id + kReportBodyLead +
                             WWW::EscapeURL(now) + kReportVersionLead + WWW::EscapeURL(version) + kReportDeviceIdLead +
                             WWW::EscapeURL(deviceId) + secondReason + name + kReportIdLead + id + kReportIdClose +
                             WWW::EscapeURL(deviceType) + kReportJoiner + WWW::EscapeURL(model) + kReportSystemLead +
                             WWW::EscapeURL(system) + kReportEnd;
  // Turns the separator into an escaped space, across the whole joined link: cheating_Ann becomes
  // cheating%20Ann.
  return Text::Replace(joined, kReportSeparator, kReportJoiner);
}

// Static and without arguments, as the constructor hands it to buildVersion as a plain function.
std::string TablePlayerPanel::ComputeBuildVersion() {
  return InfoPanel::CodeVersion();
}

}  // namespace quenzo

/*
 * Keeps a participant's identity and tally in step between the owner's device and the copies on
 * the others. The owner sends its details by remote calls, and the Receive methods check that the
 * caller owns this object before storing them. Awake picks the transport and joins the shared list
 * MatchSceneInitializer::networkPlayers, which ranking and head counts read and OnDestroy leaves.
 * Start settles whose participant this is and sends the first state; from then on Update drives
 * the sibling components in a fixed order, on the local participant alone.
 */
#include "game/match/network/match_network_player.h"

#include <algorithm>
#include <charconv>

#include "engine/base/guard.h"
#include "engine/device/player_prefs.h"
#include "engine/net/multiplayer.h"
#include "engine/net/network_view.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/render/background_decoder.h"
#include "engine/render/camera.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/frame_updates.h"
#include "engine/scene/resources.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/text/word_filter.h"
#include "game/items/inventory/item_manager.h"
#include "game/localization/localizer.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/matchmaking/lan_discovery.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/modes/duel_controller.h"
#include "game/match/modes/team_side.h"
#include "game/match/network/flag_match_score.h"
#include "game/match/network/in_match_armoury.h"
#include "game/match/network/last_standing_run.h"
#include "game/match/network/match_leaving.h"
#include "game/match/network/match_settlement.h"
#include "game/match/network/participant_league.h"
#include "game/match/network/participant_sides.h"
#include "game/match/network/participant_spawning.h"
#include "game/match/network/spectator_view.h"
#include "game/match/player/message_feed.h"
#include "game/match/player/network_player_link.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_skin.h"
#include "game/match/results/match_table_screen.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/setup/player_snapshot.h"
#include "game/match/state/match_scores.h"
#include "game/match/state/match_type.h"
#include "game/match/state/mode_flags.h"
#include "game/online/profile/profile_window.h"
#include "game/online/services/online_services.h"
#include "game/progression/league/rank_progress.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/skins/skins_store.h"
#include "game/scene/cameras/scene_camera.h"
#include "game/services/analytics/analytics_events.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {

namespace {

constexpr int kSkinWidth = 64;
constexpr int kSkinHeight = 32;
constexpr int kClanLogoSize = 8;
constexpr int kLargestLevel = 1000;

// Null for a picture that is not of that size: a peer's word is not trusted to be either.
Ref<Texture2D> MakeTexture(std::optional<Image> decoded, int width, int height, bool exactSize) {
  // With exactSize false only a failed decode gives null. The clan logo comes this way, so its
  // picture may have other dimensions than the ones asked for.
  if (!decoded || (exactSize && (decoded->width != width || decoded->height != height))) return nullptr;
  const Ref<Texture2D> texture = Create<Texture2D>(width, height);
  texture->LoadImage(std::move(*decoded));
  texture->filterMode = FilterMode::Point;
  texture->Apply();
  return texture;
}

// The skin's picture as the last PNG made of it: the identity is sent again a while after the player comes in, and
// encoding the same texels anew cost that frame several milliseconds.
struct EncodedSkin {
  Ref<Texture2D> texture;
  // A copy of the texels as they were when encoded, so that a change made inside the same texture
  // object still shows as a difference.
  Image image;
  std::vector<uint8_t> png;
};

const std::vector<uint8_t>& SkinPng(const Ref<Texture2D>& skin) {
  // Never destroyed, so the texture it holds is not released among the static objects at exit. The
  // returned reference points into this cache, and encoding another skin replaces what it refers
  // to.
  static EncodedSkin& last = *new EncodedSkin;
  const Image& image = skin->image();
  const bool same = last.texture == skin && last.image.width == image.width && last.image.height == image.height &&
                    last.image.texels == image.texels;
  if (!same) last = {skin, image, skin->EncodeToPNG()};
  return last.png;
}

Ref<Texture2D> DecodeImage(std::span<const uint8_t> bytes, int width, int height, bool exactSize) {
  return MakeTexture(Image::Decode(bytes), width, height, exactSize);
}

}  // namespace

QUENZO_REGISTER(MatchNetworkPlayer);

namespace {

constexpr float kIdentityResendDelay = 1.5f;
constexpr float kResumeDelay = 0.1f;
constexpr float kStateResendDelay = 1;
const Color kJoinedColour(1, 0.7f, 0, 1);
const Color kLeftColour(1, 0, 0, 1);

}  // namespace

namespace {

// A score beyond any match, from a peer, is not believed.
constexpr int kLargestCount = 1'000'000;

// kReset is let through as the lower bound because Start gives that value to kills and score when
// no match is restored.
bool IsCount(int value) {
  return value >= MatchNetworkPlayer::kReset && value <= kLargestCount;
}

// Flags and points count most where they are the goal.
bool KillsFirst() {
  return ModeFlags::Current().isCaptureTheFlag || ModeFlags::Current().isCapturePoints || ModeFlags::Current().isDuel;
}

template <class Value>
void StableSort(std::vector<Ref<MatchNetworkPlayer>>& players, Value value) {
  // Highest first, with the second value breaking ties. Players equal in both keep the order they
  // came in, a rule LocalPlace repeats when it counts.
  std::ranges::stable_sort(players, [&](const Ref<MatchNetworkPlayer>& a, const Ref<MatchNetworkPlayer>& b) {
    const auto [aFirst, aSecond] = value(*a);
    const auto [bFirst, bSecond] = value(*b);
    if (aFirst != bFirst) return aFirst > bFirst;
    return aSecond > bSecond;
  });
}

// Puts the deciding number first. A score of 50 with 3 kills gives (3, 50) in a duel and (50, 3)
// in a mode where score leads.
std::pair<int, int> Keys(int score, int kills) {
  return KillsFirst() ? std::pair(kills, score) : std::pair(score, kills);
}

}  // namespace

int MatchNetworkPlayer::GetLeagueRank() const {
  // The local participant of a networked match reads its live progress; copies, and a participant
  // outside such a match, answer with the stored value.
  if (isMine && isMultiplayer) return RankProgress::get_PointsInRank();
  return leagueRank;
}

void MatchNetworkPlayer::SendNickname() {
  // Filtered before it is stored or sent, so the room service and the other players get the same
  // filtered name.
  nickname = WordFilter::Filter(ProfileWindow::GetNickname());
  if (viaRoomService) RoomNetwork::set_playerName(nickname);
  networkView->RPC(&MatchNetworkPlayer::ReceiveNickname, RpcTarget::OthersBuffered, nickname);
}

void MatchNetworkPlayer::SendLevel() {
  // Without a PlayerExperience the level already held is sent.
  if (PlayerExperience::Instance) level = PlayerExperience::Instance->get_CurrentLevel();
  networkView->RPC(&MatchNetworkPlayer::ReceiveLevel, RpcTarget::OthersBuffered, level);
}

void MatchNetworkPlayer::SendLeagueRank(NetworkPlayer player) {
  if (!viaRoomService) return;
  // An empty player means everyone else; a given one gets the rank alone, as SyncToLatecomer
  // needs.
  if (player) {
    networkView->RPC(&MatchNetworkPlayer::ReceiveLeagueRank, player, GetLeagueRank());
  } else {
    networkView->RPC(&MatchNetworkPlayer::ReceiveLeagueRank, RpcTarget::Others, GetLeagueRank());
  }
}

// Both transports carry bytes, so the skin travels as its PNG on either.
void MatchNetworkPlayer::SendSkin() {
  if (!isMine || !isMultiplayer) return;
  const Ref<Texture2D> skin = SkinsStore::selectedSkinTexture;
  if (!skin) return;
  skinTexture = skin;
  // Sent to all, the sender included, so the player's own bodies are dressed through the same
  // ReceiveSkinPng path as the copies. Buffered, so those who join later get it too.
  networkView->RPC(&MatchNetworkPlayer::ReceiveSkinPng, RpcTarget::AllBuffered, SkinPng(skin));
}

void MatchNetworkPlayer::ResendSkinOnChange() {
  SendSkin();
}

void MatchNetworkPlayer::ReceiveLevel(int received) {
  // A level of 0 or 1001 is dropped and the earlier one stays.
  if (!IsCalledByOwner() || received < 1 || received > kLargestLevel) return;
  level = received;
}

void MatchNetworkPlayer::ReceiveLeagueRank(int points) {
  if (IsCalledByOwner()) SetLeagueRank(points);
}

// In an internet match the room service names the account that the sender's ticket proved, and his own word for it
// counts for nothing: a player who joined without a ticket keeps the placeholder.
void MatchNetworkPlayer::ReceiveServerPlayerId(std::string id) {
  if (!IsCalledByOwner() || id.size() > MatchNetworkPlayer::kLongestName) return;
  // On the local network, or outside a networked match, the id stands as it was sent.
  if (viaRoomService && isMultiplayer) {
    const NetworkPlayer sender = Multiplayer::CurrentMessage().sender;
    id = sender.customProperties().Get<std::string>(protocol::kAccountProperty, OnlineServices::kPlaceholderId);
  }
  serverPlayerId = std::move(id);
}

void MatchNetworkPlayer::ReceiveClan(std::string logo, std::string id, std::string clan, std::string leaderId) {
  if (!IsCalledByOwner()) return;
  // A logo that does not decode leaves the earlier one in place, but the clan's id, name and
  // leader below are taken all the same.
  const std::optional<Bytes> bytes = Base64::TryDecode(logo);
  const Ref<Texture2D> decoded = bytes ? DecodeImage(*bytes, kClanLogoSize, kClanLogoSize, false) : nullptr;
  if (decoded) {
    clanLogo = decoded;
  } else if (!logo.empty()) {
    Log::Warning("The clan logo of {} is not an image", nickname);
  }
  clanId = std::move(id);
  clanName = std::move(clan);
  clanLeaderId = std::move(leaderId);
}

// A skin arrives with every player who joins: it is decoded aside and worn a frame or two later, so that the frame
// he comes in does not wait for it. Of skins sent one after another, only the last is worn.
void MatchNetworkPlayer::ReceiveSkinPng(Bytes png) {
  if (!isMultiplayer || !IsCalledByOwner()) return;
  // Numbers the skins as they arrive. If two come in quick succession as 1 and 2, the counter
  // stands at 2 when the first is decoded, so the first is dropped whichever finishes sooner.
  const int received = ++skinsReceived;
  BackgroundDecoder::Decode(std::move(png),
                            [self = Ref<MatchNetworkPlayer>(this), received](std::optional<Image> image) {
                              // The participant may be gone by the time the picture is ready,
                              // hence the test of self before its counter is read.
                              if (self && self->skinsReceived == received) self->WearReceivedSkin(std::move(image));
                            });
}

void MatchNetworkPlayer::WearReceivedSkin(std::optional<Image> image) {
  const Ref<Texture2D> decoded = MakeTexture(std::move(image), kSkinWidth, kSkinHeight, true);
  if (!decoded)
    return Log::Warning("Dropped a skin from {} that is not a {}x{} image", nickname, kSkinWidth, kSkinHeight);
  // Stored on the participant before the bodies are visited, so the record already carries the new
  // picture when a body is linked to it.
  skinTexture = decoded;
  for (const Ref<PlayerController>& player : MatchSceneInitializer::players) {
    // A body belongs to this participant when both views have the same owner.
    if (!player || player->networkView->ownerId() != networkView->ownerId()) continue;
    if (!player->networkLink->record) {
      player->networkLink->Link(gameObject());
    } else {
      player->skin->texture = decoded;
      player->skin->Wear(decoded);
    }
  }
}

std::string MatchNetworkPlayer::ShareResultText() const {
  const bool coop = ModeFlags::Current().isCoop;
  // The number comes from storage, not from the match just played. In coop, a stored 12 with a
  // declared winner reads "We beat 12 waves of creatures in Quenzo!".
  const int count =
      Storage::GetInt(coop ? ProgressKeys::get_BestCoopScoreKey() : MatchNetworkPlayer::kPeacefulMatchesKey);
  if (declaredWinner) {
    return coop ? fmt::format("We beat {} waves of creatures in Quenzo!", count)
                : fmt::format("I won {} matches in Quenzo!", count);
  }
  return coop ? fmt::format("I fought {} waves of creatures in Quenzo!", count)
              : fmt::format("I have played {} matches in Quenzo!", count);
}

void MatchNetworkPlayer::ShareResult() {
  Log::Info("Sharing: {}", ShareResultText());
}

void MatchNetworkPlayer::Describe(Schema<MatchNetworkPlayer>& schema) {
  schema.Field("isMine", &MatchNetworkPlayer::isMine)
      .Field("usePresetRecord", &MatchNetworkPlayer::usePresetRecord)
      .Required("sides", &MatchNetworkPlayer::sides)
      .Required("flagScore", &MatchNetworkPlayer::flagScore)
      .Required("spawning", &MatchNetworkPlayer::spawning)
      .Required("settlement", &MatchNetworkPlayer::settlement)
      .Required("lastStanding", &MatchNetworkPlayer::lastStanding)
      .Required("league", &MatchNetworkPlayer::league)
      .Required("spectator", &MatchNetworkPlayer::spectator)
      .Required("armoury", &MatchNetworkPlayer::armoury)
      .Required("leaving", &MatchNetworkPlayer::leaving)
      .Method("ReloadScore", &MatchNetworkPlayer::ReloadScore)
      .Method("SendSkin", &MatchNetworkPlayer::SendSkin)
      .Method("ResendState", &MatchNetworkPlayer::ResendState)
      .Remote("ReceiveKills", &MatchNetworkPlayer::ReceiveKills)
      .Remote("ReceiveScore", &MatchNetworkPlayer::ReceiveScore)
      .Remote("ReceiveNickname", &MatchNetworkPlayer::ReceiveNickname)
      .Remote("ReceiveLevel", &MatchNetworkPlayer::ReceiveLevel)
      .Remote("ReceiveLeagueRank", &MatchNetworkPlayer::ReceiveLeagueRank)
      .Remote("ReceiveServerPlayerId", &MatchNetworkPlayer::ReceiveServerPlayerId)
      .Remote("ReceiveClan", &MatchNetworkPlayer::ReceiveClan)
      .Remote("ReceiveSkinPng", &MatchNetworkPlayer::ReceiveSkinPng);
}

// Null until the item manager exists, so callers have to test the result.
Ref<MatchNetworkPlayer> MatchNetworkPlayer::Local() {
  return ItemManager::sharedManager ? ItemManager::sharedManager->myNetworkPlayer : nullptr;
}

int MatchNetworkPlayer::MatchMode() {
  return ModeFlags::Current().Mode();
}

bool MatchNetworkPlayer::IsMultiplayer() {
  return MatchType::Current().IsMultiplayer;
}

bool MatchNetworkPlayer::IsInternetMatch() {
  return MatchType::Current().IsInternetMatch;
}

bool MatchNetworkPlayer::InOfflineArena() {
  return MatchType::Current().InOfflineArena;
}

bool MatchNetworkPlayer::OnPeacefulMap() {
  return MatchType::Current().OnPeacefulMap;
}

bool MatchNetworkPlayer::IsUnrankedMatch() {
  // Offline and local-network matches answer true at once. In an internet match the room's
  // password decides, and while there is no room the answer is false.
  if (!MatchType::Current().IsInternetMatch || !MatchType::Current().IsMultiplayer) return true;
  const Ref<Room> room = RoomNetwork::room();
  if (!room) return false;
  return !room->customProperties().Get<std::string>(ConnectScreenController::PasswordKey, "").empty();
}

bool MatchNetworkPlayer::IsCalledByOwner() const {
  // Reads the message being handled, so it has meaning only inside a remote call: ReceiveSkinPng
  // asks before it hands the bytes to the decoder, not in the callback. Outside a networked match
  // there is no sender to compare, and the call passes.
  return !isMultiplayer || Multiplayer::CurrentMessage().sender.ID == networkView->ownerId();
}

void MatchNetworkPlayer::Awake() {
  viaRoomService = MatchType::Current().IsInternetMatch;
  isMultiplayer = MatchType::Current().IsMultiplayer;
  // A live connection decides who hosts; before there is one, the role stored in the preferences
  // does.
  isHost = Multiplayer::isActive()
               ? Multiplayer::isMaster()
               : PlayerPrefs::GetString(MatchPreferences::RolePrefKey) == MatchPreferences::kHostRole;
  networkView = GetComponent<NetworkView>();
  MatchSceneInitializer::networkPlayers.push_back(this);
  // Room callbacks go to the owner's object alone, so the copies of other players on this device
  // do not answer them as well.
  if (networkView && networkView->isMine()) RoomNetwork::AddCallbackTarget(gameObject());
}

void MatchNetworkPlayer::Start() {
  Guard(this, "starting the network player", [this] {
    // Must come before everything below, which branches on isMine. Outside a networked match the
    // field keeps the value it was given.
    if (isMultiplayer) isMine = networkView->isMine();
    if (isMine) StartLocal();
    // Copies, and a participant outside a networked match, end here: the screens, the announcement
    // and the first sends belong to the local player of a networked match.
    if (!isMultiplayer || !isMine) return spawning->SetWaiting(false);
    ShowFirstScreen();
    if (MatchSceneInitializer::CurrentSetupObject) {
      if (const auto camera = MatchSceneInitializer::CurrentSetupObject->GetComponentInChildren<Camera>(true)) {
        SceneCamera::current = camera;
      }
    }
    serverPlayerId = OnlineServices::Instance ? OnlineServices::Instance->AccountId : serverPlayerId;
    networkView->RPC(&MatchNetworkPlayer::ReceiveServerPlayerId, RpcTarget::OthersBuffered, serverPlayerId);
    AnnounceLocalGame();
    // A rejoined player takes the tally back from MatchScores. Otherwise both sides are cleared
    // together, so that a later ReloadScore does not bring back the score of an earlier match.
    if (MatchNetworkPlayer::restoreMatchState) {
      kills = MatchScores::Current().get_MatchKills();
      score = MatchScores::Current().get_MatchScore();
    } else {
      kills = MatchNetworkPlayer::kReset;
      score = MatchNetworkPlayer::kReset;
      MatchScores::Current().set_MatchKills(0);
      MatchScores::Current().set_MatchScore(0);
    }
    Invoke(&MatchNetworkPlayer::ResendState, kStateResendDelay);
    // Comes after kills and score are settled, since it sends the kills at once and arms the timer
    // that sends the score.
    SendIdentity();
  });
  // A newcomer who left the training unfinished has reached a networked match.
  if (isMine && !TrainingState::get_IsTrainingFinished()) {
    AnalyticsEvents::LogProgressStep(static_cast<int>(ProgressStep::FirstMatchJoined), 0);
  }
}

// Once more, for those whose copy of this player was not there yet.
void MatchNetworkPlayer::ResendState() {
  if (!networkView->isMine()) return;
  sides->SendTeamToPlayer();
  SendKillsToPlayer();
  // The kills go out at once, while the score follows when the timer runs out, about a second
  // later.
  ArmCounter();
}

// What only the player's own device does, in or out of a networked match.
void MatchNetworkPlayer::StartLocal() {
  // The table is created once and shared through its instance; a participant that finds one
  // already there uses it.
  if (Resources::Exists(MatchTableScreen::kPrefab, "prefab") && !MatchTableScreen::instance) {
    Instantiate(Resources::Load<GameObject>(MatchTableScreen::kPrefab));
  }
  tableScreen = MatchTableScreen::instance;
  spawning->FindOverview();
  if (OnlineServices::Instance && !OnlineServices::Instance->clanLogo.empty()) {
    const OnlineServices& online = *OnlineServices::Instance;
    // Sent to all, so this player's own clan fields are filled by ReceiveClan too.
    networkView->RPC(&MatchNetworkPlayer::ReceiveClan, RpcTarget::AllBuffered, online.clanLogo, online.AccountId,
                     online.clanName, online.clanLeaderId);
  }
  // Start sends the identity once itself; this is the second round, 1.5 seconds on. Outside a
  // networked match SendIdentity returns without sending.
  Invoke(&MatchNetworkPlayer::SendIdentity, kIdentityResendDelay);
  if (isMultiplayer && viaRoomService) SendLeagueRank();
  if (ModeFlags::Current().isDuel && DuelController::instance) DuelController::instance->Setup();
}

// The table at first, or where a rejoined player left off.
void MatchNetworkPlayer::ShowFirstScreen() {
  // A fresh match always begins at the table, with the player waiting.
  if (!MatchNetworkPlayer::restoreMatchState) {
    if (tableScreen) tableScreen->ShowTableForMode();
    spawning->SetWaiting(true);
    return;
  }
  // The stored state is put back first, because the branches below choose by it: a player who was
  // in play spawns again after 0.1 seconds, one who had left or finished sees the results, and one
  // still waiting sees the table.
  spawning->SetWaiting(PlayerSnapshot::storedWaiting);
  leftToResults = PlayerSnapshot::storedLeftToResults;
  if (!waitingToPlay && !finishedPlay) {
    if (tableScreen) tableScreen->HideResult();
    spawning->Invoke(&ParticipantSpawning::StartSpawn, kResumeDelay);
  } else if (leftToResults || finishedPlay) {
    if (tableScreen) tableScreen->ShowMatchResult("", TeamOutcome::None, false);
  } else if (tableScreen) {
    tableScreen->ShowTableForMode();
  }
}

// A local-network host says what it is hosting. The announcement itself belongs to the discovery of games.
// The host of a local game tells the network of it, as its connect screen stored it; nobody else announces.
void MatchNetworkPlayer::AnnounceLocalGame() {
  if (!lanDiscovery) lanDiscovery = GetComponent<LanDiscovery>();
  if (!lanDiscovery) return;
  // Guests and internet matches switch the discovery component off, so this participant announces
  // nothing.
  if (viaRoomService || !isHost) {
    lanDiscovery->set_enabled(false);
    return;
  }
  lanDiscovery->gameName = PlayerPrefs::GetString(ConnectScreenController::kGameNamePrefKey, "");
  lanDiscovery->mapName = PlayerPrefs::GetString(ConnectScreenController::kLastMapPrefKey, "");
  const std::string maxPlayers = PlayerPrefs::GetString(ConnectScreenController::kMaxPlayersPrefKey, "");
  // Stays 0 when the stored text does not begin with a number or the number does not fit an int;
  // "8" gives 8. from_chars reports failure without throwing.
  int most = 0;
  std::from_chars(maxPlayers.data(), maxPlayers.data() + maxPlayers.size(), most);
  lanDiscovery->maxPlayers = most;
  lanDiscovery->matchLengthText = PlayerPrefs::GetString(ConnectScreenController::kLocalMinutesPrefKey, "");
  // A starting value only: UpdateAnnouncedPlayers writes the real count from the next Update on.
  lanDiscovery->playerCount = 0;
  lanDiscovery->mode = MatchModeState::get_CurrentMode();
  lanDiscovery->StartAnnouncing();
  Log::Info("Hosting a local game of mode {}", MatchModeState::get_CurrentMode());
}

// What the host announces counts everyone in the game, those still at the match table too: counting only the bodies
// in play told the network that a host waiting at the table had nobody, and let a full game look open.
void MatchNetworkPlayer::UpdateAnnouncedPlayers() const {
  if (viaRoomService || !isHost || !lanDiscovery) return;
  // Empty references are passed over. A host at the table with two guests in play is announced as
  // 3.
  lanDiscovery->playerCount = static_cast<int>(std::ranges::count_if(
      MatchSceneInitializer::networkPlayers, [](const Ref<MatchNetworkPlayer>& p) { return !!p; }));
}

void MatchNetworkPlayer::SendIdentity() {
  if (!isMultiplayer || !isMine) return;
  SendNickname();
  SendLevel();
  // The kills travel in their own message, and the score waits for the timer armed next, so a
  // score change in the meantime is sent with it.
  SendKillsToPlayer();
  ArmCounter();
  SendSkin();
}

void MatchNetworkPlayer::SyncToLatecomer(NetworkPlayer player) {
  // The owner's device alone answers for a participant; the newcomer would refuse the same calls
  // from anyone else, as the Receive methods check the sender.
  if (!networkView || !networkView->isMine()) return;
  // Team scores are passed on only while a flag match is still running.
  if (ModeFlags::Current().isCaptureTheFlag && !matchEnded) {
    networkView->RPC(&FlagMatchScore::ReceiveTeamScore, player, 1, team1Score);
    networkView->RPC(&FlagMatchScore::ReceiveTeamScore, player, 2, team2Score);
  }
  sides->SendTeamToPlayer(player);
  SendKillsToPlayer(player);
  SendScoreToPlayer(player);
  if (isMultiplayer && viaRoomService && isMine) SendLeagueRank(player);
}

// Whose it is is settled at the start; the others' players have nothing to do each frame.
void MatchNetworkPlayer::Update() {
  // Copies drop out of the frame updates for good here, so the rest of the method may assume the
  // local player.
  if (!isMine) return StopUpdates(*this);
  // Asked again while it is missing, since the table may not have been ready when StartLocal
  // looked for it.
  if (!tableScreen) tableScreen = MatchTableScreen::instance;
  UpdateScoreTimer();
  UpdateLevelBar();
  // A level reached in the match is told to the others at once, not only at the next spawn.
  if (const Ref<PlayerExperience>& experience = PlayerExperience::Instance; isMultiplayer && experience) {
    // SendLevel stores the level it sends, so going from 7 to 8 costs one message and the next
    // frame finds them equal. Levels below 1 are held back, as ReceiveLevel would drop them.
    if (const int reached = experience->get_CurrentLevel(); reached >= 1 && reached != level) SendLevel();
  }
  spectator->UpdateSpectating();
  sides->TakeSideInTurn();
  sides->RebalanceTeams();
  flagScore->UpdateFlagMatchClock();
  lastStanding->UpdateLastStanding();
  UpdateAnnouncedPlayers();
  if (viaRoomService) {
    // Saved every frame so that a player who loses the room can be put back on the right screen;
    // ShowFirstScreen reads both.
    PlayerSnapshot::storedWaiting = waitingToPlay;
    PlayerSnapshot::storedLeftToResults = leftToResults;
  }
  leaving->UpdateLeaveCountdown();
}

void MatchNetworkPlayer::UpdateLevelBar() {
  const Ref<PlayerExperience> experience = PlayerExperience::Instance;
  if (!experience || !isMultiplayer) return;
  // The bar belongs to the pauses: waiting to play or a match that is over, and not while
  // spectating, in the lobby or on the way out. Calling the setter only on a change avoids
  // repeating it each frame.
  const bool between = (waitingToPlay || matchOver) && !spectating && !inMatchLobby && !leaveRequested;
  const bool shown = between && !matchEnded;
  if (experience->get_ShowLevelBar() != shown) experience->SetLevelBarVisible(shown);
}

void MatchNetworkPlayer::OnDestroy() {
  if (isMine) {
    // The local participant closes its lobby as it goes; for anyone else the departure is told in
    // the feed, provided the name had arrived.
    armoury->CloseInMatchLobby(false);
  } else if (const Ref<PlayerController> local = PlayerController::Local(); local && !nickname.empty()) {
    local->feed->ShowFeedMessageColoured(nickname + " " + Localizer::Get("player.left"), kLeftColour);
  }
  // Taken out here, as the list is read by LocalPlace, the head count and the skins of later
  // arrivals.
  std::erase(MatchSceneInitializer::networkPlayers, Ref<MatchNetworkPlayer>(this));
  RoomNetwork::RemoveCallbackTarget(gameObject());
}

void MatchNetworkPlayer::ReceiveNickname(std::string received) {
  if (!IsCalledByOwner() || received.size() > MatchNetworkPlayer::kLongestName) return;
  const Ref<PlayerController> local = PlayerController::Local();
  // The name is sent more than once, and comparing it with the stored one keeps the repeat from
  // announcing the same player again. It must therefore be stored after this test.
  if (!isMine && local && received != nickname) {
    local->feed->ShowFeedMessageColoured(received + " " + Localizer::Get("player.joined"), kJoinedColour);
  }
  nickname = std::move(received);
}

void MatchNetworkPlayer::ArmCounter() {
  // A negative timer is idle. Arming it again while it runs changes nothing, so several changes
  // within the second go out as one message with the latest score.
  if (scoreSendTimer < 0) scoreSendTimer = 1;
}

void MatchNetworkPlayer::UpdateScoreTimer() {
  if (scoreSendTimer <= 0) return;
  scoreSendTimer -= Time::deltaTime();
  if (scoreSendTimer < 0) SendScoreToPlayer();
}

void MatchNetworkPlayer::ReloadScore() {
  score = MatchScores::Current().get_MatchScore();
  ArmCounter();
}

void MatchNetworkPlayer::OfferNextMaps(bool again) {
  if (!tableScreen) return;
  // Without a table the method has already returned and nextMapsOffered stays unset, so a later
  // call can still make the offer. After that, only again shows the choices once more.
  if (again || !nextMapsOffered) tableScreen->ShowMapChoices(true);
  nextMapsOffered = true;
}

void MatchNetworkPlayer::ZeroScore() {
  // Clears the participant and MatchScores together, so that ReloadScore cannot fetch the old
  // score. Nothing is sent from here.
  kills = 0;
  SetScore(0);
  MatchScores::Current().set_MatchScore(0);
  MatchScores::Current().set_MatchKills(0);
}

// On the local network a call cannot be aimed at one player, so the latecomer hears it with everyone else.
void MatchNetworkPlayer::SendKillsToPlayer(NetworkPlayer player) {
  if (!networkView || !isMultiplayer) return;
  if (player && viaRoomService) {
    networkView->RPC(&MatchNetworkPlayer::ReceiveKills, player, kills, keptKills);
  } else {
    networkView->RPC(&MatchNetworkPlayer::ReceiveKills, RpcTarget::Others, kills, keptKills);
  }
}

void MatchNetworkPlayer::SendScoreToPlayer(NetworkPlayer player) {
  if (!networkView || !isMultiplayer) return;
  if (player && viaRoomService) {
    networkView->RPC(&MatchNetworkPlayer::ReceiveScore, player, score, keptScore);
  } else {
    networkView->RPC(&MatchNetworkPlayer::ReceiveScore, RpcTarget::Others, score, keptScore);
  }
}

void MatchNetworkPlayer::ReceiveKills(int current, int kept) {
  // Both numbers are checked before either is stored, so a bad one leaves the earlier pair whole.
  if (!IsCalledByOwner() || !IsCount(current) || !IsCount(kept)) return;
  kills = current;
  keptKills = kept;
}

void MatchNetworkPlayer::ReceiveScore(int current, int kept) {
  if (!IsCalledByOwner() || !IsCount(current) || !IsCount(kept)) return;
  SetScore(current);
  keptScore = kept;
}

void MatchNetworkPlayer::RankPlayers(std::vector<Ref<MatchNetworkPlayer>>& players) {
  // Empty references go first because the comparison dereferences every entry; the caller's own
  // list is shortened and reordered.
  std::erase_if(players, [](const Ref<MatchNetworkPlayer>& player) { return !player; });
  StableSort(players,
             [](const MatchNetworkPlayer& player) { return Keys(player.EffectiveScore(), player.EffectiveKills()); });
}

// Those of the local player's side ranked above it: higher keys, or the same keys and listed earlier, as a stable sort
// of the players by their keys would place them. Counted in one pass, since the HUD asks in every frame.
int MatchNetworkPlayer::LocalPlace() const {
  const std::vector<Ref<MatchNetworkPlayer>>& players = MatchSceneInitializer::networkPlayers;
  const Ref<MatchNetworkPlayer> local = Local();
  const auto at = local ? std::ranges::find(players, local) : players.end();
  // Zero is also the answer for first place: the result counts those ahead, starting from 0.
  if (at == players.end()) return 0;
  const auto sideOf = [](const MatchNetworkPlayer& player) {
    // A value that is no known side counts as none, so such players are ranked among the sideless.
    return TeamSide::IsSideOrNone(player.team) ? player.team : TeamSide::kNone;
  };
  const int side = sideOf(*local);
  const std::pair<int, int> keys = Keys(local->score, local->kills);
  int place = 0;
  for (auto player = players.begin(); player != players.end(); ++player) {
    if (!*player || player == at || sideOf(**player) != side) continue;
    const std::pair<int, int> theirs = Keys((*player)->score, (*player)->kills);
    // Pairs compare by first value, then second. With the local player third in the list at (10,
    // 2), same-side players at (10, 2) listed first, (12, 0) second and (10, 2) fourth give a
    // place of 2: the last one ties but is listed later.
    if (theirs > keys || (theirs == keys && player < at)) ++place;
  }
  return place;
}

}  // namespace quenzo

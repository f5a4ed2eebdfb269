#include "engine/net/multiplayer.h"
#include "engine/net/network_view.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/render/background_decoder.h"
#include "engine/render/texture_2d.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/text/word_filter.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/network_player_link.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_skin.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/state/mode_flags.h"
#include "game/online/profile/profile_window.h"
#include "game/online/services/online_services.h"
#include "game/progression/league/rank_progress.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/skins/skins_store.h"
#include "game/storage/storage.h"

namespace quenzo {

namespace {

constexpr int kSkinWidth = 64;
constexpr int kSkinHeight = 32;
constexpr int kClanLogoSize = 8;
constexpr int kLargestLevel = 1000;

// Null for a picture that is not of that size: a peer's word is not trusted to be either.
Ref<Texture2D> MakeTexture(std::optional<Image> decoded, int width, int height, bool exactSize) {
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
  Image image;
  std::vector<uint8_t> png;
};

const std::vector<uint8_t>& SkinPng(const Ref<Texture2D>& skin) {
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

int MatchNetworkPlayer::GetLeagueRank() const {
  if (isMine && isMultiplayer) return RankProgress::get_PointsInRank();
  return leagueRank;
}

void MatchNetworkPlayer::SendNickname() {
  nickname = WordFilter::Filter(ProfileWindow::GetNickname());
  if (viaRoomService) RoomNetwork::set_playerName(nickname);
  networkView->RPC(&MatchNetworkPlayer::ReceiveNickname, RpcTarget::OthersBuffered, nickname);
}

void MatchNetworkPlayer::SendLevel() {
  if (PlayerExperience::Instance) level = PlayerExperience::Instance->get_CurrentLevel();
  networkView->RPC(&MatchNetworkPlayer::ReceiveLevel, RpcTarget::OthersBuffered, level);
}

void MatchNetworkPlayer::SendLeagueRank(NetworkPlayer player) {
  if (!viaRoomService) return;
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
  networkView->RPC(&MatchNetworkPlayer::ReceiveSkinPng, RpcTarget::AllBuffered, SkinPng(skin));
}

void MatchNetworkPlayer::ResendSkinOnChange() {
  SendSkin();
}

void MatchNetworkPlayer::ReceiveLevel(int received) {
  if (!IsCalledByOwner() || received < 1 || received > kLargestLevel) return;
  level = received;
}

void MatchNetworkPlayer::ReceiveLeagueRank(int points) {
  if (IsCalledByOwner()) SetLeagueRank(points);
}

// In an internet match the room service names the account that the sender's ticket proved, and his own word for it
// counts for nothing: a player who joined without a ticket keeps the placeholder.
void MatchNetworkPlayer::ReceiveServerPlayerId(std::string id) {
  if (!IsCalledByOwner() || id.size() > kLongestName) return;
  if (viaRoomService && isMultiplayer) {
    const NetworkPlayer sender = Multiplayer::CurrentMessage().sender;
    id = sender.customProperties().Get<std::string>(protocol::kAccountProperty, OnlineServices::kPlaceholderId);
  }
  serverPlayerId = std::move(id);
}

void MatchNetworkPlayer::ReceiveClan(std::string logo, std::string id, std::string clan, std::string leaderId) {
  if (!IsCalledByOwner()) return;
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
  const int received = ++skinsReceived;
  BackgroundDecoder::Decode(std::move(png),
                            [self = Ref<MatchNetworkPlayer>(this), received](std::optional<Image> image) {
                              if (self && self->skinsReceived == received) self->WearReceivedSkin(std::move(image));
                            });
}

void MatchNetworkPlayer::WearReceivedSkin(std::optional<Image> image) {
  const Ref<Texture2D> decoded = MakeTexture(std::move(image), kSkinWidth, kSkinHeight, true);
  if (!decoded)
    return Log::Warning("Dropped a skin from {} that is not a {}x{} image", nickname, kSkinWidth, kSkinHeight);
  skinTexture = decoded;
  for (const Ref<PlayerController>& player : MatchSceneInitializer::players) {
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
  const int count = Storage::GetInt(coop ? ProgressKeys::get_BestCoopScoreKey() : kPeacefulMatchesKey);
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

}  // namespace quenzo

/*
 * Tells which store kind the game runs under and keeps RemoteSwitch in step with the server.
 * RefreshRemoteSwitch first waits until the player is far enough in training, then applies the
 * stored answer, and then asks the server until it gets a reply. That reply is stored, so the next
 * start begins with it.
 */
#include "game/core/platform/store_info.h"

#include "engine/base/log.h"
#include "engine/device/application.h"
#include "game/core/definitions/version_tag.h"
#include "game/core/platform/build_edition.h"
#include "game/core/platform/platform_info.h"
#include "game/core/platform/store_edition.h"
#include "game/online/web/server_urls.h"
#include "game/online/web/web_requests.h"
#include "game/online/web/www_helpers.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"
#include "protocol/backend/wire_names.h"

namespace quenzo {
namespace {

constexpr float kRetrySeconds = 10;

bool MayGoOnline() {
  return TrainingState::get_IsTrainingFinished() || TrainingState::get_TrainingStep() >= TrainingStep::FirstMatches;
}

WWW AskServer() {
  WWWForm form = WebRequests::ClientIdentityForm(StoreInfo::get_StoreKind());
  form.AddField(protocol::kActionField, protocol::action::kCheckVersion);
  return WebRequests::Post(ServerUrls::MainServerUrl(), form, "");
}

// Empty when the request was held back or failed.
std::string ReplyTo(const WWW& request) {
  // A request that was held back tests false and must be caught before its error is read.
  if (!request) return {};
  if (!request.error().empty()) {
    if (Application::isDebugBuild()) Log::Warning("The version check failed: {}", request.error());
    return {};
  }
  const std::string reply = WwwHelpers::GetResponseText(request);
  if (Application::isDebugBuild()) Log::Info("The version check answered \"{}\"", reply);
  return reply;
}

}  // namespace

QUENZO_REGISTER(StoreInfo);

int StoreInfo::get_StoreKind() {
  // get_Platform has already folded the Windows Store codes, so one case covers them.
  switch (PlatformInfo::get_Platform()) {
    case PlatformInfo::kIos:
      return kIos;
    case PlatformInfo::kAndroid:
      return BuildEdition::get_StoreEdition() == StoreEdition::RegionalAndroidStore ? kAndroidRegionalStore : kAndroid;
    case PlatformInfo::kWindowsStore:
      return kWindows;
    default:
      return kOther;
  }
}

std::string StoreInfo::SwitchKey() {
  // The version tag in the key keeps an answer given for one version from applying to another.
  return "online.allowed." + VersionTag::get_VersionTag();
}

Routine StoreInfo::RefreshRemoteSwitch() {
  DontDestroyOnLoad(gameObject());
  // A version without a stored answer starts switched on.
  if (!Storage::HasKey(SwitchKey())) Storage::SetInt(SwitchKey(), 1);
  co_await WaitUntil(&MayGoOnline);
  // The stored answer holds while the request is under way or keeps failing.
  RemoteSwitch = Storage::GetInt(SwitchKey()) == 1;

  while (true) {
    const WWW request = AskServer();
    co_await request;
    // An empty reply counts as a failure: it leaves the switch alone and leads to another try
    // after kRetrySeconds.
    if (const std::string reply = ReplyTo(request); !reply.empty()) {
      // Only the exact off reply switches off; any other text that is not empty switches on.
      RemoteSwitch = reply != kOffReply;
      Storage::SetInt(SwitchKey(), RemoteSwitch ? 1 : 0);
      co_return;
    }
    co_await WaitForSeconds(kRetrySeconds);
  }
}

}  // namespace quenzo

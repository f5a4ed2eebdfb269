/*
 * Builds the field sets sent to the back-end, posts them and tracks each exchange to its outcome.
 * A form gathers named fields; on sending, a signed one is tagged with the open session or,
 * without one, signed. The resulting request keeps its state in a shared block, so its copies see
 * the same progress. A tagged request also waits in a static list, and reading its state or the
 * per-frame pass sends it again once if the server asks for a new session. The outcome then comes
 * from that second sending.
 */
#include "game/online/services/server_request.h"

#include "engine/base/uri.h"
#include "engine/device/application.h"
#include "game/core/definitions/online_tuning.h"
#include "game/core/definitions/version_tag.h"
#include "game/core/json/json.h"
#include "game/core/platform/device_class.h"
#include "game/core/platform/store_info.h"
#include "game/online/config/experiment_cohort.h"
#include "game/online/config/experiments_host.h"
#include "game/online/config/remote_settings.h"
#include "game/online/services/backend_session.h"
#include "game/online/services/online_experiment.h"
#include "game/online/services/online_services.h"
#include "game/online/web/web_requests.h"
#include "game/online/web/www_helpers.h"
#include "game/progression/levels/experience_controller.h"

namespace quenzo {
namespace {

constexpr int kLowEndDeviceTier = 1;
constexpr int kOrdinaryDeviceTier = 2;

std::string OrMainAddress(const std::string& url) {
  return url.empty() ? OnlineServices::get_ServerUrl() : url;
}

}  // namespace

ServerRequest::ServerRequest(std::string description, WWW started)
    : name(std::move(description)), state(std::make_shared<State>(State{std::move(started), {}, {}})) {}

ServerRequest ServerRequest::Get(const std::string& url) {
  return {url, WebRequests::Get(url)};
}

// Follows before handing out the transport request, so whoever reads the state also triggers a due
// resend and sees the new request rather than the reply that sent the old one back.
const WWW& ServerRequest::request() const {
  Follow(*state);
  return state->request;
}

// True means there is nothing left to watch: no resend was arranged, or the first reply has been
// dealt with.
bool ServerRequest::Follow(State& state) {
  if (!state.again) return true;
  if (!state.request.isDone()) return false;
  // Taken out of the state before use, so a request is sent again at most once; a second
  // new-session reply would stand as the outcome.
  const std::function<WWW()> again = std::exchange(state.again, {});
  if (state.request.error().empty() && WwwHelpers::GetResponseText(state.request) == protocol::kNewSessionReply) {
    // The refused session is reported before the repeat is built and posted.
    BackendSession::SentBack(state.session);
    state.request = again();
  }
  return true;
}

// What following one request starts may be followed in its turn, so the list is taken whole first.
void ServerRequest::FollowAll() {
  for (std::shared_ptr<State>& state : std::exchange(followed, {})) {
    // Those still waiting go back on the list; the others drop off, and their state lives on while
    // a copy of the request holds it.
    if (!Follow(*state)) followed.push_back(std::move(state));
  }
}

void ServerRequest::SendAgainIfSentBack(std::string session, std::function<WWW()> again) const {
  state->session = std::move(session);
  state->again = std::move(again);
  followed.push_back(state);
}

void ServerRequest::Abandon() const {
  // Without the callback the next pass drops this request from the list, and nothing is sent again
  // after the disposal.
  state->again = {};
  state->request.Dispose();
}

bool ServerRequest::isDone() const {
  // While a resend is still possible, the request counts as under way even if its first reply is
  // in.
  return request().isDone() && !state->again;
}

bool ServerRequest::WasSent() const {
  return static_cast<bool>(request());
}

bool ServerRequest::WasAnswered() const {
  const WWW& request = this->request();
  return !state->again && request && request.isDone() && request.error().empty();
}

bool ServerRequest::Succeeded() const {
  if (WasAnswered() && Reply() != protocol::kFailureReply) return true;
  // This also logs when called on a request still running, which is then described as timed out.
  if (Application::isDebugBuild() || Application::isEditor()) Warn();
  return false;
}

std::string ServerRequest::Problem() const {
  const WWW& request = this->request();
  // Tested before isDone, because an unsent request counts as done and has no error or reply to
  // show.
  if (!request) return kNotSent;
  if (!isDone()) return kTimedOut;
  if (!request.error().empty()) return request.error();
  return Reply().empty() ? "an empty reply" : Reply();
}

void ServerRequest::Warn() const {
  if (WasSent()) Log::Warning("The request {} failed: {}", name, Problem());
}

std::string ServerRequest::Reply() const {
  return WasAnswered() ? WwwHelpers::GetResponseText(request()) : "";
}

JsonValue ServerRequest::Parsed() const {
  return Json::ParseOrNull(Reply());
}

ServerForm ServerForm::Unsigned(const std::string& action) {
  ServerForm made;
  made.name = action;
  // The first value of a name wins, so fields set here cannot be replaced by a later With of the
  // same name.
  return made.With(protocol::kActionField, action).With(protocol::kVersionField, VersionText(action));
}

ServerForm ServerForm::Signed(const std::string& action) {
  // Needs the online services to exist, unlike SignedByPlayer, which falls back to an empty
  // signer.
  return SignedBy(action, OnlineServices::Instance->AccountId);
}

ServerForm ServerForm::SignedBy(const std::string& action, const std::string& signer) {
  ServerForm made = Unsigned(action).With(protocol::kSignerField, signer);
  // Just a mark: the signature is made in Send, when the fields are complete.
  made.isSigned = true;
  return made;
}

ServerForm ServerForm::SignedByPlayer() {
  ServerForm made;
  made.name = "a signed post";
  made.isSigned = true;
  const std::string account = OnlineServices::Instance ? OnlineServices::Instance->AccountId : "";
  return made.With(protocol::kVersionField, VersionText()).With(protocol::kSignerField, account);
}

ServerForm& ServerForm::WithPublicKey() {
  return With(protocol::kPublicKeyField, Hex::Encode(OnlineServices::AccountKey().PublicKey()));
}

std::string ServerForm::VersionText(std::string_view action) {
  if (action == protocol::action::kCheckGift) return protocol::kGiftVersion;
  return fmt::format("{}:{}", StoreInfo::get_StoreKind(), VersionTag::get_VersionTag());
}

ServerForm& ServerForm::WithStoreKind() {
  return With(key::kStore, StoreInfo::get_StoreKind());
}

ServerForm& ServerForm::WithDeviceTier() {
  return With(key::kDeviceTier, DeviceClass::IsLowEndDevice ? kLowEndDeviceTier : kOrdinaryDeviceTier);
}

ServerForm& ServerForm::WithLevelTier() {
  return With(key::kTier, ExperienceController::GetCurrentTier());
}

ServerForm& ServerForm::WithSegment() {
  const int mode = OnlineTuning::ServerBalanceVariant;
  if (mode == RemoteSettings::kNoMode || mode == RemoteSettings::kTestOver) return *this;
  return With(key::kSegment, OnlineTuning::SettingsSegment);
}

ServerForm& ServerForm::WithExperiments() {
  if (const std::string cohort = OnlineExperiment::get_CohortText(); !cohort.empty()) With(key::kCohort, cohort);
  for (const auto& experiment : ExperimentsHost::Experiments) {
    if (experiment->IsInAnArm()) With(experiment->get_Name(), experiment->get_GroupText());
  }
  return *this;
}

ServerRequest ServerForm::Send(const std::string& url, bool always) const {
  const std::string address = OrMainAddress(url);
  const std::optional<Uri> parsed = Uri::TryParse(address);
  // The path goes into the tag or signature; an address that does not parse is used whole.
  const std::string path = parsed ? parsed->path : address;
  // Captures by value, since the resend keeps a copy that outlives this call.
  const auto post = [address, always](const protocol::FormFields& sent) {
    WWWForm form;
    for (const auto& [field, value] : sent)
      form.AddField(field, value);
    return always ? WebRequests::PostAlways(address, form) : WebRequests::Post(address, form);
  };
  // A copy, so that the form itself stays untagged and the resend can start from the plain fields.
  protocol::FormFields sent = fields;
  std::string session;
  if (isSigned) {
    session = OnlineServices::TagFields(path, sent);
    // No session name means that nothing was tagged, so the account signs instead.
    if (session.empty()) OnlineServices::SignFields(path, sent);
  }
  ServerRequest request(url.empty() ? name : url, post(sent));
  if (!session.empty() && request.WasSent()) {
    // Whoever answers new_session in the server's place (a man in the middle who passed the request on) gets the same
    // request again, never a second one: the copy is refused as a replay wherever the first was carried out.
    request.SendAgainIfSentBack(session, [fields = fields, tagged = std::move(sent), path, post] {
      // Begins without the old tag; the fields as first sent are handed over beside them for the
      // new signature.
      protocol::FormFields again = fields;
      OnlineServices::SignFieldsAgain(path, again, tagged);
      return post(again);
    });
  }
  return request;
}

ServerRequest ServerForm::Post(const std::string& url) const {
  return Send(url, false);
}

ServerRequest ServerForm::PostAlways(const std::string& url) const {
  return Send(url, true);
}

}  // namespace quenzo

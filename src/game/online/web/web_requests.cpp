/*
 * Funnels the game's requests through `StartGet` and `PostCore`, which take a flag saying whether
 * to send. `Get` and `Post` derive it from the room state, and the "Always" variants pass true.
 * Tracing happens before the flag is obeyed, so the log also shows what was held back.
 */
#include "game/online/web/web_requests.h"

#include "engine/base/text.h"
#include "engine/input/input.h"
#include "engine/net/rooms/realtime_network.h"
#include "game/core/definitions/version_tag.h"
#include "game/core/flow/back_button_stack.h"
#include "game/online/services/online_services.h"
#include "protocol/backend/request_frame.h"

namespace quenzo {
namespace {

bool IsTracing() {
  return Application::isEditor() && OnlineServices::debugLogging;
}

void Trace(bool sent, const std::string& what) {
  Log::Info("{} {}", sent ? "Requesting" : "In a match room, so not requesting", what);
}

WWW StartGet(bool send, const std::string& url) {
  if (IsTracing()) {
    // Logs just the last part of the address, "news.json" for "docs/news.json". An address without
    // any part is logged whole.
    const std::vector<std::string> pieces = Text::Split(url, '/', Text::Empty::Remove);
    Trace(send, pieces.empty() ? url : pieces.back());
  }
  return send ? WWW(url) : WWW();
}

std::string ActionOrUrl(const WWWForm& form, const std::string& url) {
  for (const std::string& field : Text::Split(form.text(), '&', Text::Empty::Remove)) {
    // The "=" makes the whole field name match, so a longer name with the same beginning is passed
    // over.
    if (field.starts_with(std::string(protocol::kActionField) + '=')) return field;
  }
  return url;
}

}  // namespace

bool WebRequests::get_IsInMatchRoom() {
  return RoomNetwork::inRoom();
}

WWW WebRequests::Get(const std::string& url) {
  return StartGet(!get_IsInMatchRoom(), url);
}

WWW WebRequests::GetAlways(const std::string& url) {
  return StartGet(true, url);
}

WWW WebRequests::Post(const std::string& url, const WWWForm& form, const std::string& logTag,
                      const std::optional<HttpHeaders>& headers) {
  return PostCore(!get_IsInMatchRoom(), url, form, logTag, headers);
}

WWW WebRequests::PostAlways(const std::string& url, const WWWForm& form, const std::string& logTag) {
  return PostCore(true, url, form, logTag, std::nullopt);
}

WWW WebRequests::PostCore(bool send, const std::string& url, const WWWForm& form, const std::string& logTag,
                          const std::optional<HttpHeaders>& headers) {
  if (IsTracing()) Trace(send, ActionOrUrl(form, url) + (logTag.empty() ? "" : " for " + logTag));
  if (!send) return {};
  // Headers that are present but empty still count as given: the form then contributes its text
  // alone.
  return headers ? WWW(url, form.text(), *headers) : WWW(url, form);
}

WWWForm WebRequests::ClientIdentityForm(int storeKind) {
  WWWForm form;
  // Store kind 2 with version "1.4" is sent as "2:1.4".
  form.AddField(protocol::kVersionField, fmt::format("{}:{}", storeKind, VersionTag::get_VersionTag()));
  return form;
}

bool WebRequests::IsBackKeyUp() {
  // Stays false while the back button stack handles Escape, so that one key press is not answered
  // twice.
  return !BackButtonStack::get_HandlesEscape() && Input::GetKeyUp(KeyCode::Escape);
}

}  // namespace quenzo

/*
 * Reads a report page and sends measurements over plain `WWW` requests. Both routines build their
 * address with `Address` and wait in `AwaitReply`. `Fetch` then passes the outcome to `Accept` or
 * `Fail`, which set the status text, while `Submit` drops it.
 */
#include "game/online/web/web_report_client.h"

#include "engine/base/log.h"
#include "engine/base/uri.h"
#include "engine/net/http/www.h"
#include "game/online/web/www_helpers.h"

namespace quenzo {
namespace {

constexpr char kNoDataReply[] = "none";

// Ends on completion or on time-out without saying which, so a caller that cares must ask `isDone`
// afterwards. With a time-out of 10 and frames of 0.5 s it gives up after 20 frames.
Routine AwaitReply(WWW request, float timeout) {
  for (float elapsed = 0; !request.isDone() && elapsed < timeout; elapsed += Time::deltaTime()) {
    co_await NextFrame();
  }
}

}  // namespace

void WebReportClient::Describe(Schema<WebReportClient>& schema) {
  schema.Field("address", &WebReportClient::address)
      .Field("sheet", &WebReportClient::sheet)
      .Field("fetchPage", &WebReportClient::fetchPage)
      .Field("key", &WebReportClient::key)
      .Field("timeout", &WebReportClient::timeout)
      .Field("target", &WebReportClient::target)
      .Field("reportPart", &WebReportClient::reportPart)
      .Field("logRequests", &WebReportClient::logRequests)
      .Field("reporting", &WebReportClient::reporting);
}

Routine WebReportClient::Fetch() {
  const WWW request(Address(fetchPage) + "&format=json");
  if (logRequests) Log::Info("Fetching {}", request.url());
  statusText = "Connecting";
  const float started = Time::time();
  co_await AwaitReply(request, timeout);

  // Cleared before the outcome is handled, so the target can already start another fetch when it
  // receives the result.
  busy = false;
  if (request.isDone() && request.error().empty()) {
    Accept(WwwHelpers::GetResponseText(request));
  } else {
    const std::string reason = request.isDone() ? request.error() : "timed out";
    Fail(fmt::format("Failed after {:.1f} s: {}", Time::time() - started, reason));
  }
  // Has to come last, since the text and the error are read from the request above.
  request.Dispose();
}

Routine WebReportClient::Submit(std::string label, float number) {
  if (!reporting) co_return;
  // The label is free text: an unescaped "&" in it would begin a new parameter.
  const WWW request(fmt::format("{}&label={}&value={}&format=json", Address(reportPart), Uri::EscapeDataString(label),
                                Uri::EscapeDataString(fmt::to_string(number))));
  if (logRequests) Log::Info("Submitting {}", request.url());
  co_await AwaitReply(request, timeout);
  request.Dispose();
}

std::string WebReportClient::Address(const std::string& page) const {
  return fmt::format("{}/{}/{}?key={}", address, sheet, page, key);
}

void WebReportClient::Accept(const std::string& reply) {
  // Tested before parsing, because this reply is not JSON and would otherwise be reported as
  // malformed. Either failure leaves the previous `result` in place.
  if (reply == kNoDataReply) return Fail("The server has no data");
  std::optional<JsonValue> parsed = JsonValue::Parse(reply);
  if (!parsed) return Fail("The reply is not JSON");
  result = std::move(*parsed);
  statusText = "Done";
  if (target) target->SendMessage(kResultMethod, result);
}

void WebReportClient::Fail(std::string status) {
  statusText = std::move(status);
  Log::Error("Web report: {}", statusText);
}

}  // namespace quenzo

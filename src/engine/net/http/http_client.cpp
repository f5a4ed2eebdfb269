/*
 * Moves HTTP exchanges from a queue onto libcurl's multi interface and advances them a little each
 * time the frame hook runs. `Start` only queues; `Pump` later checks each request and turns it
 * into a `Transfer`, and `Advance` lets libcurl work and hands finished results to `Finish`.
 * Caller and carrier share the `HttpExchange`, whose `done` flag ends the work from either side.
 * On a simulated clock, and while quitting, the pump waits for replies instead. Nothing here takes
 * a lock, so all calls belong on one thread.
 */
#include "engine/net/http/http_client.h"

#include <arpa/inet.h>

#include <chrono>
#include <deque>
#include <list>

#include "engine/base/clock.h"
#include "engine/base/errors.h"
#include "engine/base/loopback.h"
#include "engine/base/text.h"
#include "engine/base/uri.h"
#include "engine/device/application.h"
#include "engine/device/settings.h"
#include "engine/net/http/web_library.h"
#include "engine/scene/frame_loop.h"

namespace quenzo {
namespace {

using namespace std::chrono_literals;

const WebLibrary& Web() {
  return WebLibrary::Get();
}

constexpr long kConnectTimeoutSeconds = 10;
// How long a whole exchange may take, unless the settings name another limit.
constexpr char kTimeoutSetting[] = "web.timeoutSeconds";
constexpr int kTimeoutSeconds = 30;
// The game's own server over HTTPS may be trusted by the fingerprint of its certificate's key ("sha256//" and Base64),
// in place of the system's authorities; any other certificate is then refused.
constexpr char kFingerprintSetting[] = "server.certificateFingerprint";
constexpr char kServerHostSetting[] = "server.host";
constexpr long kMaxRedirects = 5;
constexpr int kPollMilliseconds = 20;
constexpr int kFirstErrorStatus = 400;
// What the game posts as it quits gets this long to go out.
constexpr auto kGraceOnQuit = 1s;

// At least 1, because libcurl reads a timeout of 0 as no limit: a setting of 0 or -5 gives 1
// second.
int TimeoutSeconds() {
  return std::max(1, Settings::GetInt(kTimeoutSetting, kTimeoutSeconds));
}

// Why a request may not even start, if there is a reason.
std::optional<std::string> Refusal(const HttpExchange& exchange) {
  const std::optional<Uri> uri = Uri::TryParse(exchange.url);
  // This comes first because the host is needed below, and because `SetLimits` parses the same
  // address again without a check.
  if (!uri || !uri->IsWeb()) return "not an http or https address";
  if (Application::internetReachability() == NetworkReachability::NotReachable) return "the network is not reachable";
  if (!Loopback::Allows(uri->host)) return "only loopback addresses may be reached";
  for (const auto& [name, value] : exchange.requestHeaders) {
    // A value such as "a\r\nX: b" would otherwise go out as two header lines.
    if ((name + value).find_first_of("\r\n") != std::string::npos) return "a header contains a line break";
  }
  return std::nullopt;
}

// Sees every host before it is looked up, including those that a redirect names.
int CheckHostBeforeLookup(void*, void*, void* handle) {
  const char* url = nullptr;
  Web().easy_getinfo(handle, CURLINFO_EFFECTIVE_URL, &url);
  const std::optional<Uri> uri = Uri::TryParse(url ? url : "");
  // An address that is missing or cannot be parsed counts as forbidden; any result but 0 makes
  // libcurl abort the transfer.
  return uri && Loopback::IsLoopbackHost(uri->host) ? 0 : 1;
}

// Literal addresses are never looked up, so they are caught here.
curl_socket_t OpenLoopbackSocket(void*, curlsocktype, curl_sockaddr* address) {
  // `inet_ntoa` below reads IPv4 only, so IPv6 addresses are refused, ::1 among them.
  if (address->family != AF_INET) return CURL_SOCKET_BAD;
  const in_addr host = reinterpret_cast<const sockaddr_in*>(&address->addr)->sin_addr;
  if (!Loopback::IsLoopbackHost(inet_ntoa(host))) return CURL_SOCKET_BAD;
  return socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

// One exchange while it is on the wire.
class Transfer {
 public:
  // Configures an easy handle and gives it to the multi handle. libcurl keeps `this` as its
  // private and write pointer, so a transfer must stay at one address: hence no copies, and a
  // `std::list` to hold them.
  Transfer(CURLM* multi, CURLSH* cookies, std::shared_ptr<HttpExchange> exchange)
      : multi_(multi), exchange_(std::move(exchange)) {
    SetLimits();
    SetRequest();
    if (cookies) {
      Web().easy_setopt(handle_, CURLOPT_SHARE, cookies);
      Web().easy_setopt(handle_, CURLOPT_COOKIEFILE, "");
    }
    Web().easy_setopt(handle_, CURLOPT_PRIVATE, this);
    Web().easy_setopt(handle_, CURLOPT_WRITEDATA, this);
    Web().easy_setopt(handle_, CURLOPT_WRITEFUNCTION, &Receive);
    if (Web().multi_add_handle(multi_, handle_) != CURLM_OK) exchange_->Fail("the request could not be started");
  }
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  ~Transfer() {
    // The order matters: libcurl wants a handle out of its multi handle before cleanup, and the
    // header list must outlive the handle that uses it.
    Web().multi_remove_handle(multi_, handle_);
    Web().easy_cleanup(handle_);
    Web().slist_free_all(headers_);
  }

  bool IsOver() const { return exchange_->done; }

  // Moves the outcome into the shared exchange and sets `done` last. Transport failures leave
  // status 0 and no reply, whereas a 404 keeps its status, headers and body and also sets the
  // error "404 from the server".
  void Finish(CURLcode result) {
    if (result == CURLE_WRITE_ERROR) return exchange_->Fail("the reply is too large");
    if (result != CURLE_OK) return exchange_->Fail(Web().easy_strerror(result));

    long status = 0;
    const char* finalUrl = nullptr;
    Web().easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
    Web().easy_getinfo(handle_, CURLINFO_EFFECTIVE_URL, &finalUrl);
    // -1 asks for the headers of the last request, so those of redirects are left out. Upper case
    // makes lookups independent of the server's spelling; of repeated headers the last one wins.
    for (curl_header* header = nullptr; (header = Web().easy_nextheader(handle_, CURLH_HEADER, -1, header));) {
      exchange_->replyHeaders[Text::ToUpper(header->name)] = header->value;
    }
    if (finalUrl) exchange_->url = finalUrl;
    if (status >= kFirstErrorStatus) exchange_->error = fmt::format("{} from the server", status);
    exchange_->status = static_cast<int>(status);
    exchange_->reply = std::move(received_);
    exchange_->done = true;
  }

 private:
  static std::size_t Receive(char* data, std::size_t, std::size_t size, void* transfer) {
    std::string& received = static_cast<Transfer*>(transfer)->received_;
    // The check precedes the append, so `received_` never grows beyond the limit: with 16,777,000
    // bytes held, 300 more would make 16,777,300, above 16,777,216. Taking 0 bytes makes libcurl
    // end the transfer with a write error.
    if (received.size() + size > HttpClient::kMaxReplySize) return 0;
    received.append(data, size);
    return size;
  }

  void SetLimits() {
    Web().easy_setopt(handle_, CURLOPT_PROTOCOLS_STR, "http,https");
    Web().easy_setopt(handle_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    Web().easy_setopt(handle_, CURLOPT_FOLLOWLOCATION, 1L);
    Web().easy_setopt(handle_, CURLOPT_MAXREDIRS, kMaxRedirects);
    Web().easy_setopt(handle_, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    Web().easy_setopt(handle_, CURLOPT_TIMEOUT, static_cast<long>(TimeoutSeconds()));
    Web().easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
    const Uri uri = Uri::Parse(exchange_->url);
    // The game's own server is never behind the user's proxy.
    if (Loopback::IsLoopbackHost(uri.host)) Web().easy_setopt(handle_, CURLOPT_PROXY, "");
    fingerprint_ = Settings::GetString(kFingerprintSetting, "");
    if (!fingerprint_.empty() && uri.scheme == "https" && uri.host == Settings::GetString(kServerHostSetting, "")) {
      Web().easy_setopt(handle_, CURLOPT_PINNEDPUBLICKEY, fingerprint_.c_str());
      Web().easy_setopt(handle_, CURLOPT_SSL_VERIFYPEER, 0L);
      Web().easy_setopt(handle_, CURLOPT_SSL_VERIFYHOST, 0L);
    }
    if (Loopback::IsOnly()) {
      Web().easy_setopt(handle_, CURLOPT_RESOLVER_START_FUNCTION, &CheckHostBeforeLookup);
      Web().easy_setopt(handle_, CURLOPT_RESOLVER_START_DATA, handle_);
      Web().easy_setopt(handle_, CURLOPT_OPENSOCKETFUNCTION, &OpenLoopbackSocket);
    }
  }

  void SetRequest() {
    Web().easy_setopt(handle_, CURLOPT_URL, exchange_->url.c_str());
    if (const std::optional<std::string>& body = exchange_->postBody) {
      // The size is given so that a body may contain zero bytes. libcurl does not copy the data:
      // it reads `postBody` in place, which `exchange_` keeps alive for as long as the transfer.
      Web().easy_setopt(handle_, CURLOPT_POSTFIELDSIZE, static_cast<long>(body->size()));
      Web().easy_setopt(handle_, CURLOPT_POSTFIELDS, body->data());
    }
    for (const auto& [name, value] : exchange_->requestHeaders) {
      headers_ = Web().slist_append(headers_, fmt::format("{}: {}", name, value).c_str());
    }
    Web().easy_setopt(handle_, CURLOPT_HTTPHEADER, headers_);
  }

  CURLM* multi_;
  std::shared_ptr<HttpExchange> exchange_;
  CURL* handle_ = Web().easy_init();
  curl_slist* headers_ = nullptr;
  std::string fingerprint_;
  std::string received_;
};

class Carrier {
 public:
  // Made on first use and never destroyed: the library may already have shut down when statics are.
  static Carrier& Instance() {
    static auto* carrier = new Carrier;
    return *carrier;
  }

  void Enqueue(std::shared_ptr<HttpExchange> exchange) { waiting_.push_back(std::move(exchange)); }

  // The cookies' store is made with the first transfer, which opens the library.
  void AcceptCookies() { acceptsCookies_ = true; }

  // Simulated time stands still while we wait, so replies arrive in the same frame and order in every run.
  void Pump() {
    while (!waiting_.empty()) {
      Launch(waiting_.front());
      waiting_.pop_front();
      // Each request is waited for before the next is launched, so replies come in the order of
      // starting, not in the order of the servers' speed.
      if (Clock::IsSimulated()) WaitForAll(std::chrono::seconds(TimeoutSeconds()));
    }
    if (!transfers_.empty()) Advance();
  }

 private:
  Carrier() {
    FrameLoop::Quitting().Add([this] {
      Pump();
      WaitForAll(kGraceOnQuit);
    });
  }

  void Launch(const std::shared_ptr<HttpExchange>& exchange) {
    // `WWW::Dispose` may have failed the exchange while it was still queued.
    if (exchange->done) return;
    if (const std::optional<std::string> refusal = Refusal(*exchange)) return exchange->Fail(*refusal);
    // Without the library every request fails, saying so, and the game plays on.
    try {
      if (!multi_) multi_ = Web().multi_init();
      if (acceptsCookies_ && !cookies_) {
        cookies_ = Web().share_init();
        Web().share_setopt(cookies_, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
      }
    } catch (const InvalidOperation& missing) {
      return exchange->Fail(missing.what());
    }
    if (!multi_) return exchange->Fail("the request could not be started");
    transfers_.emplace_back(multi_, cookies_, exchange);
  }

  void Advance() {
    // Drops what was abandoned since the last call before libcurl runs, so that `Finish` cannot
    // overwrite that failure.
    transfers_.remove_if(std::mem_fn(&Transfer::IsOver));
    int count = 0;
    Web().multi_perform(multi_, &count);
    while (const CURLMsg* message = Web().multi_info_read(multi_, &count)) {
      Transfer* transfer = nullptr;
      Web().easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
      if (message->msg == CURLMSG_DONE) transfer->Finish(message->data.result);
    }
    // Finished transfers go only after the loop, since removing a handle from the multi handle
    // invalidates its message.
    transfers_.remove_if(std::mem_fn(&Transfer::IsOver));
  }

  // The steady clock measures real time even while the game's clock is simulated. Whatever is
  // unfinished at the deadline stays in `transfers_`.
  void WaitForAll(std::chrono::seconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!transfers_.empty() && std::chrono::steady_clock::now() < deadline) {
      Web().multi_poll(multi_, nullptr, 0, kPollMilliseconds, nullptr);
      Advance();
    }
  }

  CURLM* multi_ = nullptr;
  CURLSH* cookies_ = nullptr;
  bool acceptsCookies_ = false;
  std::deque<std::shared_ptr<HttpExchange>> waiting_;
  std::list<Transfer> transfers_;
};

const FrameHook kPump(FramePhase::Network, [] { Carrier::Instance().Pump(); });

}  // namespace

// A refused address fails only in a later `Pump`, so the caller must wait for `done` even then.
std::shared_ptr<HttpExchange> HttpClient::Start(HttpExchange request) {
  auto exchange = std::make_shared<HttpExchange>(std::move(request));
  Carrier::Instance().Enqueue(exchange);
  return exchange;
}

void HttpClient::AcceptCookies() {
  Carrier::Instance().AcceptCookies();
}

}  // namespace quenzo

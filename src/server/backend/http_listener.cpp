#include "server/backend/http_listener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "engine/base/log.h"
#include "engine/base/loopback.h"
#include "engine/base/text.h"

namespace quenzo::server {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

constexpr std::size_t kMaxPathSize = 512;
constexpr int kBadRequest = 400;
constexpr int kPayloadTooLarge = 413;
constexpr int kAcceptPollMilliseconds = 200;
// The listening socket, the stop and the return of kept connections come before the connections in the poll.
constexpr std::size_t kFixedWatches = 3;

// A post's fields come from its body alone, which its signature covers; the query would let a captured body be sent
// again with other values.
Request ReadHead(Method method, const httplib::Request& incoming) {
  Request request{.method = method, .path = incoming.path, .address = incoming.remote_addr};
  if (method == Method::Get) request.fields.insert(incoming.params.begin(), incoming.params.end());
  for (const auto& [name, value] : incoming.headers)
    request.headers.try_emplace(Text::ToLower(name), value);
  return request;
}

void Send(const Reply& reply, httplib::Response& response) {
  response.status = reply.status;
  if (!reply.location.empty()) response.set_header("Location", reply.location);
  response.set_content(reply.body, reply.contentType);
}

// One connection's bytes, in and out, each way within its deadline. A read or a write past it fails, and so does any
// once the listener is stopping.
class Channel final : public httplib::Stream {
 public:
  Channel(int socket, int wake, TlsSession* tls, std::string address, std::string arrived)
      : socket_(socket), wake_(wake), tls_(tls), address_(std::move(address)), arrived_(std::move(arrived)) {}

  bool Handshake() {
    if (!tls_) return true;
    for (;;) {
      const TlsSession::Wait wait = tls_->Handshake();
      if (wait == TlsSession::Wait::None) return true;
      if (!WaitFor(wait, readDeadline_)) return false;
    }
  }

  bool is_readable() const override { return true; }
  bool is_writable() const override { return true; }

  // The library reads the head a byte at a time, so reads go through a buffer.
  ssize_t read(char* data, std::size_t size) override {
    if (arrivedTaken_ < arrived_.size()) {
      const std::size_t count = std::min(size, arrived_.size() - arrivedTaken_);
      std::memcpy(data, arrived_.data() + arrivedTaken_, count);
      arrivedTaken_ += count;
      return Counted(data, static_cast<ssize_t>(count));
    }
    if (taken_ == buffered_) {
      if (size >= buffer_.size()) return Counted(data, Receive(data, size));
      const ssize_t received = Receive(buffer_.data(), buffer_.size());
      if (received <= 0) return received;
      taken_ = 0;
      buffered_ = static_cast<std::size_t>(received);
    }
    const std::size_t count = std::min(size, buffered_ - taken_);
    std::memcpy(data, buffer_.data() + taken_, count);
    taken_ += count;
    return Counted(data, static_cast<ssize_t>(count));
  }

  // The library keeps every header line that it is sent, so a head longer than one request needs ends the connection.
  ssize_t Counted(const char* data, ssize_t count) {
    static constexpr std::string_view kHeadEnd = "\r\n\r\n";
    for (ssize_t i = 0; i < count && headMatched_ < kHeadEnd.size(); ++i) {
      headMatched_ = data[i] == kHeadEnd[headMatched_] ? headMatched_ + 1 : (data[i] == '\r' ? 1 : 0);
      if (++headBytes_ > HttpListener::kMaxHeadSize) return -1;
    }
    return count;
  }

  // No more than one request may hold.
  ssize_t Receive(char* data, std::size_t size) {
    constexpr std::size_t kMostBytes = HttpListener::kMaxHeadSize + HttpListener::kMaxBodySize;
    if (received_ >= kMostBytes) return -1;
    size = std::min(size, kMostBytes - received_);
    const ssize_t count = ReceiveSome(data, size);
    if (count > 0) received_ += static_cast<std::size_t>(count);
    return count;
  }

  ssize_t ReceiveSome(char* data, std::size_t size) {
    for (;;) {
      if (tls_) {
        TlsSession::Wait wait = TlsSession::Wait::None;
        const std::size_t count = tls_->Read(data, size, wait);
        if (count > 0) return static_cast<ssize_t>(count);
        if (wait == TlsSession::Wait::Closed) return 0;
        if (!WaitFor(wait, readDeadline_)) return -1;
      } else {
        const ssize_t count = recv(socket_, data, size, 0);
        if (count >= 0) return count;
        if (errno != EAGAIN && errno != EINTR) return -1;
        if (!Wait(POLLIN, readDeadline_)) return -1;
      }
    }
  }

  ssize_t write(const char* data, std::size_t size) override {
    if (!writing_) {
      writing_ = true;
      writeDeadline_ = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                                std::chrono::duration<double>(HttpListener::kReplySeconds));
    }
    for (;;) {
      if (tls_) {
        TlsSession::Wait wait = TlsSession::Wait::None;
        const std::size_t count = tls_->Write(data, size, wait);
        if (count > 0) return static_cast<ssize_t>(count);
        if (!WaitFor(wait, writeDeadline_)) return -1;
      } else {
        const ssize_t count = send(socket_, data, size, MSG_NOSIGNAL);
        if (count >= 0) return count;
        if (errno != EAGAIN && errno != EINTR) return -1;
        if (!Wait(POLLOUT, writeDeadline_)) return -1;
      }
    }
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = address_;
    port = 0;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    ip.clear();
    port = 0;
  }
  // The library would refuse a socket past select's reach, which is never used here.
  socket_t socket() const override { return INVALID_SOCKET; }

  // What arrived after the request that was served: the beginning of the next one, when a client sends it early.
  std::string Unread() const {
    std::string unread = arrived_.substr(arrivedTaken_);
    unread.append(buffer_.data() + taken_, buffered_ - taken_);
    return unread;
  }

 private:
  bool WaitFor(TlsSession::Wait wait, SteadyClock::time_point deadline) {
    if (wait == TlsSession::Wait::Readable) return Wait(POLLIN, deadline);
    if (wait == TlsSession::Wait::Writable) return Wait(POLLOUT, deadline);
    return false;
  }

  bool Wait(short events, SteadyClock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
    if (left <= 0) return false;
    std::array<pollfd, 2> watched{{{socket_, events, 0}, {wake_, POLLIN, 0}}};
    const int ready = poll(watched.data(), watched.size(), static_cast<int>(left));
    if (ready < 0) return errno == EINTR;
    return watched[1].revents == 0;
  }

  int socket_;
  int wake_;
  TlsSession* tls_;
  std::string address_;
  std::string arrived_;
  std::size_t arrivedTaken_ = 0;
  SteadyClock::time_point readDeadline_ =
      SteadyClock::now() +
      std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(HttpListener::kRequestSeconds));
  SteadyClock::time_point writeDeadline_;
  bool writing_ = false;
  std::array<char, 4096> buffer_;
  std::size_t buffered_ = 0;
  std::size_t taken_ = 0;
  std::size_t received_ = 0;
  std::size_t headBytes_ = 0;
  std::size_t headMatched_ = 0;
};

// How many bytes the request begun in `bytes` has in all, once its head is in. A head that says no length has none; one
// whose length is not understood, or too large, is handed on at once for the library to refuse. A chunked body ends
// with its last, empty chunk.
// The head in lower case, byte for byte.
std::string LowerHead(std::string_view bytes, std::size_t headEnd) {
  std::string head(bytes.substr(0, headEnd));
  for (char& c : head) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return head;
}

std::optional<std::size_t> RequestLength(std::string_view bytes) {
  const std::size_t headEnd = bytes.find("\r\n\r\n");
  if (headEnd == std::string_view::npos) return std::nullopt;
  const std::size_t bodyStart = headEnd + 4;
  const std::string head = LowerHead(bytes, headEnd);
  if (head.find("\r\ntransfer-encoding:") != std::string::npos) {
    const std::size_t last = bytes.find("0\r\n\r\n", bodyStart);
    return last == std::string_view::npos ? std::nullopt : std::optional(last + 5);
  }
  const std::size_t at = head.find("\r\ncontent-length:");
  if (at == std::string::npos) return bodyStart;
  const std::optional<std::size_t> length =
      TryParse<std::size_t>(head.substr(at + 17, head.find("\r\n", at + 2) - (at + 17)));
  if (!length || *length > HttpListener::kMaxBodySize) return bodyStart;
  return bodyStart + *length;
}

// A client that waits to be told to go on before it sends its body (as libcurl does for a large form) is told so as
// soon as its head is in, and the line that asked is taken out, so that the library does not say it again.
void AnswerExpectation(int socket, std::string& arrived) {
  const std::size_t headEnd = arrived.find("\r\n\r\n");
  if (headEnd == std::string::npos) return;
  const std::string head = LowerHead(arrived, headEnd);
  const std::size_t at = head.find("\r\nexpect:");
  if (at == std::string::npos) return;
  const std::size_t lineEnd = head.find("\r\n", at + 2);
  if (head.substr(at, lineEnd - at).find("100-continue") == std::string::npos) return;
  arrived.erase(at, lineEnd - at);
  constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
  [[maybe_unused]] const ssize_t sent = send(socket, kContinue.data(), kContinue.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

}  // namespace

// The library parses requests and writes replies on a channel of ours; it neither listens nor keeps connections.
class HttpListener::Engine : public httplib::Server {
 public:
  explicit Engine(int wake) : wake(wake) {}
  ~Engine() override { close(wake); }

  // Answers whether the connection may carry another request: the client did not ask to close it, and the request
  // was understood.
  bool Serve(Channel& channel, bool mayKeep) {
    bool closed = false;
    const bool understood = process_request(channel, !mayKeep, closed, nullptr);
    return mayKeep && understood && !closed;
  }

  const int wake;
};

HttpListener::HttpListener(const std::string& address, int port, std::function<Reply(const Request&)> handle,
                           const std::optional<Tls>& tls)
    : handle_(std::move(handle)),
      http_(std::make_unique<Engine>(eventfd(0, EFD_CLOEXEC))),
      port_(port),
      returnedWake_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  if (tls) tls_ = std::make_unique<TlsContext>(tls->certificate, tls->key);
  // What the replies tell a client of how long its connection is kept waiting for its next request.
  http_->set_keep_alive_timeout(static_cast<time_t>(kRequestSeconds));
  http_->set_keep_alive_max_count(kRequestsPerConnection);

  // Requests are taken ahead of the library's router where they can be: it matches paths by recursive regular
  // expressions.
  http_->set_pre_routing_handler([this](const httplib::Request& incoming, httplib::Response& response) {
    if (incoming.path.size() > kMaxPathSize || incoming.is_multipart_form_data() || incoming.has_header("Range")) {
      response.status = kBadRequest;
    } else if (incoming.method == "POST") {
      return httplib::Server::HandlerResponse::Unhandled;
    } else {
      Send(incoming.method == "GET" ? handle_(ReadHead(Method::Get, incoming)) : Reply::NotFound(), response);
    }
    return httplib::Server::HandlerResponse::Handled;
  });
  // The body is read here because the library refuses forms over 8 KB, which a profile with its skin exceeds.
  http_->Post(
      ".*", [this](const httplib::Request& incoming, httplib::Response& response, const httplib::ContentReader& read) {
        Request request = ReadHead(Method::Post, incoming);
        const bool complete = read([&](const char* data, std::size_t size) {
          request.body.append(data, size);
          return request.body.size() <= kMaxBodySize;
        });
        if (!complete) {
          response.status = request.body.size() > kMaxBodySize ? kPayloadTooLarge : kBadRequest;
          return;
        }
        request.ReadForm(request.body);
        Send(handle_(request), response);
      });

  Bind(address);
  threads_.emplace_back([this] { Accept(); });
  for (int i = 0; i < kWorkerThreads; ++i)
    threads_.emplace_back([this] { Work(); });
}

HttpListener::~HttpListener() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = ::write(http_->wake, &one, sizeof one);
  changed_.notify_all();
  threads_.clear();
  for (auto& [address, peer] : peers_) {
    for (const Connection& connection : peer.waiting)
      close(connection.socket);
  }
  for (const Connection& connection : returned_)
    close(connection.socket);
  close(returnedWake_);
  close(socket_);
}

std::string HttpListener::fingerprint() const {
  return tls_ ? tls_->KeyFingerprint() : std::string();
}

void HttpListener::Bind(const std::string& address) {
  if (!Loopback::Allows(address)) throw IoError(fmt::format("{} is not a loopback address", address));
  addrinfo hints{.ai_flags = AI_PASSIVE, .ai_family = AF_INET, .ai_socktype = SOCK_STREAM};
  addrinfo* found = nullptr;
  if (getaddrinfo(address.c_str(), std::to_string(port_).c_str(), &hints, &found) != 0 || !found) {
    throw IoError(fmt::format("cannot listen on {}: no such address", address));
  }
  const std::unique_ptr<addrinfo, void (*)(addrinfo*)> kept(found, freeaddrinfo);
  socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  // Not SO_REUSEPORT, which would let a second server share the port unnoticed.
  const int yes = 1;
  setsockopt(socket_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  // Its queue must not overflow when a game starts and asks for all its documents at once.
  if (socket_ < 0 || bind(socket_, found->ai_addr, found->ai_addrlen) != 0 || listen(socket_, SOMAXCONN) != 0) {
    const int reason = errno;
    if (socket_ >= 0) close(socket_);
    throw IoError(fmt::format("cannot listen on {}:{}: {}{}", address, port_, std::strerror(reason),
                              reason == EADDRINUSE ? "; is another server running?" : ""));
  }
  sockaddr_in bound{};
  socklen_t length = sizeof bound;
  getsockname(socket_, reinterpret_cast<sockaddr*>(&bound), &length);
  port_ = ntohs(bound.sin_port);
}

void HttpListener::Accept() {
  std::vector<pollfd> watched;
  for (;;) {
    TakeReturned();
    watched.assign({{socket_, POLLIN, 0}, {http_->wake, POLLIN, 0}, {returnedWake_, POLLIN, 0}});
    for (const Connection& connection : arriving_) {
      const bool full = arrivingBytes_[connection.address] >= kArrivingBytesPerAddress;
      watched.push_back({connection.socket, static_cast<short>(full ? 0 : POLLIN), 0});
    }
    poll(watched.data(), watched.size(), kAcceptPollMilliseconds);
    if (watched[1].revents != 0) break;
    if (watched[2].revents != 0) {
      std::uint64_t count = 0;
      [[maybe_unused]] const ssize_t read = ::read(returnedWake_, &count, sizeof count);
    }

    const auto now = SteadyClock::now();
    const auto deadline = std::chrono::duration<double>(kRequestSeconds);
    std::vector<Connection> still;
    for (std::size_t i = 0; i < arriving_.size(); ++i) {
      Connection& connection = arriving_[i];
      const std::size_t before = connection.arrived.size();
      bool keep = watched[i + kFixedWatches].revents == 0 || ReadArriving(connection);
      std::size_t& bytes = arrivingBytes_[connection.address];
      bytes += connection.arrived.size() - before;
      // Only what has just come can have finished the request.
      bool complete = false;
      if (keep && connection.arrived.size() > before) {
        if (!connection.headRead && connection.arrived.find("\r\n\r\n") != std::string::npos) {
          connection.headRead = true;
          const std::size_t size = connection.arrived.size();
          AnswerExpectation(connection.socket, connection.arrived);
          bytes -= size - connection.arrived.size();
        }
        const std::optional<std::size_t> length = RequestLength(connection.arrived);
        complete = length && connection.arrived.size() >= *length;
      }
      keep = keep && (complete || now - connection.accepted < deadline);
      if (!keep || complete) {
        bytes -= connection.arrived.size();
        if (bytes == 0) arrivingBytes_.erase(connection.address);
      }
      if (!keep) {
        Drop(connection);
      } else if (complete) {
        Queue(std::move(connection));
      } else {
        still.push_back(std::move(connection));
      }
    }
    arriving_ = std::move(still);
    if (watched[0].revents != 0) TakeConnection();
  }
  for (const Connection& connection : arriving_)
    Drop(connection);
  arriving_.clear();
}

// Connections back from a worker for their next request. One whose next request came with the last is queued at once,
// since no more need arrive for it.
void HttpListener::TakeReturned() {
  std::vector<Connection> returned;
  {
    const std::lock_guard lock(mutex_);
    returned.swap(returned_);
  }
  for (Connection& connection : returned) {
    const std::optional<std::size_t> length = RequestLength(connection.arrived);
    if (length && connection.arrived.size() >= *length) {
      connection.headRead = true;
      Queue(std::move(connection));
      continue;
    }
    arrivingBytes_[connection.address] += connection.arrived.size();
    arriving_.push_back(std::move(connection));
  }
}

void HttpListener::TakeConnection() {
  sockaddr_in from{};
  socklen_t length = sizeof from;
  const int accepted = accept4(socket_, reinterpret_cast<sockaddr*>(&from), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (accepted < 0) {
    // Out of descriptors, most likely: let some go before taking more.
    if (errno == EMFILE || errno == ENFILE) std::this_thread::sleep_for(10ms);
    return;
  }
  const int yes = 1;
  setsockopt(accepted, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  std::array<char, INET_ADDRSTRLEN> text{};
  inet_ntop(AF_INET, &from.sin_addr, text.data(), text.size());

  std::unique_lock lock(mutex_);
  Peer& peer = peers_[text.data()];
  if (open_ >= kMostOpen || peer.open >= kOpenPerAddress) {
    if (peer.open == 0) peers_.erase(text.data());
    lock.unlock();
    close(accepted);
    return;
  }
  ++open_;
  ++peer.open;
  lock.unlock();
  Connection connection{accepted, text.data(), SteadyClock::now(), {}};
  // A TLS request can be read only inside its session, which the worker holds.
  if (tls_) {
    Queue(std::move(connection));
  } else {
    arriving_.push_back(std::move(connection));
  }
}

bool HttpListener::ReadArriving(Connection& connection) {
  std::array<char, 16 * 1024> chunk{};
  const ssize_t count = recv(connection.socket, chunk.data(), chunk.size(), 0);
  if (count < 0) return errno == EAGAIN || errno == EINTR;
  if (count == 0) return false;
  connection.arrived.append(chunk.data(), static_cast<std::size_t>(count));
  const std::size_t size = connection.arrived.size();
  if (size > kMaxHeadSize + kMaxBodySize) return false;
  return size <= kMaxHeadSize || connection.arrived.find("\r\n\r\n") != std::string::npos;
}

void HttpListener::Queue(Connection connection) {
  std::unique_lock lock(mutex_);
  peers_.at(connection.address).waiting.push_back(std::move(connection));
  lock.unlock();
  changed_.notify_one();
}

void HttpListener::Drop(const Connection& connection) {
  close(connection.socket);
  const std::lock_guard lock(mutex_);
  Peer& peer = peers_.at(connection.address);
  --peer.open;
  --open_;
  if (peer.open == 0 && peer.served == 0 && peer.waiting.empty()) peers_.erase(connection.address);
}

// The next address after the last one served that has a connection waiting and room to serve it, so that one address
// with many connections waits on itself and not on the others.
std::optional<HttpListener::Connection> HttpListener::NextConnection(std::unique_lock<std::mutex>& lock) {
  for (;;) {
    if (stopping_) return std::nullopt;
    const auto ready = [](const auto& entry) {
      return !entry.second.waiting.empty() && entry.second.served < kServedPerAddress;
    };
    auto next = std::find_if(peers_.upper_bound(lastServed_), peers_.end(), ready);
    if (next == peers_.end()) next = std::find_if(peers_.begin(), peers_.end(), ready);
    if (next == peers_.end()) {
      changed_.wait(lock);
      continue;
    }
    auto& [address, peer] = *next;
    lastServed_ = address;
    Connection connection = peer.waiting.front();
    peer.waiting.pop_front();
    ++peer.served;
    return connection;
  }
}

void HttpListener::Work() {
  std::unique_lock lock(mutex_);
  while (std::optional<Connection> connection = NextConnection(lock)) {
    lock.unlock();
    const bool fresh = SteadyClock::now() - connection->accepted < std::chrono::duration<double>(kWaitingSeconds);
    const bool served = fresh && Serve(*connection);
    lock.lock();
    const bool kept = served && !stopping_;
    if (!kept) close(connection->socket);
    Finish(*connection, kept);
    if (kept) {
      returned_.push_back(std::move(*connection));
      const std::uint64_t one = 1;
      [[maybe_unused]] const ssize_t written = ::write(returnedWake_, &one, sizeof one);
    }
  }
}

void HttpListener::Finish(const Connection& connection, bool kept) {
  Peer& peer = peers_.at(connection.address);
  --peer.served;
  if (kept) return;
  --peer.open;
  --open_;
  // The worker that finished looks for the next connection itself, so nobody else need be woken.
  if (peer.open == 0) peers_.erase(connection.address);
}

// Over TLS a connection carries one request: its session stays with the worker, and a session kept waiting would keep
// the worker too.
bool HttpListener::Serve(Connection& connection) {
  std::optional<TlsSession> tls;
  if (tls_) tls.emplace(*tls_, connection.socket);
  Channel channel(connection.socket, http_->wake, tls ? &*tls : nullptr, connection.address, connection.arrived);
  if (!channel.Handshake()) return false;
  bool kept = false;
  try {
    kept = http_->Serve(channel, !tls && ++connection.served < kRequestsPerConnection);
  } catch (const std::exception& error) {
    Log::Error("HTTP: a request from {} failed: {}", connection.address, error.what());
  }
  if (tls) tls->Shutdown();
  if (kept) {
    connection.arrived = channel.Unread();
    connection.headRead = false;
    connection.accepted = SteadyClock::now();
  }
  return kept;
}

}  // namespace quenzo::server

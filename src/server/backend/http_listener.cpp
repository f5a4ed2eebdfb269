#include "server/backend/http_listener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <malloc.h>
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
constexpr std::size_t kReadBytes = 16 * 1024;
// A queue of connects is taken this many at a time, between the reads of those already open.
constexpr int kAcceptedAtOnce = 64;
// Freed memory is given back to the system once this much has been freed, at most once a second.
constexpr std::size_t kGiveBackBytes = 8 * 1024 * 1024;
constexpr std::size_t kLargeBuffer = 64 * 1024;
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
  for (const auto& [name, value] : reply.headers)
    response.set_header(name, value);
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

// The head in lower case, byte for byte.
std::string LowerHead(std::string_view bytes, std::size_t headEnd) {
  std::string head(bytes.substr(0, headEnd));
  for (char& c : head) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return head;
}

// The value of a header of a lower-case head, without the spaces around it; nothing when it is not there.
std::optional<std::string_view> HeaderValue(std::string_view head, std::string_view name) {
  const std::size_t at = head.find(fmt::format("\r\n{}:", name));
  if (at == std::string_view::npos) return std::nullopt;
  const std::size_t start = at + name.size() + 3;
  std::string_view value = head.substr(start, head.find("\r\n", start) - start);
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
    value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
    value.remove_suffix(1);
  return value;
}

// The longest line that gives a chunk's size, with its extensions.
constexpr std::size_t kLongestChunkLine = 1024;
constexpr std::size_t kLongestChunkSize = 8;  // Hexadecimal digits.

void AnswerAndClose(int socket, std::string_view status) {
  const std::string reply = fmt::format("HTTP/1.1 {}\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", status);
  [[maybe_unused]] const ssize_t sent = send(socket, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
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

// A request with no body, or a body of a known length, is whole once that many bytes follow its head. A chunked body is
// read chunk by chunk, each as long as its size line says, to its last, empty chunk and the end of its trailers.
HttpListener::Framing HttpListener::FramingOf(Connection& connection) {
  const std::string_view bytes = connection.arrived;
  if (connection.bodyStart == 0) {
    const std::size_t headEnd = bytes.find("\r\n\r\n");
    if (headEnd == std::string_view::npos) return Framing::Incomplete;
    const std::string head = LowerHead(bytes, headEnd);
    const std::optional<std::string_view> transfer = HeaderValue(head, "transfer-encoding");
    const std::optional<std::string_view> length = HeaderValue(head, "content-length");
    if (transfer) {
      // Both would let two readers of the same bytes see two requests.
      if (length || *transfer != "chunked") return Framing::Malformed;
      connection.chunked = true;
    } else if (length) {
      if (head.find("\r\ncontent-length:", head.find("\r\ncontent-length:") + 2) != std::string::npos) {
        return Framing::Malformed;
      }
      connection.bodyLength = TryParse<std::size_t>(*length);
      if (!connection.bodyLength) return Framing::Malformed;
      if (*connection.bodyLength > kMaxBodySize) return Framing::TooLarge;
    }
    connection.bodyStart = headEnd + 4;
  }
  const std::size_t bodyStart = connection.bodyStart;
  if (connection.chunked) {
    std::size_t& next = connection.nextChunk;
    if (next < bodyStart) next = bodyStart;
    for (;;) {
      const std::size_t lineEnd = bytes.find("\r\n", next);
      if (lineEnd == std::string_view::npos) {
        return bytes.size() - next > kLongestChunkLine ? Framing::Malformed : Framing::Incomplete;
      }
      // Only this line is searched for its extensions: the rest of the body may hold thousands of chunks more.
      const std::string_view line = bytes.substr(next, lineEnd - next);
      std::string_view sizeText = line.substr(0, line.find(';'));
      while (!sizeText.empty() && (sizeText.back() == ' ' || sizeText.back() == '\t'))
        sizeText.remove_suffix(1);
      std::size_t size = 0;
      if (sizeText.empty() || sizeText.size() > kLongestChunkSize || lineEnd - next > kLongestChunkLine) {
        return Framing::Malformed;
      }
      for (const char digit : sizeText) {
        const int value = std::isdigit(static_cast<unsigned char>(digit)) ? digit - '0'
                          : (digit >= 'a' && digit <= 'f')                ? digit - 'a' + 10
                          : (digit >= 'A' && digit <= 'F')                ? digit - 'A' + 10
                                                                          : -1;
        if (value < 0) return Framing::Malformed;
        size = size * 16 + static_cast<std::size_t>(value);
      }
      if (size == 0) {
        // The trailers, if any, end with an empty line, as the head does.
        if (bytes.substr(lineEnd + 2, 2) == "\r\n") return Framing::Complete;
        if (bytes.find("\r\n\r\n", lineEnd) != std::string_view::npos) return Framing::Complete;
        return bytes.size() - lineEnd > kMaxHeadSize ? Framing::Malformed : Framing::Incomplete;
      }
      if (connection.chunkedBytes + size > kMaxBodySize) return Framing::TooLarge;
      const std::size_t dataEnd = lineEnd + 2 + size;
      if (bytes.size() < dataEnd + 2) return Framing::Incomplete;
      if (bytes.substr(dataEnd, 2) != "\r\n") return Framing::Malformed;
      connection.chunkedBytes += size;
      next = dataEnd + 2;
    }
  }
  if (!connection.bodyLength) return Framing::Complete;
  return bytes.size() >= bodyStart + *connection.bodyLength ? Framing::Complete : Framing::Incomplete;
}

void HttpListener::ForgetFraming(Connection& connection) {
  connection.bodyStart = 0;
  connection.bodyLength.reset();
  connection.chunked = false;
  connection.nextChunk = 0;
  connection.chunkedBytes = 0;
}

void HttpListener::Accept() {
  std::vector<pollfd> watched;
  for (;;) {
    TakeReturned();
    watched.assign({{socket_, POLLIN, 0}, {http_->wake, POLLIN, 0}, {returnedWake_, POLLIN, 0}});
    // Past the bound of all, each connection may hold its share of it, and is read again once the others let it.
    const bool crowded = heldBytes_ >= kArrivingBytesInAll;
    const std::size_t share =
        std::max<std::size_t>(kReadBytes, kArrivingBytesInAll / std::max<std::size_t>(1, arriving_.size()));
    for (const Connection& connection : arriving_) {
      const bool full =
          arrivingPeers_[connection.address].bytes >= kArrivingBytesPerAddress || (crowded && connection.held >= share);
      watched.push_back({connection.socket, static_cast<short>(full ? 0 : POLLIN), 0});
    }
    poll(watched.data(), watched.size(), kAcceptPollMilliseconds);
    if (watched[1].revents != 0) break;
    if (watched[2].revents != 0) {
      std::uint64_t count = 0;
      [[maybe_unused]] const ssize_t read = ::read(returnedWake_, &count, sizeof count);
    }

    const auto now = SteadyClock::now();
    const auto headDeadline = std::chrono::duration<double>(kRequestSeconds);
    const auto bodyDeadline = std::chrono::duration<double>(kBodySeconds);
    std::vector<Connection> still;
    still.reserve(arriving_.size());
    for (std::size_t i = 0; i < arriving_.size(); ++i) {
      Connection& connection = arriving_[i];
      const std::size_t before = connection.arrived.size();
      bool keep = watched[i + kFixedWatches].revents == 0 || ReadArriving(connection);
      Recount(connection);
      // Only what has just come can have finished the request.
      Framing framing = Framing::Incomplete;
      if (keep && connection.arrived.size() > before) {
        connection.heard = now;
        // The head's end may straddle what came before and what has just come.
        if (!connection.headRead &&
            connection.arrived.find("\r\n\r\n", before < 3 ? 0 : before - 3) != std::string::npos) {
          connection.headRead = true;
          connection.headEnded = now;
          // A client is not told to go on with a body that will be refused; the line's removal moves the body, so
          // its chunks are counted again.
          framing = FramingOf(connection);
          if (framing == Framing::Incomplete || framing == Framing::Complete) {
            AnswerExpectation(connection.socket, connection.arrived);
            ForgetFraming(connection);
            framing = FramingOf(connection);
          }
        } else if (connection.headRead) {
          framing = FramingOf(connection);
        }
      }
      if (framing == Framing::TooLarge) AnswerAndClose(connection.socket, "413 Payload Too Large");
      if (framing == Framing::Malformed) AnswerAndClose(connection.socket, "400 Bad Request");
      const bool complete = framing == Framing::Complete;
      const bool late =
          connection.headRead ? now - connection.headEnded >= bodyDeadline : now - connection.accepted >= headDeadline;
      keep = keep && (complete || (framing == Framing::Incomplete && !late));
      if (!keep || complete) StopArriving(connection);
      if (!keep) {
        Drop(connection);
        Release(connection.held);
      } else if (complete) {
        Queue(std::move(connection));
      } else {
        still.push_back(std::move(connection));
      }
    }
    arriving_ = std::move(still);
    if (watched[0].revents != 0) {
      for (int taken = 0; taken < kAcceptedAtOnce && TakeConnection(); ++taken) {
      }
    }
    GiveBack();
  }
  for (const Connection& connection : arriving_)
    Drop(connection);
  arriving_.clear();
}

void HttpListener::Recount(Connection& connection) {
  const std::size_t held = connection.arrived.capacity();
  if (held == connection.held) return;
  Arriving& peer = arrivingPeers_[connection.address];
  if (held > connection.held) {
    heldBytes_ += held - connection.held;
    peer.bytes += held - connection.held;
  } else {
    peer.bytes -= connection.held - held;
    Release(connection.held - held);
  }
  connection.held = held;
}

void HttpListener::StartArriving(Connection connection) {
  Arriving& peer = arrivingPeers_[connection.address];
  ++peer.connections;
  connection.held = 0;
  arriving_.push_back(std::move(connection));
  Recount(arriving_.back());
}

// Its bytes stay counted among those held, until a worker takes them up or it is dropped.
void HttpListener::StopArriving(const Connection& connection) {
  const auto found = arrivingPeers_.find(connection.address);
  Arriving& peer = found->second;
  --peer.connections;
  peer.bytes -= connection.held;
  if (peer.connections == 0) arrivingPeers_.erase(found);
}

// The system's allocator keeps small buffers for their next use; large ones are what a flood leaves behind.
void HttpListener::Release(std::size_t held) {
  heldBytes_ -= held;
  if (held >= kLargeBuffer) freedSinceGiveBack_ += held;
}

void HttpListener::GiveBack() {
  const auto now = SteadyClock::now();
  if (freedSinceGiveBack_ < kGiveBackBytes || now - gaveBackAt_ < 1s) return;
  freedSinceGiveBack_ = 0;
  gaveBackAt_ = now;
  malloc_trim(0);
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
    const Framing framing = FramingOf(connection);
    connection.headRead = connection.arrived.find("\r\n\r\n") != std::string::npos;
    connection.headEnded = connection.accepted;
    if (framing == Framing::Complete) {
      connection.held = connection.arrived.capacity();
      heldBytes_ += connection.held;
      Queue(std::move(connection));
    } else if (framing == Framing::Incomplete) {
      StartArriving(std::move(connection));
    } else {
      AnswerAndClose(connection.socket, framing == Framing::TooLarge ? "413 Payload Too Large" : "400 Bad Request");
      Drop(connection);
    }
  }
}

std::optional<std::size_t> HttpListener::RoomFor(const std::string& address, int open) {
  // The address with the most connections among those with one idle; its own, counting the new one, wins a tie.
  const std::string* most = nullptr;
  int mostOpen = 0;
  for (const auto& [other, arriving] : arrivingPeers_) {
    const auto peer = peers_.find(other);
    if (peer == peers_.end()) continue;
    const int count = peer->second.open + (other == address ? 1 : 0);
    if (!most || count > mostOpen || (count == mostOpen && other == address)) {
      most = &other;
      mostOpen = count;
    }
  }
  // Another address gives up one only when it keeps at least as many as the new one's has then.
  if (!most || (*most != address && mostOpen < open + 2)) return std::nullopt;
  std::optional<std::size_t> idlest;
  for (std::size_t i = 0; i < arriving_.size(); ++i) {
    if (arriving_[i].address == *most && (!idlest || arriving_[i].heard < arriving_[*idlest].heard)) idlest = i;
  }
  return idlest;
}

bool HttpListener::TakeConnection() {
  sockaddr_in from{};
  socklen_t length = sizeof from;
  const int accepted = accept4(socket_, reinterpret_cast<sockaddr*>(&from), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (accepted < 0) {
    // Out of descriptors, most likely: let some go before taking more.
    if (errno == EMFILE || errno == ENFILE) std::this_thread::sleep_for(10ms);
    return false;
  }
  const int yes = 1;
  setsockopt(accepted, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  std::array<char, INET_ADDRSTRLEN> text{};
  inet_ntop(AF_INET, &from.sin_addr, text.data(), text.size());
  const std::string address = text.data();

  std::unique_lock lock(mutex_);
  const int open = peers_.contains(address) ? peers_.at(address).open : 0;
  std::optional<std::size_t> shed;
  if (open < kOpenPerAddress && open_ >= kMostOpen) shed = RoomFor(address, open);
  if (open >= kOpenPerAddress || (open_ >= kMostOpen && !shed)) {
    lock.unlock();
    close(accepted);
    return true;
  }
  if (shed) {
    Connection idle = std::move(arriving_[*shed]);
    arriving_[*shed] = std::move(arriving_.back());
    arriving_.pop_back();
    lock.unlock();
    StopArriving(idle);
    Drop(idle);
    Release(idle.held);
    lock.lock();
  }
  Peer& peer = peers_[address];
  ++open_;
  ++peer.open;
  lock.unlock();
  const auto now = SteadyClock::now();
  Connection connection{.socket = accepted, .address = address, .accepted = now, .heard = now};
  // A TLS request can be read only inside its session, which the worker holds.
  if (tls_) {
    Queue(std::move(connection));
  } else {
    StartArriving(std::move(connection));
  }
  return true;
}

bool HttpListener::ReadArriving(Connection& connection) {
  std::array<char, kReadBytes> chunk{};
  const ssize_t count = recv(connection.socket, chunk.data(), chunk.size(), 0);
  if (count < 0) return errno == EAGAIN || errno == EINTR;
  if (count == 0) return false;
  connection.arrived.append(chunk.data(), static_cast<std::size_t>(count));
  const std::size_t size = connection.arrived.size();
  if (size > kMaxHeadSize + kMaxBodySize) return false;
  return size <= kMaxHeadSize || connection.arrived.find("\r\n\r\n") != std::string::npos;
}

void HttpListener::Queue(Connection connection) {
  connection.queued = SteadyClock::now();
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
    Connection connection = std::move(peer.waiting.front());
    peer.waiting.pop_front();
    ++peer.served;
    return connection;
  }
}

void HttpListener::Work() {
  std::unique_lock lock(mutex_);
  while (std::optional<Connection> connection = NextConnection(lock)) {
    lock.unlock();
    // Taken up: what it holds is the worker's now, and soon freed.
    Release(connection->held);
    connection->held = 0;
    const bool fresh = SteadyClock::now() - connection->queued < std::chrono::duration<double>(kWaitingSeconds);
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
  Channel channel(connection.socket, http_->wake, tls ? &*tls : nullptr, connection.address,
                  std::move(connection.arrived));
  connection.arrived.clear();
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
    ForgetFraming(connection);
    connection.accepted = SteadyClock::now();
  }
  return kept;
}

}  // namespace quenzo::server

// Serves HTTP, or HTTPS when it is given a certificate, on threads of its own until it is destroyed, handing each
// request to one function.
//
// Strangers may reach it, so no client holds it for long: a plain request is read whole by one thread that watches
// every arriving connection, its body chunk by chunk as its framing says, and only then handed to a worker, so that
// slow senders hold no worker however many addresses they send from. Its head must arrive within a few seconds, and
// its body within a few more. A body larger than a request's may be is refused as soon as its head says so. Each
// address has a few connections served at a time and a bounded number open, and a bounded number of bytes arriving.
// Over TLS the worker reads the request, within the same few seconds of its turn.
//
// The connections of all addresses together are bounded too. Once they are all taken, a new one makes room by closing
// an idle one (one waiting for its request, not one being served) of the address that has the most, the one that has
// been silent longest; a new address's first connection always finds room so, unless every open connection is an
// address's only one, and then it is closed. What the unfinished requests of all addresses hold has a bound of its
// own: past it, a connection that holds more than its share is not read until the others have been served or let go,
// and memory that was held is given back to the system.
//
// A plain connection is kept for the client's next request, which must be whole within the same few seconds of the
// last reply; meanwhile it waits with the arriving ones, holding no worker, and counts among its address's open
// connections.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/tls.h"
#include "server/backend/request.h"

namespace quenzo::server {

class HttpListener {
 public:
  static constexpr std::size_t kMaxBodySize = 1024 * 1024;
  // The request line and headers together; a connection that sends more is dropped.
  static constexpr std::size_t kMaxHeadSize = 64 * 1024;
  static constexpr int kWorkerThreads = 32;
  // Enough for a game that asks for all its documents at once; the rest of its connections wait their turn.
  static constexpr int kServedPerAddress = 8;
  static constexpr int kOpenPerAddress = 64;
  static constexpr int kMostOpen = 2048;
  // For the head, from the connection's opening or its last reply; the body has as long again from the head's end.
  static constexpr double kRequestSeconds = 5;
  static constexpr double kBodySeconds = 5;
  static constexpr double kReplySeconds = 10;
  static constexpr double kWaitingSeconds = 10;
  // A kept connection is closed after this many requests, as its replies say, and the client opens another.
  static constexpr int kRequestsPerConnection = 100;
  // What the connections of one address may have sent but not yet had served; beyond it they are not read.
  static constexpr std::size_t kArrivingBytesPerAddress = 4 * 1024 * 1024;
  // What the requests of every address that are not yet whole, or not yet taken up by a worker, may hold in all.
  static constexpr std::size_t kArrivingBytesInAll = 64 * 1024 * 1024;

  // A PEM certificate chain and its private key.
  struct Tls {
    std::filesystem::path certificate;
    std::filesystem::path key;
  };

  // Port 0 takes any free one. Throws IoError when the port cannot be opened, or the certificate or key cannot be
  // read. `handle` is called on several threads.
  HttpListener(const std::string& address, int port, std::function<Reply(const Request&)> handle,
               const std::optional<Tls>& tls = std::nullopt);
  ~HttpListener();

  int port() const { return port_; }
  bool secure() const { return tls_ != nullptr; }
  // With TLS, "sha256//" and the Base64 of the SHA-256 of the certificate's public key, which a game may be given to
  // trust this server without an authority; empty without.
  std::string fingerprint() const;

 private:
  class Engine;
  struct Connection {
    int socket = -1;
    std::string address;
    std::chrono::steady_clock::time_point accepted;  // Or given back after its last reply.
    std::string arrived;                             // What was read of the request before a worker took it up.
    bool headRead = false;
    int served = 0;                               // Requests answered on it so far.
    std::chrono::steady_clock::time_point heard;  // When it last sent something, or was accepted.
    std::chrono::steady_clock::time_point headEnded;
    std::chrono::steady_clock::time_point queued;
    std::size_t held = 0;  // What `arrived` holds of memory, as counted in `heldBytes_`.
    // What the head says of the body, once it has been read: where the body begins, and its length or that it is
    // chunked; and how far a chunked body has been read: where its next chunk's size line begins, and its bytes so far.
    // All of it is read anew for each request.
    std::size_t bodyStart = 0;
    std::optional<std::size_t> bodyLength;
    bool chunked = false;
    std::size_t nextChunk = 0;
    std::size_t chunkedBytes = 0;
  };
  // What the accept thread watches of an address's connections that wait for their requests.
  struct Arriving {
    int connections = 0;
    std::size_t bytes = 0;
  };
  enum class Framing { Incomplete, Complete, TooLarge, Malformed };
  struct Peer {
    int open = 0;
    int served = 0;
    std::deque<Connection> waiting;
  };

  void Bind(const std::string& address);
  void Accept();
  // Answers whether a connection was waiting to be accepted.
  bool TakeConnection();
  void TakeReturned();
  // Reads what the connection sent; answers whether it is still worth keeping.
  bool ReadArriving(Connection& connection);
  // Whether the request begun in `arrived` is whole, once its head is in. Its head is read once, and a chunked body
  // from where the last call left it, so that a request that arrives a byte at a time costs no more than one that
  // arrives at once.
  static Framing FramingOf(Connection& connection);
  // Forgets what was read of the request's framing, for the next request or when the head has changed.
  static void ForgetFraming(Connection& connection);
  // Where in `arriving_` the connection is that a new one from `address`, which has `open` already, closes to make
  // room; nothing when it is to be closed itself.
  std::optional<std::size_t> RoomFor(const std::string& address, int open);
  void StartArriving(Connection connection);
  void StopArriving(const Connection& connection);
  void Recount(Connection& connection);
  // Counts the memory of a request as freed.
  void Release(std::size_t held);
  // Gives back to the system what was freed, now and then.
  void GiveBack();
  void Queue(Connection connection);
  void Drop(const Connection& connection);
  void Work();
  std::optional<Connection> NextConnection(std::unique_lock<std::mutex>& lock);
  // Answers whether the connection is kept for another request; its unread bytes are then kept with it.
  bool Serve(Connection& connection);
  void Finish(const Connection& connection, bool kept);

  std::function<Reply(const Request&)> handle_;
  std::unique_ptr<Engine> http_;
  std::unique_ptr<TlsContext> tls_;
  int port_;
  int socket_ = -1;

  std::mutex mutex_;
  std::condition_variable changed_;
  bool stopping_ = false;
  int open_ = 0;
  std::map<std::string, Peer> peers_;
  std::string lastServed_;
  // Served and kept, for the accept thread to watch again; it is woken through `returnedWake_`.
  std::vector<Connection> returned_;
  int returnedWake_ = -1;
  std::vector<std::jthread> threads_;

  // The accept thread's own.
  std::vector<Connection> arriving_;
  std::map<std::string, Arriving> arrivingPeers_;
  std::chrono::steady_clock::time_point gaveBackAt_;
  std::atomic<std::size_t> freedSinceGiveBack_ = 0;
  // What the requests that are not yet taken up by a worker hold, in every address's connections.
  std::atomic<std::size_t> heldBytes_ = 0;
};

}  // namespace quenzo::server

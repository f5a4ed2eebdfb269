// A small HTTP server for diagnostics: it listens on loopback only, answers one request at a time on a thread of its
// own, and hands each request's path to one function. It stops when it is destroyed.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace quenzo {

struct HttpServerReply {
  int status = 200;
  std::string reason = "OK";
  std::string contentType;  // None without a body.
  std::string body;
};

class HttpServer {
 public:
  using Handler = std::function<HttpServerReply(const std::string& method, const std::string& path)>;

  // Binds 127.0.0.1:port. Throws IoError when the port cannot be had. `handler` runs on the server's thread.
  HttpServer(int port, Handler handler);
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;
  ~HttpServer();

  int port() const { return port_; }

  // A blocking GET of a loopback address, for tests and tools; nothing when it cannot connect.
  static std::optional<HttpServerReply> Get(int port, const std::string& path);

 private:
  void Serve();
  void Answer(int connection);

  Handler handler_;
  int port_;
  int socket_ = -1;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace quenzo

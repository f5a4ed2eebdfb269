// Serves HTTP on threads of its own until it is destroyed, handing each request to one function.
#pragma once

#include <functional>
#include <future>
#include <memory>

#include "server/backend/request.h"

namespace httplib {
class Server;
}

namespace quenzo::server {

class HttpListener {
 public:
  static constexpr std::size_t kMaxBodySize = 1024 * 1024;

  // Port 0 takes any free one. Throws IoError when the port cannot be opened. `handle` is called on several threads.
  HttpListener(const std::string& address, int port, std::function<Reply(const Request&)> handle);
  ~HttpListener();

  int port() const { return port_; }

 private:
  void AddHandlers();
  void Bind(const std::string& address);

  std::function<Reply(const Request&)> handle_;
  std::unique_ptr<httplib::Server> http_;
  int port_;
  int socket_ = -1;
  std::future<void> listening_;
};

}  // namespace quenzo::server

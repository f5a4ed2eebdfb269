/*
 * Accepts loopback connections on a thread of its own and answers them one at a time. `Serve`
 * polls so that it can notice `stopping_`; `Answer` reads the request's head, passes method and
 * path to the handler and sends the reply, after which the connection is closed. The destructor
 * sets the flag, joins the thread and only then closes the socket, so the thread never polls a
 * closed descriptor. `Get` is the matching client: it reads until the server closes the
 * connection.
 */
#include "engine/net/http/http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/base/uri.h"

namespace quenzo {
namespace {

constexpr int kPollMilliseconds = 100;
constexpr std::size_t kMaxRequestSize = 16 * 1024;

sockaddr_in LoopbackAddress(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// A single `send` may take only part of the data. MSG_NOSIGNAL turns a vanished reader into an
// error instead of a SIGPIPE that would end the process; the rest is then dropped.
void SendAll(int connection, std::string_view data) {
  while (!data.empty()) {
    const ssize_t sent = ::send(connection, data.data(), data.size(), MSG_NOSIGNAL);
    if (sent <= 0) return;
    data.remove_prefix(static_cast<std::size_t>(sent));
  }
}

// Returns whatever arrived by the blank line, the size limit, the other side's close or 2 seconds
// of silence, so the head may be incomplete. The limit is tested before each read: 16,383 bytes
// still allow another 2,048.
std::string ReadHead(int connection) {
  std::string request;
  char buffer[2048];
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < kMaxRequestSize) {
    pollfd ready{connection, POLLIN, 0};
    if (::poll(&ready, 1, 2000) <= 0) break;
    const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    request.append(buffer, static_cast<std::size_t>(got));
  }
  return request;
}

}  // namespace

HttpServer::HttpServer(int port, Handler handler) : handler_(std::move(handler)), port_(port) {
  socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket_ < 0) throw IoError(std::string("cannot make a socket: ") + std::strerror(errno));
  const int yes = 1;
  ::setsockopt(socket_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  const sockaddr_in address = LoopbackAddress(port);
  if (::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(socket_, 8) != 0) {
    // The reason is read before `close` can change errno, and the socket is closed here because no
    // destructor runs after a constructor throws.
    const std::string reason = std::strerror(errno);
    ::close(socket_);
    throw IoError(fmt::format("cannot listen on 127.0.0.1:{}: {}", port, reason));
  }
  thread_ = std::thread(&HttpServer::Serve, this);
}

HttpServer::~HttpServer() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
  ::close(socket_);
}

void HttpServer::Serve() {
  while (!stopping_) {
    pollfd ready{socket_, POLLIN, 0};
    if (::poll(&ready, 1, kPollMilliseconds) <= 0) continue;
    const int connection = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    // An exception that escaped the thread's function would end the program.
    try {
      Answer(connection);
    } catch (const std::exception& failure) {
      // One request's failure ends that request only.
      Log::Warning("A diagnostic request failed: {}", failure.what());
    }
    ::close(connection);
  }
}

void HttpServer::Answer(int connection) {
  const std::string head = ReadHead(connection);
  const std::size_t lineEnd = head.find("\r\n");
  const std::string line = head.substr(0, lineEnd);
  const std::size_t firstSpace = line.find(' ');
  const std::size_t secondSpace = line.find(' ', firstSpace + 1);
  // An empty or malformed request line gets no reply, only a closed connection.
  if (firstSpace == std::string::npos || secondSpace == std::string::npos) return;
  const std::string method = line.substr(0, firstSpace);
  std::string target = line.substr(firstSpace + 1, secondSpace - firstSpace - 1);
  // The query goes before unescaping, so an escaped question mark stays in the path: "/a%3Fb?x=1"
  // gives "/a?b".
  target = target.substr(0, target.find('?'));
  const HttpServerReply reply = handler_(method, Uri::UnescapeDataString(target));
  std::string response = fmt::format("HTTP/1.1 {} {}\r\nConnection: close\r\nContent-Length: {}\r\n", reply.status,
                                     reply.reason, reply.body.size());
  if (!reply.body.empty() && !reply.contentType.empty()) response += "Content-Type: " + reply.contentType + "\r\n";
  response += "\r\n";
  response += reply.body;
  SendAll(connection, response);
}

std::optional<HttpServerReply> HttpServer::Get(int port, const std::string& path) {
  const int connection = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (connection < 0) return std::nullopt;
  const sockaddr_in address = LoopbackAddress(port);
  if (::connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(connection);
    return std::nullopt;
  }
  SendAll(connection, fmt::format("GET {} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n", path));
  std::string response;
  char buffer[4096];
  for (ssize_t got; (got = ::recv(connection, buffer, sizeof buffer, 0)) > 0;)
    response.append(buffer, got);
  ::close(connection);
  const std::size_t headEnd = response.find("\r\n\r\n");
  if (headEnd == std::string::npos) return std::nullopt;
  HttpServerReply reply;
  const std::string head = response.substr(0, headEnd);
  const std::size_t space = head.find(' ');
  if (space == std::string::npos) return std::nullopt;
  reply.status = std::atoi(head.c_str() + space + 1);
  // For "HTTP/1.1 404 Not Found" the spaces are at 8 and 12 and the line ends at 22, so the reason
  // is the 9 characters from 13.
  const std::size_t reasonStart = head.find(' ', space + 1);
  reply.reason =
      reasonStart == std::string::npos ? "" : head.substr(reasonStart + 1, head.find("\r\n") - reasonStart - 1);
  const std::size_t type = head.find("Content-Type: ");
  // 14 is the length of "Content-Type: ". If this is the last header, no line end follows it
  // within `head`; the search then gives npos and `substr` takes the rest.
  if (type != std::string::npos) reply.contentType = head.substr(type + 14, head.find("\r\n", type) - type - 14);
  reply.body = response.substr(headEnd + 4);
  return reply;
}

}  // namespace quenzo

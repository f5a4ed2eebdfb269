#include "server/backend/http_listener.h"

#include <httplib.h>

#include "engine/base/loopback.h"
#include "engine/base/text.h"

namespace quenzo::server {
namespace {

using namespace std::chrono_literals;

constexpr int kWorkerThreads = 8;
constexpr std::size_t kMaxPathSize = 512;
constexpr int kBadRequest = 400;
constexpr int kPayloadTooLarge = 413;

// A post's fields come from its body alone, which its signature covers; the query would let a captured body be sent
// again with other values.
Request ReadHead(Method method, const httplib::Request& incoming) {
  Request request{.method = method, .path = incoming.path};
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

}  // namespace

HttpListener::HttpListener(const std::string& address, int port, std::function<Reply(const Request&)> handle)
    : handle_(std::move(handle)), http_(std::make_unique<httplib::Server>()), port_(port) {
  http_->new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
  http_->set_tcp_nodelay(true);
  // An idle connection would hold one of the few workers, and delay stopping.
  http_->set_keep_alive_max_count(1);
  AddHandlers();
  Bind(address);

  listening_ = std::async(std::launch::async, [this] { http_->listen_after_bind(); });
  // A request to stop that came before the loop had begun would be lost.
  while (!http_->is_running() && listening_.wait_for(1ms) == std::future_status::timeout) {
  }
}

HttpListener::~HttpListener() {
  http_->stop();
  listening_.wait();
}

// Requests are taken ahead of the library's router where they can be: it matches paths by recursive regular
// expressions.
void HttpListener::AddHandlers() {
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
}

void HttpListener::Bind(const std::string& address) {
  if (!Loopback::Allows(address)) throw IoError(fmt::format("{} is not a loopback address", address));
  // The library's own options would let a second server share the port unnoticed.
  http_->set_socket_options([this](socket_t socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    socket_ = socket;
  });
  const int wanted = port_;
  if (wanted == 0) port_ = http_->bind_to_any_port(address);
  const bool bound = wanted == 0 ? port_ > 0 : http_->bind_to_port(address, wanted);
  if (!bound) throw IoError(fmt::format("cannot listen on {}:{}; is another server running?", address, wanted));
  // Its queue of five connections would overflow when a game starts and asks for all its documents at once.
  listen(socket_, SOMAXCONN);
}

}  // namespace quenzo::server

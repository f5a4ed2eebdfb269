/*
 * Runs WWW requests against an HTTP listener in the same process, whose Serve handler picks its
 * reply by path and notes each path it was asked for. Most tests go through Finish, which steps
 * one frame and expects the request to be done by then. Failures show up as a non-empty error().
 */
#include "engine/net/http/www.h"

#include <gtest/gtest.h>

#include <semaphore>

#include "engine/base/clock.h"
#include "engine/device/settings.h"
#include "engine/net/http/http_client.h"
#include "engine/scene/frame_loop.h"
#include "server/backend/http_listener.h"

namespace quenzo {
namespace {

class WebRequest : public testing::Test {
 protected:
  std::string Url(std::string_view path) const { return fmt::format("http://127.0.0.1:{}{}", listener->port(), path); }

  static WWW Finish(WWW request) {
    FrameLoop::Step();
    EXPECT_TRUE(request.isDone());
    return request;
  }

  server::Reply Serve(const server::Request& request) {
    paths.push_back(request.path);
    // Holds the reply back until the test releases the semaphore.
    if (request.path == "/slow") release.acquire();
    if (request.path == "/huge") return std::string(HttpClient::kMaxReplySize + 1, 'x');
    if (request.path == "/missing") return server::Reply::NotFound();
    if (request.Has("redirect")) return server::Reply::Redirect(request.Field("redirect"));
    return request.Field("text", "hello");
  }

  // The path list and the semaphore are declared before the listener, so they are ready before its
  // handler can run and outlive it.
  std::vector<std::string> paths;
  std::binary_semaphore release{0};
  // Port 0 lets the system pick a free port, and the optional lets a test stop the server early.
  std::optional<server::HttpListener> listener{std::in_place, "127.0.0.1", 0,
                                               std::bind_front(&WebRequest::Serve, this)};
};

TEST_F(WebRequest, ALargeFormArrivesIntact) {
  // Holds characters with a meaning in form encoding, so the text comes back whole only if both
  // ends escape and unescape alike.
  const std::string text = "a&b=c+d é%20" + std::string(100'000, '/');
  WWWForm form;
  form.AddField("level", 3);
  form.AddField("text", text);
  const WWW request = Finish(WWW(Url("/echo"), form));
  EXPECT_EQ(request.error(), "");
  EXPECT_EQ(request.text(), text);
  EXPECT_TRUE(request.responseHeaders().contains("CONTENT-TYPE"));
}

TEST_F(WebRequest, SimulatedRequestsRunInOrderEvenWhenDroppedButNotWhenDisposed) {
  // The WWW object dies at once, yet its request is still sent; only Dispose withdraws one.
  WWW(Url("/1"));
  WWW(Url("/abandoned")).Dispose();
  WWW(Url("/2"));
  Finish(WWW(Url("/3")));
  EXPECT_EQ(paths, (std::vector<std::string>{"/1", "/2", "/3"}));
}

TEST_F(WebRequest, ARedirectGivesTheFinalAddress) {
  // Names the host differently from Url, so url() can match only by following the redirect.
  const std::string target = fmt::format("http://localhost:{}/there", listener->port());
  const WWW request = Finish(WWW(Url("/here?redirect=" + WWW::EscapeURL(target))));
  EXPECT_EQ(request.error(), "");
  EXPECT_EQ(request.url(), target);
}

TEST_F(WebRequest, EveryFailureIsAnErrorText) {
  const WWW requests[] = {
      WWW(""),
      WWW("file:///etc/passwd"),
      WWW("http://192.0.2.1/"),
      WWW(Url("/missing")),
      WWW(Url("/huge")),
      WWW(Url("/?redirect=file:///etc/passwd")),
      WWW(Url("/?redirect=http://0.0.0.0:" + std::to_string(listener->port()))),
      WWW(Url("/"), "", {{"Name", "a\r\nInjected: b"}}),
      WWW(Url("/"), std::string(server::HttpListener::kMaxBodySize + 1, 'x')),
  };
  for (const WWW& request : requests)
    EXPECT_NE(Finish(request).error(), "") << request.url();

  // Made while the server still listens, but the server is gone before the next frame.
  const WWW tooLate(Url("/"));
  listener.reset();
  EXPECT_NE(Finish(tooLate).error(), "");
}

TEST_F(WebRequest, AReplyPastTheTimeLimitIsAnError) {
  Settings::Set("web.timeoutSeconds", 1);
  const WWW request(Url("/slow"));
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!request.isDone() && std::chrono::steady_clock::now() < giveUp)
    FrameLoop::Step();
  // Released before the ASSERT, which may leave the test early and would keep the handler waiting.
  release.release();
  ASSERT_TRUE(request.isDone());
  EXPECT_NE(request.error(), "");
}

TEST_F(WebRequest, InRealTimeASlowServerDoesNotHoldUpFrames) {
  if (Clock::IsSimulated()) GTEST_SKIP() << "needs a process of its own";
  const WWW request(Url("/slow"));
  // The reply is held until after this loop, so a frame that waited for it would hang here.
  for (int frame = 0; frame < 100; ++frame)
    FrameLoop::RunFrame();
  EXPECT_FALSE(request.isDone());
  release.release();
  while (!request.isDone())
    FrameLoop::RunFrame();
  EXPECT_EQ(request.text(), "hello");
}

}  // namespace
}  // namespace quenzo

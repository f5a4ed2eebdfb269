#include "server/server.h"

#include <gtest/gtest.h>

#include "engine/device/settings.h"
#include "engine/net/http/www.h"
#include "engine/scene/frame_loop.h"
#include "support/signed_requests.h"

namespace quenzo::server {
namespace {

Reply NameSigner(Call& call) {
  return call.signer;
}

const Action kWhoAmI("test_who_am_i", &NameSigner);

// Account 42 signs with its own key; the game's key seals the request.
std::string AskWhoAmI(Server& server, const std::string& key) {
  RequestSigner signer(key);
  signer.Bind(server.backend(), "42");
  const Request signedRequest =
      signer.Sign("42", {{protocol::kActionField, "test_who_am_i"}, {protocol::kVersionField, "0:1.0"}});
  WWWForm form;
  for (const auto& [name, value] : signedRequest.fields)
    form.AddField(name, value);
  const WWW request(fmt::format("http://127.0.0.1:{}{}", server.httpPort(), protocol::kActionPath), form);
  FrameLoop::Step();
  return request.text();
}

TEST(Server, AcceptsTheGamesKeyUntilTheOperatorSetsAnother) {
  const TemporaryFolder data;
  const Server::Options options{.dataFolder = data.path(), .httpPort = 0, .roomPort = 0};
  const std::string builtInKey = Settings::GetString("server.signingKey");
  {
    Server builtIn(options);
    EXPECT_EQ(AskWhoAmI(builtIn, builtInKey), "42");
  }

  Files::WriteAtomically(data.path() / "settings.yaml", "server: {signingKey: private}");
  Server server(options);
  EXPECT_EQ(AskWhoAmI(server, builtInKey), protocol::kFailureReply);
  EXPECT_EQ(AskWhoAmI(server, "private"), "42");
}

}  // namespace
}  // namespace quenzo::server

#include "server/server.h"

#include <gtest/gtest.h>

#include "engine/device/settings.h"
#include "engine/net/http/www.h"
#include "engine/scene/frame_loop.h"

namespace quenzo::server {
namespace {

Reply NameSigner(Call& call) {
  return call.signer;
}

const Action kWhoAmI("test_who_am_i", &NameSigner);

std::string AskWhoAmI(const Server& server, const std::string& key) {
  WWWForm form;
  form.AddField(protocol::kActionField, "test_who_am_i");
  form.AddField(protocol::kVersionField, "0:1.0");
  form.AddField(protocol::kSignerField, 42);
  form.AddField(protocol::kSignatureField, protocol::SignAction(key, "0:1.0", "42", "test_who_am_i"));
  const WWW request(fmt::format("http://127.0.0.1:{}{}", server.httpPort(), protocol::kActionPath), form);
  FrameLoop::Step();
  return request.text();
}

TEST(Server, AcceptsTheGamesKeyUntilTheOperatorSetsAnother) {
  const TemporaryFolder data;
  const Server::Options options{.dataFolder = data.path(), .httpPort = 0, .roomPort = 0};
  const std::string builtInKey = Settings::GetString("server.signingKey");
  EXPECT_EQ(AskWhoAmI(Server(options), builtInKey), "42");

  Files::WriteAtomically(data.path() / "settings.yaml", "server: {signingKey: private}");
  const Server server(options);
  EXPECT_EQ(AskWhoAmI(server, builtInKey), protocol::kFailureReply);
  EXPECT_EQ(AskWhoAmI(server, "private"), "42");
}

}  // namespace
}  // namespace quenzo::server

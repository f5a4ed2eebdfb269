/*
 * Tests the server's options as CLI11 reads them from the command line and from a YAML file. Parse
 * describes the options to a fresh app for each call and returns the settings along with the
 * configuration that the app would write; Config puts YAML in a temporary file, whose path then
 * goes to --config. One text that sets every option serves two tests: the first reads its values
 * back, the second holds it and the manual page against the app's own list of options, so a new
 * option has to be added to both.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "apps/server/options.h"
#include "engine/base/files.h"
#include "support/test_folders.h"

namespace quenzo {
namespace {

struct Parsed {
  ServerSettings settings;
  std::string config;  // What the app writes back out, defaults included.
};

Parsed Parse(std::vector<std::string> arguments) {
  Parsed parsed;
  CLI::App app;
  DescribeServerOptions(app, parsed.settings);
  // CLI11 takes a vector of arguments from its back, so "--http-port", "7080" has to be handed
  // over as "7080", "--http-port".
  std::ranges::reverse(arguments);
  app.parse(arguments);
  parsed.config = app.config_to_str(true, false);
  return parsed;
}

// The refusals tested below look for the name server.yaml with a line number in their messages, so
// the file must keep it.
std::string Config(std::string_view yaml) {
  const std::filesystem::path file = TestFolders::Temporary() / "server.yaml";
  Files::WriteAtomically(file, yaml);
  return file.string();
}

// A configuration file that sets every option.
constexpr std::string_view kEveryOption =
    "data: /srv/quenzo\ndatabase: postgresql://quenzo@db/quenzo\nlisten: 0.0.0.0\nhttp-port: 6080\nroom-port: "
    "6055\nmax-players: 3000\nloopback: "
    "true\nlog-level: debug\n"
    "verbose: false\ntls-cert: /etc/q/cert.pem\ntls-key: /etc/q/key.pem\nroom-services: 6\nrooms-only: true\n"
    "backend: 10.0.0.5:5080\nrooms-secret-file: /etc/q/rooms.secret\npublic-address: rooms.example.org\n";

TEST(ServerOptions, TheFileSetsEveryOptionAndTheCommandLineWins) {
  const std::string file = Config(kEveryOption);
  const ServerSettings fromFile = Parse({"--config", file}).settings;
  EXPECT_EQ(fromFile.tlsCertificate, "/etc/q/cert.pem");
  EXPECT_EQ(fromFile.tlsKey, "/etc/q/key.pem");
  EXPECT_EQ(fromFile.server.dataFolder, "/srv/quenzo");
  EXPECT_EQ(fromFile.server.database, "postgresql://quenzo@db/quenzo");
  EXPECT_EQ(fromFile.server.address, "0.0.0.0");
  EXPECT_EQ(fromFile.server.httpPort, 6080);
  EXPECT_EQ(fromFile.server.roomPort, 6055);
  EXPECT_EQ(fromFile.server.maxPlayers, 3000);
  EXPECT_EQ(fromFile.server.roomServices, 6);
  EXPECT_TRUE(fromFile.roomsOnly);
  EXPECT_EQ(fromFile.server.reportTo, "10.0.0.5:5080");
  EXPECT_EQ(fromFile.roomsSecretFile, "/etc/q/rooms.secret");
  EXPECT_EQ(fromFile.server.publicAddress, "rooms.example.org");
  EXPECT_TRUE(fromFile.loopback);
  EXPECT_EQ(fromFile.ConsoleLevel(), LogLevel::Debug);

  // The file stands between the command line's options, so neither those before it nor those after
  // it may lose to it; room-port, which the file alone sets, keeps its 6055. The level also shows
  // that a capital is accepted.
  const ServerSettings both =
      Parse({"--http-port", "7080", "--config", file, "--data", "/tmp/other", "--log-level", "Error"}).settings;
  EXPECT_EQ(both.server.dataFolder, "/tmp/other");
  EXPECT_EQ(both.server.httpPort, 7080);
  EXPECT_EQ(both.server.roomPort, 6055);
  EXPECT_EQ(both.ConsoleLevel(), LogLevel::Error);

  // What the program writes out as a file reads back to the same settings.
  const ServerSettings again = Parse({"--config", Config(Parse({"--config", file}).config)}).settings;
  EXPECT_EQ(again.server.dataFolder, fromFile.server.dataFolder);
  EXPECT_EQ(again.server.httpPort, fromFile.server.httpPort);
  EXPECT_EQ(again.loopback, fromFile.loopback);
  EXPECT_EQ(again.logLevel, fromFile.logLevel);
}

// Each option of the command line is a key of kEveryOption, and has its entry in the manual page.
TEST(ServerOptions, EveryOptionIsAKeyOfTheFileAndInTheManual) {
  ServerSettings settings;
  CLI::App app;
  DescribeServerOptions(app, settings);
  const std::string manual = Files::ReadText(TestFolders::Project() / "dist/quenzo-server.6");
  // The newline in front lets the search below find the first key like the others. That search is
  // tied to the start of a line so that a name cannot match the end of a longer one, as "port"
  // would in "http-port".
  const std::string file = "\n" + std::string(kEveryOption);
  for (const CLI::Option* option : app.get_options()) {
    if (option->get_lnames().empty()) continue;
    const std::string name = option->get_lnames().front();
    std::string escaped;
    // The page's source writes a hyphen as \-, so --room-port is looked for as \-\-room\-port.
    for (const char c : "--" + name)
      escaped += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_THAT(manual, testing::HasSubstr(escaped)) << "quenzo-server.6 lacks --" << name;
    // CLI11's --help has no place in a file, and config names the file itself; both have been
    // through the manual's check above.
    if (!option->get_configurable() || name == "config") continue;
    EXPECT_THAT(file, testing::HasSubstr("\n" + name + ": ")) << "kEveryOption sets no " << name;
  }
}

TEST(ServerOptions, WithoutAFileTheDefaultsStand) {
  // A file with nothing but a comment must count as one that sets nothing, although a list in
  // place of the map is refused.
  const ServerSettings settings = Parse({"--data", "here", "--config", Config("# nothing set\n")}).settings;
  EXPECT_EQ(settings.server.address, "127.0.0.1");
  EXPECT_EQ(settings.server.httpPort, protocol::kDefaultBackendPort);
  EXPECT_EQ(settings.server.maxPlayers, 1000);
  // A room service for each core.
  EXPECT_EQ(settings.server.roomServices, std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 64));
  EXPECT_FALSE(settings.roomsOnly);
  EXPECT_TRUE(settings.server.reportTo.empty());
  EXPECT_EQ(settings.server.database, "");
  EXPECT_FALSE(settings.loopback);
  EXPECT_EQ(settings.ConsoleLevel(), LogLevel::Warning);
  EXPECT_EQ(Parse({"--data", "here", "--verbose"}).settings.ConsoleLevel(), LogLevel::Info);
}

// A shell expands "~" on the command line; the file, and an option written with "=", name the home folder alike.
TEST(ServerOptions, TildeNamesTheHomeFolderInEveryPath) {
  const char* saved = std::getenv("HOME");
  // Copied before the setenv below, which may change the text that getenv's pointer leads to; the
  // pointer itself goes on telling an unset HOME from an empty one.
  const std::string savedHome = saved ? saved : "";
  setenv("HOME", "/home/operator", 1);
  const std::string file = Config(
      "data: ~/quenzo-server\ntls-cert: ~/tls/cert.pem\ntls-key: ~/tls/key.pem\nrooms-secret-file: ~/rooms.secret\n");
  const ServerSettings fromFile = Parse({"--config", file}).settings;
  EXPECT_EQ(fromFile.server.dataFolder, "/home/operator/quenzo-server");
  EXPECT_EQ(fromFile.tlsCertificate, "/home/operator/tls/cert.pem");
  EXPECT_EQ(fromFile.tlsKey, "/home/operator/tls/key.pem");
  EXPECT_EQ(fromFile.roomsSecretFile, "/home/operator/rooms.secret");
  EXPECT_EQ(Parse({"--data=~"}).settings.server.dataFolder, "/home/operator");
  // Only the home folder's own "~" is read: another's, or one inside a name, stays as written.
  EXPECT_EQ(Parse({"--data=~other/x"}).settings.server.dataFolder, "~other/x");
  EXPECT_EQ(Parse({"--data=a/~/b"}).settings.server.dataFolder, "a/~/b");
  // The file itself may be named from the home folder.
  setenv("HOME", std::filesystem::path(file).parent_path().c_str(), 1);
  // HOME is read anew at each parse: the same file that put the secret under /home/operator now
  // puts it in the folder where the file itself lies.
  EXPECT_EQ(Parse({"--config=~/server.yaml"}).settings.roomsSecretFile,
            std::filesystem::path(file).parent_path() / "rooms.secret");
  // Later tests in the same process must find HOME as it was, and unset is not the same as set to
  // nothing.
  if (saved) {
    setenv("HOME", savedHome.c_str(), 1);
  } else {
    unsetenv("HOME");
  }
}

TEST(ServerOptions, RefusesWhatItCannotUseAndSaysWhere) {
  struct Case {
    std::string yaml;
    std::string says;
  };
  // Faults in the file's layout are told by file and line, faults in a value or a combination by
  // the option's name. The list tries -1 room services for a back-end but 0 only beside
  // rooms-only: a back-end may leave its rooms to others, room services alone may not.
  const std::vector<Case> cases = {
      {"data: here\nhttp-prot: 80\n", "server.yaml:2: quenzo-server has no option --http-prot"},
      {"data: {folder: here}\n", "server.yaml:1: data takes a value or a list of values, not a map"},
      {"- data\n", "expected a map"},
      {"data: [here\n", "server.yaml:2:"},
      {"data: here\nroom-port: 70000\n", "--room-port: 70000 is not a port: 0 to 65535"},
      {"data: here\nhttp-port: -1\n", "--http-port: -1 is not a port: 0 to 65535"},
      {"data: here\nhttp-port: 80a\n", "--http-port: 80a is not a port"},
      {"data: here\nlog-level: loud\n", "--log-level: loud is not debug, info, warning or error"},
      {"data: here\nmax-players: 0\n", "--max-players"},
      {"data: here\nmax-players: 4096\n", "--max-players"},
      {"listen: 0.0.0.0\n", "--data is required"},
      {"data: here\ntls-cert: cert.pem\n", "--tls-cert requires --tls-key"},
      {"data: here\nroom-services: 65\n", "--room-services"},
      {"data: here\nroom-services: -1\n", "--room-services"},
      {"rooms-only: true\nrooms-secret-file: s\n", "--rooms-only requires --backend"},
      {"rooms-only: true\nbackend: b:1\n", "--rooms-only requires --rooms-secret-file"},
      {"data: here\nbackend: b:1\n", "--backend requires --rooms-only"},
      {"rooms-only: true\nbackend: b:1\nrooms-secret-file: s\nroom-services: 0\n", "--room-services"},
      {"data: here\ndatabase: mysql://db/quenzo\n", "--database: not a postgresql:// URL"},
  };
  for (const Case& refused : cases) {
    try {
      Parse({"--config", Config(refused.yaml)});
      ADD_FAILURE() << refused.yaml << " was accepted";
    } catch (const CLI::ParseError& error) {
      EXPECT_THAT(error.what(), testing::HasSubstr(refused.says)) << refused.yaml;
    }
  }
  EXPECT_THROW(Parse({"--config", "/nonexistent/server.yaml"}), CLI::FileError);
}

TEST(ServerOptions, RoomServicesAloneNeedNoDataFolderAndReadTheirSecretFromAFile) {
  const ServerSettings settings =
      Parse({"--rooms-only", "--backend", "10.0.0.5:5080", "--rooms-secret-file", "secret"}).settings;
  // Without --rooms-only a missing --data is refused. The secret's file is taken by name here, and
  // ReadRoomsSecret is what opens it.
  EXPECT_TRUE(settings.server.dataFolder.empty());

  const std::filesystem::path folder = TestFolders::Temporary();
  Files::WriteAtomically(folder / "good", "  sixteen letters or more\n");
  EXPECT_EQ(ReadRoomsSecret(folder / "good"), ToBytes("sixteen letters or more"));
  // The text is trimmed before its length is judged: these fifteen characters would be sixteen
  // with the newline, and are still refused.
  Files::WriteAtomically(folder / "short", "fifteen letters\n");
  EXPECT_THROW(ReadRoomsSecret(folder / "short"), ArgumentError);
  EXPECT_THROW(ReadRoomsSecret(folder / "missing"), ArgumentError);
}

}  // namespace
}  // namespace quenzo

/*
 * Turns the server's command line and its YAML configuration file into one ServerSettings.
 * DescribeServerOptions binds the options to fields with their checks and installs YamlConfig, so
 * that entries of the file pass through the same checks as arguments. Rules that span several
 * options are kept by needs() and by a callback that runs once both sources have been read.
 * Parsing stores only the path of the rooms' secret; ReadRoomsSecret loads the secret in a
 * separate call afterwards.
 */
#include "apps/server/options.h"

#include <fmt/ranges.h>

#include <charconv>
#include <sstream>
#include <thread>

#include "engine/base/content_node.h"
#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/base/version.h"
#include "protocol/realtime/transport.h"
#include "server/backend/postgresql_store.h"

namespace quenzo {
namespace {

// Counted in bytes after the white space round the secret is trimmed.
constexpr size_t kShortestSecret = 16;
// Bounds both the default taken from the machine and what --room-services accepts, so the default
// always passes the option's own check.
constexpr int kMostRoomServices = 64;

int Cores() {
  // hardware_concurrency may return 0 when the count is unknown, which becomes 1 here; 96 cores
  // become 64.
  return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMostRoomServices);
}

// A port, 0 to 65535, said plainly rather than as a number that does not convert.
CLI::Validator Port() {
  // CLI11 takes an empty string from a validator as acceptance and anything else as the error
  // message.
  return CLI::Validator(
      [](const std::string& value) {
        int port = -1;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), port);
        // The whole text must be the number: "80a" converts to 80 but stops before the end, and is
        // refused. "70000" and "-1" convert completely and fail on the range instead. An empty
        // value fails in from_chars itself.
        if (error != std::errc() || end != value.data() + value.size() || port < 0 || port > 65535)
          return fmt::format("{} is not a port: 0 to 65535", value);
        return std::string();
      },
      "");
}

// The log's level of that name, in any case.
std::optional<LogLevel> LevelNamed(std::string name) {
  static const std::map<std::string, LogLevel> levels = {
      {"debug", LogLevel::Debug}, {"info", LogLevel::Info}, {"warning", LogLevel::Warning}, {"error", LogLevel::Error}};
  // The parameter is unsigned char because tolower is undefined for negative values, which a plain
  // char can hold for bytes outside ASCII. "WARNING" becomes "warning" and then matches its key.
  std::ranges::transform(name, name.begin(), [](unsigned char each) { return std::tolower(each); });
  const auto found = levels.find(name);
  return found == levels.end() ? std::nullopt : std::optional(found->second);
}

// "~" at the start of a path names the home folder wherever the path comes from: a configuration file, or a
// command line whose shell left it (as it does in --data=~/quenzo).
CLI::Validator HomeExpanded() {
  return CLI::Validator(
      [](std::string& value) {
        // The validator receives the value by reference, so with transform() the expanded path
        // replaces the text before it is stored in the field.
        value = Files::ExpandHome(value).string();
        return std::string();
      },
      "");
}

}  // namespace

Bytes ReadRoomsSecret(const std::filesystem::path& file) {
  std::string secret;
  try {
    secret = Files::ReadText(file);
  } catch (const std::exception& error) {
    // Rethrown as an ArgumentError so that the message says which setting the unreadable file
    // belongs to.
    throw ArgumentError(fmt::format("the rooms' secret cannot be read: {}", error.what()));
  }
  const size_t first = secret.find_first_not_of(" \t\r\n");
  const size_t last = secret.find_last_not_of(" \t\r\n");
  // Only the ends are trimmed; white space inside the secret stays and counts. For "\nabc\n",
  // first is 1 and last is 3, which keeps 3 characters. A file of nothing but white space has no
  // first position, gives an empty secret and fails the length check below.
  secret = first == std::string::npos ? "" : secret.substr(first, last - first + 1);
  if (secret.size() < kShortestSecret) {
    throw ArgumentError(
        fmt::format("the rooms' secret in {} is shorter than {} characters", file.string(), kShortestSecret));
  }
  return Bytes(secret.begin(), secret.end());
}

void DescribeServerOptions(CLI::App& app, ServerSettings& settings) {
  server::Server::Options& options = settings.server;
  // Set before the options are added, because capture_default_str copies the field's value at the
  // moment it is called. This replaces whatever count the caller had put in the settings.
  options.roomServices = Cores();
  app.add_option("--data", options.dataFolder, "Folder for the database, and for your own documents and settings")
      ->transform(HomeExpanded())
      ->type_name("DIR");
  app.add_option("--database", options.database,
                 "A PostgreSQL database, postgresql://..., that several servers may share; by default a SQLite file in "
                 "the data folder")
      ->check([](const std::string& database) {
        return server::IsPostgresqlUrl(database) ? std::string() : std::string("not a postgresql:// URL");
      })
      ->type_name("URL");
  app.add_option("--listen", options.address, "Address to listen on; 0.0.0.0 for all")
      ->type_name("ADDRESS")
      ->capture_default_str();
  app.add_option("--http-port", options.httpPort, "TCP port of the back-end; 0 takes a free one")
      ->check(Port())
      ->type_name("PORT")
      ->capture_default_str();
  app.add_option("--room-port", options.roomPort, "UDP port of the rooms; 0 takes a free one")
      ->check(Port())
      ->type_name("PORT")
      ->capture_default_str();
  app.add_option("--room-services", options.roomServices,
                 fmt::format("Room services, each on a thread and a port of its own from --room-port on, 0 to {}; 0 "
                             "leaves the rooms to room servers that report here",
                             kMostRoomServices))
      ->check(CLI::Range(0, kMostRoomServices))
      ->type_name("COUNT")
      ->capture_default_str();
  app.add_option(
         "--max-players", options.maxPlayers,
         fmt::format("Players connected to each room service at once, 1 to {}", protocol::Transport::kMostPeers))
      ->check(CLI::Range(1, protocol::Transport::kMostPeers))
      ->type_name("COUNT")
      ->capture_default_str();
  CLI::Option* certificate = app.add_option("--tls-cert", settings.tlsCertificate,
                                            "PEM certificate chain: the back-end then speaks HTTPS only")
                                 ->transform(HomeExpanded())
                                 ->type_name("FILE");
  app.add_option("--tls-key", settings.tlsKey, "PEM private key of that certificate")
      ->transform(HomeExpanded())
      ->needs(certificate)
      ->type_name("FILE");
  // The reverse of the dependency above. It can be added only now that --tls-key exists, and it
  // makes a certificate without a key fail at parsing rather than when the server starts.
  certificate->needs(app.get_option("--tls-key"));
  CLI::Option* roomsOnly = app.add_flag("--rooms-only", settings.roomsOnly,
                                        "Room services alone, which report to the back-end of --backend");
  CLI::Option* backend =
      app.add_option("--backend", options.reportTo, "HOST:PORT of the back-end that the room services report to")
          ->type_name("ADDRESS");
  CLI::Option* secret = app.add_option("--rooms-secret-file", settings.roomsSecretFile,
                                       "File of the secret that a back-end and its room servers share")
                            ->transform(HomeExpanded())
                            ->type_name("FILE");
  app.add_option("--public-address", options.publicAddress,
                 "Where players reach these room services, when not at the listening address")
      ->type_name("ADDRESS");
  // --rooms-only demands both a back-end and a secret, and --backend makes no sense without
  // --rooms-only. The secret file does not need --rooms-only in return, since a back-end that
  // takes reports from room servers uses it too.
  roomsOnly->needs(backend)->needs(secret);
  backend->needs(roomsOnly);
  app.add_flag("--loopback", settings.loopback, "Refuse to listen anywhere but on this machine");
  // The name stays the option's value, so that a file written from the options reads back.
  app.add_option_function<std::string>(
         "--log-level", [&settings](const std::string& name) { settings.logLevel = *LevelNamed(name); },
         "Least important lines logged: debug, info, warning or error")
      ->check(CLI::Validator(
          [](const std::string& name) {
            // CLI11 runs this check before the function above stores the level, so LevelNamed is
            // known to have a value where it is dereferenced there. The default string below is
            // text for the help and for written files; the level in force without the option is
            // the field's initial value.
            return LevelNamed(name) ? std::string() : fmt::format("{} is not debug, info, warning or error", name);
          },
          ""))
      ->type_name("LEVEL")
      ->default_str("warning");
  app.add_flag("--verbose", settings.verbose, "Log refused requests too: the same as --log-level info");

  // The formatter keeps a reference to the app, to look up the names that it finds in the file.
  app.config_formatter(std::make_shared<YamlConfig>(app));
  app.allow_config_extras(CLI::config_extras_mode::error);
  app.set_config("--config", "", "YAML file of options, named without their dashes; the command line wins")
      ->transform(HomeExpanded())
      ->type_name("FILE");
  app.set_version_flag("--version", fmt::format("quenzo-server {}", ProjectVersion()));
  // Room services alone keep nothing, so they need no data folder.
  app.callback([&settings] {
    // Checked here rather than with required(), because the need depends on another option and
    // either may come from the file. These exceptions are CLI::ParseError types, so they are
    // reported like any other wrong argument. Zero room services are refused only together with
    // --rooms-only.
    if (!settings.roomsOnly && settings.server.dataFolder.empty()) throw CLI::RequiredError("--data");
    if (settings.roomsOnly && settings.server.roomServices == 0)
      throw CLI::ValidationError("--room-services", "room services alone need one or more");
  });
}

std::vector<CLI::ConfigItem> YamlConfig::from_config(std::istream& input) const {
  std::stringstream text;
  text << input.rdbuf();
  std::vector<CLI::ConfigItem> items;
  // Errors name the file, when there is one.
  const CLI::Option* config = app.get_config_ptr();
  // With exactly one name it is the one that errors show; otherwise "config" stands in.
  const std::vector<std::string> files = config ? config->as<std::vector<std::string>>() : std::vector<std::string>{};
  try {
    const ContentNode file = ContentNode::Parse(text.str(), files.size() == 1 ? files.front() : "config");
    // An empty file is valid and sets nothing.
    if (file.IsNull()) return items;
    if (!file.IsMap()) file.Fail("expected a map of option names to values");
    for (const auto& [name, value] : file.Entries()) {
      // Looked up before null values are skipped, so a misspelt name is refused even when it has
      // no value. In that case the fault is raised on the map, otherwise on the value.
      if (app.get_option_no_throw("--" + name) == nullptr) {
        (value.IsNull() ? file : value).Fail(fmt::format("quenzo-server has no option --{}", name));
      }
      if (value.IsNull()) continue;
      // Once maps and scalars have been dealt with, what remains for the loop below is a list.
      if (value.IsMap()) value.Fail(fmt::format("{} takes a value or a list of values, not a map", name));
      CLI::ConfigItem& item = items.emplace_back();
      item.name = name;
      if (value.IsScalar()) {
        // "log-level: debug" yields an item named log-level with the single input "debug";
        // converting and checking it is left to the option.
        item.inputs.push_back(value.Text());
        continue;
      }
      for (const ContentNode& each : value.Items()) {
        if (!each.IsScalar()) each.Fail(fmt::format("{} takes plain values", name));
        item.inputs.push_back(each.Text());
      }
    }
  } catch (const ContentError& error) {
    // Callers of the parser expect CLI::ParseError, of which ConfigError is one; a ContentError
    // would pass by the handler in CLI11_PARSE.
    throw CLI::ConfigError(error.what());
  }
  return items;
}

// Writes the form that from_config reads: a long name without dashes, then one value or a list.
std::string YamlConfig::to_config(const CLI::App* app, bool withDefaults, bool withDescriptions,
                                  std::string /*prefix*/) const {
  std::string text;
  for (const CLI::Option* option : app->get_options()) {
    if (!option->get_configurable() || option->get_lnames().empty()) continue;
    std::vector<std::string> values = option->results();
    // The default fills in only where no value was given, and options without a default text are
    // left out.
    if (values.empty() && withDefaults && !option->get_default_str().empty()) values = {option->get_default_str()};
    if (values.empty()) continue;
    if (withDescriptions) text += fmt::format("# {}\n", option->get_description());
    // Quoted as a JSON string, which YAML reads as plain text, so a colon or a hash sign in a
    // value cannot change the file's structure.
    const auto quoted = [](const std::string& value) { return JsonValue(value).ToString(); };
    // One value gives http-port: "8080", while several give a list such as name: ["a", "b"].
    if (values.size() == 1) {
      text += fmt::format("{}: {}\n", option->get_lnames().front(), quoted(values.front()));
    } else {
      text += fmt::format("{}: [{}]\n", option->get_lnames().front(),
                          fmt::join(values | std::views::transform(quoted), ", "));
    }
  }
  return text;
}

}  // namespace quenzo

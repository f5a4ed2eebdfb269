#include "apps/server/options.h"

#include <fmt/ranges.h>

#include <sstream>

#include "engine/base/content_node.h"
#include "engine/base/json.h"
#include "engine/base/version.h"
#include "protocol/realtime/transport.h"

namespace quenzo {

void DescribeServerOptions(CLI::App& app, ServerSettings& settings) {
  server::Server::Options& options = settings.server;
  app.add_option("--data", options.dataFolder, "Folder for the database, and for your own documents and settings")
      ->required()
      ->type_name("DIR");
  app.add_option("--listen", options.address, "Address to listen on; 0.0.0.0 for all")
      ->type_name("ADDRESS")
      ->capture_default_str();
  app.add_option("--http-port", options.httpPort, "TCP port of the back-end; 0 takes a free one")
      ->type_name("PORT")
      ->capture_default_str();
  app.add_option("--room-port", options.roomPort, "UDP port of the rooms; 0 takes a free one")
      ->type_name("PORT")
      ->capture_default_str();
  app.add_option("--max-players", options.maxPlayers,
                 fmt::format("Players connected to the rooms at once, 1 to {}", protocol::Transport::kMostPeers))
      ->check(CLI::Range(1, protocol::Transport::kMostPeers))
      ->type_name("COUNT")
      ->capture_default_str();
  CLI::Option* certificate = app.add_option("--tls-cert", settings.tlsCertificate,
                                            "PEM certificate chain: the back-end then speaks HTTPS only")
                                 ->type_name("FILE");
  app.add_option("--tls-key", settings.tlsKey, "PEM private key of that certificate")
      ->needs(certificate)
      ->type_name("FILE");
  certificate->needs(app.get_option("--tls-key"));
  app.add_flag("--loopback", settings.loopback, "Refuse to listen anywhere but on this machine");
  app.add_option("--log-level", settings.logLevel, "Least important lines logged: debug, info, warning or error")
      ->transform(CLI::CheckedTransformer(std::map<std::string, LogLevel>{{"debug", LogLevel::Debug},
                                                                          {"info", LogLevel::Info},
                                                                          {"warning", LogLevel::Warning},
                                                                          {"error", LogLevel::Error}},
                                          CLI::ignore_case)
                      .description(""))
      ->type_name("LEVEL")
      ->default_str("warning");
  app.add_flag("--verbose", settings.verbose, "Log refused requests too: the same as --log-level info");

  app.config_formatter(std::make_shared<YamlConfig>(app));
  app.allow_config_extras(CLI::config_extras_mode::error);
  app.set_config("--config", "", "YAML file of options, named without their dashes; the command line wins")
      ->type_name("FILE");
  app.set_version_flag("--version", fmt::format("quenzo-server {}", ProjectVersion()));
}

std::vector<CLI::ConfigItem> YamlConfig::from_config(std::istream& input) const {
  std::stringstream text;
  text << input.rdbuf();
  std::vector<CLI::ConfigItem> items;
  // Errors name the file, when there is one.
  const CLI::Option* config = app.get_config_ptr();
  const std::vector<std::string> files = config ? config->as<std::vector<std::string>>() : std::vector<std::string>{};
  try {
    const ContentNode file = ContentNode::Parse(text.str(), files.size() == 1 ? files.front() : "config");
    if (file.IsNull()) return items;
    if (!file.IsMap()) file.Fail("expected a map of option names to values");
    for (const auto& [name, value] : file.Entries()) {
      if (app.get_option_no_throw("--" + name) == nullptr) {
        (value.IsNull() ? file : value).Fail(fmt::format("quenzo-server has no option --{}", name));
      }
      if (value.IsNull()) continue;
      if (value.IsMap()) value.Fail(fmt::format("{} takes a value or a list of values, not a map", name));
      CLI::ConfigItem& item = items.emplace_back();
      item.name = name;
      if (value.IsScalar()) {
        item.inputs.push_back(value.Text());
        continue;
      }
      for (const ContentNode& each : value.Items()) {
        if (!each.IsScalar()) each.Fail(fmt::format("{} takes plain values", name));
        item.inputs.push_back(each.Text());
      }
    }
  } catch (const ContentError& error) {
    throw CLI::ConfigError(error.what());
  }
  return items;
}

std::string YamlConfig::to_config(const CLI::App* app, bool withDefaults, bool withDescriptions,
                                  std::string /*prefix*/) const {
  std::string text;
  for (const CLI::Option* option : app->get_options()) {
    if (!option->get_configurable() || option->get_lnames().empty()) continue;
    std::vector<std::string> values = option->results();
    if (values.empty() && withDefaults && !option->get_default_str().empty()) values = {option->get_default_str()};
    if (values.empty()) continue;
    if (withDescriptions) text += fmt::format("# {}\n", option->get_description());
    const auto quoted = [](const std::string& value) { return JsonValue(value).ToString(); };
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

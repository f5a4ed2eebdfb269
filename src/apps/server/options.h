// quenzo-server's options. A configuration file given with --config may set any of them, under the option's name
// without its dashes; what the command line gives wins over the file.
#pragma once

#include <CLI/CLI.hpp>

#include "engine/base/log.h"
#include "server/server.h"

namespace quenzo {

struct ServerSettings {
  server::Server::Options server;
  bool loopback = false;
  bool verbose = false;
  LogLevel logLevel = LogLevel::Warning;
  // Both or neither: with them the back-end speaks HTTPS only.
  std::filesystem::path tlsCertificate;
  std::filesystem::path tlsKey;
  // Room services alone, which report to the back-end at `server.reportTo`.
  bool roomsOnly = false;
  // Holds the secret that a back-end and its room servers share.
  std::filesystem::path roomsSecretFile;

  // The console's level: --verbose lowers --log-level to info.
  LogLevel ConsoleLevel() const { return verbose ? std::min(logLevel, LogLevel::Info) : logLevel; }
};

// The secret in `file`, without the white space round it; throws ArgumentError when it cannot be read or is too short
// to be a secret.
Bytes ReadRoomsSecret(const std::filesystem::path& file);

// Adds the options, --config and --version to `app`; parsing fills `settings`, and throws CLI::ParseError for options
// that do not fit together. An option added here is a key of the
// configuration file with nothing more to do; its manual page, dist/quenzo-server.6, lists it too.
void DescribeServerOptions(CLI::App& app, ServerSettings& settings);

// A configuration file in YAML: a map from option names to a value, or to a list of values for an option that takes
// several. A null value leaves the option unset.
class YamlConfig : public CLI::Config {
 public:
  // Names in the file must be options of `app`.
  explicit YamlConfig(const CLI::App& app) : app(app) {}

  std::string to_config(const CLI::App* app, bool withDefaults, bool withDescriptions,
                        std::string prefix) const override;
  std::vector<CLI::ConfigItem> from_config(std::istream& input) const override;

 private:
  const CLI::App& app;
};

}  // namespace quenzo

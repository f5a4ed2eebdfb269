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

  // The console's level: --verbose lowers --log-level to info.
  LogLevel ConsoleLevel() const { return verbose ? std::min(logLevel, LogLevel::Info) : logLevel; }
};

// Adds the options, --config and --version to `app`; parsing fills `settings`. An option added here is a key of the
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

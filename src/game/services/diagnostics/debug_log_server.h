#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/scene/scene.h"

namespace quenzo {

class HttpServer;

// One collected line of the log.
struct LogEntry {
  std::string message;
  std::string stackTrace;
  LogLevel type = LogLevel::Info;
};

// In a test build, collects the lines of the log and hands them out over HTTP on loopback, so that a developer can
// read the game's log from a browser on the same machine: GET /log answers what was logged since the last GET. A
// released build neither collects lines nor listens.
class DebugLogServer : public ScriptBehaviour {
 public:
  static void Describe(Schema<DebugLogServer>& schema);

  static constexpr int kDefaultPort = 51000;
  static constexpr char kPortSetting[] = "build.logPort";
  static constexpr char kLogPath[] = "/log";
  static constexpr char kMarker[] = "[log endpoint]";  // Lines of the endpoint itself, which it does not serve.
  static constexpr char kContentType[] = "text/plain; charset=utf-8";

  static Ref<DebugLogServer> get_Instance() { return instance; }
  int get_Port() const { return port; }

  void HandleLog(std::string_view message, std::string_view stackTrace, LogLevel type);
  // The answer to one request, as the listener gives it.
  struct Answer {
    int status = 200;
    std::string reason;
    std::string body;
  };
  Answer HandleRequest(const std::string& path);

 private:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static inline Ref<DebugLogServer> instance;
  // Made once for the process and never stopped.
  static std::unique_ptr<HttpServer>& Listener();

  int port = kDefaultPort;
  std::vector<LogEntry> entries;
  std::mutex entriesLock;
  int handlerId = 0;
};

}  // namespace quenzo

/*
 * Collects log lines in memory and gives them out as plain text when the log path is requested.
 * Awake picks the single instance and opens the listener, OnEnable then hooks the log, and each
 * request empties what HandleLog has gathered. The two sides share the entries under one lock.
 * Outside a test build neither the listener nor the hook is set up.
 */
#include "game/services/diagnostics/debug_log_server.h"

#include "engine/base/enum_names.h"
#include "engine/base/errors.h"
#include "engine/device/settings.h"
#include "engine/net/http/http_server.h"
#include "game/core/platform/build_edition.h"

namespace quenzo {

QUENZO_REGISTER(DebugLogServer);

namespace {

constexpr char kOpening[] = "[";
constexpr char kSeparator[] = "] ";
constexpr char kLineEnd[] = "\n";
constexpr char kSuccessReason[] = "OK";
constexpr char kNotFoundReason[] = "Not Found";

const char* TypeName(LogLevel type) {
  switch (type) {
    case LogLevel::Debug:
      return "Debug";
    case LogLevel::Info:
      return "Log";
    case LogLevel::Warning:
      return "Warning";
    case LogLevel::Error:
      return "Error";
  }
  return "Log";
}

}  // namespace

void DebugLogServer::Describe(Schema<DebugLogServer>& schema) {
  schema.Field("port", &DebugLogServer::port);
}

std::unique_ptr<HttpServer>& DebugLogServer::Listener() {
  static std::unique_ptr<HttpServer> listener;
  return listener;
}

void DebugLogServer::Awake() {
  if (!BuildEdition::get_IsTestBuild()) return;
  // A second component removes its own object and leaves the first one's listener and port alone.
  if (instance) {
    Destroy(gameObject());
    return;
  }
  instance = Ref<DebugLogServer>(this);
  DontDestroyOnLoad(gameObject());
  // The port setting wins; the field's value is the fallback.
  port = Settings::GetInt(kPortSetting, port);
  Log::Info("{} serving the log on port {}", kMarker, port);
  try {
    Listener() = std::make_unique<HttpServer>(port, [this](const std::string&, const std::string& path) {
      const Answer answer = HandleRequest(path);
      // A 404, or a request when nothing new was logged, has an empty body and so no content type.
      return HttpServerReply{answer.status, answer.reason, answer.body.empty() ? "" : kContentType, answer.body};
    });
  } catch (const IoError& failure) {
    // A listener that cannot be opened costs only a warning; the game goes on without it.
    Log::Warning("{} {}", kMarker, failure.what());
  }
}

void DebugLogServer::OnEnable() {
  // Relies on Awake having set the instance. A duplicate stops here, since lines it collected
  // would never be served.
  if (!BuildEdition::get_IsTestBuild() || instance != this) return;
  handlerId = Log::AddHandler([this](LogLevel level, std::string_view line) { HandleLog(line, "", level); });
}

void DebugLogServer::OnDisable() {
  // Zero means no handler is registered, so disabling a duplicate or a released build's component
  // does nothing.
  if (!handlerId) return;
  Log::RemoveHandler(handlerId);
  handlerId = 0;
}

void DebugLogServer::OnDestroy() {
  // The listener answers from this component, so it goes with it: at the end of the process.
  if (instance == this) Listener().reset();
}

void DebugLogServer::HandleLog(std::string_view message, std::string_view stackTrace, LogLevel type) {
  if (message.starts_with(kMarker)) return;
  const std::lock_guard lock(entriesLock);
  entries.push_back({std::string(message), std::string(stackTrace), type});
}

DebugLogServer::Answer DebugLogServer::HandleRequest(const std::string& path) {
  // The route table: the log path is route 0, and nothing else is known.
  static const std::map<std::string, int> routes{{kLogPath, 0}};
  const auto route = routes.find(path);
  if (route == routes.end()) return {404, kNotFoundReason, ""};
  std::vector<LogEntry> taken;
  {
    // The swap keeps the lock short: the text is built after it is released, and lines logged
    // meanwhile wait for the next request.
    const std::lock_guard lock(entriesLock);
    taken.swap(entries);
  }
  std::string text;
  // An Info entry "loaded" with no stack trace becomes "[Log] loaded" and a line end; a stack
  // trace would follow on its own line.
  for (const LogEntry& entry : taken) {
    text += kOpening;
    text += TypeName(entry.type);
    text += kSeparator;
    text += entry.message;
    text += kLineEnd;
    text += entry.stackTrace;
    if (!entry.stackTrace.empty()) text += kLineEnd;
  }
  return {200, kSuccessReason, text};
}

}  // namespace quenzo

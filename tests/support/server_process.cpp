/*
 * Runs the server program as a child process and learns its ports from the log that it writes. The
 * constructor fills the data folder and calls Start, which spawns the program and polls the log
 * until it names its ports; Stop ends and reaps it, and Restart does both in turn. They share the
 * process id, where 0 means that there is nothing to stop.
 */
#include "support/server_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

#include "server/backend/sqlite_store.h"
#include "support/test_folders.h"

namespace quenzo {
namespace {

constexpr auto kStartPatience = std::chrono::seconds(20);
constexpr auto kStopPatience = std::chrono::seconds(10);

// Follows Linux's link to the running test binary, so the server is looked for beside it whatever
// the working directory is.
std::filesystem::path Program() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "quenzo-server";
}

}  // namespace

ServerProcess::ServerProcess(std::vector<std::string> extra, const std::filesystem::path& startingData)
    : folder(TestFolders::Temporary()), output(folder / "server.log"), extraArguments(std::move(extra)) {
  if (!startingData.empty()) {
    std::filesystem::create_directories(dataFolder());
    std::filesystem::copy(startingData, dataFolder(), std::filesystem::copy_options::recursive);
  }
  // Port 0 leaves the choice to the program; Start then reads the chosen ports from the log.
  Start(0, 0);
}

void ServerProcess::Restart() {
  Stop();
  Start(ports.httpPort, ports.roomPort);
}

JsonList ServerProcess::Records(server::Sql sql) const {
  const std::unique_ptr<server::Store> store = server::OpenSqliteStore(dataFolder() / "backend.sqlite");
  const std::unique_ptr<server::StoreConnection> connection = store->Connect();
  connection->Begin(false);
  JsonList rows = connection->Run(sql, {}, false);
  connection->Commit();
  return rows;
}

void ServerProcess::Start(int httpPort, int roomPort) {
  const std::filesystem::path program = Program();
  if (!std::filesystem::exists(program)) throw std::runtime_error(program.string() + " is not built");
  std::vector<std::string> arguments = {
      program.string(),         "--data",      (folder / "data").string(), "--listen",  "127.0.0.1", "--http-port",
      std::to_string(httpPort), "--room-port", std::to_string(roomPort),   "--loopback"};
  arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of the arguments, which must stay unchanged until the
  // spawn.
  for (std::string& argument : arguments)
    argv.push_back(argument.data());
  argv.push_back(nullptr);

  // Each start writes on after the last, and says where it listens anew.
  const size_t said = Output().size();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  const int failed = posix_spawn(&process, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns its error number and may leave the process id unspecified, so the id is
  // cleared before Stop could signal it.
  if (failed != 0) {
    process = 0;
    throw std::runtime_error("cannot start " + program.string());
  }

  // It says where it listens once its ports are open.
  const std::regex listening(R"(Listening on [^:]+: ([^\n]*)\n)");
  const std::regex http(R"(HTTPS? port (\d+))");
  const std::regex room(R"(room ports? ([\d, ]+))");
  const auto end = std::chrono::steady_clock::now() + kStartPatience;
  while (std::chrono::steady_clock::now() < end) {
    std::smatch found;
    const std::string now = Output().substr(said);
    // The pattern needs the line's end, so a half-written line is left for the next look.
    if (std::regex_search(now, found, listening)) {
      const std::string line = found[1];
      if (std::regex_search(line, found, http)) ports.httpPort = std::stoi(found[1]);
      rooms.clear();
      if (std::regex_search(line, found, room)) {
        std::stringstream list(found[1]);
        std::string port;
        // A list such as 7001, 7002 splits into 7001 and a piece with a leading space, which stoi
        // skips; a blank piece after a last comma is passed over.
        while (std::getline(list, port, ',')) {
          if (port.find_first_not_of(' ') != std::string::npos) rooms.push_back(std::stoi(port));
        }
      }
      ports.roomPort = rooms.empty() ? 0 : rooms.front();
      return;
    }
    int status = 0;
    if (waitpid(process, &status, WNOHANG) == process) {
      // waitpid has reaped it, so the id may pass to another process and must not be signalled
      // later.
      process = 0;
      throw std::runtime_error("the server program ended as it started: " + now);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const std::string now = Output().substr(said);
  // A constructor that throws runs no destructor, so the program must be ended here.
  Stop();
  throw std::runtime_error("the server program did not say where it listens: " + now);
}

ServerProcess::~ServerProcess() {
  Stop();
}

void ServerProcess::Stop() {
  // Signalling id 0 would reach the test's own process group.
  if (process == 0) return;
  kill(process, SIGTERM);
  const auto end = std::chrono::steady_clock::now() + kStopPatience;
  int status = 0;
  // Zero means still running; once the patience is over, SIGKILL ends it and the blocking wait
  // reaps it.
  while (waitpid(process, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      kill(process, SIGKILL);
      waitpid(process, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  process = 0;
}

std::string ServerProcess::Output() const {
  // A log not yet created reads as empty text, so the first Start searches from 0.
  std::ifstream file(output);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace quenzo

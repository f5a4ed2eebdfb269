/*
 * Writes logged errors to files and shows the newest one on screen. Start does the set-up once: it
 * turns the component off outside debug builds, hooks the log, then reads the newest file, so
 * OnGUI shows an error from an earlier run.
 */
#include "game/storage/crash_log_view.h"

#include <fstream>

#include "engine/base/date_time.h"
#include "engine/device/application.h"
#include "engine/render/screen.h"
#include "engine/ui/immediate/gui_layout.h"

namespace quenzo {
namespace {

constexpr char kFilePrefix[] = "crash ";
constexpr float kDefaultDotsPerInch = 160;

}  // namespace

QUENZO_REGISTER(CrashLogView);

void CrashLogView::WriteCrashFile(std::string_view error) {
  // Year first and fixed widths make alphabetical order the order of time, which ReadNewestFile
  // relies on.
  const std::string name = kFilePrefix + DateTime::Now().ToString("yyyy-MM-dd HH-mm-ss");
  std::ofstream(std::filesystem::path(Application::persistentDataPath()) / name) << error;
}

void CrashLogView::Start() {
  set_enabled(Application::isDebugBuild());
  if (!enabled()) return;
  Log::AddHandler([](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) WriteCrashFile(line);
  });
  ReadNewestFile();
}

// The names sort by time.
void CrashLogView::ReadNewestFile() {
  for (const auto& file : std::filesystem::directory_iterator(Application::persistentDataPath())) {
    const std::string fileName = file.path().filename().string();
    // The directory is listed in no particular order, so the greatest name so far is kept;
    // crashFileName starts empty, and any first match passes.
    if (!fileName.starts_with(kFilePrefix) || fileName < crashFileName) continue;
    crashFileName = fileName;
    std::ifstream text(file.path());
    crashText.assign(std::istreambuf_iterator<char>(text), {});
  }
}

void CrashLogView::OnGUI() {
  const float inch = Screen::dpi() == 0 ? kDefaultDotsPerInch : Screen::dpi();
  if (GUILayout::Button("Raise an error", inch)) throw Error(DateTime::Now().ToString("s"));
  GUILayout::Label("Crash files are in " + Application::persistentDataPath());
  if (crashText.empty()) return;
  showCrash = GUILayout::Toggle(showCrash, "Show " + crashFileName);
  if (showCrash) GUILayout::Label(crashText);
}

}  // namespace quenzo

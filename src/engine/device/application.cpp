/*
 * Connects the game to the surrounding system: its version, language, folders and web addresses.
 * OpenURL trims and checks an address, raises UrlOpened, and only then decides whether the desktop
 * gets it. Loading this code also ties the main thread's posted work to the frame loop.
 */
#include "engine/device/application.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "engine/base/clock.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/loopback.h"
#include "engine/base/main_thread.h"
#include "engine/base/text.h"
#include "engine/base/uri.h"
#include "engine/base/version.h"
#include "engine/device/profile.h"
#include "engine/device/settings.h"
#include "engine/scene/frame_loop.h"

namespace quenzo {
namespace {

// Nothing uses this object by name; constructing it is what hooks RunPosted into the Network
// phase. Without it, posted work would lose this place in the frame.
const FrameHook kPostedWork(FramePhase::Network, &MainThread::RunPosted);

std::string ProfileSubfolder(std::string_view name) {
  const std::filesystem::path path = Profile::folder() / name;
  Files::CreateFolders(path);
  return path;
}

bool MayOpen(std::string_view url) {
  const std::optional<Uri> uri = Uri::TryParse(url);
  return uri && (uri->IsWeb() || uri->scheme == "mailto");
}

// Takes a copy because the spawn call wants writable argument strings. True means that the opener
// started, not that it managed to open the address.
bool HandToDesktop(std::string url) {
  std::string opener = "xdg-open";
  char* const arguments[] = {opener.data(), url.data(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, opener.c_str(), nullptr, nullptr, arguments, environ) != 0) {
    Log::Warning("cannot open {}: {} is not installed", url, opener);
    return false;
  }
  // The child must be waited for or it stays behind as a zombie; a detached thread does so without
  // holding up the frame.
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
  return true;
}

}  // namespace

std::string Application::version() {
  return std::string(ProjectVersion());
}

std::string Application::systemLanguageCode() {
  const char* locale = Clock::IsSimulated() ? nullptr : std::getenv("LANG");
  // "de_DE.UTF-8" gives "de". A value such as "C" is not two letters long and falls back to "en".
  const std::string language = Text::SplitAny(locale ? locale : "", "_.@").front();
  return language.size() == 2 ? language : "en";
}

std::string Application::persistentDataPath() {
  return ProfileSubfolder("documents");
}

std::string Application::temporaryCachePath() {
  return ProfileSubfolder("cache");
}

UrlOpening Application::OpenURL(std::string_view url) {
  const std::string address = Text::Trim(url);
  if (!MayOpen(address)) {
    Log::Warning("refused to open '{}': only http, https and mailto addresses are opened", address);
    return UrlOpening::Refused;
  }
  // Raised before the checks below, so listeners hear of every accepted address, even one that
  // then finds no opener.
  UrlOpened().Raise(address);
  if (Loopback::IsOnly() || Clock::IsSimulated()) return UrlOpening::KeptLocal;
  return HandToDesktop(address) ? UrlOpening::Opened : UrlOpening::NoOpener;
}

Event<std::string>& Application::UrlOpened() {
  static Event<std::string> event;
  return event;
}

void Application::Quit() {
  FrameLoop::Quit();
}

}  // namespace quenzo

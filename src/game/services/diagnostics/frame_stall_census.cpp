/*
 * Watches for long frames in test builds and, after one, logs which components were active. Update
 * compares two clocks each frame; once the gap passes the threshold, Census counts the active
 * components by type, Chunks splits the list where needed, and LogReport writes each part.
 */
#include "game/services/diagnostics/frame_stall_census.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/device/application.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/platform/build_edition.h"
#include "game/storage/records/sample_memento.h"

namespace quenzo {

QUENZO_REGISTER(FrameStallCensus);

void FrameStallCensus::Describe(Schema<FrameStallCensus>& schema) {
  schema.Field("threshold", &FrameStallCensus::threshold);
}

void FrameStallCensus::Awake() {
  // In seconds, replacing whatever value the field held before.
  threshold = Application::isEditor() ? 1 : 2;
}

void FrameStallCensus::LogReport(const SampleMemento& report) {
  std::string text = fmt::format("Frame stall: {}", report.ToString());
  if (Application::isEditor()) text = "<color=orange>" + text + "</color>";
  Log::Info("{}", text);
}

std::vector<std::string> FrameStallCensus::Census() {
  std::map<std::string, int> counts;
  for (const Ref<ScriptBehaviour>& component : FindObjectsOfType<ScriptBehaviour>(false)) {
    if (component && component->gameObject()->activeInHierarchy()) counts[component->GetType().name] += 1;
  }
  std::vector<TypeCount> groups;
  for (const auto& [name, count] : counts)
    groups.push_back({name, count});
  // The map yields names in alphabetical order and the stable sort keeps that order among equal
  // counts, so the listing is repeatable.
  std::ranges::stable_sort(groups, std::ranges::greater{}, &TypeCount::count);
  std::vector<std::string> lines;
  for (const TypeCount& group : groups)
    lines.push_back(fmt::format("{}: {}", group.name, group.count));
  return lines;
}

std::vector<std::vector<std::string>> FrameStallCensus::Chunks(std::vector<std::string> lines, bool android) {
  // An empty list also comes back as one chunk, so the stall is still reported.
  if (!android || std::ssize(lines) <= kMostLines) return {std::move(lines)};
  std::vector<std::vector<std::string>> chunks;
  size_t next = 0;
  while (next < lines.size()) {
    std::vector<std::string> chunk;
    // The two extra places are for the marker lines, which don't count towards the limit. With a
    // limit of N, 2N + 1 lines give chunks of N, N and 1, and the middle one carries both markers.
    chunk.reserve(kMostLines + 2);
    if (!chunks.empty()) chunk.push_back(kContinued);
    const size_t end = std::min(lines.size(), next + kMostLines);
    chunk.insert(chunk.end(), lines.begin() + static_cast<std::ptrdiff_t>(next),
                 lines.begin() + static_cast<std::ptrdiff_t>(end));
    next = end;
    if (next < lines.size()) chunk.push_back(kMoreFollows);
    chunks.push_back(std::move(chunk));
  }
  return chunks;
}

void FrameStallCensus::Update() {
  if (!BuildEdition::get_IsTestBuild()) return;
  const double stall = static_cast<double>(Time::realtimeSinceStartup()) - Time::unscaledTime();
  // A gap equal to the threshold is not reported: outside the editor 2.0 passes quietly and 2.1 is
  // logged.
  if (stall <= threshold) return;
  SampleMemento report;
  report.frameNumber = Time::frameCount();
  // Rounds to milliseconds, so 2.34567 becomes 2.346.
  report.delaySeconds = std::round(stall * 1000) / 1000;
  report.sceneName = SceneLoader::get_ActiveSceneName();
  const bool android = Application::platform() == RuntimePlatform::Android;
  for (std::vector<std::string>& chunk : Chunks(Census(), android)) {
    // Only the component list changes between parts; frame, delay and scene repeat, which lets a
    // reader match the parts of one stall.
    report.components = std::move(chunk);
    LogReport(report);
  }
}

}  // namespace quenzo

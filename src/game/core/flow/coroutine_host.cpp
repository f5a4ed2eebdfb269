/*
 * Static code hands over a condition, a delay or a routine; the first two start at once on a
 * single host object made on first use, while the rest come back as routines for the caller to
 * run.
 */
#include "game/core/flow/coroutine_host.h"

#include "engine/base/errors.h"
#include "game/core/timing/realtime_wait.h"

namespace quenzo {
namespace {

// Takes its parameters by value, since the coroutine is still waiting after the caller's own
// variables are gone.
Routine CallAfter(Wait wait, CoroutineHost::Action action) {
  co_await std::move(wait);
  if (action) action();
}

Routine ReportCompletion(Routine routine, std::function<void(bool)> callback) {
  co_await std::move(routine);
  callback(true);
}

}  // namespace

QUENZO_REGISTER(CoroutineHost);

Ref<CoroutineHost> CoroutineHost::get_Instance() {
  static Ref<CoroutineHost> host;
  if (!host) {
    host = GameObject::Create("CoroutineHost")->AddComponent<CoroutineHost>();
    DontDestroyOnLoad(host->gameObject());
  }
  return host;
}

Coroutine CoroutineHost::InvokeWhen(std::function<bool()> condition, Action action) {
  return get_Instance()->StartCoroutine(CallAfter(WaitUntil(std::move(condition)), std::move(action)));
}

Coroutine CoroutineHost::InvokeAfterRealtime(Action action, float seconds) {
  return get_Instance()->StartCoroutine(CallAfter(RealtimeWait(seconds), std::move(action)));
}

Routine CoroutineHost::WithCompletion(Routine routine, std::function<void(bool)> callback) {
  // Checked outside the coroutine, so a missing callback throws at the call itself and not later,
  // while the routine runs.
  if (!callback) throw ArgumentError("The completion callback is missing");
  return ReportCompletion(std::move(routine), std::move(callback));
}

Routine CoroutineHost::WaitRealtime(float seconds) {
  return RepeatForRealtime(nullptr, 0, seconds);
}

Routine CoroutineHost::RepeatForRealtime(Action action, int frameInterval, float seconds) {
  const double start = Time::realtimeAsDouble();
  int frames = 0;
  // Time is tested after the frame, so even 0 seconds waits for one frame.
  do {
    co_await NextFrame();
    ++frames;
    // The test for 0 must precede the remainder, which would otherwise divide by zero. An interval
    // of 3 acts on frames 3, 6, 9 and so on.
    if (action && frameInterval != 0 && frames % frameInterval == 0) action();
  } while (Time::realtimeAsDouble() - start < seconds);
}

}  // namespace quenzo

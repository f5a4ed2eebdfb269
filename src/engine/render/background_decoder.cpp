/*
 * Runs picture decoding through a queue served by one thread. Decode queues a job, the thread
 * decodes the bytes, and the result is posted back to the main thread, where the callback runs.
 * The one thread is what keeps the results in the order asked.
 */
#include "engine/render/background_decoder.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/main_thread.h"

namespace quenzo {
namespace {

class Worker {
 public:
  void Add(std::function<void()> job) {
    {
      const std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
  }

 private:
  void Run(const std::stop_token& stop) {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(mutex_);
        // After a stop request this still answers true while jobs remain, so the queue is emptied
        // before the thread ends.
        if (!wake_.wait(lock, stop, [&] { return !jobs_.empty(); })) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      job();
    }
  }

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::deque<std::function<void()>> jobs_;
  // Last, so that it starts after the rest is made and stops before it goes.
  std::jthread thread_{[this](const std::stop_token& stop) { Run(stop); }};
};

Worker& TheWorker() {
  static Worker worker;
  return worker;
}

}  // namespace

void BackgroundDecoder::Decode(std::vector<uint8_t> bytes, Done done) {
  TheWorker().Add([bytes = std::move(bytes), done = std::move(done)]() mutable {
    // Stays empty if decoding throws, so the callback is still called, with no image.
    std::optional<Image> image;
    try {
      image = Image::Decode(bytes);
    } catch (const std::exception& error) {
      Log::Warning("A picture could not be decoded: {}", error.what());
    }
    MainThread::Post([done = std::move(done), image = std::move(image)]() mutable { done(std::move(image)); });
  });
}

}  // namespace quenzo

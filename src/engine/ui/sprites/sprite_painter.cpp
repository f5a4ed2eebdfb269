#include "engine/ui/sprites/sprite_painter.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace quenzo {
namespace {

constexpr float kFarAway = 1e6f;
// Threads that help the caller, at most.
constexpr unsigned kMostHelpers = 4;

// A few threads that take sprites of a batch beside the thread that paints it. The caller paints them too, so a batch
// is finished even while every helper is busy with another's.
class Helpers {
 public:
  static Helpers& Shared() {
    // The threads are never stopped: they wait, costing nothing, until the process ends.
    static Helpers& helpers = *new Helpers();
    return helpers;
  }

  // Runs `task` once for each of 0 to count - 1, on the calling thread and the helpers, and returns when all have run.
  void Run(int count, const std::function<void(int)>& task) {
    auto job = std::make_shared<Job>(count, task);
    const int asked = std::min<int>(count - 1, static_cast<int>(threads_));
    if (asked > 0) {
      const std::scoped_lock held(lock_);
      for (int i = 0; i < asked; ++i) {
        waiting_.push_back(job);
      }
    }
    if (asked > 0) wake_.notify_all();
    job->Work();
    std::unique_lock held(job->lock);
    job->finished.wait(held, [&] { return job->done == job->count; });
  }

 private:
  struct Job {
    Job(int tasks, const std::function<void(int)>& run) : count(tasks), task(run) {}

    // Takes tasks until none is left; a helper that comes after the last finds none and touches nothing but the count,
    // so the caller's task may be gone by then.
    void Work() {
      int finishedHere = 0;
      for (int next = taken++; next < count; next = taken++) {
        task(next);
        ++finishedHere;
      }
      if (finishedHere == 0) return;
      const std::scoped_lock held(lock);
      done += finishedHere;
      if (done == count) finished.notify_all();
    }

    const int count;
    const std::function<void(int)>& task;
    std::atomic<int> taken = 0;
    std::mutex lock;
    std::condition_variable finished;
    int done = 0;
  };

  Helpers() : threads_(std::min(kMostHelpers, std::max(1u, std::thread::hardware_concurrency()) - 1)) {
    for (unsigned i = 0; i < threads_; ++i) {
      std::thread([this] { Serve(); }).detach();
    }
  }

  void Serve() {
    for (;;) {
      std::shared_ptr<Job> job;
      {
        std::unique_lock held(lock_);
        wake_.wait(held, [this] { return !waiting_.empty(); });
        job = std::move(waiting_.front());
        waiting_.pop_front();
      }
      job->Work();
    }
  }

  const unsigned threads_;
  std::mutex lock_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<Job>> waiting_;
};

// Straight alpha. Where both are clear the result keeps a colour, so that filtering draws no dark fringe.
Color Over(Color top, Color bottom) {
  const float alpha = top.a + bottom.a * (1 - top.a);
  const float share = alpha > 0 ? top.a / alpha : 1;
  return {bottom.r + (top.r - bottom.r) * share, bottom.g + (top.g - bottom.g) * share,
          bottom.b + (top.b - bottom.b) * share, alpha};
}

Color Faded(Color color, float by) {
  return {color.r, color.g, color.b, color.a * by};
}

class Canvas {
 public:
  Canvas(const SpriteRecipe& recipe, int width, int height)
      : recipe_(recipe),
        width_(width),
        height_(height),
        pixel_{recipe.size.x / width, recipe.size.y / height},
        colors_(static_cast<size_t>(width) * height, Color{1, 1, 1, 0}),
        silhouette_(colors_.size(), kFarAway) {}

  void Paint(const SpriteLayer& layer) {
    const float reach = std::max({layer.blur, layer.edge, recipe_.outline}) + 2 * pixel_.y;
    const Rect& box = layer.shape.bounds;
    const int left = std::max(0, static_cast<int>((box.xMin() - reach) / pixel_.x));
    const int right = std::min(width_, static_cast<int>((box.xMax() + reach) / pixel_.x) + 1);
    const int top = std::max(0, static_cast<int>((box.yMin() - reach) / pixel_.y));
    const int bottom = std::min(height_, static_cast<int>((box.yMax() + reach) / pixel_.y) + 1);
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        const Vector2 point{(x + 0.5f) * pixel_.x, (y + 0.5f) * pixel_.y};
        const float distance = layer.shape.distance(point);
        if (distance < reach) PaintPixel(layer, point, distance, Index(x, y));
      }
    }
  }

  // Puts the ink under what is painted: the silhouette thickened, and smeared downwards.
  void Outline() {
    const int drop = static_cast<int>(std::lround(recipe_.drop / pixel_.y));
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        float distance = kFarAway;
        for (int above = std::max(0, y - drop); above <= y; ++above) {
          distance = std::min(distance, silhouette_[Index(x, above)]);
        }
        Color& color = colors_[Index(x, y)];
        const Color ink = Faded(recipe_.ink, Coverage(distance - recipe_.outline, 0));
        color = color.a > 0 ? Over(color, ink) : ink;
      }
    }
  }

  Image ToImage() const {
    Image image{width_, height_};
    for (int y = height_ - 1; y >= 0; --y) {
      const auto row = colors_.begin() + Index(0, y);
      image.texels.insert(image.texels.end(), row, row + width_);
    }
    return image;
  }

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }

  float Coverage(float distance, float blur) const {
    const float linear = std::clamp(0.5f - distance / std::max(pixel_.y, 2 * blur), 0.0f, 1.0f);
    return blur > 0 ? linear * linear * (3 - 2 * linear) : linear;
  }

  void PaintPixel(const SpriteLayer& layer, Vector2 point, float distance, size_t index) {
    Color& color = colors_[index];
    Color paint = Faded(layer.ColorAt(point), Coverage(distance, layer.blur));
    if (layer.edge > 0) paint = Over(paint, Faded(recipe_.ink, Coverage(distance - layer.edge, 0)));
    if (layer.inside) {
      color = Faded(Over(paint, {color.r, color.g, color.b, 1}), color.a);
      return;
    }
    color = Over(paint, color);
    if (!layer.loose) silhouette_[index] = std::min(silhouette_[index], distance);
  }

  const SpriteRecipe& recipe_;
  int width_;
  int height_;
  Vector2 pixel_;  // One pixel in the recipe's units.
  std::vector<Color> colors_;
  std::vector<float> silhouette_;
};

}  // namespace

Image PaintSprite(const SpriteRecipe& recipe, int width, int height) {
  Canvas canvas(recipe, width, height);
  for (const SpriteLayer& layer : recipe.layers) {
    canvas.Paint(layer);
  }
  if (recipe.outline > 0) canvas.Outline();
  return canvas.ToImage();
}

std::vector<Image> PaintSprites(std::span<const SpriteOrder> orders) {
  std::vector<Image> painted(orders.size());
  const std::function<void(int)> paint = [&](int index) {
    const SpriteOrder& order = orders[index];
    painted[index] = PaintSprite(*order.recipe, order.width, order.height);
  };
  Helpers::Shared().Run(static_cast<int>(orders.size()), paint);
  return painted;
}

}  // namespace quenzo

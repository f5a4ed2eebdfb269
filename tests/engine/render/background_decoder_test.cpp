#include "engine/render/background_decoder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/base/main_thread.h"

namespace quenzo {
namespace {

// Nothing is handed over in the frame that asks, however soon the decoding ends; each answer, a picture or none for
// bytes that are not one, comes in a later frame, in the order asked.
TEST(BackgroundDecoder, HandsEachPictureOverInALaterFrameInTheOrderAsked) {
  Image picture = Image::Filled(4, 2, {10, 20, 30, 255});
  picture.At(3, 1) = {1, 2, 3, 4};
  std::vector<std::optional<Image>> answers;
  const auto keep = [&](std::optional<Image> answer) { answers.push_back(std::move(answer)); };
  BackgroundDecoder::Decode(picture.EncodePng(), keep);
  BackgroundDecoder::Decode({1, 2, 3, 4}, keep);
  BackgroundDecoder::Decode(picture.EncodePng(), keep);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(answers.empty());

  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (answers.size() < 3 && std::chrono::steady_clock::now() < giveUp) {
    MainThread::RunPosted();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(answers.size(), 3u);
  ASSERT_TRUE(answers[0]);
  EXPECT_EQ(answers[0]->width, 4);
  EXPECT_EQ(answers[0]->texels, picture.texels);
  EXPECT_FALSE(answers[1]);
  ASSERT_TRUE(answers[2]);
  EXPECT_EQ(answers[2]->texels, picture.texels);
}

}  // namespace
}  // namespace quenzo

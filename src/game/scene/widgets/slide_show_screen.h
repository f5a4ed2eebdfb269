#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;
class UITexture;

// A screen of pictures with captions that fade in one after another, a page of up to four at a time, and then offer a
// continue button. The first viewing of a set must be watched to its end; later viewings may be left at once.
// Pictures are the textures "slides/SET_N", numbered from 1, over the texture "slides/background".
class SlideShowScreen : public ScriptBehaviour {
 public:
  static void Describe(Schema<SlideShowScreen>& schema);

  static constexpr int kSlotsAPage = 4;
  static constexpr char kBackgroundTexture[] = "slides/background";
  static constexpr char kSlidesFolder[] = "slides/";
  // The sets already seen, as a comma-separated list.
  static constexpr char kSeenSetsKey[] = "slides.seen";
  // A language whose captions do not fit beside the pictures.
  static constexpr char kLanguageWithoutCaptions[] = "Japanese";
  static constexpr float kSecondsASlide = 2.5f;
  static constexpr float kFadeSeconds = 0.6f;

  static std::string SlideTexture(const std::string& set, int number);
  static bool WasSeen(const std::string& set);

  // The continue button runs it, after its click; the screen shows the button only while one is set.
  void set_ContinueAction(std::function<void()> action);
  void OnContinueClicked();

  int get_SlideCount() const { return slideCount; }
  bool get_HasMoreSlides() const { return hasMoreSlides; }
  bool get_FirstViewing() const { return firstViewing; }
  const std::array<std::string, kSlotsAPage>& get_Captions() const { return captions; }

 private:
  void Awake() override;
  void Start() override;

  void ShowPage(int firstNumber);
  Routine ShowSlides(int firstNumber);
  void ClearSlots();
  void RecordSeen();
  void RefreshContinueButton();
  // Closes the screen, for a flow that gave no action of its own.
  std::function<void()> LeaveAction();

  std::string pictureSet = "training";  // Names the pictures and the terms of their captions.
  Ref<UITexture> backgroundImage;
  std::vector<Ref<UITexture>> slideImages = std::vector<Ref<UITexture>>(kSlotsAPage);
  Ref<GameObject> continueButton;
  Ref<GameObject> firstViewHiddenObject;
  Ref<UILabel> captionLabel;
  std::array<std::string, kSlotsAPage> captions;
  int slideCount = 0;
  bool hasMoreSlides = false;
  bool firstViewing = true;
  Coroutine slideRoutine;
  std::function<void()> continueAction;
};

}  // namespace quenzo

#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// The promotional picture that the connect screen shows now and then.
class PromoBanner : public MonoBehaviour {
 public:
  void ForgetPicture();
  void Show(const std::string& context);
  bool IsReady() const;
  bool get_Busy() const;
  void Prepare();
  void CountUp();
  static Ref<PromoBanner> get_Instance();
};

}  // namespace quenzo

#pragma once

namespace quenzo {

// A screen over which the player profile dialog opens: it is told when the profile shows and when it hides.
class IProfileHost {
 public:
  virtual void SetProfileShown(bool shown) = 0;

 protected:
  ~IProfileHost() = default;
};

}  // namespace quenzo

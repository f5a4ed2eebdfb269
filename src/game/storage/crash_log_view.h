#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

// In debug builds: keeps each error line in a file of its own, and shows the newest such file at the next start.
class CrashLogView : public ScriptBehaviour {
 public:
  static void WriteCrashFile(std::string_view error);

 private:
  void Start() override;
  void OnGUI() override;
  void ReadNewestFile();

  std::string crashText;
  std::string crashFileName;
  bool showCrash = false;
};

}  // namespace quenzo

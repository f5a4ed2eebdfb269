#pragma once

#include <string>
#include <vector>

#include "apps/sheet/contact_sheet.h"
#include "engine/art/pictures/portrait.h"

namespace quenzo {

struct Subject {
  std::string kind;
  std::string name;  // For a model, any shape script.
};

struct SheetOptions {
  std::string kind;  // Empty for any.
  art::Portrait portrait;
  int turns = 1;     // Pictures round each model.
  std::string clip;  // Poses the pictures along this clip instead of turning.
};

// The resource of that name, or else all whose names start so, or else the text as a shape script.
std::vector<Subject> FindSubjects(const std::string& text, const SheetOptions& options);

std::vector<LabelledPicture> DrawSubject(const Subject& subject, const SheetOptions& options);

}  // namespace quenzo

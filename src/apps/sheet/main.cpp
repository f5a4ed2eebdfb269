// quenzo-sheet: draws content to a labelled PNG, so that it can be looked at as it is written.
#include <CLI/CLI.hpp>

#include "apps/sheet/subjects.h"
#include "engine/base/content_node.h"

namespace quenzo {
namespace {

// A faulty subject is reported and left out, so one run shows every fault. Answers whether there was none.
// With `bare`, the first picture alone is written, as drawn and without its label.
bool DrawSheet(const std::vector<std::string>& names, const SheetOptions& options, const std::string& output,
               bool bare) {
  std::vector<LabelledPicture> pictures;
  bool sound = true;
  for (const std::string& name : names) {
    for (const Subject& subject : FindSubjects(name, options)) {
      try {
        std::ranges::move(DrawSubject(subject, options), std::back_inserter(pictures));
      } catch (const Error& error) {
        fmt::print(stderr, "{}: {}\n", subject.name, error.what());
        sound = false;
      }
    }
  }
  if (pictures.empty()) return false;
  if (bare) {
    pictures.front().image.SavePng(output);
    return sound;
  }
  ComposeContactSheet(pictures).SavePng(output);
  fmt::print("{} pictures in {}\n", pictures.size(), output);
  return sound;
}

}  // namespace
}  // namespace quenzo

int main(int argc, char** argv) {
  std::vector<std::string> names;
  std::vector<std::string> roots;
  std::string output = "build/screenshots/sheet.png";
  int size = 156;
  bool bare = false;
  quenzo::SheetOptions options;

  CLI::App app("Draws models, maps, prefabs, textures and icons to a labelled sheet.");
  app.add_option("names", names, "Resource names, starts of names, or shape scripts")->required();
  app.add_option("-o,--out", output, "The PNG file to write")->capture_default_str();
  app.add_option("--kind", options.kind)->check(CLI::IsMember({"model", "prefab", "texture", "icon", "sprite"}));
  app.add_option("--size", size, "Of each picture, in pixels")->check(CLI::Range(16, 1024));
  app.add_option("--yaw", options.portrait.yaw, "0 is the front, 90 the right side");
  app.add_option("--pitch", options.portrait.pitch);
  app.add_option("--turns", options.turns, "Pictures of each model, all round it")->check(CLI::Range(1, 36));
  app.add_option("--clip", options.clip, "Spreads those pictures over a clip instead");
  app.add_flag("--bare", bare, "Writes the first picture alone, without a label");
  app.add_option("--content", roots, "A further content folder")->allow_extra_args(false);
  CLI11_PARSE(app, argc, argv);
  options.portrait.width = options.portrait.height = size;

  try {
    std::ranges::for_each(roots, &quenzo::ContentFiles::AddRoot);
    return quenzo::DrawSheet(names, options, output, bare) ? 0 : 1;
  } catch (const quenzo::Error& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
  }
}

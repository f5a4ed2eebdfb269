#pragma once

#include <string>

namespace quenzo::gl {

// One variant of the shader program, compiled when it is first needed. A uniform that a variant lacks has location -1,
// which OpenGL ignores.
class Program {
 public:
  static constexpr int kMainTextureUnit = 0;
  static constexpr int kSecondTextureUnit = 1;

  // `features` are bits of `feature`.
  static const Program& Get(unsigned features, int pass);
  // Compiles and drops a program, so that the driver's compiler has set itself up before the first that is drawn.
  static void SetUpCompiler();

  void Use() const;
  unsigned id() const { return id_; }
  int Location(const std::string& uniform) const;

  int localToClip;
  int localToWorld;
  int color;
  int uvTransform;
  int emission;
  int cutoff;
  int fogColor;
  int fogCurve;
  int eye;
  int lighting;

 private:
  Program(unsigned features, int pass);

  unsigned id_;
};

}  // namespace quenzo::gl

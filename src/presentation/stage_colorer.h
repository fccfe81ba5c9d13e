#pragma once
// A stage's own colours: the background of its camera, and each group of its props painted in
// one colour, once, when the stage starts.

#include <vector>

#include "platform/core/color.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace klonkaro {

class Painter;

class StageColorer final : public Component {
 public:
  struct Coloring {
    Color color = Color::white();
    std::vector<Ref<Painter>> painters;

    void Reflect(Visitor& v);
  };

  Color camColor = Color::white();
  std::vector<Coloring> colorings;

  void Reflect(Visitor& v) override;
  void Start() override;
};

}  // namespace klonkaro

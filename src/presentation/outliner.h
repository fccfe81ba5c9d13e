#pragma once
// Lists the outline sprites and lines of a figure, for whoever recolours or hides its outline.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace klonkaro {

class LineRenderer;
class SpriteRenderer;

class Outliner final : public Component {
 public:
  std::vector<Ref<SpriteRenderer>> sprites;
  std::vector<Ref<LineRenderer>> lines;

  void Reflect(Visitor& v) override;
};

}  // namespace klonkaro

#pragma once
// A second place for a UI rectangle on screens taller than wide: the scene lays the rectangle out
// for landscape, and these fields say where it goes in portrait. It follows the screen when it
// turns. With `tallerThan` below 1 the second place also serves landscape screens of less than
// a phone's width (height above tallerThan x width), so the first can be laid out for wide ones.

#include "platform/core/vector2.h"
#include "platform/engine/component.h"

namespace klonkaro {

namespace ui {
class RectTransform;
}

class PortraitLayout final : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};
  float tallerThan = 1;

  void Reflect(Visitor& v) override;
  void Awake() override;
  void Update() override;

 private:
  struct Place {
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  };
  void Apply(const Place& place);

  Ref<ui::RectTransform> rt_;
  Place landscape_;
  int applied_ = -1;  // 0 landscape, 1 portrait
};

}  // namespace klonkaro

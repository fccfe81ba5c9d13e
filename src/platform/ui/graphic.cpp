/*
 * Gives graphics their shared reflected fields and a draw colour whose alpha alone is scaled by
 * the groups.
 */
#include "platform/ui/graphic.h"

#include "platform/engine/reflect.h"

namespace klonkaro::ui {

void Graphic::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("color", color);
  v.Field("raycastTarget", raycastTarget);
}

Color Graphic::DrawColor(float alpha) const {
  Color c = color * tint_;
  c.a *= alpha;
  return c;
}

}  // namespace klonkaro::ui

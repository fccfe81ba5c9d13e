#pragma once
// Base of everything a canvas draws (Image, Text). A graphic fills its RectTransform; with
// raycastTarget it is what pointers hit (and what stops them reaching graphics under it).
// The drawn colour is color × tint × the alpha of the groups above; controls set the tint for
// their hover, press and disabled states, so the authored colour stays as content wrote it.

#include "platform/core/color.h"
#include "platform/engine/component.h"
#include "platform/render/draw_list.h"

namespace klonkaro::ui {

class RectTransform;
class UiDrawContext;

class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  const Color& tint() const { return tint_; }
  void SetTint(const Color& tint) { tint_ = tint; }

  // Emits this graphic for `rect`; `alpha` is the product of the groups above.
  virtual void Emit(UiDrawContext& ctx, const RectTransform& rect, float alpha) = 0;

  void Reflect(Visitor& v) override;

 protected:
  Color DrawColor(float alpha) const;

 private:
  Color tint_ = Color::white();
};

}  // namespace klonkaro::ui

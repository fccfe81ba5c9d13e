#pragma once
// Text standing in the world (the health number over a fighter): drawn upright on screen at its
// object's position as the main camera sees it, at the renderer's sortingOrder among world
// geometry. `characterSize` is the em height in world units, times the object's x scale; the
// text is laid out at the on-screen size, so it stays crisp at any camera zoom. `anchor` says
// which point of the text block sits on the object and how its lines align. Lines break only at
// line feeds; colour tags work as in every label.

#include <string>

#include "platform/core/color.h"
#include "platform/render/renderer.h"
#include "platform/text/text_layout.h"

namespace klonkaro {

class WorldLabel final : public Renderer {
 public:
  std::string text;
  std::string font{"Lato-Black"};
  float characterSize = 0.5f;
  TextAnchor anchor = TextAnchor::kMiddleCenter;
  Color color = Color::white();
  float lineSpacing = 1;
  bool richText = true;

  void Render(const DrawContext& context) override;
  void Reflect(Visitor& v) override;

  const TextLayout& layout() const { return layout_; }

 private:
  TextLayout layout_;
};

}  // namespace klonkaro

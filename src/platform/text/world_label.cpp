#include "platform/text/world_label.h"

#include <cmath>

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/render_service.h"
#include "platform/text/font_library.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(WorldLabel);

void WorldLabel::Reflect(Visitor& v) {
  Renderer::Reflect(v);
  v.Field("text", text);
  v.Field("font", font);
  v.Field("characterSize", characterSize);
  v.Field("anchor", anchor);
  v.Field("color", color);
  v.Field("lineSpacing", lineSpacing);
  v.Field("richText", richText);
}

void WorldLabel::Render(const DrawContext& context) {
  if (text.empty()) return;
  Font* f = world().Service<FontLibrary>().Get(font);
  if (!f) return;
  float em = characterSize * std::fabs(transform().lossyScale().x) * context.view.pixelsPerUnit;
  // Laid out at the raster size nearest the screen size and scaled the rest of the way, so a
  // zooming camera re-lays the text only when it crosses a raster size.
  int size = Font::RasterSize(em);
  if (size == 0) return;
  TextStyle style;
  style.fontSize = static_cast<float>(size);
  style.alignment = anchor;
  style.horizontalOverflow = HorizontalOverflow::kOverflow;
  style.verticalOverflow = VerticalOverflow::kOverflow;
  style.lineSpacing = lineSpacing;
  style.richText = richText;
  // A one-pixel box with nothing clipped: the alignment puts the block's anchor on its matching
  // point of the box, which is then placed on the object.
  layout_.Update(*f, text, style, {1, 1});
  float scale = em / style.fontSize;
  Vector2 point = context.view.WorldToPixel(transform().position());
  Vector2 origin =
      point - Vector2(static_cast<float>(AnchorColumn(anchor)), static_cast<float>(AnchorRow(anchor))) *
                  (0.5f * scale);
  layout_.Draw(context.service.drawList(), sortingOrder, origin, color, scale);
}

}  // namespace klonkaro

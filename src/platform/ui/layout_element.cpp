/*
 * Exposes the layout overrides to reflection under their content keys. The values are only stored
 * here: LayoutRebuilder reads the sizes in SizesOf and ignoreLayout in LayoutChildren.
 */
#include "platform/ui/layout_element.h"

#include "platform/engine/reflect.h"

namespace klonkaro::ui {

KLONKARO_REGISTER_COMPONENT(LayoutElement);

void LayoutElement::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("ignoreLayout", ignoreLayout);
  v.Field("minWidth", minWidth);
  v.Field("minHeight", minHeight);
  v.Field("preferredWidth", preferredWidth);
  v.Field("preferredHeight", preferredHeight);
  v.Field("flexibleWidth", flexibleWidth);
  v.Field("flexibleHeight", flexibleHeight);
}

}  // namespace klonkaro::ui

/*
 * Turns the zero-based stage index into the number on the label, so index 0 shows as 1.
 */
#include "survival/progress_view.h"

#include <string>

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "widgets/label_ui.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ProgressView);

void ProgressView::Reflect(Visitor& v) {
  v.Field("label", label);
}

void ProgressView::Show(int progressIndex) {
  if (label) label->Show(std::to_string(progressIndex + 1));
}

}  // namespace klonkaro

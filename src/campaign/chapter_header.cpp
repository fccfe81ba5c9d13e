/*
 * Sends one title to every label in the list, skipping empty references, and passes both fields to
 * the visitor by name.
 */
#include "campaign/chapter_header.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "widgets/label_ui.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(ChapterHeader);

void ChapterHeader::Reflect(Visitor& v) {
  v.Field("labels", labels);
  v.Field("selectedView", selectedView);
}

void ChapterHeader::Show(std::string_view label) {
  for (const Ref<LabelUI>& l : labels)
    if (l) l->Show(label);
}

}  // namespace klonkaro

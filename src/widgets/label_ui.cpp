/*
 * Picks one target text, the alternate if set or else the Text beside it, and sends writing,
 * coloring and reading through it.
 */
#include "widgets/label_ui.h"

#include "platform/core/composite_format.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(LabelUI);

void LabelUI::Reflect(Visitor& v) {
  v.Field("labelAlt", labelAlt_);
  v.Field("format", format_);
  v.Field("useFormat", useFormat);
}

ui::Text* LabelUI::Label() {
  if (labelAlt_) return labelAlt_.get();
  if (!labelTmp_) {
    labelTmp_ = GetComponent<ui::Text>();
    // Must happen before Show overwrites the text. A format already set by reflection is kept.
    if (labelTmp_ && useFormat && format_.empty()) format_ = labelTmp_->text;
  }
  return labelTmp_.get();
}

void LabelUI::Show(std::string_view textValue) {
  // Label() returns the alternate without capturing its template, so it is taken here, ahead of
  // the write below. With the template "x{0}", Show("5") writes "x5" and the template itself
  // survives in format_.
  if (labelAlt_ && useFormat && format_.empty()) format_ = labelAlt_->text;
  ui::Text* label = Label();
  if (!label) return;
  label->text = useFormat ? CompositeFormat::Format(format_, std::string(textValue)) : std::string(textValue);
}

void LabelUI::Colorize(Color color) {
  if (ui::Text* label = Label()) label->color = color;
}

std::string LabelUI::TextContent() {
  ui::Text* label = Label();
  return label ? label->text : std::string();
}

ui::RectTransform* LabelUI::GetRT() {
  ui::Text* label = Label();
  return label ? label->GetComponent<ui::RectTransform>() : nullptr;
}

}  // namespace klonkaro

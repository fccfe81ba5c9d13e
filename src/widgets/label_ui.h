#pragma once
// Every text of the interface. With useFormat, the label's own scene text is a template captured
// on first use ("x{0}"), and Show(value) fills it in; without, Show sets the text as it is.

#include <string>
#include <string_view>

#include "platform/core/color.h"
#include "platform/engine/component.h"

namespace klonkaro {

namespace ui {
class Text;
class RectTransform;
}  // namespace ui

class LabelUI final : public Component {
 public:
  bool useFormat = false;

  void Show(std::string_view textValue);
  void Colorize(Color color);
  std::string TextContent();
  ui::RectTransform* GetRT();

  void Reflect(Visitor& v) override;

 private:
  ui::Text* Label();

  Ref<ui::Text> labelTmp_;
  Ref<ui::Text> labelAlt_;  // a plain label used instead, when set
  std::string format_;
};

}  // namespace klonkaro

#pragma once
// A chapter's title above its grid of level tiles in the campaign menu.

#include <string_view>
#include <vector>

#include "platform/engine/component.h"

namespace klonkaro {

class LabelUI;

class ChapterHeader final : public Component {
 public:
  std::vector<Ref<LabelUI>> labels;  // each shows the chapter title
  Ref<GameObject> selectedView;      // shown while a level of this chapter is selected

  void Show(std::string_view label);

  void Reflect(Visitor& v) override;
};

}  // namespace klonkaro

#pragma once
// Dresses a stage with one of its prop sets, every prop of it in the same one of two looks, drawn
// again at every load (unlike the floor and the background, which restarts keep).

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace klonkaro {

class TrashStageSelector final : public Component {
 public:
  std::vector<Ref<GameObject>> variants;

  void Reflect(Visitor& v) override;
  void Start() override;
};

}  // namespace klonkaro

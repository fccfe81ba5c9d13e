#pragma once
// A prop with a few looks, one of them shown.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace klonkaro {

class TrashItem final : public Component {
 public:
  std::vector<Ref<GameObject>> subvariants;

  // Shows look `index` and hides the others (all of them for an index out of range).
  void SetVariant(int index);

  void Reflect(Visitor& v) override;
};

}  // namespace klonkaro

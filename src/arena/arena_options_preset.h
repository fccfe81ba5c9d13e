#pragma once
// A button that sets several rule options at once: option i takes the index at position i of
// `setups`.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace klonkaro {

class ArenaOption;

class ArenaOptionsPreset final : public Component {
 public:
  std::vector<Ref<ArenaOption>> options;
  std::vector<int> setups;

  void Apply();

  void Reflect(Visitor& v) override;
  void Start() override;
  void OnDestroy() override;

 private:
  Subscription click_;
};

}  // namespace klonkaro

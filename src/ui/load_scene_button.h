#pragma once
// Loads the scene named sceneName when its button is clicked. A name with no scene behind it
// is reported and ignored.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace klonkaro {

class LoadSceneButton final : public Component {
 public:
  std::string sceneName;

  void Start() override;
  void OnDestroy() override;
  void Reflect(Visitor& v) override;

 private:
  void Load();

  Subscription click_;
};

}  // namespace klonkaro

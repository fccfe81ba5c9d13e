#pragma once
// A cycling rule button of the arena panes: each press shows the next variant and stores the
// chosen index under `key`, wrapping to the first.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace klonkaro {

class ArenaOption final : public Component {
 public:
  std::string key;
  int defaultIndex = 0;                   // used while nothing is stored
  std::vector<Ref<GameObject>> variants;  // one look per index
  Event<int> OnIndexUpdated;              // after every change of the index

  int Index() const { return index_; }
  void SetIndex(int value);

  void Reflect(Visitor& v) override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Apply();

  int index_ = 0;
  Subscription click_;
};

}  // namespace klonkaro

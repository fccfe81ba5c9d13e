#pragma once
// The coin counter: counts from the number it last showed (kept across reloads) to the balance,
// and opens the coins screen when tapped.

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/tween/tween.h"
#include "session/session.h"

namespace klonkaro {

class LabelUI;
namespace ui {
class Button;
}

class CoinsPanel final : public Component {
  // Raised only here; the public names are their sinks.
  static inline Event<float> onUpdateTweenStarted_;
  // Kept across scene reloads, back to these values on Session::Reset().
  struct Kept {
    int displayedValue = -1;
  };

 public:
  static constexpr float kCountDuration = 1;
  // The number shown; -1 until the first counter of the process starts.
  static inline int& displayedValue = Session::Of<Kept>().displayedValue;
  // A count has just started, with its duration in seconds.
  static inline EventSink<float>& OnUpdateTweenStarted = onUpdateTweenStarted_;

  void Start() override;
  void OnDestroy() override;

 private:
  void UpdateValue();
  void UpdateLabel();
  void UpdateAvailable();
  void HandleClick();

  Ref<LabelUI> label_;
  Ref<ui::Button> button_;
  Tween tween_;
  Subscription changed_, screen_, click_;
};

}  // namespace klonkaro

#pragma once
// The coins screen: the free gift, the rewarded advert and, after a purchase the balance did not
// cover, the price. Open exactly while its object is active.

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "session/current.h"

namespace klonkaro {

class LabelUI;

class CoinsScreen final : public Component {
  // Raised only here; the public names are their sinks.
  static inline Event<> onStateChange_;

 public:
  // Set by the screens' registry (GameUI), as the screen sleeps inactive until opened.
  static inline Current<CoinsScreen> current;
  // Each open and close.
  static inline EventSink<>& OnStateChange = onStateChange_;

  Ref<GameObject> spendContainer;
  Ref<LabelUI> spendAmountLabel;

  // The current screen is active.
  static bool IsOpened();
  // A positive spend is shown on the price line; otherwise the line is hidden.
  void Open(int spend);
  void Close();

  void Reflect(Visitor& v) override;
};

}  // namespace klonkaro

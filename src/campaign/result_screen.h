#pragma once
// The end-of-fight screen. For now it can only be hidden; its verdict, times and earnings come
// with the campaign.

#include "platform/engine/component.h"

namespace klonkaro {

class ResultScreen final : public Component {
 public:
  void Hide() { gameObject().SetActive(false); }
};

}  // namespace klonkaro

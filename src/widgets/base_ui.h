#pragma once
// Base of screen controllers (the settings screen...): shows and hides the ScreenUI beside it.

#include "platform/engine/component.h"

namespace klonkaro {

class ScreenUI;

class BaseUI : public Component {
 public:
  virtual void Show();
  virtual void Hide();

 protected:
  ScreenUI* Screen();

 private:
  Ref<ScreenUI> screen_;
};

}  // namespace klonkaro

/*
 * Forwards Show and Hide to a ScreenUI looked up on first use; without one, both do nothing.
 */
#include "widgets/base_ui.h"

#include "widgets/screen_ui.h"

namespace klonkaro {

ScreenUI* BaseUI::Screen() {
  if (!screen_) screen_ = GetComponent<ScreenUI>();
  return screen_.get();
}

void BaseUI::Show() {
  if (auto* s = Screen()) s->Show();
}

void BaseUI::Hide() {
  if (auto* s = Screen()) s->Hide();
}

}  // namespace klonkaro

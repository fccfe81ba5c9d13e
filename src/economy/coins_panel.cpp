/*
 * Shows the balance as a number that counts toward its new value, and opens the coins screen on a
 * click. The coin manager's change event starts a count, while the coins screen's state event
 * switches the button. The displayed number is static, so a panel created later goes on from the
 * last number shown.
 */
#include "economy/coins_panel.h"

#include "economy/coins_manager.h"
#include "economy/coins_screen.h"
#include "platform/engine/component_registry.h"
#include "platform/ui/button.h"
#include "session/game.h"
#include "widgets/label_ui.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(CoinsPanel);

namespace {
int Balance() {
  return Game::coins ? Game::coins->Value() : 0;
}
}  // namespace

void CoinsPanel::Start() {
  label_ = GetComponent<LabelUI>();
  button_ = GetComponent<ui::Button>();
  // A negative number means none has been shown yet; taking the balance then avoids a count at the
  // start.
  if (displayedValue < 0) displayedValue = Balance();
  if (label_) label_->Show(std::to_string(displayedValue));
  UpdateValue();
  changed_ = CoinsManager::OnChanged.Subscribe([this] { UpdateValue(); });
  screen_ = CoinsScreen::OnStateChange.Subscribe([this] { UpdateAvailable(); });
  if (button_) click_ = button_->onClick.Subscribe([this] { HandleClick(); });
}

void CoinsPanel::OnDestroy() {
  changed_.Reset();
  screen_.Reset();
  click_.Reset();
}

void CoinsPanel::UpdateValue() {
  // The old count is dropped and the new one starts from the number on show: a count from 100 to
  // 200 interrupted at 150 goes on from 150.
  tween_.Kill();
  tween_ =
      Tween::To<int>(
          *this, [] { return displayedValue; }, [](int v) { displayedValue = v; }, Balance(), kCountDuration)
          .SetRealtime()
          .OnUpdate([this] { UpdateLabel(); })
          .OnComplete([this] { UpdateLabel(); });
  onUpdateTweenStarted_.Raise(kCountDuration);
}

void CoinsPanel::UpdateLabel() {
  if (!label_) return;
  std::string text = CoinsManager::GetText(displayedValue);
  if (label_->TextContent() != text) label_->Show(text);
}

void CoinsPanel::UpdateAvailable() {
  // Off while the coins screen is open, so a click cannot ask for it again.
  if (button_) button_->interactable = !CoinsScreen::IsOpened();
}

void CoinsPanel::HandleClick() {
  if (CoinsScreen* screen = CoinsScreen::current.get()) screen->Open(0);
}

}  // namespace klonkaro

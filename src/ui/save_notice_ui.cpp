/*
 * Polls the store's save status and compares it with the trouble last told, which is kept in the
 * Session. A new one fills the label, shows the banner and starts the countdown that hides it.
 */
#include "ui/save_notice_ui.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflect.h"
#include "platform/engine/time.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(SaveNoticeUI);

void SaveNoticeUI::Reflect(Visitor& v) {
  v.Field("banner", banner);
  v.Field("label", label);
  v.Field("failingText", failingText);
  v.Field("heldElsewhereText", heldElsewhereText);
  v.Field("showSeconds", showSeconds);
}

void SaveNoticeUI::Start() {
  if (banner) banner->SetActive(false);
}

void SaveNoticeUI::Update() {
  using Status = KeyValueStore::SaveStatus;
  const Status status = Prefs::store().saveStatus();
  Status& told = Session::Of<Kept>().told;
  // A return to Saving does not clear told, so Failing, Saving, Failing shows the banner once,
  // while a different trouble shows it again.
  if (status != Status::Saving && status != told) {
    told = status;
    if (label) label->text = status == Status::Failing ? failingText : heldElsewhereText;
    if (banner) banner->SetActive(true);
    shownLeft_ = showSeconds;
    return;
  }
  if (shownLeft_ <= 0) return;
  // Unscaled time, so a paused game does not hold the banner up.
  shownLeft_ -= Time::unscaledDeltaTime();
  if (shownLeft_ <= 0 && banner) banner->SetActive(false);
}

}  // namespace klonkaro

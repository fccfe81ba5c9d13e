#pragma once
// Tells the player once when progress stops being kept: the store could not write (storage full
// or blocked), or another copy of the game holds it (a second tab). Play goes on either way; the
// banner shows for a few seconds of real time, and a trouble already told is not told again
// after a scene reload.

#include <string>

#include "platform/engine/component.h"
#include "platform/store/key_value_store.h"
#include "session/session.h"

namespace klonkaro {

namespace ui {
class Text;
}

class SaveNoticeUI final : public Component {
  // Kept across scene reloads, back to these values on Session::Reset().
  struct Kept {
    KeyValueStore::SaveStatus told = KeyValueStore::SaveStatus::Saving;
  };

 public:
  Ref<GameObject> banner;
  Ref<ui::Text> label;
  std::string failingText;
  std::string heldElsewhereText;
  float showSeconds = 6;

  void Reflect(Visitor& v) override;
  void Start() override;
  void Update() override;

 private:
  float shownLeft_ = 0;
};

}  // namespace klonkaro

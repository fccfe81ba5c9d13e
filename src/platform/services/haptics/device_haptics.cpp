#include "platform/services/haptics/device_haptics.h"

#include "platform/core/log.h"
#include "platform/engine/world.h"
#include "platform/input/input_service.h"
#include "platform/services/installed_service.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
EM_JS(int, klonkaro_can_vibrate, (), {
  var touch = typeof window !== 'undefined' &&
      ('ontouchstart' in window || (typeof navigator !== 'undefined' && navigator.maxTouchPoints > 0));
  return touch && typeof navigator.vibrate === 'function' ? 1 : 0;
});
EM_JS(void, klonkaro_vibrate, (int milliseconds), {
  try { navigator.vibrate(milliseconds); } catch (e) {}
});
// clang-format on
#endif

namespace klonkaro {

namespace {

#ifdef __EMSCRIPTEN__

// A phone's browser vibrates through the page; desktop browsers offer the call but have nothing
// to shake, so only a touch device counts as having a vibrator.
class BrowserHaptics final : public DeviceHaptics {
 public:
  static constexpr int kMilliseconds = 20;

  void Initialise() override { Log::Info(HasVibrator() ? "Haptics: the page's vibration" : "Haptics: none"); }
  bool HasVibrator() const override { return klonkaro_can_vibrate() != 0; }
  void Pop() override {
    if (HasVibrator()) klonkaro_vibrate(kMilliseconds);
  }
};
using DefaultHaptics = BrowserHaptics;

#else

// A pop is a brief, soft buzz on every pad that can rumble. The pads are the world's: haptics
// never opens the controller subsystem itself, so a world without input has no vibrator.
class GamepadHaptics final : public DeviceHaptics {
 public:
  static constexpr float kLow = 0.25f, kHigh = 0.35f;
  static constexpr int kMilliseconds = 45;

  void Initialise() override { Log::Info("Haptics: gamepad rumble"); }

  bool HasVibrator() const override {
    const Gamepads* pads = Pads();
    if (!pads) return false;
    for (int slot = 0; slot < Gamepads::kSlots; ++slot) {
      if (pads->HasRumble(slot)) return true;
    }
    return false;
  }

  void Pop() override {
    Gamepads* pads = Pads();
    if (!pads) return;
    for (int slot = 0; slot < Gamepads::kSlots; ++slot) {
      if (pads->HasRumble(slot)) pads->Rumble(slot, kLow, kHigh, kMilliseconds);
    }
  }

 private:
  static Gamepads* Pads() {
    if (!World::exists()) return nullptr;
    InputService* input = World::current().FindService<InputService>();
    return input ? &input->gamepads() : nullptr;
  }
};
using DefaultHaptics = GamepadHaptics;

#endif

}  // namespace

DeviceHaptics& DeviceHaptics::current() {
  static DefaultHaptics fallback;
  return InstalledService<DeviceHaptics>::Get(fallback);
}

DeviceHaptics* DeviceHaptics::SetCurrent(DeviceHaptics* haptics) {
  return InstalledService<DeviceHaptics>::Set(haptics);
}

}  // namespace klonkaro

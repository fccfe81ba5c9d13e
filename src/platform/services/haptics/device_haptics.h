#pragma once
// Device haptics as the game asks for them: set up once per process, whether there is anything
// to vibrate, and one short pop. Without an installed one: on desktop, the rumble of connected
// gamepads (a rumble-capable pad counts as the vibrator); in a browser, the page's vibration on a
// touch device and none elsewhere.

namespace klonkaro {

class DeviceHaptics {
 public:
  virtual ~DeviceHaptics() = default;

  virtual void Initialise() = 0;
  virtual bool HasVibrator() const = 0;
  // Does nothing without a vibrator.
  virtual void Pop() = 0;

  // The installed one; without one, the platform's default (see above).
  static DeviceHaptics& current();
  // Installs haptics (null: back to the default) and returns the one installed before, or null
  // for the default. haptics must outlive its installation.
  static DeviceHaptics* SetCurrent(DeviceHaptics* haptics);

 protected:
  DeviceHaptics() = default;
};

}  // namespace klonkaro

#pragma once
// Keyboard state by SDL scancode. Events (or the harness) change the live state at any time;
// BeginFrame latches it, so within one frame GetKey/GetKeyDown/GetKeyUp agree with each other.
// A key pressed and released between two frames still reports both edges in the next frame
// (held reads false), so a quick tap is never lost.

#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace klonkaro {

// The game's key names; values are SDL scancodes.
enum class KeyCode : int {
  None = SDL_SCANCODE_UNKNOWN,
  A = SDL_SCANCODE_A,
  B = SDL_SCANCODE_B,
  C = SDL_SCANCODE_C,
  D = SDL_SCANCODE_D,
  E = SDL_SCANCODE_E,
  F = SDL_SCANCODE_F,
  G = SDL_SCANCODE_G,
  H = SDL_SCANCODE_H,
  I = SDL_SCANCODE_I,
  J = SDL_SCANCODE_J,
  K = SDL_SCANCODE_K,
  L = SDL_SCANCODE_L,
  M = SDL_SCANCODE_M,
  N = SDL_SCANCODE_N,
  O = SDL_SCANCODE_O,
  P = SDL_SCANCODE_P,
  Q = SDL_SCANCODE_Q,
  R = SDL_SCANCODE_R,
  S = SDL_SCANCODE_S,
  T = SDL_SCANCODE_T,
  U = SDL_SCANCODE_U,
  V = SDL_SCANCODE_V,
  W = SDL_SCANCODE_W,
  X = SDL_SCANCODE_X,
  Y = SDL_SCANCODE_Y,
  Z = SDL_SCANCODE_Z,
  Alpha0 = SDL_SCANCODE_0,
  Alpha1 = SDL_SCANCODE_1,
  Alpha2 = SDL_SCANCODE_2,
  Alpha3 = SDL_SCANCODE_3,
  Alpha4 = SDL_SCANCODE_4,
  Alpha5 = SDL_SCANCODE_5,
  Alpha6 = SDL_SCANCODE_6,
  Alpha7 = SDL_SCANCODE_7,
  Alpha8 = SDL_SCANCODE_8,
  Alpha9 = SDL_SCANCODE_9,
  UpArrow = SDL_SCANCODE_UP,
  DownArrow = SDL_SCANCODE_DOWN,
  LeftArrow = SDL_SCANCODE_LEFT,
  RightArrow = SDL_SCANCODE_RIGHT,
  LeftShift = SDL_SCANCODE_LSHIFT,
  RightShift = SDL_SCANCODE_RSHIFT,
  LeftControl = SDL_SCANCODE_LCTRL,
  RightControl = SDL_SCANCODE_RCTRL,
  LeftAlt = SDL_SCANCODE_LALT,
  RightAlt = SDL_SCANCODE_RALT,
  Space = SDL_SCANCODE_SPACE,
  Escape = SDL_SCANCODE_ESCAPE,
  Return = SDL_SCANCODE_RETURN,
  Tab = SDL_SCANCODE_TAB,
  Backspace = SDL_SCANCODE_BACKSPACE,
};

class Keyboard {
 public:
  // "W", "UpArrow", "Alpha3", "LeftShift"...; nullopt for a name the game does not use.
  static std::optional<KeyCode> KeyFromName(std::string_view name);

  // SDL_KEYDOWN (repeats ignored) and SDL_KEYUP; other events are ignored.
  void HandleEvent(const SDL_Event& event);
  // The harness's entry; false (and no change) for an unknown name.
  bool SetKey(std::string_view name, bool down);
  void SetKey(KeyCode key, bool down);
  // Every held key goes up (focus loss), so nothing stays stuck down.
  void ReleaseAll();

  void BeginFrame();

  bool GetKey(KeyCode key) const { return Read(held_, key); }
  bool GetKeyDown(KeyCode key) const { return Read(down_, key); }
  bool GetKeyUp(KeyCode key) const { return Read(up_, key); }

 private:
  using Bits = std::array<uint8_t, SDL_NUM_SCANCODES>;
  static bool Read(const Bits& bits, KeyCode key);

  Bits live_{}, pressed_{}, released_{};  // since the last latch
  Bits held_{}, down_{}, up_{};           // this frame
};

}  // namespace klonkaro

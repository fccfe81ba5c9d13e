/*
 * Collects key changes between frames and publishes them as held, pressed and released sets that
 * stay fixed until the next frame. SDL events and direct calls both go through SetKey, which
 * updates the live state and marks an edge. BeginFrame copies live state and edges into the
 * published sets, then clears the edges for the next frame.
 */
#include "platform/input/keyboard.h"

#include <utility>

namespace klonkaro {

namespace {

constexpr std::pair<std::string_view, KeyCode> kNames[] = {
    {"A", KeyCode::A},
    {"B", KeyCode::B},
    {"C", KeyCode::C},
    {"D", KeyCode::D},
    {"E", KeyCode::E},
    {"F", KeyCode::F},
    {"G", KeyCode::G},
    {"H", KeyCode::H},
    {"I", KeyCode::I},
    {"J", KeyCode::J},
    {"K", KeyCode::K},
    {"L", KeyCode::L},
    {"M", KeyCode::M},
    {"N", KeyCode::N},
    {"O", KeyCode::O},
    {"P", KeyCode::P},
    {"Q", KeyCode::Q},
    {"R", KeyCode::R},
    {"S", KeyCode::S},
    {"T", KeyCode::T},
    {"U", KeyCode::U},
    {"V", KeyCode::V},
    {"W", KeyCode::W},
    {"X", KeyCode::X},
    {"Y", KeyCode::Y},
    {"Z", KeyCode::Z},
    {"Alpha0", KeyCode::Alpha0},
    {"Alpha1", KeyCode::Alpha1},
    {"Alpha2", KeyCode::Alpha2},
    {"Alpha3", KeyCode::Alpha3},
    {"Alpha4", KeyCode::Alpha4},
    {"Alpha5", KeyCode::Alpha5},
    {"Alpha6", KeyCode::Alpha6},
    {"Alpha7", KeyCode::Alpha7},
    {"Alpha8", KeyCode::Alpha8},
    {"Alpha9", KeyCode::Alpha9},
    {"UpArrow", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow},
    {"LeftArrow", KeyCode::LeftArrow},
    {"RightArrow", KeyCode::RightArrow},
    {"LeftShift", KeyCode::LeftShift},
    {"RightShift", KeyCode::RightShift},
    {"LeftControl", KeyCode::LeftControl},
    {"RightControl", KeyCode::RightControl},
    {"LeftAlt", KeyCode::LeftAlt},
    {"RightAlt", KeyCode::RightAlt},
    {"Space", KeyCode::Space},
    {"Escape", KeyCode::Escape},
    {"Return", KeyCode::Return},
    {"Tab", KeyCode::Tab},
    {"Backspace", KeyCode::Backspace},
};

}  // namespace

std::optional<KeyCode> Keyboard::KeyFromName(std::string_view name) {
  for (const auto& [n, key] : kNames) {
    if (n == name) return key;
  }
  return std::nullopt;
}

void Keyboard::HandleEvent(const SDL_Event& event) {
  // Repeats are skipped so that a key still physically down after ReleaseAll is not pressed again
  // by them.
  if (event.type == SDL_KEYDOWN && !event.key.repeat) {
    SetKey(static_cast<KeyCode>(event.key.keysym.scancode), true);
  } else if (event.type == SDL_KEYUP) {
    SetKey(static_cast<KeyCode>(event.key.keysym.scancode), false);
  }
}

bool Keyboard::SetKey(std::string_view name, bool down) {
  auto key = KeyFromName(name);
  if (key) SetKey(*key, down);
  return key.has_value();
}

// Edges are kept apart from the live state, so a tap that starts and ends between two frames is
// not lost: the next frame has the key in both the pressed and released sets but not in held.
// Setting a key to the state it already has marks no edge.
void Keyboard::SetKey(KeyCode key, bool down) {
  int i = static_cast<int>(key);
  if (i <= 0 || i >= SDL_NUM_SCANCODES || live_[i] == down) return;
  live_[i] = down;
  (down ? pressed_ : released_)[i] = 1;
}

void Keyboard::ReleaseAll() {
  // Going through SetKey gives each key that was down a release edge, while keys already up stay
  // unmarked. Index 0 is refused there.
  for (int i = 0; i < SDL_NUM_SCANCODES; ++i) SetKey(static_cast<KeyCode>(i), false);
}

void Keyboard::BeginFrame() {
  held_ = live_;
  down_ = pressed_;
  up_ = released_;
  pressed_.fill(0);
  released_.fill(0);
}

bool Keyboard::Read(const Bits& bits, KeyCode key) {
  int i = static_cast<int>(key);
  return i > 0 && i < SDL_NUM_SCANCODES && bits[i];
}

}  // namespace klonkaro

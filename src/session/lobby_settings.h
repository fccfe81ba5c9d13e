#pragma once
// The local lobby's switches, kept across reloads: the first settings panel of the process gives
// them, every later panel shows and edits them (ArenaSettings), and the modes read them here. A
// setting no panel ever held reads false / 0. The switches that change play (blocking) apply only
// while a panel is in the scene, so the lobby's choices stay in the lobby.

#include <map>

#include "platform/engine/component.h"
#include "session/current.h"
#include "session/session.h"

namespace klonkaro {

struct LobbySettings {
  enum class Setting : int { AutoSpawn = 0, NegativeColor = 1, TargetScore = 2, UseBlock = 3, TimeScale = 4 };

  static inline Current<Component> panel;  // the loaded scene's settings panel, if any

  bool inited = false;  // the values were taken from a panel once
  std::map<Setting, bool> bools;
  std::map<Setting, int> ints;

  static LobbySettings& Get() { return Session::Of<LobbySettings>(); }
  bool GetBool(Setting setting) const {
    auto it = bools.find(setting);
    return it != bools.end() && it->second;
  }
  int GetInt(Setting setting) const {
    auto it = ints.find(setting);
    return it == ints.end() ? 0 : it->second;
  }
};

}  // namespace klonkaro

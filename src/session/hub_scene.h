#pragma once
// The way home from a scene of its own (the lobby, the stage arena): the game's main scene,
// routed to the hub as its mode change would route it.

#include <string>

namespace klonkaro {

class World;

struct HubScene {
  static inline const std::string name = "Game";
  // At the end of the frame.
  static void Load(World& world);
};

}  // namespace klonkaro

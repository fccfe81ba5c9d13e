#pragma once
// How the arena spawner sets up one fighter slot: slot i is the fighter of match player i.

#include "platform/core/color.h"
#include "platform/core/vector3.h"

namespace klonkaro {

class Visitor;

struct TeamSet {
  int team = 0;  // equal to the slot's position: the stage and the HUD read teams as positions
  bool isCpu = false;
  Color color = Color::white();
  int inputIndex = 0;  // the player input that drives a human fighter
  Vector3 spawnPosition;
  float angleY = 0;  // initial facing, degrees about the vertical axis
  int health = 1;

  void Reflect(Visitor& v);
};

}  // namespace klonkaro

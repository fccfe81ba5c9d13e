#pragma once
// A trigger volume at a border of the hub, standing for one mode of the menu. The first fighter
// to reach any border marks them all, so one visit counts once per scene load; the level border
// then writes "Show Level Packs". Balls and loose hands do not count: they carry no ActorBody.

#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "ui/game_modes_ui.h"

namespace klonkaro {

class Rigidbody;

class MenuBorderCollider final : public Component {
 public:
  GameModesUI::ContainerType state = GameModesUI::ContainerType::Title;
  float zoomOutCamSize = 10;
  float zoomOutDuration = 1;

  bool isTriggered() const { return isTriggered_; }

  // Zooms the following camera out to zoomOutCamSize, makes it follow targetToFollow and fades
  // the title. Nothing in the hub starts it yet; it is there for a border that opens its mode.
  Routine ShowHub(Ref<Rigidbody> targetToFollow);

  void Reflect(Visitor& v) override;
  void OnTriggerEnter(Collider& other) override;

 private:
  bool isTriggered_ = false;
};

}  // namespace klonkaro

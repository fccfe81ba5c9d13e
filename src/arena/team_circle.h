#pragma once
// One team spot of the lobby: a fighter walking into its radius joins the team and wears the
// team's colour until it walks out. With someone in any circle, an empty one fights as a CPU team.

#include "platform/core/color.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace klonkaro {

class ActorController;
class LobbyStage;

class TeamCircle final : public Component {
 public:
  Ref<LobbyStage> lobby;  // the stage above, found when first started
  int team = 0;
  Color color = Color::white();
  Ref<ActorController> actor;      // the fighter standing in the circle
  Color inColor = Color::white();  // the fighter's own colour while it stands here
  float radius = 1;
  float angleY = 90;  // the team's facing in the arena, degrees about the vertical axis
  bool isCpu = false;
  Ref<GameObject> cpu;  // the CPU mark, shown exactly while isCpu
  EventSink<>& OnActorChanged = onActorChanged_;

  void SetActor(ActorController& fighter);
  void ReleaseActor();

  void Reflect(Visitor& v) override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  float DistanceTo(const ActorController& fighter) const;

  Event<> onActorChanged_;
};

}  // namespace klonkaro

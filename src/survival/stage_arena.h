#pragma once
// A sequence of fights in one scene. Each load plays the stage the process has reached: the
// player's fighter and a random number of enemies appear on a shuffled grid inside the camera's
// view; once every enemy is down with the player standing, the borders become the exit, and the
// first living fighter to touch one moves the sequence on a stage and reloads the scene. Past the
// last stage the counter keeps growing while the last stage is replayed.

#include <vector>

#include "platform/core/vector2.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "session/session.h"

namespace klonkaro {

class ActorBody;
class Camera;
class CameraFollower;
class StageBorders;

class StageArena final : public Component {
  // Kept across scene reloads, back to these values on Session::Reset().
  struct Kept {
    int progressIndexStatic = -1;
  };

 public:
  struct SpawnData {
    int enemiesMin = 0;
    int enemiesMaxOpt = 0;
    std::vector<Ref<GameObject>> enemyTemplates;
    int MaxNum() const { return enemiesMin > enemiesMaxOpt ? enemiesMin : enemiesMaxOpt; }
    void Reflect(Visitor& v);
  };
  struct ProgressData {
    float camSize = 0;  // 0 or less keeps the camera's size
    std::vector<SpawnData> spawnDatas;
    void Reflect(Visitor& v);
  };

  static constexpr int playerTeam = -1;
  static constexpr int enemyTeam = 1;
  // The stage the process is at; -1 before the first.
  static inline int& progressIndexStatic = Session::Of<Kept>().progressIndexStatic;

  Ref<GameObject> playerTemplate;
  Ref<Camera> cam;
  Ref<CameraFollower> camFol;  // optional
  Ref<StageBorders> borders;
  int playersNum = 1;
  std::vector<Ref<ActorBody>> bodies;
  int progressIndex = 0;  // the first stage of a process
  std::vector<ProgressData> progress;

  bool done() const { return done_; }
  void HandleBorderHit();

  void Reflect(Visitor& v) override;
  void Start() override;
  void OnDestroy() override;

 private:
  void HandleNoHealth();
  GameObject* Spawn(const GameObject& original, Vector2 point, int team);
  std::vector<ActorBody*> GetTargets(int team) const;
  std::vector<Vector2> GetRows(int rowsNum, int columnsNum, float size) const;
  static void Shuffle(std::vector<Vector2>& points);
  static Vector2 TakePoint(std::vector<Vector2>& points);

  bool done_ = false;
  std::vector<Subscription> noHealth_;
  Subscription borderHit_;
};

}  // namespace klonkaro

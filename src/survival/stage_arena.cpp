/*
 * Sets up one fight per scene load and advances a process-wide counter when the exit is used.
 * Start picks the stage, sizes the camera, then spawns players before enemies on shuffled points.
 * Spawn assigns the team and subscribes to the body's loss of health; HandleNoHealth then checks
 * who is left on each side and, once the stage is cleared, starts listening to the borders. A
 * border hit raises the counter and reloads the scene, which leads back to Start.
 */
#include "survival/stage_arena.h"

#include <algorithm>

#include "fighters/actor_body.h"
#include "fighters/player_assigner.h"
#include "platform/core/log.h"
#include "platform/core/quaternion.h"
#include "platform/core/random.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/reflect.h"
#include "platform/engine/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "presentation/camera_follower.h"
#include "session/hub_scene.h"
#include "survival/progress_view.h"
#include "survival/stage_borders.h"

namespace klonkaro {

KLONKARO_REGISTER_COMPONENT(StageArena);

void StageArena::SpawnData::Reflect(Visitor& v) {
  v.Field("enemiesMin", enemiesMin);
  v.Field("enemiesMaxOpt", enemiesMaxOpt);
  v.Field("enemyTemplates", enemyTemplates);
}

void StageArena::ProgressData::Reflect(Visitor& v) {
  v.Field("camSize", camSize);
  v.Field("spawnDatas", spawnDatas);
}

void StageArena::Reflect(Visitor& v) {
  v.Field("playerTemplate", playerTemplate);
  v.Field("cam", cam);
  v.Field("camFol", camFol);
  v.Field("borders", borders);
  v.Field("playersNum", playersNum);
  v.Field("progressIndex", progressIndex);
  v.Field("progress", progress);
  v.Field("done", done_);
}

void StageArena::Start() {
  // The scene's own index seeds the counter once; on later loads the counter overwrites it. With
  // progressIndex 2 the first load plays index 2 and the one after a win plays 3.
  if (progressIndexStatic < 0) {
    progressIndexStatic = progressIndex;
  } else {
    progressIndex = progressIndexStatic;
  }
  if (ProgressView* view = ProgressView::current.get()) view->Show(progressIndex);
  if (progress.empty()) {
    Log::Error("the stage arena has no stages; back to the hub");
    HubScene::Load(world());
    return;
  }
  // The counter has no upper bound, so it is clamped: with 4 stages a counter of 6 plays index 3.
  // The empty list has to be ruled out first, or the upper limit would be -1.
  const ProgressData& stage = progress[std::clamp(progressIndex, 0, static_cast<int>(progress.size()) - 1)];

  int total = playersNum;
  // Adds the largest possible size of each group, as the real numbers are rolled later.
  for (const SpawnData& data : stage.spawnDatas) total += data.MaxNum();
  if (cam && stage.camSize > 0) cam->orthographicSize = stage.camSize;
  const float size = cam ? cam->orthographicSize : 0;
  // Up to 4 fighters get 2 rows of 2, 5 or 6 get 2 rows of 3, and more get 3 rows of 3.
  std::vector<Vector2> points = GetRows(total > 6 ? 3 : 2, total > 4 ? 3 : 2, size);
  Shuffle(points);

  for (int i = 0; i < playersNum && playerTemplate; ++i) {
    GameObject* player = Spawn(*playerTemplate, TakePoint(points), playerTeam);
    // SkillManager finds the player through this marker, so it is added when the template lacks
    // one.
    if (!player->GetComponent<PlayerAssigner>()) player->AddComponent<PlayerAssigner>();
    ActorBody* body = player->GetComponentInChildren<ActorBody>();
    if (camFol && body && body->rigidbody()) camFol->body = body->rigidbody();
  }
  for (const SpawnData& data : stage.spawnDatas) {
    // The + 1 makes the maximum reachable. A minimum of 3 with an optional maximum of 0 gives
    // exactly 3.
    const int n = Random::Range(data.enemiesMin, data.MaxNum() + 1);
    if (data.enemyTemplates.empty()) continue;
    for (int k = 0; k < n; ++k) {
      const auto& original = data.enemyTemplates[static_cast<size_t>(
          Random::Range(0, static_cast<int>(data.enemyTemplates.size())))];
      if (original) Spawn(*original, TakePoint(points), enemyTeam);
    }
  }
}

void StageArena::OnDestroy() {
  // Dropping the subscriptions keeps later health and border events from reaching this arena.
  noHealth_.clear();
  borderHit_.Reset();
  bodies.clear();
}

// Columns across, rows down the view, each point at the centre of its cell: row by row.
std::vector<Vector2> StageArena::GetRows(int rowsNum, int columnsNum, float size) const {
  std::vector<Vector2> points;
  // With size 5, two columns lie at x -2.5 and 2.5, and three at about -3.33, 0 and 3.33.
  for (int j = 0; j < rowsNum; ++j)
    for (int k = 0; k < columnsNum; ++k)
      points.push_back({-size + 2 * size / columnsNum * (k + 0.5f), -size + 2 * size / rowsNum * (j + 0.5f)});
  return points;
}

void StageArena::Shuffle(std::vector<Vector2>& points) {
  const int count = static_cast<int>(points.size());
  // Each slot swaps with itself or a later one, so settled slots are not touched again.
  for (int i = 0; i < count; ++i) std::swap(points[i], points[Random::Range(i, count)]);
}

// The last point is kept for every fighter beyond the grid.
Vector2 StageArena::TakePoint(std::vector<Vector2>& points) {
  // Needs a non-empty list; the smallest grid Start asks for has four points.
  const Vector2 point = points.front();
  if (points.size() > 1) points.erase(points.begin());
  return point;
}

GameObject* StageArena::Spawn(const GameObject& original, Vector2 point, int team) {
  // The grid's y becomes negative z on the ground plane.
  const Vector3 position{point.x, 0, -point.y};
  // Gathered before the new fighter exists. Enemies come after the players, so they turn towards
  // the first living one; a fighter without opponents faces forward.
  const std::vector<ActorBody*> targets = GetTargets(team);
  const Vector3 facing = targets.empty() ? Vector3::forward()
                                         : (targets.front()->transform().position() - position).normalized();
  GameObject& spawned =
      world().Instantiate(original, position, Quaternion::LookRotation(facing), &transform());
  if (ActorBody* body = spawned.GetComponentInChildren<ActorBody>()) {
    body->team = team;
    noHealth_.push_back(body->NoHealth.Subscribe([this](ActorBody&) { HandleNoHealth(); }));
    bodies.emplace_back(body);
  }
  return &spawned;
}

std::vector<ActorBody*> StageArena::GetTargets(int team) const {
  std::vector<ActorBody*> targets;
  // Searches the hierarchy below the arena rather than `bodies`, so fighters placed elsewhere do
  // not count.
  for (ActorBody* body : gameObject().GetComponentsInChildren<ActorBody>())
    if (body->team != team && body->health > 0) targets.push_back(body);
  return targets;
}

// GetTargets returns the living of the other teams, so asking for enemyTeam finds standing players
// and asking for playerTeam finds standing enemies.
void StageArena::HandleNoHealth() {
  // The exit opens once, for a player side standing over a cleared stage.
  if (done_ || GetTargets(enemyTeam).empty() || !GetTargets(playerTeam).empty()) return;
  if (borders) borderHit_ = borders->OnHit.Subscribe([this] { HandleBorderHit(); });
  done_ = true;
}

void StageArena::HandleBorderHit() {
  // Released first, so a second touch before the reload cannot skip a stage.
  borderHit_.Reset();
  progressIndexStatic += 1;
  Log::Info("BBBB");
  world().LoadScene(world().sceneName());
}

}  // namespace klonkaro

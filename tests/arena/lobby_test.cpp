/*
 * Runs the lobby scene with its real components: inputs that move become fighters, fighters
 * standing in circles claim teams, and a count-down turns the claims into an arena bout. Lobby and
 * arena are two views of one scene, and a reload opens the arena view when ArenaManager::teams is
 * not empty. That list and the scores carry over the reload while the scene objects are made anew,
 * so the helpers look objects up by path on each call. Input is simulated by overriding axes, and
 * time passes in frames of a sixtieth of a second.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/arena_manager.h"
#include "arena/arena_menu.h"
#include "arena/cam_color_swapper.h"
#include "arena/lobby_stage.h"
#include "arena/on_input_spawner.h"
#include "arena/score_manager.h"
#include "arena/team_circle.h"
#include "fighters/actor_body.h"
#include "fighters/actor_controller.h"
#include "fighters/hands_controller.h"
#include "input/input_item.h"
#include "platform/engine/content.h"
#include "platform/engine/world.h"
#include "platform/input/input_service.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "presentation/painter.h"
#include "session/lobby_settings.h"

namespace klonkaro {
namespace {

// Keyboard halves 8 and 9 and pad 0, each moving on axes of its own; four circles round the
// middle; the arena view makes people of the player template and CPU teams of the CPU one.
constexpr const char* kFighter =
    R"({"name": "F", "components": [ { "type": "Painter" }, { "type": "ActorController" },
    { "type": "HandsController", "actor": "#" } ],
  "children": [ { "name": "Body", "components": [ { "type": "Rigidbody" }, { "type": "SphereCollider", "radius": 0.4 },
    { "type": "ActorBody", "health": 3 } ] } ]})";
// Has no ActorController, unlike the player template, so counting controllers counts people only.
constexpr const char* kCpu = R"({"name": "Cpu", "components": [ { "type": "Painter" } ],
  "children": [ { "name": "Body", "components": [ { "type": "ActorBody", "health": 3 } ] } ]})";

// The circle's name comes from its team and its CPU mark is addressed by an absolute path, so
// circle 2 must sit at Lobby/C2. The mark starts inactive and shows only once the circle becomes a
// CPU team.
std::string Circle(int team, const char* color, int x, int z) {
  const std::string name = "C" + std::to_string(team);
  return R"({ "name": ")" + name + R"(", "transform": { "localPosition": [)" + std::to_string(x) + ", 0, " +
         std::to_string(z) + R"(] }, "components": [ { "type": "TeamCircle", "team": )" +
         std::to_string(team) + R"(, "color": ")" + color + R"(", "cpu": "#/Lobby/)" + name + R"(/Cpu" } ],
    "children": [ { "name": "Cpu", "active": false } ] })";
}

// The axis names H and V plus the index are the ones Move and the fixture override, so record,
// axes and index must keep the same number.
std::string Input(int index) {
  const std::string i = std::to_string(index);
  return R"({ "name": "M)" + i + R"(", "active": false, "components": [ { "type": "InputItem",
      "horizontalAxisKey": "H)" +
         i + R"(", "verticalAxisKey": "V)" + i + R"(" } ] })";
}

// A std::string and not a constexpr literal, as it is joined from the helpers at start-up. The
// target score of 2 is what the bout test counts on for its second point to win the match.
const std::string kLobby = R"({"objects": [
  { "name": "Camera", "components": [ { "type": "Camera", "backgroundColor": "#202020" },
      { "type": "CamColorSwapper", "negativeColor": "#e0e0e0", "cam": "#/Camera" } ] },
  { "name": "Inputs", "components": [ { "type": "InputManager", "inputs": [
      { "moving": "#/Inputs/M8", "gamepadIndex": 8 }, { "moving": "#/Inputs/M9", "gamepadIndex": 9 },
      { "moving": "#/Inputs/M0", "gamepadIndex": 0 } ] } ],
    "children": [ )" + Input(8) +
                           ", " + Input(9) + ", " + Input(0) + R"( ] },
  { "name": "Settings", "components": [ { "type": "ArenaSettings", "autoSpawn": "#/Settings/Auto",
      "negativeColor": "#/Settings/Negative", "useBlock": "#/Settings/Block", "targetScore": "#/Settings/Target" } ],
    "children": [ { "name": "Auto", "components": [ { "type": "Toggle", "isOn": false } ] },
      { "name": "Negative", "components": [ { "type": "Toggle", "isOn": false } ] },
      { "name": "Block", "components": [ { "type": "Toggle", "isOn": false } ] },
      { "name": "Target", "components": [ { "type": "InputField", "text": "2" } ] } ] },
  { "name": "Manager", "components": [ { "type": "ArenaManager", "lobby": "#/Lobby", "arena": "#/Fight",
      "menu": "#/Menu", "spawner": "#/Fight" } ] },
  { "name": "Menu", "components": [ { "type": "ArenaMenu", "menu": "#/Menu/Panel", "startButton": "#/Menu/Panel",
      "lobby": "#/Menu/LobbyOnly" } ],
    "children": [ { "name": "Panel", "components": [ { "type": "Button" } ] }, { "name": "LobbyOnly" } ] },
  { "name": "Score", "components": [ { "type": "ScoreManager" } ] },
  { "name": "Lobby", "components": [ { "type": "LobbyStage", "spawner": "#/Lobby/Spawner" } ],
    "children": [
      { "name": "Spawner", "components": [ { "type": "OnInputSpawner", "fighterTemplate": "@templates/F",
          "availableInputs": [8, 9, 0] } ] },
      )" + Circle(0, "#ff0000", -3, 3) +
                           ", " + Circle(1, "#0000ff", 3, 3) + ", " + Circle(2, "#00ff00", -3, -3) + ", " +
                           Circle(3, "#ffff00", 3, -3) + R"( ] },
  { "name": "Fight", "active": false, "components": [ { "type": "LobbyArenaStage" }, { "type": "ArenaSpawner", "playerTemplate": "@templates/F",
      "cpuTemplate": "@templates/Cpu" } ] }
]})";

class LobbyTest : public ::testing::Test {
 protected:
  LobbyTest() {
    // The scene has no floor, so with gravity on a fighter would drop away from the spot where a
    // test puts it.
    world.Service<PhysicsWorld>().SetGravity({0, 0, 0});
    Content& content = world.Service<Content>();
    content.AddTemplate("templates/F", kFighter);
    content.AddTemplate("templates/Cpu", kCpu);
    content.AddTemplate("scenes/Lobby", kLobby);
    // Every axis is put at rest before the scene loads, since an input that moves joins by itself.
    // The V axes stay at 0 throughout, as Move changes only H.
    for (int input : {8, 9, 0}) {
      Move(input, 0);
      world.Service<InputService>().axes().SetOverride("V" + std::to_string(input), 0);
    }
    world.LoadSceneNow("Lobby");
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(1.0 / 60);
  }
  // The added 0.5 rounds to the nearest frame, because a product such as 2.9 * 60 may come out
  // just under the whole number and lose a frame when cut.
  void Seconds(double t) { Frames(static_cast<int>(t * 60 + 0.5)); }
  // An override stays until it is changed, so a fighter keeps walking until the test moves its
  // input back to 0.
  void Move(int input, float x) {
    world.Service<InputService>().axes().SetOverride("H" + std::to_string(input), x);
  }
  // The returned references are good only until the next reload, which destroys the object behind
  // them.
  LobbyStage& lobby() { return *world.Find("Lobby")->GetComponent<LobbyStage>(); }
  OnInputSpawner& spawner() { return *world.Find("Lobby/Spawner")->GetComponent<OnInputSpawner>(); }
  TeamCircle& circle(int i) { return *world.Find("Lobby/C" + std::to_string(i))->GetComponent<TeamCircle>(); }
  // Listed in the order of joining, which the tests compare as well as the members.
  std::vector<int> SpawnedInputs() {
    std::vector<int> indices;
    for (const auto& actor : lobby().actors) indices.push_back(actor->inputIndex);
    return indices;
  }
  // Puts the lobby's k-th fighter on a spot and lets a physics step see it there.
  void Place(size_t k, Vector3 at) {
    // Moves the Body child and not the fighter's root, because the collider that a circle has to
    // notice is on the body.
    lobby().actors[k]->GetComponentInChildren<ActorBody>()->transform().SetPosition(at);
    Frames(1);
  }
  // The order is part of the result: circles taken by people come before those filled with CPU
  // teams.
  static std::vector<int> Teams() {
    std::vector<int> teams;
    for (const TeamSet& set : ArenaManager::teams) teams.push_back(set.team);
    return teams;
  }
  World world;
};

TEST_F(LobbyTest, MovingInputsJoinOneAFrameInListOrderAndAnInputWithoutItsPadIsSkipped) {
  Move(0, 1);  // pad 0's record moves, but no pad is in slot 0
  Move(9, 1);
  Move(8, -1);
  // Both inputs are moving, yet one fighter is made per frame, and 8 comes first as the head of
  // availableInputs although 9 was moved earlier. The direction does not matter: -1 joins as well
  // as 1.
  Frames(1);
  EXPECT_EQ(SpawnedInputs(), (std::vector<int>{8}));
  Frames(1);
  EXPECT_EQ(SpawnedInputs(), (std::vector<int>{8, 9}));
  Frames(3);
  EXPECT_EQ(SpawnedInputs(), (std::vector<int>{8, 9}));
  // Inputs that joined leave the list, while 0 stays in it, ready for when a pad turns up.
  EXPECT_EQ(spawner().availableInputs, std::vector<int>{0});
  const ActorController& first = *lobby().actors[0];
  EXPECT_EQ(first.GetComponentInChildren<ActorBody>()->team, 8) << "the input index is the team";
  ASSERT_TRUE(first.playerInput && first.playerInput->moving);
  EXPECT_EQ(first.playerInput->moving->horizontalAxisKey, "H8");
}

TEST_F(LobbyTest, AutomaticSpawningMakesAFighterAFrameForEveryKnownInput) {
  // No input is moved in this test, so the fighters below come from the setting alone. They still
  // arrive one per frame.
  world.Find("Settings/Auto")->GetComponent<ui::Toggle>()->SetIsOn(true);
  Frames(1);
  EXPECT_EQ(SpawnedInputs().size(), 1u);
  Frames(1);
  EXPECT_EQ(SpawnedInputs(), (std::vector<int>{8, 9}));
  Frames(2);
  EXPECT_EQ(SpawnedInputs().size(), 2u) << "pad 0 is not in";
}

TEST_F(LobbyTest, OneCircleTakenMakesTheRestCpuTeamsAndStartsTheCountDownThatStopsWhenItIsLeft) {
  Move(8, 1);
  Frames(1);
  // At rest again, or the fighter would walk out of the circle it is about to be placed in.
  Move(8, 0);
  Place(0, {3, 0, 3});
  ASSERT_EQ(circle(1).actor.get(), lobby().actors[0].get());
  EXPECT_EQ(lobby().actors[0]->GetComponent<Painter>()->color, Color::white()) << "its own colour kept";
  // The count-down starts at 3 s and one frame has passed: 3 - 1/60 is about 2.983.
  EXPECT_GT(lobby().countdown, 2.98f);
  EXPECT_EQ(Teams(), (std::vector<int>{1, 0, 2, 3})) << "the taken circle first, then the CPU circles";
  EXPECT_FALSE(ArenaManager::teams[0].isCpu);
  EXPECT_EQ(ArenaManager::teams[0].inputIndex, 8);
  EXPECT_TRUE(ArenaManager::teams[1].isCpu);
  // The spawn position is the circle's own spot, so a fighter starts the bout where its circle
  // lay.
  EXPECT_EQ(ArenaManager::teams[0].spawnPosition, (Vector3{3, 0, 3}));
  EXPECT_FALSE(circle(1).isCpu);
  for (int i : {0, 2, 3}) {
    EXPECT_TRUE(circle(i).isCpu) << i;
    EXPECT_TRUE(world.Find("Lobby/C" + std::to_string(i) + "/Cpu")->activeSelf()) << "the CPU mark " << i;
  }

  Seconds(1);
  // The middle lies outside all four circles, so nobody holds one any more. The count-down stops
  // at 0 without ending: the teams are dropped and no arena is loaded.
  Place(0, {0, 0, 0});
  EXPECT_FALSE(circle(1).actor);
  EXPECT_EQ(lobby().countdown, 0);
  EXPECT_TRUE(ArenaManager::teams.empty());
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(circle(i).isCpu) << i;
  // The isCpu flags are already clear here, but the visible marks are checked only after one more
  // frame.
  Frames(1);
  EXPECT_FALSE(world.Find("Lobby/C0/Cpu")->activeSelf());
}

TEST_F(LobbyTest, LeavingOneOfTwoTakenCirclesRestartsTheCountDownWhoseEndLoadsTheTeamsIntoTheArena) {
  Move(8, 1);
  Move(9, 1);
  // Two frames, because two inputs need one each to join.
  Frames(2);
  Move(8, 0);
  Move(9, 0);
  Place(0, {-3, 0, 3});
  Place(1, {3, 0, -3});
  Seconds(2);
  EXPECT_LT(lobby().countdown, 1.1f);
  // With a circle still taken, leaving does not stop the count-down but starts it again from 3 s,
  // up from about 1.
  Place(1, {0, 0, 0});
  EXPECT_GT(lobby().countdown, 2.98f) << "restarted: circle 0 is still taken";
  Place(1, {3, 0, -3});
  // A point left over from the lobby, there to show that starting a match clears it.
  ScoreManager::current->HandleScore(2);

  // Brackets the end of the count-down: at 2.9 s no load is pending, and the next 0.2 s cover both
  // the end and the reload.
  Seconds(2.9);
  EXPECT_EQ(world.sceneLoadPending(), false);
  Seconds(0.2);  // the count-down ends, the scene reloads into the arena view
  EXPECT_FALSE(world.Find("Lobby")->activeSelf());
  EXPECT_TRUE(world.Find("Fight")->activeSelf());
  EXPECT_FALSE(world.Find("Menu/LobbyOnly")->activeSelf());
  EXPECT_FALSE(ScoreManager::HasScore()) << "a new match";
  // People's circles 0 and 3 first, then the CPU circles 1 and 2.
  EXPECT_EQ(Teams(), (std::vector<int>{0, 3, 1, 2}));
  std::vector<ActorController*> people = world.FindObjectsOfType<ActorController>();
  EXPECT_EQ(people.size(), 2u);
  EXPECT_EQ(world.Find("Fight")->transform().childCount(), 4) << "two people and two CPU teams";
  // The input records were made anew with the scene, so each fighter must have been matched to its
  // own again: the one with index 9 has to read H9.
  for (ActorController* person : people) {
    ASSERT_TRUE(person->playerInput && person->playerInput->moving);
    EXPECT_EQ(person->playerInput->moving->horizontalAxisKey, "H" + std::to_string(person->inputIndex));
  }
}

TEST_F(LobbyTest, TheMenuShowsByItselfOnceEscapeTogglesItAndItsButtonLeadsBackToTheLobby) {
  GameObject& panel = *world.Find("Menu/Panel");
  EXPECT_TRUE(panel.activeSelf()) << "the first time in the process";
  // One entry is enough to make the next load open the arena view instead of the lobby.
  ArenaManager::teams.push_back(TeamSet{});
  world.LoadScene("Lobby");
  Frames(2);
  EXPECT_TRUE(world.Find("Fight")->activeSelf());
  // Looked up again because the reload destroyed the object that panel refers to.
  GameObject& again = *world.Find("Menu/Panel");
  EXPECT_FALSE(again.activeSelf());
  auto& keys = world.Service<InputService>().keyboard();
  // The menu toggles once per press, so the key is released for a frame between presses. Three
  // presses open, close and reopen it, which leaves it open for the button below.
  keys.SetKey(KeyCode::Escape, true);
  Frames(1);
  EXPECT_TRUE(again.activeSelf());
  keys.SetKey(KeyCode::Escape, false);
  Frames(1);
  keys.SetKey(KeyCode::Escape, true);
  Frames(1);
  EXPECT_FALSE(again.activeSelf());
  keys.SetKey(KeyCode::Escape, false);
  Frames(1);
  keys.SetKey(KeyCode::Escape, true);
  Frames(1);
  keys.SetKey(KeyCode::Escape, false);

  ScoreManager::current->HandleScore(1);
  // The button drops the teams and the scores and reloads; with the team list empty the scene
  // comes up as the lobby. The reference again must not be used after the frames that follow.
  again.GetComponent<ui::Button>()->OnPointerClick({});
  Frames(2);
  EXPECT_TRUE(ArenaManager::teams.empty());
  EXPECT_FALSE(ScoreManager::HasScore());
  EXPECT_TRUE(world.Find("Lobby")->activeSelf());
  EXPECT_FALSE(world.Find("Fight")->activeSelf());
  EXPECT_TRUE(world.Find("Menu/LobbyOnly")->activeSelf());
}

TEST_F(LobbyTest, EveryBoutOfTheArenaViewScoresItsLastTeamStandingAndTheWinningPointStartsANewMatch) {
  TeamSet person, cpu;
  // The person keeps the default team 0, whose score is checked below, so only the CPU side needs
  // a team number.
  person.inputIndex = 8;
  cpu.team = 1;
  cpu.isCpu = true;
  ArenaManager::teams = {person, cpu};
  world.LoadScene("Lobby");
  Frames(2);
  // Damage equal to the body's current health fells it in one blow, whatever health its template
  // gave it.
  auto knockOut = [this](int team) {
    for (ActorBody* body : world.FindObjectsOfType<ActorBody>())
      if (body->team == team) body->Damage(body->health);
  };
  ASSERT_EQ(world.FindObjectsOfType<ActorBody>().size(), 2u);
  knockOut(1);
  EXPECT_EQ(ScoreManager::GetScore(0), 1);
  Frames(2);  // the next bout
  ASSERT_EQ(world.FindObjectsOfType<ActorBody>().size(), 2u);
  EXPECT_EQ(ScoreManager::GetScore(0), 1) << "kept across the bouts";
  // The second point reaches the target of 2. The score returns to 0 at once, while the teams
  // stay, so the reload opens the arena view again and not the lobby.
  knockOut(1);
  EXPECT_EQ(ScoreManager::GetScore(0), 0) << "won at 2: a new match";
  Frames(2);
  EXPECT_TRUE(world.Find("Fight")->activeSelf()) << "the same teams again";
  EXPECT_EQ(ArenaManager::teams.size(), 2u);
}

TEST_F(LobbyTest, TheBlockingSwitchGuardsStillFightersOnlyWhileAPanelIsInTheScene) {
  Move(8, 1);
  Frames(2);
  // Can be held across frames because this test never reloads the scene.
  const HandsController& hands = *lobby().actors[0]->GetComponent<HandsController>();
  EXPECT_EQ(hands.currentState, HandsController::State::Swing);
  world.Find("Settings/Block")->GetComponent<ui::Toggle>()->SetIsOn(true);
  Frames(2);
  EXPECT_EQ(hands.currentState, HandsController::State::Swing) << "moving";
  // Blocking needs both the switch on and a fighter at rest; until now the walking fighter kept
  // swinging in spite of the switch.
  Move(8, 0);
  Frames(2);
  EXPECT_EQ(hands.currentState, HandsController::State::Block);
  // The fighter is still at rest and the switch was left on, so only the missing panel can account
  // for the return to Swing.
  world.Destroy(*world.Find("Settings"));
  Frames(2);
  EXPECT_EQ(hands.currentState, HandsController::State::Swing) << "no panel: the switch is the lobby's";
}

TEST_F(LobbyTest, TheNegativeSettingSwapsTheBackgroundAndBack) {
  Camera& cam = *world.Find("Camera")->GetComponent<Camera>();
  // Copied before the switch is touched, so the last check compares with the scene's own colour
  // and not with whatever the swapper left.
  const Color own = cam.backgroundColor;
  ui::Toggle& negative = *world.Find("Settings/Negative")->GetComponent<ui::Toggle>();
  negative.SetIsOn(true);
  Frames(1);
  EXPECT_EQ(cam.backgroundColor, world.Find("Camera")->GetComponent<CamColorSwapper>()->negativeColor);
  negative.SetIsOn(false);
  Frames(1);
  EXPECT_EQ(cam.backgroundColor, own);
}

// A pad in a slot of its own: SDL's virtual joystick, announced to the world as a plugged pad.
class VirtualPad {
 public:
  // SDL makes a device with 6 axes, 15 buttons and no hats and returns its index, or -1 on
  // failure. The event goes straight to the input service, so the pad is known without waiting for
  // SDL's event queue.
  explicit VirtualPad(World& world) : world_(world) {
    device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    Announce(SDL_CONTROLLERDEVICEADDED, device_);
    id_ = SDL_JoystickGetDeviceInstanceID(device_);
  }
  ~VirtualPad() { Pull(); }
  bool attached() const { return device_ >= 0; }
  void Pull() {
    // Makes a second call harmless: the destructor also pulls, and a test may already have done
    // so.
    if (device_ < 0) return;
    SDL_JoystickDetachVirtual(device_);
    Announce(SDL_CONTROLLERDEVICEREMOVED, id_);
    device_ = -1;
  }

 private:
  // What the number means depends on the event: SDL sends a device index when a controller is
  // added and an instance id when one is removed.
  void Announce(Uint32 type, Sint32 which) {
    SDL_Event event{};
    event.type = type;
    event.cdevice.which = which;
    world_.Service<InputService>().HandleEvent(event);
  }
  // Must outlive the pad, whose destructor may still announce a removal. A pad local to a test
  // body is destroyed before the fixture's world.
  World& world_;
  int device_ = -1;
  // Kept from the time of attaching, because once the device is detached its index can no longer
  // be used to ask for the id that the removal event needs.
  SDL_JoystickID id_ = -1;
};

TEST_F(LobbyTest, APadPluggedInJoinsAndPulledOutLeavesItsCircleAndCanJoinAgain) {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER))
    GTEST_SKIP() << "no game controller support here (wasm under node)";
  VirtualPad pad(world);
  ASSERT_TRUE(pad.attached()) << SDL_GetError();
  // The pad must land in slot 0, the number that the third input record and availableInputs refer
  // to.
  ASSERT_TRUE(world.Service<InputService>().gamepads().connected(0));
  // The movement still comes from the axis override; the virtual pad only makes slot 0 count as
  // connected.
  Move(0, 1);
  Frames(1);
  ASSERT_EQ(SpawnedInputs(), std::vector<int>{0});
  Move(0, 0);
  Place(0, {-3, 0, 3});
  ASSERT_TRUE(circle(0).actor);

  // Losing the pad has to undo everything the join did: the fighter goes, its circle is freed, the
  // count-down stops and input 0 returns to the list.
  pad.Pull();
  Frames(2);
  EXPECT_TRUE(lobby().actors.empty());
  EXPECT_FALSE(circle(0).actor);
  EXPECT_EQ(lobby().countdown, 0);
  EXPECT_EQ(spawner().availableInputs, (std::vector<int>{8, 9, 0})) << "free again";
  EXPECT_EQ(world.FindObjectsOfType<ActorController>().size(), 0u);

  // A new device that takes the same slot. The first pad object is still in scope but already
  // detached, so it does nothing more when it is destroyed.
  VirtualPad back(world);
  Move(0, 1);
  Frames(1);
  EXPECT_EQ(SpawnedInputs(), std::vector<int>{0});
}

}  // namespace
}  // namespace klonkaro

// The local lobby at one machine: four pads plugged in beside the keyboard, three people join
// (both keyboard halves and a pad) and walk into circles, the free circle turns CPU, the count-down
// runs into the arena view of their teams; a pad pulled mid-bout leaves its fighter standing and
// takes it back when plugged in again; then the autopilot plays the match to its winner.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "scenarios/harness_client.h"
#include "scenarios/harness_session.h"

namespace klonkaro {
namespace {

using nlohmann::json;
using testing::HarnessSession;
using testing::TempDir;

struct Point {
  double x = 0, z = 0;
};

// One person: the input they join with and the circle they walk to.
struct Person {
  int input;  // 8 and 9 the keyboard halves, else a pad slot
  const char* circle;
  Point target;
  std::string fighter;  // found once joined
};

class Lobby {
 public:
  explicit Lobby(const std::string& dataDir)
      : game_(dataDir, {"--scene", "Lobby", "--size", "1280x720", "--seed", "7"}) {}

  json Send(const json& command) {
    json answer = game_.Send(command);
    EXPECT_TRUE(answer.value("ok", false)) << command.dump() << " -> " << answer.dump();
    return answer;
  }
  void Seconds(double t) { Send({{"cmd", "seconds"}, {"t", t}}); }
  json Get(const std::string& path, const char* component, const char* field) {
    return Send({{"cmd", "get"}, {"path", path}, {"component", component}, {"field", field}})["value"];
  }
  std::vector<std::string> Find(const char* component) {
    std::vector<std::string> paths;
    const json answer = Send({{"cmd", "find"}, {"component", component}});
    for (const json& p : answer["paths"]) paths.push_back(p);
    return paths;
  }
  bool Active(const std::string& path) {
    return Send({{"cmd", "get"}, {"path", path}})["object"].value("active", false);
  }
  // A fighter's body on the ground: its root's place and turn about the vertical, plus the body's
  // place in the root (the roots stand at the top of their views).
  Point BodyAt(const std::string& fighter) {
    const json root = Get(fighter, "Transform", "localPosition");
    const json turn = Get(fighter, "Transform", "localRotation");
    const json body = Get(fighter + "/Body", "Transform", "localPosition");
    const double yaw = 2 * std::atan2(turn[1].get<double>(), turn[3].get<double>());
    const double bx = body[0].get<double>(), bz = body[2].get<double>();
    return {root[0].get<double>() + std::cos(yaw) * bx + std::sin(yaw) * bz,
            root[2].get<double>() - std::sin(yaw) * bx + std::cos(yaw) * bz};
  }
  // Steers a person like their keys or stick would, toward (x, z) on the ground (z up the screen).
  void Steer(int input, double x, double z) {
    if (input < 8) {
      Send({{"cmd", "pad"}, {"index", input}, {"stick", "left"}, {"x", x}, {"y", z}});
      return;
    }
    const char* keys[2][4] = {{"D", "A", "W", "S"}, {"RightArrow", "LeftArrow", "UpArrow", "DownArrow"}};
    const char** k = keys[input - 8];
    Send({{"cmd", "key"}, {"key", k[0]}, {"down", x > 0.3}});
    Send({{"cmd", "key"}, {"key", k[1]}, {"down", x < -0.3}});
    Send({{"cmd", "key"}, {"key", k[2]}, {"down", z > 0.3}});
    Send({{"cmd", "key"}, {"key", k[3]}, {"down", z < -0.3}});
  }
  bool PollUntil(double seconds, const std::function<bool()>& met, double step = 0.25) {
    for (double t = 0; t < seconds; t += step) {
      if (met()) return true;
      Seconds(step);
    }
    return met();
  }

 private:
  HarnessSession game_;
};

TEST(LobbyScenario, ThreePeopleJoinFightTheirCpuTeamAndAPulledPadComesBack) {
  TempDir dir;
  Lobby lobby(dir.path());
  lobby.Seconds(0.1);
  for (int slot = 0; slot < 4; ++slot)
    EXPECT_EQ(lobby.Send({{"cmd", "padplug"}})["slot"], slot) << "pads take the free slots in turn";
  lobby.Send({{"cmd", "key"}, {"key", "Escape"}, {"down", true}});  // the menu that shows the first time
  lobby.Seconds(0.1);
  lobby.Send({{"cmd", "key"}, {"key", "Escape"}, {"down", false}});
  ASSERT_FALSE(lobby.Active("UI/Safe/Menu/Panel"));

  std::vector<Person> people = {
      {8, "Team0", {-7, 3.2}, ""}, {9, "Team1", {7, 3.2}, ""}, {1, "Team3", {7, -3.2}, ""}};
  // Each moves a little: one fighter a frame, each named after the input's paired sample.
  for (Person& p : people) {
    lobby.Steer(p.input, 0, -1);
    lobby.Seconds(0.05);
    lobby.Steer(p.input, 0, 0);
    p.fighter = "Arena/Lobby/Spawner/Fighter" + std::to_string(p.input) + "[1]";
  }
  ASSERT_EQ(lobby.Find("ActorController").size(), 3u) << "only the three who moved";

  const bool allIn = lobby.PollUntil(
      8,
      [&] {
        bool in = true;
        for (Person& p : people) {
          const Point at = lobby.BodyAt(p.fighter);
          const double dx = p.target.x - at.x, dz = p.target.z - at.z;
          const bool there = std::hypot(dx, dz) < 0.6;
          lobby.Steer(p.input, there ? 0 : dx, there ? 0 : dz);
          in = in && there;
        }
        return in;
      },
      0.05);
  ASSERT_TRUE(allIn) << "someone never reached their circle";
  for (Person& p : people)
    EXPECT_FALSE(lobby.Get("Arena/Lobby/" + std::string(p.circle), "TeamCircle", "actor").is_null());
  EXPECT_TRUE(lobby.Get("Arena/Lobby/Team2", "TeamCircle", "isCpu").get<bool>()) << "the free circle";
  EXPECT_TRUE(lobby.Active("Arena/Lobby/Team2/Cpu"));
  EXPECT_FALSE(lobby.Active("Arena/Lobby/Team0/Cpu"));
  EXPECT_TRUE(lobby.Active("UI/Safe/Countdown/Timer"));

  ASSERT_TRUE(lobby.PollUntil(4, [&] { return lobby.Active("Arena/Fight"); }))
      << "the count-down never ended";
  EXPECT_FALSE(lobby.Active("Arena/Lobby"));
  std::map<int, std::string> humans;  // by input index
  for (const std::string& path : lobby.Find("ActorController")) {
    if (lobby.Get(path, "ActorController", "useOuterInput").get<bool>()) continue;
    humans[lobby.Get(path, "ActorController", "inputIndex").get<int>()] = path;
  }
  EXPECT_EQ(humans.size(), 3u);
  EXPECT_EQ(humans.count(1), 1u);
  EXPECT_EQ(lobby.Find("ActorBody").size(), 4u) << "three people and the CPU team";
  std::set<int> teams;
  for (const std::string& body : lobby.Find("ActorBody"))
    teams.insert(lobby.Get(body, "ActorBody", "team").get<int>());
  EXPECT_EQ(teams, (std::set<int>{0, 1, 2, 3}));

  // The pad's person, pulled out while walking (before anyone reaches them): their fighter comes to
  // a stand; plugged back in, it walks again.
  const std::string pad = humans[1];
  lobby.Steer(1, -1, 0);
  lobby.Seconds(0.2);
  EXPECT_TRUE(lobby.Send({{"cmd", "padplug"}, {"slot", 1}, {"on", false}}).value("ok", false));
  lobby.Seconds(0.4);
  const Point still = lobby.BodyAt(pad);
  lobby.Seconds(0.3);
  const Point later = lobby.BodyAt(pad);
  EXPECT_LT(std::hypot(later.x - still.x, later.z - still.z), 0.05);
  EXPECT_EQ(lobby.Send({{"cmd", "padplug"}})["slot"], 1) << "back in its own slot";
  lobby.Steer(1, -1, 0);
  lobby.Seconds(0.3);
  lobby.Steer(1, 0, 0);
  EXPECT_GT(later.x - lobby.BodyAt(pad).x, 0.3) << "the pad steers it again";

  // Everyone walks at the nearest fighter of another team until a team wins the match.
  auto winner = [&] {
    for (int team = 0; team < 4; ++team) {
      const json text = lobby.Get("UI/Safe/Score/Team" + std::to_string(team) + "/Label", "Text", "text");
      if (text.is_string() && text.get<std::string>().rfind("WINNER", 0) == 0) return true;
    }
    return false;
  };
  const bool won = lobby.PollUntil(
      300,
      [&] {
        if (winner()) return true;
        struct Fighter {
          Point at;
          int team, input;
          bool human, standing;
        };
        std::vector<Fighter> fighters;
        for (const std::string& path : lobby.Find("ActorController")) {
          fighters.push_back({lobby.BodyAt(path), lobby.Get(path + "/Body", "ActorBody", "team").get<int>(),
                              lobby.Get(path, "ActorController", "inputIndex").get<int>(),
                              !lobby.Get(path, "ActorController", "useOuterInput").get<bool>(),
                              lobby.Get(path + "/Body", "ActorBody", "health").get<int>() > 0});
        }
        for (const Fighter& f : fighters) {
          if (!f.human) continue;
          const Fighter* nearest = nullptr;
          double best = 1e9;
          for (const Fighter& o : fighters) {
            const double d = std::hypot(o.at.x - f.at.x, o.at.z - f.at.z);
            if (o.team != f.team && o.standing && d < best) {
              best = d;
              nearest = &o;
            }
          }
          if (!f.standing || !nearest) {
            lobby.Steer(f.input, 0, 0);
          } else {
            lobby.Steer(f.input, (nearest->at.x - f.at.x) / best, (nearest->at.z - f.at.z) / best);
          }
        }
        return false;
      },
      0.15);
  EXPECT_TRUE(won) << "the match never ended";
}

}  // namespace
}  // namespace klonkaro

#pragma once
// The lobby scene's two views across reloads: the lobby, where people join team circles, and the
// arena, where the recorded teams fight. Teams recorded when the lobby's count-down ends make the
// next load an arena; emptying them makes it a lobby again.

#include <vector>

#include "arena/team_set.h"
#include "platform/engine/component.h"
#include "session/current.h"
#include "session/session.h"

namespace klonkaro {

class ArenaMenu;
class ArenaSpawner;
class TeamCircle;

class ArenaManager final : public Component {
  // Kept across scene reloads, back to these values on Session::Reset().
  struct Kept {
    std::vector<TeamSet> teams;
    bool isFirstTimeShown = false;
  };

 public:
  static inline Current<ArenaManager> current;
  static inline std::vector<TeamSet>& teams = Session::Of<Kept>().teams;  // one per joined circle
  static inline bool& isFirstTimeShown = Session::Of<Kept>().isFirstTimeShown;

  Ref<GameObject> lobby;
  Ref<GameObject> arena;
  Ref<ArenaMenu> menu;
  Ref<ArenaSpawner> spawner;  // creates the recorded teams' fighters in the arena view

  // The circles in the order their teams play; none empties the record.
  void SetPlayers(const std::vector<TeamCircle*>* circles);
  // A fresh score table and a reload.
  void StartNew();

  void Reflect(Visitor& v) override;
  void Awake() override;
  void Start() override;
};

}  // namespace klonkaro

/*
 * Hooks append strings such as "A.Awake" to one static list, and TakeJournal hands that list over
 * and empties it. The onAwake and onUpdate callbacks let a test act from inside a hook, after the
 * hook has been noted.
 */
#pragma once
// A component that writes every hook it receives into a shared journal, for order tests.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/world.h"

namespace klonkaro::test {

class Recorder : public Component {
 public:
  static std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
  }
  std::string tag;
  std::function<void(Recorder&)> onUpdate;
  std::function<void(Recorder&)> onAwake;

  void Awake() override {
    Note("Awake");
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  // A tag replaces the object's name, which tells apart two recorders on one object.
  void Note(const char* hook) { journal().push_back((tag.empty() ? gameObject().name() : tag) + "." + hook); }
};

inline std::vector<std::string> TakeJournal() {
  auto j = std::move(Recorder::journal());
  // A moved-from vector has no guaranteed content, so the clear makes it surely empty.
  Recorder::journal().clear();
  return j;
}

}  // namespace klonkaro::test

#pragma once
// The process's saved-progress store, reached from anywhere in the game. The program installs the
// platform's store at start; until then (tests, tools) an empty in-memory store stands in.

#include <memory>

#include "platform/store/key_value_store.h"

namespace klonkaro {

class Prefs {
 public:
  static KeyValueStore& store();
  // Replaces the store (the previous one is saved first if it had unsaved changes).
  static void Install(std::unique_ptr<KeyValueStore> store);
  // A fresh, empty in-memory store: for tests.
  static void UseMemory();
};

}  // namespace klonkaro

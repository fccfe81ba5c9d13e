#pragma once
// A stage template placed afresh on demand, as each scene load places its level.

#include <gtest/gtest.h>

#include "platform/engine/content.h"
#include "platform/engine/world.h"

namespace klonkaro::testing {

class StageTest : public ::testing::Test {
 protected:
  explicit StageTest(const char* stageTemplate) : stageTemplate_(stageTemplate) {}
  void SetUp() override { world.Service<Content>().AddTemplate("templates/Stage", stageTemplate_); }
  GameObject& Place() {
    if (stage) world.Destroy(*stage);
    world.FlushDestroyed();
    stage = &world.Instantiate(world.Service<Content>().Template("templates/Stage"));
    world.Tick(1.0 / 60);
    return *stage;
  }

  World world;
  GameObject* stage = nullptr;

 private:
  const char* stageTemplate_;
};

}  // namespace klonkaro::testing

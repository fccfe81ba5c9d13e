/*
 * Gives physics tests their world, short ways to build balls, boxes and a floor, and a log
 * component. Objects are built and stepped through the fixture, and the callbacks then leave their
 * traces in the logs for the test to read.
 */
#pragma once
// A world stepped one fixed step at a time, helpers for simple bodies, and a component that
// records the contacts its object receives.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/plane_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace klonkaro {

// Entries hold copies of names and points, so they stay readable after the other object is
// destroyed. The hooks let a test act in the middle of delivery.
struct ContactLog final : Component {
  struct Entry {
    std::string other;      // the other collider's object
    std::string otherBody;  // its rigid body's object, empty for none
    std::string self;       // this side's collider's object
    std::vector<ContactPoint> points;
  };
  std::vector<Entry> collisions;
  std::vector<std::string> triggers;
  std::function<void(const Collision&)> onCollision;
  std::function<void(Collider&)> onTrigger;

  void OnCollisionEnter(const Collision& c) override {
    Rigidbody* body = c.rigidbody();
    collisions.push_back({c.gameObject().name(),
                          body ? body->gameObject().name() : "",
                          c.thisCollider().gameObject().name(),
                          {c.contacts().begin(), c.contacts().end()}});
    // Runs after the entry is stored, because the hook may switch off or destroy objects,
    // including those c refers to.
    if (onCollision) onCollision(c);
  }
  void OnTriggerEnter(Collider& other) override {
    triggers.push_back(other.gameObject().name());
    if (onTrigger) onTrigger(other);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  // The layer matrix is static and outlives the world, so changes to it would otherwise leak into
  // later tests.
  ~PhysicsTest() override { PhysicsLayers::Reset(); }

  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) world.Tick(world.time().fixedDeltaTime);
  }

  GameObject& Ball(const std::string& name, Vector3 position, float radius, bool body = true,
                   Transform* parent = nullptr) {
    GameObject& go = world.CreateObject(name, parent);
    go.transform().SetPosition(position);
    // Added before the collider, which then joins this body directly. Without a body the collider
    // is static scenery.
    if (body) go.AddComponent<Rigidbody>();
    go.AddComponent<SphereCollider>().SetRadius(radius);
    return go;
  }

  GameObject& Box(const std::string& name, Vector3 position, Vector3 size) {
    GameObject& go = world.CreateObject(name);
    go.transform().SetPosition(position);
    go.AddComponent<BoxCollider>().SetSize(size);
    return go;
  }

  GameObject& Floor() {
    GameObject& go = world.CreateObject("Floor");
    go.AddComponent<PlaneCollider>();
    return go;
  }

  World world;
  // Must stay declared after world, since members are initialised in that order.
  PhysicsWorld& physics = world.Service<PhysicsWorld>();
};

}  // namespace klonkaro

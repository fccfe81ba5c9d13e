/*
 * Builds the world and the fighters that the fighter tests share. MakeFighter creates the parts in
 * the order they depend on each other: the root, a body with its poses, the hands that follow
 * those poses, the controllers, and last the body component that ties them together. It returns
 * plain pointers into the world, so a test can set fields, touch colliders or damage the body
 * directly, and then move time on with Frames.
 */
#pragma once
// A world with a time manager and physics, and small fighters built in code: a root with the
// controller and painter, a body with health, two hands on followers with a swing and a guard pose.

#include <gtest/gtest.h>

#include <string>

#include "feedback/fighter_feedback.h"
#include "fighters/actor_body.h"
#include "fighters/actor_controller.h"
#include "fighters/actor_follower_controller.h"
#include "fighters/actor_hand.h"
#include "fighters/follower.h"
#include "fighters/hands_controller.h"
#include "fighters/targetable_player.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/text/world_label.h"
#include "presentation/painter.h"
#include "session/time_manager.h"

namespace klonkaro {

// The pointers own nothing: the world holds the objects, and a pointer dangles once its object is
// destroyed. In both arrays index 0 is the left side and index 1 the right.
struct Fighter {
  GameObject* root;
  ActorController* controller;
  ActorBody* body;
  Rigidbody* rb;
  ActorHand* hands[2];
  Follower* followers[2];
  HandsController* handsController;
  WorldLabel* healthText;
  GameObject* hit;
};

class FighterTest : public ::testing::Test {
 protected:
  FighterTest() {
    // Without gravity nothing falls, so the speeds and positions a test reads come from the
    // fighters themselves.
    world.Service<PhysicsWorld>().SetGravity({0, 0, 0});
    GameObject& time = world.CreateObject("Time");
    time.AddComponent<TimeManager>();
    time.AddComponent<FighterFeedback>();  // the slow motion and fades of hits
  }
  // Current is static and outlives the world, so it is cleared here before the next test can find
  // a player that is gone.
  ~FighterTest() override { TargetablePlayer::Current = nullptr; }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) world.Tick(1.0 / 60);
  }

  Fighter MakeFighter(const std::string& name, Vector3 at, int health = 3, int team = 0) {
    Fighter f{};
    f.root = &world.CreateObject(name);
    f.root->transform().SetPosition(at);
    f.root->AddComponent<Painter>();
    GameObject& body = world.CreateObject("Body", &f.root->transform());
    f.rb = &body.AddComponent<Rigidbody>();
    body.AddComponent<SphereCollider>().SetRadius(0.5f);
    body.AddComponent<SpriteRenderer>();
    GameObject& text = world.CreateObject("HealthText", &body.transform());
    f.healthText = &text.AddComponent<WorldLabel>();
    f.hit = &world.CreateObject("Hit", &body.transform());
    auto& follow = f.root->AddComponent<ActorFollowerController>();
    for (int i = 0; i < 2; ++i) {
      float side = i == 0 ? -1.0f : 1.0f;
      GameObject& swing = world.CreateObject("Swing", &body.transform());
      swing.transform().SetLocalPosition({side * 0.8f, 0, 0.3f});
      GameObject& guard = world.CreateObject("Guard", &body.transform());
      guard.transform().SetLocalPosition({side * 0.4f, 0, 0.7f});
      GameObject& hand = world.CreateObject(i == 0 ? "HandL" : "HandR", &f.root->transform());
      // The hand hangs under the root, beside the body, so it is given the pose's world position:
      // for a fighter at the origin the right hand starts at (0.8, 0, 0.3).
      hand.transform().SetPosition(swing.transform().position());
      auto& handRb = hand.AddComponent<Rigidbody>();
      handRb.SetMass(0.2f);
      hand.AddComponent<SphereCollider>().SetRadius(0.2f);
      hand.AddComponent<SpriteRenderer>().color = Color{1, 0, 0, 1};
      f.hands[i] = &hand.AddComponent<ActorHand>();
      f.hands[i]->parentContainer = &swing.transform();
      f.hands[i]->colorTarget = hand.GetComponent<SpriteRenderer>();
      f.followers[i] = &hand.AddComponent<Follower>();
      f.followers[i]->body = &handRb;
      f.followers[i]->speed = 6;
      // The order matters: tests look up the swing pose as index 0 and the guard pose as index 1.
      f.followers[i]->poses = {&swing.transform(), &guard.transform()};
      f.followers[i]->targetPos = &swing.transform();
      follow.follower.emplace_back(f.followers[i]);
    }
    f.controller = &f.root->AddComponent<ActorController>();
    f.handsController = &f.root->AddComponent<HandsController>();
    f.handsController->actor = f.controller;
    f.handsController->actorFollower = &follow;
    // The body takes its hands when it awakes, so its component comes once they exist.
    body.SetActive(false);
    f.body = &body.AddComponent<ActorBody>();
    f.body->actor = f.controller;
    f.body->handsController = f.handsController;
    f.body->healthText = f.healthText;
    f.body->hit = f.hit;
    f.body->health = health;
    f.body->team = team;
    for (ActorHand* h : f.hands) h->actorBody = f.body;
    f.controller->actorBody = f.body;
    f.controller->rigidbody = f.rb;
    // Fighters are steered from outside by default; a test that wants one to read the input axes
    // sets this to false.
    f.controller->useOuterInput = true;
    body.SetActive(true);
    return f;
  }

  // As a member of the base class, the world is built before the members of derived fixtures and
  // destroyed after them, so those members can call MakeFighter in their initialisers.
  World world;
};

}  // namespace klonkaro

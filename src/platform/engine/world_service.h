#pragma once
// A per-world singleton system (physics, value animation, drawing, input...). The world creates
// a service on first request (World::Service<T>()) and calls its hooks from the frame loop:
//
//   BeginFrame                    once a frame, before anything else (input edges, device polling)
//   [fixed steps, each:]          FixedUpdate of components, then FixedStep(dt) of services
//                                 (physics steps and reports contacts here)
//   Start of new components, Update, routines, then AfterRoutines (value animations)
//   LateUpdate, then Draw(alpha)  alpha: how far game time is past the last fixed step, 0..1,
//                                 for interpolating bodies between the last two steps
//   EndFrame                      end-of-frame routines, deferred destroys, then a requested scene
//                                 load; SceneLoaded runs after the new scene is instantiated.
//
// Services live as long as the world (they outlive scene reloads) and are destroyed in reverse
// order of creation. Hooks of services run in order of creation.

namespace klonkaro {

class World;

class WorldService {
 public:
  virtual ~WorldService() = default;

  virtual void BeginFrame() {}
  virtual void FixedStep(float /*fixedDeltaTime*/) {}
  virtual void AfterRoutines() {}
  virtual void Draw(float /*interpolationAlpha*/) {}
  virtual void EndFrame() {}
  virtual void SceneLoaded() {}

 protected:
  WorldService() = default;
};

}  // namespace klonkaro

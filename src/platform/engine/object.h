#pragma once
// Base of everything a Ref can point at (game objects and components). Each object owns a
// shared lifeline that is cut when the object is really destroyed, so weak references read as
// none afterwards instead of dangling.

#include <memory>

namespace klonkaro {

struct Lifeline {
  bool alive = true;
};

class Object {
 public:
  Object() = default;
  virtual ~Object() { lifeline_->alive = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<Lifeline>& lifeline() const { return lifeline_; }

 private:
  std::shared_ptr<Lifeline> lifeline_ = std::make_shared<Lifeline>();
};

}  // namespace klonkaro

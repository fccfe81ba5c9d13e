#pragma once
// Base of everything a Ref can point at (game objects and components). An object hands out a
// shared lifeline, made when the first reference asks for it and cut when the object is really
// destroyed, so weak references read as none afterwards instead of dangling.

#include <memory>

namespace klonkaro {

struct Lifeline {
  bool alive = true;
};

class Object {
 public:
  Object() = default;
  virtual ~Object() {
    if (lifeline_) lifeline_->alive = false;
  }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<Lifeline>& lifeline() const {
    if (!lifeline_) lifeline_ = std::make_shared<Lifeline>();
    return lifeline_;
  }

 private:
  mutable std::shared_ptr<Lifeline> lifeline_;
};

}  // namespace klonkaro

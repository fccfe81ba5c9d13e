#pragma once
// The slot of a class's current instance (`TimeManager::current`, `ScoreManager::current`...): the
// instance sets itself when it wakes, a newer one (the next scene load's) replaces it, and the slot
// reads as none once its instance is destroyed, so it never needs resetting.

#include "platform/engine/ref.h"

namespace klonkaro {

template <class T>
class Current {
 public:
  void Set(T& instance) { ref_ = &instance; }
  T* get() const { return ref_.get(); }
  T* operator->() const { return ref_.operator->(); }
  T& operator*() const { return *ref_; }
  explicit operator bool() const { return static_cast<bool>(ref_); }
  operator Ref<T>() const { return ref_; }

 private:
  Ref<T> ref_;
};

}  // namespace klonkaro

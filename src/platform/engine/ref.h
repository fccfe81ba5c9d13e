#pragma once
// Weak reference to a GameObject or Component. Reads as none (nullptr, false) once the target
// has been destroyed at the end of a frame; never dangles. Copying is cheap (a shared count).

#include <cassert>
#include <memory>
#include <type_traits>

#include "platform/engine/object.h"

namespace klonkaro {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  Ref(T& target) { Reset(&target); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {
    Reset(other.get());
  }

  void Reset(T* target = nullptr) {
    ptr_ = target;
    if (target) {
      life_ = static_cast<const Object*>(target)->lifeline();
    } else {
      life_.reset();
    }
  }

  T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    T* p = get();
    assert(p && "dereferencing a Ref whose target is gone");
    return p;
  }
  T& operator*() const { return *operator->(); }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<Lifeline> life_;
};

}  // namespace klonkaro

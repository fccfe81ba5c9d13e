#pragma once
// The values that outlive scene reloads. Each module keeps its own in a plain struct whose
// member initialisers are a fresh process's values, reached as Session::Of<T>() from anywhere;
// Reset() brings every struct back to those values at once (tests call it between cases).
// Events and current-instance slots stay out: they need no reset.

#include <functional>
#include <vector>

namespace klonkaro {

class Session {
 public:
  template <class T>
  static T& Of() {
    static T& value = Enlist<T>();
    return value;
  }

  static void Reset() {
    for (const auto& reset : Resets()) reset();
  }

 private:
  template <class T>
  static T& Enlist() {
    static T value;
    Resets().push_back([] { value = T{}; });
    return value;
  }

  static std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
  }
};

}  // namespace klonkaro

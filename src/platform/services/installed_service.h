#pragma once
// The one implementation of an outside service that the program installed for the process
// (tests install fakes); callers fall back to a default of their own while none is.

#include <utility>

namespace klonkaro {

template <class Interface>
class InstalledService {
 public:
  static Interface& Get(Interface& fallback) { return slot_ ? *slot_ : fallback; }
  // Null goes back to the fallback; returns the one installed before.
  static Interface* Set(Interface* service) { return std::exchange(slot_, service); }

 private:
  static inline Interface* slot_ = nullptr;
};

}  // namespace klonkaro

#pragma once
// Where real time comes from: the steady clock for play, a manual clock for tests and headless
// runs, so every wait can be tested to the frame.

#include <chrono>

namespace klonkaro {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() = 0;  // seconds
};

class RealClock final : public Clock {
 public:
  double Now() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
};

class ManualClock final : public Clock {
 public:
  double Now() override { return now_; }
  void Advance(double seconds) { now_ += seconds; }

 private:
  double now_ = 0;
};

}  // namespace klonkaro

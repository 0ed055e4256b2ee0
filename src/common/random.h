#pragma once
// The program-wide pseudo-random generator: seeded from the clock where the original seeds it,
// and replaceable by a fixed seed so that runs repeat.
#include <cstdint>

namespace zarvik {

class Rng {
 public:
  explicit Rng(uint32_t seed = 0) : state_(seed) {}
  void Seed(uint32_t seed) { state_ = seed; }
  // A value from 0 to range - 1 (0 when range is not positive); a linear congruential generator.
  int32_t Next(int32_t range);

 private:
  uint32_t state_;
};

}  // namespace zarvik

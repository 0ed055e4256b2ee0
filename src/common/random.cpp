#include "common/random.h"

namespace zarvik {

int32_t Rng::Next(int32_t range) {
  state_ = state_ * 134775813u + 1u;
  if (range <= 0) return 0;
  return static_cast<int32_t>((static_cast<uint64_t>(state_) * static_cast<uint32_t>(range)) >> 32);
}

}  // namespace zarvik

#pragma once
// A very small check runner for the programs that run under Wine (GoogleTest is not part of the
// cross build). Each case prints one line, "PASS <name>" or "FAIL <name>: <what>", which
// scripts/test-windows.sh counts.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zarvik::wintest {

class CheckFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

void Expect(bool condition, const std::string& what);

inline std::string Show(const std::string& s) { return "\"" + s + "\""; }
inline std::string Show(const char* s) { return Show(std::string(s)); }
inline std::string Show(bool b) { return b ? "true" : "false"; }
template <typename Number>
std::string Show(Number n) {
  return std::to_string(n);
}

template <typename Got, typename Want>
void ExpectEq(const Got& got, const Want& want, const std::string& what) {
  if (!(got == want)) throw CheckFailed(what + ": got " + Show(got) + ", want " + Show(want));
}

// Polls `done` every 20 ms until it holds or `timeout_ms` has passed; whether it held.
bool WaitUntil(const std::function<bool()>& done, int64_t timeout_ms);

struct Case {
  std::string name;
  std::function<void()> run;
};

// Runs the cases in order; the number that failed. An exception other than CheckFailed fails
// its case too, with its message.
int RunCases(const std::vector<Case>& cases);

}  // namespace zarvik::wintest

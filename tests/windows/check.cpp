#include "check.h"

#include <cstdio>
#include <exception>

#include "platform/win32/windows_api.h"

namespace zarvik::wintest {

void Expect(bool condition, const std::string& what) {
  if (!condition) throw CheckFailed(what);
}

bool WaitUntil(const std::function<bool()>& done, int64_t timeout_ms) {
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(timeout_ms);
  while (!done()) {
    if (GetTickCount64() >= end) return false;
    Sleep(20);
  }
  return true;
}

int RunCases(const std::vector<Case>& cases) {
  int failed = 0;
  for (const Case& c : cases) {
    std::string problem;
    try {
      c.run();
    } catch (const std::exception& e) {
      problem = e.what();
      if (problem.empty()) problem = "exception";
    } catch (...) {
      problem = "unknown exception";
    }
    if (problem.empty()) {
      std::printf("PASS %s\n", c.name.c_str());
    } else {
      std::printf("FAIL %s: %s\n", c.name.c_str(), problem.c_str());
      ++failed;
    }
    std::fflush(stdout);
  }
  return failed;
}

}  // namespace zarvik::wintest

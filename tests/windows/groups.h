#pragma once
// The groups of checks the Wine tests run, each against what scripts/test-windows.sh has
// started for it.
#include <string>
#include <vector>

#include "check.h"

namespace zarvik::wintest {

// No client needed.
std::vector<Case> PlatformCases();
std::vector<Case> MirrorCases();
// One quiet Tibia.exe running, its character named `name`.
std::vector<Case> ClientCases(const std::string& name);
// Two Tibia.exe running, their characters named `first` and `second` (started in that order).
std::vector<Case> TwoClientCases(const std::string& first, const std::string& second);

}  // namespace zarvik::wintest

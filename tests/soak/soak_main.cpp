// zarvik-soak: the week-long soak of the stand through the headless runner (scripts/soak.sh).
//
//   zarvik-soak [--days N] [--minutes N] [--long-spikes] [--seed N] [--dir DIR]
//
// Prints the run's figures and every problem found; the exit code is 1 when there is one.
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "common/convert.h"
#include "soak_run.h"

namespace {

bool Parse(const std::vector<std::string>& args, zarvik::soak::SoakPlan& plan) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool has_value = i + 1 < args.size();
    if (arg == "--long-spikes") {
      plan.long_spikes = true;
    } else if (has_value && (arg == "--days" || arg == "--minutes" || arg == "--seed")) {
      const auto n = zarvik::TryStrToInt(args[++i]);
      if (!n || *n <= 0) return false;
      if (arg == "--days") plan.minutes = int64_t{*n} * 24 * 60;
      if (arg == "--minutes") plan.minutes = *n;
      if (arg == "--seed") plan.seed = static_cast<uint32_t>(*n);
    } else if (has_value && arg == "--dir") {
      plan.dir = args[++i];
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  zarvik::soak::SoakPlan plan;
  plan.dir = "soak-run";
  if (!Parse({argv + 1, argv + argc}, plan)) {
    std::cerr << "usage: zarvik-soak [--days N] [--minutes N] [--long-spikes] [--seed N] "
                 "[--dir DIR]\n";
    return 2;
  }
  std::filesystem::create_directories(plan.dir);
  const zarvik::soak::SoakResult result = zarvik::soak::RunSoak(plan);
  std::cout << zarvik::soak::Summary(plan, result);
  const std::vector<std::string> problems = zarvik::soak::Problems(plan, result);
  for (const std::string& problem : problems) std::cout << "PROBLEM: " << problem << "\n";
  std::cout << (problems.empty() ? "soak passed" : "soak FAILED") << "\n";
  return problems.empty() ? 0 : 1;
}

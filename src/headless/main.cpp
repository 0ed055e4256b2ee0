#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include "headless/host_services.h"
#include "headless/options.h"
#include "headless/runner.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = zarvik::headless::ParseOptions(args);
  if (auto* error = std::get_if<std::string>(&parsed)) {
    std::cerr << "zarvik-headless: " << *error << "\n" << zarvik::headless::Usage();
    return 2;
  }
  const auto& options = std::get<zarvik::headless::Options>(parsed);
  if (options.help) {
    std::cout << zarvik::headless::Usage();
    return 0;
  }
  return zarvik::headless::Run(options, std::cout, std::cerr, zarvik::headless::ErrorIsTerminal());
}

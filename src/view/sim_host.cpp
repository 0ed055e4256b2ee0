#include "view/sim_host.h"

namespace zarvik::view {

SimHost::SimHost(MachineServices machine, const sim::Scenario& scenario)
    : machine_(std::move(machine)),
      watched_(*machine_.clock),
      client_(sim::MakeClient(scenario, *machine_.clock)),
      settings_(scenario.settings) {}

sim::Scenario ScenarioFor(const HostOptions& options) {
  return options.scenario ? sim::LoadScenario(*options.scenario) : sim::DefaultScenario();
}

std::optional<std::string> SimHost::JournalFolder() const {
  if (!machine_.data_folder) return std::nullopt;
  return *machine_.data_folder + "/practice";
}

}  // namespace zarvik::view

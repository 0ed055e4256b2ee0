#include "view/sim_host.h"

namespace zarvik::view {

SimHost::SimHost(MachineServices machine, const sim::Scenario& scenario)
    : machine_(std::move(machine)),
      watched_(*machine_.clock),
      client_(sim::MakeClient(scenario, *machine_.clock)),
      settings_(scenario.settings) {}

SimHost::SimHost(MachineServices machine, sim::Scenario scenario,
                 std::unique_ptr<sim::ServerLink> link)
    : machine_(std::move(machine)), watched_(*machine_.clock), link_(std::move(link)) {
  scenario.client.link = link_.get();
  client_ = sim::MakeClient(scenario, *machine_.clock);
  settings_ = scenario.settings;
  client_->LoginNow();
}

sim::Scenario ScenarioFor(const HostOptions& options) {
  return options.scenario ? sim::LoadScenario(*options.scenario) : sim::DefaultScenario();
}

std::optional<std::string> SimHost::JournalFolder() const {
  if (!machine_.data_folder) return std::nullopt;
  return *machine_.data_folder + "/practice";
}

}  // namespace zarvik::view

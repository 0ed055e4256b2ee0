#pragma once
// The simulated client as the desktop program's host: one client built from a scenario, running
// on the wall clock of this machine beside its own alarm and password protection.
#include <memory>

#include "model/watched_clock.h"
#include "sim/scenario.h"
#include "sim/sim_client.h"
#include "view/host.h"

namespace zarvik::view {

struct MachineServices {
  std::unique_ptr<platform::Clock> clock;
  std::unique_ptr<platform::AlarmSound> sound;
  std::unique_ptr<platform::SecretProtector> secrets;
  std::optional<std::string> data_folder;  // the user's data folder of the program, if any
};

class SimHost : public Host {
 public:
  SimHost(MachineServices machine, const sim::Scenario& scenario);
  // On a real server through `link`: the client logs in at once with the scenario's account.
  SimHost(MachineServices machine, sim::Scenario scenario, std::unique_ptr<sim::ServerLink> link);

  platform::ClientOs& os() override { return *client_; }
  platform::PacketLibrary& library() override { return *client_; }
  // The stand waits on a watched clock, so that the World window can look in on its waits.
  platform::Clock& clock() override { return watched_; }
  platform::AlarmSound& sound() override { return *machine_.sound; }
  platform::SecretProtector& secrets() override { return *machine_.secrets; }
  // Scripted players come and go on time even while the stand reads nothing.
  bool NeedsNudges() const override { return true; }
  void Nudge() override { client_->CatchUp(); }
  // The scenario's settings: what its bettors need offered (the built-in one: all five games).
  std::vector<std::pair<std::string, std::string>> PracticeSettings() const override {
    return settings_;
  }
  std::optional<PracticeWorld> Practice() override { return PracticeWorld{*client_, watched_}; }
  // <data folder>/practice: a practice world's books never mix with a real stand's.
  std::optional<std::string> JournalFolder() const override;
  bool WorldOutlivesTheProgram() const override { return link_ != nullptr; }

  sim::SimClient& client() { return *client_; }

 private:
  MachineServices machine_;
  model::WatchedClock watched_;
  std::unique_ptr<sim::ServerLink> link_;  // a real server's, before the client that uses it
  std::unique_ptr<sim::SimClient> client_;
  std::vector<std::pair<std::string, std::string>> settings_;
};

// The scenario the options name, or the built-in one.
sim::Scenario ScenarioFor(const HostOptions& options);

}  // namespace zarvik::view

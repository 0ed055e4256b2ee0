// Practice mode starts with its scenario's settings; a host of real clients starts from the
// defaults; a scenario setting that does not apply is an error box, not the end of the program.
#include "view/practice_settings.h"

#include <gtest/gtest.h>

#include "app/tcore.h"
#include "gui/practice_stand.h"
#include "model/virtual_loop.h"
#include "view/sim_host.h"

namespace zarvik::gui::testing {
namespace {

using view::ApplyPracticeSettings;
using view::Host;
using view::MachineServices;
using view::SimHost;

class PracticeHost {
 public:
  explicit PracticeHost(const sim::Scenario& scenario) {
    MachineServices machine;
    machine.clock = std::make_unique<model::VirtualClock>();
    machine.sound = std::make_unique<CountingAlarm>();
    machine.secrets = std::make_unique<ReversibleSecrets>();
    host = std::make_unique<SimHost>(std::move(machine), scenario);
    core = std::make_unique<app::Tcore>(app::Services{host->os(), host->library(), host->clock(),
                                                      ui, host->sound(), host->secrets(),
                                                      ShippedAddresses()});
  }
  RecordingUi ui;
  std::unique_ptr<SimHost> host;
  std::unique_ptr<app::Tcore> core;
};

// Real clients: the same services, but no practice settings.
class RealClientsHost : public Host {
 public:
  explicit RealClientsHost(Host& inner) : inner_(inner) {}
  platform::ClientOs& os() override { return inner_.os(); }
  platform::PacketLibrary& library() override { return inner_.library(); }
  platform::Clock& clock() override { return inner_.clock(); }
  platform::AlarmSound& sound() override { return inner_.sound(); }
  platform::SecretProtector& secrets() override { return inner_.secrets(); }

 private:
  Host& inner_;
};

TEST(PracticeSettings, TheDefaultScenarioOffersAllFiveGamesButLeavesEnabledToTheUser) {
  PracticeHost practice(sim::DefaultScenario());
  ApplyPracticeSettings(*practice.core, *practice.host);
  const model::Form& main = practice.core->main();
  EXPECT_TRUE(main.Checked("CheckBox18"));  // "Enable Numbers Game"
  EXPECT_TRUE(main.Checked("CheckBox21"));  // "Enable Odd/Even Game"
  EXPECT_FALSE(main.Checked("CheckBox5"));
  EXPECT_TRUE(practice.ui.boxes.empty());
}

TEST(PracticeSettings, RealClientsStartFromTheDefaults) {
  PracticeHost practice(sim::DefaultScenario());
  RealClientsHost real(*practice.host);
  ApplyPracticeSettings(*practice.core, real);
  EXPECT_FALSE(practice.core->main().Checked("CheckBox18"));
  EXPECT_FALSE(practice.core->main().Checked("CheckBox21"));
}

TEST(PracticeSettings, AnUnknownControlIsShownInTheErrorBox) {
  sim::Scenario scenario = sim::DefaultScenario();
  scenario.settings = {{"CheckBox18", "-1"}, {"NoSuchBox", "1"}};
  PracticeHost practice(scenario);
  ApplyPracticeSettings(*practice.core, *practice.host);
  EXPECT_TRUE(practice.core->main().Checked("CheckBox18"));
  EXPECT_EQ(practice.ui.Texts(true).size(), 1u);
}

}  // namespace
}  // namespace zarvik::gui::testing

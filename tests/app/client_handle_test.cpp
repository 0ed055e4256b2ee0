// The program's handlers each hold one handle to the client and one snapshot of its memory: an
// enabled stand's ticks make hundreds of reads of single fields a second, and a handle opened and
// closed for each would cost three system calls more per read, a read of the client for each
// one more (a round trip to another process).
#include <gtest/gtest.h>

#include "support/unattended_stand.h"

namespace zarvik::app {
namespace {

// The simulated client, with the process handles the stand opens counted.
class CountingOs : public platform::ClientOs {
 public:
  explicit CountingOs(platform::ClientOs& inner) : inner_(inner) {}
  int opens = 0, reads = 0;

  std::vector<platform::WindowHandle> FindWindowsByClass(const std::string& c) override {
    return inner_.FindWindowsByClass(c);
  }
  std::string WindowTitle(platform::WindowHandle w, size_t n) override {
    return inner_.WindowTitle(w, n);
  }
  std::optional<platform::Rect> WindowRect(platform::WindowHandle w) override {
    return inner_.WindowRect(w);
  }
  platform::ProcessId WindowProcess(platform::WindowHandle w) override {
    return inner_.WindowProcess(w);
  }
  void ShowWindowNormal(platform::WindowHandle w) override { inner_.ShowWindowNormal(w); }
  int32_t CaptionHeight() override { return inner_.CaptionHeight(); }
  void SendWindowMessage(platform::WindowHandle w, uint32_t m, uint32_t wp, uint32_t lp) override {
    inner_.SendWindowMessage(w, m, wp, lp);
  }
  platform::Handle OpenProcess(uint32_t access, platform::ProcessId p) override {
    ++opens;
    return inner_.OpenProcess(access, p);
  }
  void CloseHandle(platform::Handle h) override { inner_.CloseHandle(h); }
  bool ReadMemory(platform::Handle h, platform::Address a, std::span<uint8_t> out) override {
    ++reads;
    return inner_.ReadMemory(h, a, out);
  }
  bool WriteMemory(platform::Handle h, platform::Address a,
                   std::span<const uint8_t> bytes) override {
    return inner_.WriteMemory(h, a, bytes);
  }
  std::vector<platform::ModuleInfo> ListModules(platform::Handle h, size_t n) override {
    return inner_.ListModules(h, n);
  }
  platform::Handle OpenOwnProcessToken(uint32_t access) override {
    return inner_.OpenOwnProcessToken(access);
  }
  std::optional<uint64_t> LookupPrivilegeValue(const std::string& name) override {
    return inner_.LookupPrivilegeValue(name);
  }
  platform::PrivilegeAdjustment AdjustTokenPrivilege(platform::Handle t, uint64_t luid,
                                                     uint32_t attributes) override {
    return inner_.AdjustTokenPrivilege(t, luid, attributes);
  }

 private:
  platform::ClientOs& inner_;
};

// The whole program on the simulated client, with its handles and reads counted, attached and
// enabled as a user leaves it.
struct CountedStand {
  model::VirtualClock clock{{2026, 12, 20, 21, 0, 0, 0}};
  std::unique_ptr<sim::SimClient> client;
  CountingOs os{*client};
  headless::HeadlessUi ui;
  test::SilentAlarm alarm;
  testing::FakeSecrets secrets;
  Tcore core{Services{os, *client, clock, ui, alarm, secrets,
                      std::string(ZARVIK_SOURCE_DIR) + "/addresses.txt"}};

  explicit CountedStand(const sim::Scenario& scenario) : client(sim::MakeClient(scenario, clock)) {
    core.Button1Click();
    core.ChooseClient(0);
    core.SetEnabledBox(true);
  }
};

sim::Scenario Idle() {
  sim::Scenario scenario = sim::DefaultScenario();
  scenario.players.clear();
  return scenario;
}

TEST(ClientHandle, EachTickOpensTheClientOnceAndReadsEachRegionOnce) {
  CountedStand stand(Idle());
  ASSERT_TRUE(stand.core.main().Checked("CheckBox5"));
  const int opens = stand.os.opens, reads = stand.os.reads;
  model::VirtualLoop(stand.clock, stand.core.timers()).RunUntil(stand.clock.MonotonicMs() + 10000);
  // Ten seconds: ten game ticks, twenty anti-trash ticks, ten auto-connect ticks, hundreds of
  // the reader's reads each second, each region of the client's memory (a container's record,
  // its slots, the battle list, the chat line's chain) read once a tick.
  EXPECT_LE(stand.os.reads - reads, 300) << stand.os.opens - opens;
  EXPECT_LE(stand.os.opens - opens, 45) << stand.os.reads - reads;
}

// The desktop program's loop runs the ticks it finds due together as one wake.
void RunInWakes(model::VirtualClock& clock, Tcore& core, int64_t end_ms) {
  for (model::Timer* next; (next = core.timers().NextDue()) && next->DueMs() <= end_ms;) {
    clock.AdvanceTo(next->DueMs());
    const std::vector<model::Timer*> due = core.timers().DueBy(clock.MonotonicMs());
    core.RunTogether(due.size(), [&](size_t k) {
      if (due[k]->Active()) due[k]->Fire();
    });
  }
  clock.AdvanceTo(end_ms);
}

// The stand run tick by tick and in wakes, idle and with the default scenario's players: the
// same rounds, texts and log, with fewer reads and look-ups of the client (an idle second: the
// anti-trash tick due with the game tick reads nothing the game tick has not read).
TEST(ClientHandle, TicksDueTogetherRunAsOneWakeDoWhatTheyDidApartWithFewerReads) {
  struct Run : CountedStand {
    int opens = 0, reads = 0;
    Run(bool in_wakes, const sim::Scenario& scenario, int64_t ms) : CountedStand(scenario) {
      opens = os.opens;
      reads = os.reads;
      const int64_t end = clock.MonotonicMs() + ms;
      if (in_wakes) {
        RunInWakes(clock, core, end);
      } else {
        model::VirtualLoop(clock, core.timers()).RunUntil(end);
      }
      opens = os.opens - opens;
      reads = os.reads - reads;
    }
  };
  const struct {
    const char* name;
    sim::Scenario scenario;
    int64_t ms;
  } cases[] = {{"ten idle seconds", Idle(), 10000},
               {"half an hour of players", sim::DefaultScenario(), 30 * 60000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Run apart(false, c.scenario, c.ms), together(true, c.scenario, c.ms);
    ASSERT_TRUE(together.core.main().Checked("CheckBox5"));
    EXPECT_EQ(together.core.log().Lines(), apart.core.log().Lines());
    EXPECT_EQ(apart.core.ledger().Rounds().empty(), c.scenario.players.empty());
    ASSERT_EQ(together.core.ledger().Rounds().size(), apart.core.ledger().Rounds().size());
    for (size_t i = 0; i < apart.core.ledger().Rounds().size(); ++i) {
      EXPECT_EQ(Ledger::CsvRow(together.core.ledger().Rounds()[i]),
                Ledger::CsvRow(apart.core.ledger().Rounds()[i]));
    }
    for (const char* label : {"Label1", "Label2", "Label9", "Label10", "Edit3", "Label53"}) {
      EXPECT_EQ(together.core.main().Text(label), apart.core.main().Text(label)) << label;
    }
    EXPECT_LT(together.reads, apart.reads);
    EXPECT_LT(together.opens, apart.opens);
  }
}

// A box is a wait: the ticks of a wake after one read the client again.
TEST(ClientHandle, ATickAfterABoxInTheSameWakeReadsTheClientAgain) {
  CountedStand stand(Idle());
  Tcore& core = stand.core;
  const int32_t own_id = core.mem().addresses().xselfID;
  const auto reads_of_tick = [&](bool box) {
    int before = 0, after = 0;
    core.RunTogether(2, [&](size_t k) {
      core.RunTick(k == 0 ? "first" : "second", [&] {
        before = stand.os.reads;
        core.mem().MemReadInteger(own_id);
        after = stand.os.reads;
        if (k == 0 && box) core.ui().ShowMessage("A box");
      });
    });
    return after - before;  // of the second tick
  };
  EXPECT_EQ(reads_of_tick(false), 0);
  EXPECT_EQ(reads_of_tick(true), 1);
  ASSERT_EQ(stand.ui.Boxes().size(), 1u);
}

}  // namespace
}  // namespace zarvik::app

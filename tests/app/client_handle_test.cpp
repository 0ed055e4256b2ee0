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

TEST(ClientHandle, EachTickOpensTheClientOnceAndReadsEachRegionOnce) {
  model::VirtualClock clock({2026, 12, 20, 21, 0, 0, 0});
  sim::Scenario scenario = sim::DefaultScenario();
  scenario.players.clear();
  auto client = sim::MakeClient(scenario, clock);
  CountingOs os(*client);
  headless::HeadlessUi ui;
  test::SilentAlarm alarm;
  testing::FakeSecrets secrets;
  Tcore core(Services{os, *client, clock, ui, alarm, secrets,
                      std::string(ZARVIK_SOURCE_DIR) + "/addresses.txt"});
  core.Button1Click();
  core.ChooseClient(0);
  core.SetEnabledBox(true);
  ASSERT_TRUE(core.main().Checked("CheckBox5"));
  model::VirtualLoop loop(clock, core.timers());
  const int opens = os.opens, reads = os.reads;
  loop.RunUntil(clock.MonotonicMs() + 10000);
  // Ten seconds: ten game ticks, twenty anti-trash ticks, ten auto-connect ticks, hundreds of
  // the reader's reads each second, each region of the client's memory (a container's record,
  // its slots, the battle list, the chat line's chain) read once a tick.
  EXPECT_LE(os.reads - reads, 300) << os.opens - opens;
  EXPECT_LE(os.opens - opens, 45) << os.reads - reads;
}

}  // namespace
}  // namespace zarvik::app

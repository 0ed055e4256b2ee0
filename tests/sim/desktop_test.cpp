// Two clients on one desktop: both are listed, and the stand talks to the one it chose.
#include <gtest/gtest.h>

#include "model/virtual_loop.h"
#include "sim/sim_desktop.h"
#include "sim/stand_builder.h"
#include "sim_reader.h"

namespace zarvik::sim::testing {
namespace {

ClientOptions Second() {
  ClientOptions o;
  o.window = 0x00050A12;
  o.process = 5555;
  o.module_base = 0x00500000;
  return o;
}

class TwoClients : public ::testing::Test {
 protected:
  TwoClients() {
    BuildStand(first.world());
    StandOptions o;
    o.name = "Second Stand";
    BuildStand(second.world(), o);
    desktop.Add(first);
    desktop.Add(second);
  }
  model::VirtualClock clock;
  SimClient first{clock, 1};
  SimClient second{clock, 2, {}, Second()};
  SimDesktop desktop;
};

TEST_F(TwoClients, BothAreListedAndEachAnswersForItself) {
  EXPECT_EQ(desktop.FindWindowsByClass("TibiaClient"),
            (std::vector<platform::WindowHandle>{0x0004028A, 0x00050A12}));
  EXPECT_EQ(desktop.WindowTitle(0x00050A12, 255), "Tibia - Second Stand");
  EXPECT_EQ(desktop.WindowProcess(0x00050A12), 5555u);
  EXPECT_EQ(desktop.WindowProcess(0x1234), 0u);
  SimReader reader(desktop, 5555, second.layout(), second.ModuleDelta());
  EXPECT_EQ(reader.BattleList().at(0).name, "Second Stand");
  const platform::Handle h = desktop.OpenProcess(platform::kProcessQueryAndRead, 5555);
  EXPECT_EQ(desktop.ListModules(h, 1024).at(0).load_address, 0x00500000u);
  desktop.CloseHandle(h);
  EXPECT_EQ(desktop.OpenHandleCount(), 0);
  EXPECT_EQ(second.OpenHandleCount(), 0);
}

TEST_F(TwoClients, MessagesAndKeysReachOnlyTheChosenClient) {
  const uint8_t say[] = {0x96, 0x01, 0x01, 0x00, 'h'};
  const platform::Handle h = desktop.OpenProcess(platform::kProcessAllAccess, 5555);
  desktop.SendPacketToServerEx(h, say, 5, 0x7C7C90, 0x9E84A8, 0x51F4B0);
  desktop.CloseHandle(h);
  desktop.SendWindowMessage(0x00050A12, platform::kWmKeyDown, 38, 0);
  EXPECT_EQ(second.client_state().chat_line(), "12:00 Second Stand [120]: h");
  EXPECT_EQ(first.client_state().chat_line(), "");
  EXPECT_EQ(second.window_messages().size(), 1u);
  EXPECT_TRUE(first.window_messages().empty());
  // A handle of one client is no handle of the other.
  uint8_t b[4];
  EXPECT_FALSE(desktop.ReadMemory(h, 0x956034, b));
}

TEST_F(TwoClients, PrivilegesOnOurOwnToken) {
  const platform::Handle token = desktop.OpenOwnProcessToken(platform::kTokenAdjustAndQuery);
  const auto luid = desktop.LookupPrivilegeValue("SeDebugPrivilege");
  ASSERT_TRUE(luid.has_value());
  EXPECT_EQ(desktop.AdjustTokenPrivilege(token, *luid, platform::kPrivilegeEnabled),
            platform::PrivilegeAdjustment::kAssigned);
  EXPECT_FALSE(desktop.LookupPrivilegeValue("SeNoSuchPrivilege").has_value());
  const platform::Handle query_only = desktop.OpenOwnProcessToken(0x08);
  EXPECT_EQ(desktop.AdjustTokenPrivilege(query_only, *luid, platform::kPrivilegeEnabled),
            platform::PrivilegeAdjustment::kFailed);
  desktop.CloseHandle(token);
  desktop.CloseHandle(query_only);
  EXPECT_EQ(first.record().privileges_enabled, std::vector<std::string>{"SeDebugPrivilege"});
}

}  // namespace
}  // namespace zarvik::sim::testing

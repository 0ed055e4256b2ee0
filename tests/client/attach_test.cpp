#include "client/attach.h"

#include <gtest/gtest.h>

#include "client/client_fixture.h"
#include "client/clients.h"

namespace zarvik::client {
namespace {

constexpr char kAsrl[] = "ASRL is enabled! See forum for Windows 7+ tutorial!";

class Attach : public ::testing::Test, public test::ClientFixture {
 protected:
  test::RecordingUi ui;
  Rng rng;
  AttachContext context{mem, main, ui, clock, rng};

  Attach() { state.ClientWindow = model::kNoClient; }

  // Lays the own character out for a client whose image sits at `load_address`.
  void Client(uint32_t load_address) {
    process().modules = {{"ntdll.dll", 0x7C900000}, {"Tibia.exe", load_address}};
    mem.ModuleBase = static_cast<int32_t>(load_address - 0x400000);
    SetEntry(0, 3, "Rat");
    SetSelf(3, "Dice Master");
    mem.ModuleBase = 0;
  }
};

TEST_F(Attach, ClientAtItsPreferredBase) {
  Client(0x400000);
  clock.Sleep(1234);
  ChooseClient(context, kWindow);
  EXPECT_EQ(state.ClientWindow, kWindow);
  EXPECT_FALSE(main.Enabled("Button1"));
  EXPECT_EQ(mem.ModuleBase, 0);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(state.SelfIndex, 3);
  EXPECT_EQ(LogTexts(),
            (std::vector<std::string>{"Client HWND: 262794", "$00000000 as base module address",
                                      "Player at 3 bl pos: Dice Master"}));
  EXPECT_EQ(main.Text("Label3"), "Player: Dice Master");
  EXPECT_EQ(os.OpenHandles(), 0u);
  Rng expected(1234);  // seeded from the clock
  EXPECT_EQ(rng.Next(1000000), expected.Next(1000000));
}

TEST_F(Attach, PrivilegesEnabledAfterTheWarningDebugFirst) {
  Client(0x1400000);
  ui.on_message = [&](const std::string&) { EXPECT_TRUE(os.adjusts.empty()); };
  ChooseClient(context, kWindow);
  EXPECT_EQ(os.lookups, (std::vector<std::string>{"SeDebugPrivilege", "SeSecurityPrivilege"}));
  ASSERT_EQ(os.adjusts.size(), 2u);
  EXPECT_EQ(os.adjusts[0].attributes, 2u);
  EXPECT_EQ(os.adjusts[1].attributes, 2u);
}

TEST_F(Attach, ClientAtAnotherBaseIsWarnedAboutAndReadRelocated) {
  Client(0x1400000);
  ChooseClient(context, kWindow);
  EXPECT_EQ(mem.ModuleBase, 0x1000000);
  EXPECT_EQ(ui.messages, std::vector<std::string>{kAsrl});
  EXPECT_EQ(LogTexts()[1], "$01000000 as base module address");
  EXPECT_EQ(state.SelfIndex, 3);
  EXPECT_EQ(main.Text("Label3"), "Player: Dice Master");
}

TEST_F(Attach, WithoutTheModuleTheBaseIsMinus0x400000) {
  Client(0x400000);
  process().modules = {{"ntdll.dll", 0x7C900000}};
  ChooseClient(context, kWindow);
  EXPECT_EQ(mem.ModuleBase, -0x400000);
  EXPECT_EQ(ui.messages, std::vector<std::string>{kAsrl});
  EXPECT_EQ(LogTexts()[1], "$FFC00000 as base module address");
}

TEST_F(Attach, OwnCharacterNotInTheBattleListStillAttaches) {
  SetEntry(0, 3, "Rat");
  SetSelfId(42);
  ChooseClient(context, kWindow);
  EXPECT_EQ(state.SelfIndex, 0);
  EXPECT_EQ(LogTexts(), (std::vector<std::string>{
                            "Client HWND: 262794", "$00000000 as base module address",
                            "Player at 0 bl pos: ", "Own character not found in the battle list"}));
  EXPECT_EQ(main.Text("Label3"), "Player: ");
}

TEST_F(Attach, TheSecondOfTwoClientsIsTheOneAttached) {
  constexpr platform::WindowHandle kSecond = 0x5A0B2C;
  os.AddWindow(kSecond, 5555, "Tibia - Other");
  os.Process(5555).modules = {{"Tibia.exe", 0x400000}};
  Client(0x400000);  // the first client
  auto& second = os.Process(5555);
  second.Poke32(addresses.xselfID, 9);
  second.Poke32(addresses.BATTLELIST_START + 7 * 192, 9);
  second.PokeText(addresses.BATTLELIST_START + 7 * 192 + 4, "Second Char");

  Tfklienty list(os, main);
  list.Fill();
  list.Select(1);
  list.listClientsClick([&](uint32_t window) { ChooseClient(context, window); });
  EXPECT_EQ(state.ClientWindow, kSecond);
  EXPECT_EQ(state.SelfIndex, 7);
  EXPECT_EQ(main.Text("Label3"), "Player: Second Char");
  EXPECT_EQ(LogTexts()[0], "Client HWND: 5901100");
}

}  // namespace
}  // namespace zarvik::client

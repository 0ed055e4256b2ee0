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

// A client that cannot be opened, or whose modules cannot be listed, is told as such and not
// attached ("Start" is there again): a base worked out from nothing would warn about ASRL and
// read at wrong addresses.
TEST_F(Attach, AClientThatCannotBeLookedIntoIsDiagnosed) {
  const std::string not_opened =
      "Cannot open the Tibia client's process! Zarvik must run with the same rights as the "
      "client: if the client runs as administrator, run Zarvik as administrator too.";
  const std::string not_listed =
      "Cannot list the modules of the Tibia client! Wait until the client has started, then "
      "press Start and choose it again; and check that it is the 32-bit client.";
  struct Case {
    const char* name;
    bool can_open;
    uint32_t refused_access;
    int module_list_failures;
    uint32_t load_address;
    std::vector<std::string> boxes;
    std::string log_line;  // after "Client HWND: "
    int32_t module_base;
    int64_t waited_ms;
    bool attached;
  };
  const std::string cannot_open = "Cannot open client process 4242: run with the client's rights";
  const std::string cannot_list = "Cannot list the modules of client process 4242 (5 tries)";
  const std::string at_base = "$00000000 as base module address";
  const std::string moved = "$01000000 as base module address";
  const uint32_t not_reads = 0x1F0FFF & ~0x410u;  // the module lookup's access is granted
  const std::vector<Case> cases = {
      {"elevated client", false, 0, 0, 0x400000, {not_opened}, cannot_open, 0, 0, false},
      {"memory refused", true, not_reads, 0, 0x400000, {not_opened}, cannot_open, 0, 0, false},
      {"listed at the third try", true, 0, 2, 0x400000, {}, at_base, 0, 400, true},
      {"moved, listed at the fifth", true, 0, 4, 0x1400000, {kAsrl}, moved, 0x1000000, 800, true},
      {"never listed (64-bit)", true, 0, 1000, 0x400000, {not_listed}, cannot_list, 0, 800, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::FakeClientOs fresh_os;
    os = fresh_os;
    os.AddWindow(kWindow, kProcess, "Tibia - Dice Master");
    Client(c.load_address);
    process().can_open = c.can_open;
    process().refused_access = c.refused_access;
    process().module_list_failures = c.module_list_failures;
    ui.messages.clear();
    log.Clear();
    const int64_t before = clock.MonotonicMs();
    ChooseClient(context, kWindow);
    EXPECT_EQ(ui.messages, c.boxes);
    ASSERT_GE(LogTexts().size(), 2u);
    EXPECT_EQ(LogTexts()[1], c.log_line);
    EXPECT_EQ(mem.ModuleBase, c.module_base);
    EXPECT_EQ(clock.MonotonicMs() - before, c.waited_ms);
    EXPECT_EQ(state.ClientWindow, c.attached ? kWindow : model::kNoClient);
    EXPECT_EQ(main.Enabled("Button1"), !c.attached);
    // Not attached: no privileges, no search for the own character.
    EXPECT_EQ(LogTexts().size(), c.attached ? 3u : 2u);
    EXPECT_EQ(os.adjusts.empty(), !c.attached);
    EXPECT_EQ(os.OpenHandles(), 0u);
  }
}

// Windows grants a privilege the user does not hold with a successful call that says
// ERROR_NOT_ALL_ASSIGNED: the log says so, and attaching goes on.
TEST_F(Attach, APrivilegeNotGrantedIsLogged) {
  Client(0x400000);
  os.not_held = {os.privileges.at("SeDebugPrivilege"), os.privileges.at("SeSecurityPrivilege")};
  ChooseClient(context, kWindow);
  EXPECT_EQ(LogTexts(), (std::vector<std::string>{
                            "Client HWND: 262794", "$00000000 as base module address",
                            "Privilege SeDebugPrivilege not granted: this user does not hold it",
                            "Privilege SeSecurityPrivilege not granted: this user does not hold it",
                            "Player at 3 bl pos: Dice Master"}));
  EXPECT_TRUE(ui.messages.empty());

  // A failed adjustment stays silent, as before.
  log.Clear();
  os.not_held.clear();
  os.adjust_succeeds = false;
  ChooseClient(context, kWindow);
  EXPECT_EQ(LogTexts().size(), 3u);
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

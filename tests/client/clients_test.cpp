#include "client/clients.h"

#include <gtest/gtest.h>

#include "client/client_fixture.h"

namespace zarvik::client {
namespace {

class ClientList : public ::testing::Test, public test::ClientFixture {
 protected:
  Tfklienty list{os, main};
  std::vector<uint32_t> chosen;
  void Click() {
    list.listClientsClick([&](uint32_t window) { chosen.push_back(window); });
  }
};

TEST(ClientEntry, HandleInEightUpperCaseHexDigitsThenTheTitle) {
  EXPECT_EQ(ClientEntry(0x4028A, "Tibia - Dice Master"), "$0004028A Tibia - Dice Master");
  EXPECT_EQ(ClientEntry(0xABCDEF12, ""), "$ABCDEF12 ");
  const std::string title(300, 't');
  EXPECT_EQ(ClientEntry(1, title), "$00000001 " + std::string(255, 't'));
}

TEST_F(ClientList, TwoClientsListedAndTheSecondChosen) {
  os.AddWindow(0x5A0B2C, 5555, "Tibia - Other");
  os.AddWindow(0x99, 6666).class_name = "Notepad";
  list.Fill();
  EXPECT_EQ(list.listClients(),
            (std::vector<std::string>{"$0004028A Tibia - Dice Master", "$005A0B2C Tibia - Other"}));
  list.Show();
  list.Select(1);
  Click();
  EXPECT_EQ(chosen, std::vector<uint32_t>{0x5A0B2C});
  EXPECT_FALSE(list.Visible());
}

TEST_F(ClientList, LongTitleIsCutAndTheHandleStillRead) {
  os.windows[0].title = std::string(400, 'x');
  list.Fill();
  ASSERT_EQ(list.listClients().size(), 1u);
  EXPECT_EQ(list.listClients()[0].size(), 10u + 255u);
  list.Select(0);
  Click();
  EXPECT_EQ(chosen, std::vector<uint32_t>{kWindow});
}

TEST_F(ClientList, HandleWithTheTopBitSetIsReadBack) {
  os.windows[0].handle = 0xFFFF0010;
  list.Fill();
  list.Select(0);
  Click();
  EXPECT_EQ(chosen, std::vector<uint32_t>{0xFFFF0010});
}

TEST_F(ClientList, ClickWithoutASelectionChangesNothing) {
  list.Fill();
  list.Show();
  Click();
  list.Select(5);  // past the end
  Click();
  EXPECT_TRUE(chosen.empty());
  EXPECT_TRUE(list.Visible());
}

TEST_F(ClientList, ClassNameIsReadAtEachFill) {
  os.AddWindow(0x77, 7777, "Other client").class_name = "otclient";
  list.Fill();
  EXPECT_EQ(list.listClients().size(), 1u);
  main.SetText("Edit17", "otclient");
  list.Select(0);
  list.Fill();  // "Refresh"
  EXPECT_EQ(list.listClients(), std::vector<std::string>{"$00000077 Other client"});
  EXPECT_EQ(list.Selected(), -1);
  EXPECT_EQ(os.class_searches, (std::vector<std::string>{"tibiaclient", "otclient"}));
}

TEST(EnablePrivilege, AdjustsOnePrivilegeOfTheOwnToken) {
  constexpr auto kAssigned = platform::PrivilegeAdjustment::kAssigned;
  constexpr auto kNotAssigned = platform::PrivilegeAdjustment::kNotAssigned;
  constexpr auto kFailed = platform::PrivilegeAdjustment::kFailed;
  struct Case {
    const char* name;
    std::string privilege;
    bool enable;
    bool adjust_succeeds;
    bool held;
    platform::PrivilegeAdjustment expected;
    std::vector<uint32_t> attributes;  // of the adjust calls made
  };
  const std::vector<Case> cases = {
      {"enable", "SeDebugPrivilege", true, true, true, kAssigned, {2}},
      {"disable", "SeSecurityPrivilege", false, true, true, kAssigned, {0}},
      {"unknown name", "SeNoSuchPrivilege", true, true, true, kFailed, {}},
      {"adjustment refused", "SeDebugPrivilege", true, false, true, kFailed, {2}},
      // Windows: the call succeeds with ERROR_NOT_ALL_ASSIGNED and the token stays as it was.
      {"not held by the user", "SeDebugPrivilege", true, true, false, kNotAssigned, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::FakeClientOs os;
    os.adjust_succeeds = c.adjust_succeeds;
    if (!c.held) os.not_held = {os.privileges.at(c.privilege)};
    EXPECT_EQ(EnablePrivilege(os, c.privilege, c.enable), c.expected);
    EXPECT_EQ(os.token_opens_with, std::vector<uint32_t>{0x28});
    EXPECT_EQ(os.lookups, std::vector<std::string>{c.privilege});
    std::vector<uint32_t> attributes;
    for (const test::AdjustCall& a : os.adjusts) attributes.push_back(a.attributes);
    EXPECT_EQ(attributes, c.attributes);
    EXPECT_EQ(os.OpenHandles(), 0u);
  }
}

TEST(EnablePrivilege, TokenThatDoesNotOpenAdjustsNothing) {
  test::FakeClientOs os;
  os.token_opens = false;
  EXPECT_EQ(EnablePrivilege(os, "SeDebugPrivilege", true), platform::PrivilegeAdjustment::kFailed);
  EXPECT_TRUE(os.adjusts.empty());
}

}  // namespace
}  // namespace zarvik::client

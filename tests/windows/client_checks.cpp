// The stand's client layer against a real Tibia.exe, through the Win32 services and our
// safe2.dll: listing, attaching, reading the world and sending messages that change it.
#include <memory>

#include "check.h"
#include "client/battle_list.h"
#include "client/containers.h"
#include "common/convert.h"
#include "desk.h"
#include "groups.h"

namespace zarvik::wintest {
namespace {

constexpr int64_t kSettleMs = 5000;  // generous: a loaded machine under Wine is slow

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The first slot of container 0 holding the item, or -1.
int32_t SlotOf(Desk& desk, int32_t index, int32_t item_id) {
  client::ContainerView c = client::ReadContainer(desk.mem, index);
  for (int32_t slot = 0; slot < c.count && slot < 64; ++slot) {
    if (client::SlotItemId(desk.mem, c, slot) == item_id) return slot;
  }
  return -1;
}

int32_t OrZero(int32_t count) { return count < 0 ? 0 : count; }

struct ClientSuite {
  std::string name;
  std::string addresses;  // the table both sides use; empty: the built-in defaults
  std::unique_ptr<Desk> desk;

  Desk& Attached() {
    if (!desk) {
      desk = std::make_unique<Desk>(addresses);
      desk->AttachTo("Tibia - " + name);
    }
    return *desk;
  }

  void ListsTheWindow() {
    Desk fresh(addresses);
    fresh.klienty.Fill();
    ExpectEq(fresh.klienty.listClients().size(), size_t{1}, "entries");
    const std::string& entry = fresh.klienty.listClients()[0];
    Expect(entry.size() == 10 + 8 + name.size() && entry[0] == '$' && entry[9] == ' ',
           "entry " + Show(entry));
    ExpectEq(entry.substr(10), "Tibia - " + name, "title part");
    // Window classes are matched the way the system matches them, without regard to case.
    fresh.main.SetText("Edit17", "TibiaClient");
    fresh.klienty.Fill();
    ExpectEq(fresh.klienty.listClients().size(), size_t{1}, "entries for TibiaClient");
    fresh.main.SetText("Edit17", "tibiaclientx");
    fresh.klienty.Fill();
    ExpectEq(fresh.klienty.listClients().size(), size_t{0}, "entries for another class");
  }

  void AttachesAtThePreferredBase() {
    Desk& d = Attached();
    ExpectEq(d.mem.ModuleBase, 0, "ModuleBase");
    Expect(d.LogHas("$00000000 as base module address"), "no base module line in the log");
    Expect(d.ui.messages.empty(),
           "a message box was shown: " + (d.ui.messages.empty() ? "" : d.ui.messages[0]));
    ExpectEq(d.main.Text("Label3"), "Player: " + name, "Label3");
    ExpectEq(client::CreatureName(d.mem, d.state.SelfIndex), name, "own battle-list entry");
  }

  void ReadsTheStand() {
    Desk& d = Attached();
    ExpectEq(d.mem.getName(), name, "getName");
    Expect(client::CountInMainBp(d.mem, client::kCrystalCoin) > 0, "no crystal coins in the bag");
    Expect(SlotOf(d, 0, client::kBrownBackpack) > 0, "no brown backpack after slot 0");
    ExpectEq(client::ContainerName(d.mem, 1), std::string("Browse Field"), "container 1");
    ExpectEq(client::ContainerName(d.mem, 2), std::string("Browse Field"), "container 2");
    bool depot1 = client::IsDepotField(d.mem, client::ReadContainer(d.mem, 1));
    bool depot2 = client::IsDepotField(d.mem, client::ReadContainer(d.mem, 2));
    Expect(depot1 != depot2, "exactly one browse field must be the depot field");
    ExpectEq(client::ContainerNumber(d.mem, 0), 0, "container 0's number");
    const int32_t me = client::FindCreatureAt(d.mem, d.SelfX(), d.SelfY(), d.SelfZ());
    ExpectEq(me, d.state.SelfIndex, "the creature on the own square");
  }

  void SayBecomesTheChatLine() {
    Desk& d = Attached();
    const std::string before = d.main.Text("Label25");
    d.out.SendSay("hello from wine");
    // "HH:MM Name [level]: text", as every say in view reads in the client.
    Expect(WaitUntil(
               [&] {
                 const std::string line = d.ChatLine();
                 return line.find(" " + name + " [") == 5 && EndsWith(line, "]: hello from wine");
               },
               kSettleMs),
           "chat line is " + Show(d.ChatLine()));
    ExpectEq(d.main.Text("Label25"), IntToStr(StrToInt(before) + 1), "Packets sent:");
  }

  void BlankedChatLineSticks() {
    Desk& d = Attached();
    d.out.SendSay("line one");
    Expect(WaitUntil([&] { return EndsWith(d.ChatLine(), ": line one"); }, kSettleMs),
           "first line missing");
    const int32_t text = d.ChatTextAddress();
    d.mem.MemWriteString(text, " ", 40);
    ExpectEq(d.ChatLine(), std::string(" "), "right after the write");
    Sleep(300);  // many of the client's mirror cycles
    ExpectEq(d.ChatLine(), std::string(" "), "after the client moved on");
    d.out.SendSay("line two");
    Expect(WaitUntil([&] { return EndsWith(d.ChatLine(), ": line two"); }, kSettleMs),
           "the next line did not replace the blank: " + Show(d.ChatLine()));
  }

  void BackpackOpensAndGoesUp() {
    Desk& d = Attached();
    const std::string main_title = client::ContainerName(d.mem, 0);
    const int32_t slot = SlotOf(d, 0, client::kBrownBackpack);
    Expect(slot > 0, "no brown backpack");
    d.out.SendUseItem(0, client::kBrownBackpack, slot);
    Expect(
        WaitUntil([&] { return client::ContainerName(d.mem, 0) == "Brown Backpack"; }, kSettleMs),
        "container 0 shows " + Show(client::ContainerName(d.mem, 0)));
    Expect(client::CountInMainBp(d.mem, client::kPlatinumCoin) > 0, "no platinum in the backpack");
    d.out.SendContainerUp();
    Expect(WaitUntil([&] { return client::ContainerName(d.mem, 0) == main_title; }, kSettleMs),
           "container 0 did not go back up");
  }

  void DropMovesACoinOntoTheCounter() {
    Desk& d = Attached();
    const int32_t bag = client::CountInMainBp(d.mem, client::kCrystalCoin);
    const int32_t counter = OrZero(client::CountOnCounter(d.mem, client::kCrystalCoin));
    const int32_t slot = SlotOf(d, 0, client::kCrystalCoin);
    Expect(bag > 1 && slot >= 0, "no crystal coins to drop");
    // The default stand faces south: the counter is one square west of the depot below us.
    d.out.SendDropItem(0, client::kCrystalCoin, slot, 1, d.SelfX() - 1, d.SelfY() + 1, d.SelfZ());
    Expect(WaitUntil(
               [&] {
                 return client::CountInMainBp(d.mem, client::kCrystalCoin) == bag - 1 &&
                        client::CountOnCounter(d.mem, client::kCrystalCoin) == counter + 1;
               },
               kSettleMs),
           "bag " + Show(client::CountInMainBp(d.mem, client::kCrystalCoin)) + ", counter " +
               Show(client::CountOnCounter(d.mem, client::kCrystalCoin)));
  }
};

}  // namespace

std::vector<Case> ClientCases(const std::string& name, const std::string& addresses) {
  auto suite = std::make_shared<ClientSuite>();
  suite->name = name;
  suite->addresses = addresses;
  auto run = [suite](void (ClientSuite::*check)()) {
    return [suite, check] { (suite.get()->*check)(); };
  };
  std::vector<Case> cases = {
      {"client: the list shows the client's window, its class matched in any case",
       run(&ClientSuite::ListsTheWindow)},
      {"client: attaching finds Tibia.exe at 0x400000 and the own character",
       run(&ClientSuite::AttachesAtThePreferredBase)},
      {"client: memory reads see the stand's containers and squares",
       run(&ClientSuite::ReadsTheStand)},
      {"client: a say through safe2.dll becomes the chat line",
       run(&ClientSuite::SayBecomesTheChatLine)},
      {"client: a blanked chat line stays blank until the next line",
       run(&ClientSuite::BlankedChatLineSticks)},
      {"client: using the brown backpack opens it as container 0, up goes back",
       run(&ClientSuite::BackpackOpensAndGoesUp)},
      {"client: a dropped coin leaves the bag and lies on the counter",
       run(&ClientSuite::DropMovesACoinOntoTheCounter)},
  };
  for (Case& edge : ClientEdgeCases(name, addresses)) cases.push_back(std::move(edge));
  return cases;
}

std::vector<Case> TwoClientCases(const std::string& first, const std::string& second) {
  return {
      {"two clients: both are listed with their own handles and titles",
       [=] {
         Desk desk;
         desk.klienty.Fill();
         const auto& entries = desk.klienty.listClients();
         ExpectEq(entries.size(), size_t{2}, "entries");
         Expect(entries[0].substr(0, 9) != entries[1].substr(0, 9), "the same handle twice");
         int seen = 0;
         for (const std::string& e : entries) {
           seen += EndsWith(e, " Tibia - " + first) ? 1 : EndsWith(e, " Tibia - " + second) ? 2 : 0;
         }
         ExpectEq(seen, 3, "titles");
       }},
      {"two clients: choosing one attaches to that one",
       [=] {
         for (const std::string& name : {second, first}) {
           Desk desk;
           desk.AttachTo("Tibia - " + name);
           ExpectEq(desk.mem.getName(), name, "getName");
           ExpectEq(desk.main.Text("Label3"), "Player: " + name, "Label3");
         }
       }},
  };
}

}  // namespace zarvik::wintest

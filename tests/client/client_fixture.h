#pragma once
// A client in the fake OS with the reader wired to it, and helpers that lay out the battle list
// and the open containers at the addresses the reader will look at.
#include <string>
#include <vector>

#include "client/addresses.h"
#include "client/memory.h"
#include "model/debug_log.h"
#include "model/form.h"
#include "model/main_state.h"
#include "model/virtual_loop.h"
#include "support/fake_client_os.h"

namespace zarvik::test {

class RecordingUi : public platform::Ui {
 public:
  std::vector<std::string> messages;
  std::function<void(const std::string&)> on_message;

  void ShowMessage(const std::string& text) override {
    messages.push_back(text);
    if (on_message) on_message(text);
  }
  void ShowError(const std::string& text) override { messages.push_back("error: " + text); }
  std::optional<std::string> OpenFileDialog(const std::string&) override { return std::nullopt; }
  std::optional<std::string> SaveFileDialog(const std::string&) override { return std::nullopt; }
  void ExitProcess(int) override {}
};

struct SlotItem {
  int32_t id;
  int32_t count;
};

struct ClientFixture {
  static constexpr platform::WindowHandle kWindow = 0x4028A;
  static constexpr platform::ProcessId kProcess = 4242;

  FakeClientOs os;
  model::VirtualClock clock;
  model::DebugLog log{clock};
  model::MainState state;
  client::Addresses addresses;
  client::TMemory mem{os, addresses, state, log};
  model::Form main{model::Window::Main};

  ClientFixture() {
    os.AddWindow(kWindow, kProcess, "Tibia - Dice Master");
    os.Process(kProcess).modules = {{"ntdll.dll", 0x7C900000}, {"Tibia.exe", 0x400000}};
    state.ClientWindow = kWindow;
  }

  FakeProcess& process() { return os.Process(kProcess); }

  // Where the reader lands for a client address (the reader adds ModuleBase).
  platform::Address At(int32_t address) const {
    return static_cast<platform::Address>(static_cast<uint32_t>(address) +
                                          static_cast<uint32_t>(mem.ModuleBase));
  }

  platform::Address Entry(int32_t index) const {
    return At(addresses.BATTLELIST_START + index * addresses.bl_offset);
  }

  void SetSelfId(int32_t id) { process().Poke32(At(addresses.xselfID), id); }

  void SetEntry(int32_t index, int32_t id, const std::string& name, int32_t x = 0, int32_t y = 0,
                int32_t z = 0, int32_t visible = 1) {
    const platform::Address e = Entry(index);
    process().Poke32(e + 0, id);
    process().PokeText(e + 4, name);
    process().Poke32(e + 36, z);
    process().Poke32(e + 40, y);
    process().Poke32(e + 44, x);
    process().Poke32(e + 164, visible);
  }

  // The own character: its id at xselfID and its entry in the battle list.
  void SetSelf(int32_t index, const std::string& name, int32_t id = 0x10000001) {
    SetSelfId(id);
    SetEntry(index, id, name);
  }

  // Open container n through the pointer chain (ModuleBase 0): record, container number, name,
  // item count and the slots. `count` defaults to the number of items given.
  platform::Address SetContainer(int32_t n, int32_t number, const std::vector<SlotItem>& items,
                                 const std::string& name = "Browse Field", int32_t count = -1) {
    const client::Addresses& a = addresses;
    constexpr uint32_t kP1 = 0x100000, kP2 = 0x110000;
    process().Poke32(static_cast<platform::Address>(a.backpack_ptr), kP1);
    process().Poke32(kP1 + a.bp_offset1, kP2);
    const uint32_t p3 = 0x120000 + static_cast<uint32_t>(n) * 0x1000;
    process().Poke32(kP2 + a.bp_offset2 + 4 * n, static_cast<int32_t>(p3));
    const uint32_t p4 = 0x200000 + static_cast<uint32_t>(n) * 0x1000;
    process().Poke32(p3 + a.bp_offset3, static_cast<int32_t>(p4));
    const uint32_t record = p4 + a.bp_offset4;
    const uint32_t slots = 0x300000 + static_cast<uint32_t>(n) * 0x10000;
    process().Poke32(record - a.bp_offset4, number);
    process().PokeText(record, name);
    process().Poke32(record + 36, count < 0 ? static_cast<int32_t>(items.size()) : count);
    process().Poke32(record + 44, static_cast<int32_t>(slots));
    for (size_t k = 0; k < items.size(); ++k) SetSlot(n, static_cast<int32_t>(k), items[k]);
    return record;
  }

  void SetSlot(int32_t n, int32_t k, SlotItem item) {
    const uint32_t slot = 0x300000 + static_cast<uint32_t>(n) * 0x10000 +
                          static_cast<uint32_t>(k * addresses.StepSlot);
    process().Poke16(slot + 4, item.count);
    process().Poke16(slot + 8, item.id);
  }

  std::vector<std::string> LogTexts() const {
    std::vector<std::string> texts;
    for (const std::string& line : log.Lines()) texts.push_back(line.substr(line.find(": ") + 2));
    return texts;
  }
};

}  // namespace zarvik::test

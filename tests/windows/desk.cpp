#include "desk.h"

#include "check.h"
#include "client/attach.h"

namespace zarvik::wintest {

Desk::Desk(const std::string& addresses_file) {
  if (addresses_file.empty()) return;
  client::Tadr table;
  table.Load(ui, addresses_file);
  client::CopyAddresses(table, addresses, ui);
  if (!ui.messages.empty()) throw CheckFailed("the addresses file: " + ui.messages[0]);
}

void Desk::AttachTo(const std::string& title) {
  klienty.Fill();
  const auto& entries = klienty.listClients();
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string& entry = entries[i];
    if (entry.size() >= title.size() &&
        entry.compare(entry.size() - title.size(), title.size(), title) == 0) {
      klienty.Select(static_cast<int>(i));
      klienty.listClientsClick([&](uint32_t window) {
        client::ChooseClient({mem, main, ui, clock, rng}, window);
      });
      return;
    }
  }
  throw CheckFailed("no client window titled \"" + title + "\" among " +
                    std::to_string(entries.size()));
}

bool Desk::LogHas(const std::string& text) const {
  for (const std::string& line : log.Lines()) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

int32_t Desk::ChatTextAddress() {
  const int32_t p1 = mem.MemReadInteger(addresses.lastmsg);
  const int32_t p2 = mem.MemReadInteger(p1 + 20);
  return mem.MemReadInteger(p2 + 72);
}

std::string Desk::ChatLine() { return mem.MemReadString(ChatTextAddress()); }

}  // namespace zarvik::wintest

#include "sim/sim_desktop.h"

namespace zarvik::sim {

void SimDesktop::Add(SimClient& client) { clients_.push_back(&client); }

SimClient* SimDesktop::ByWindow(platform::WindowHandle window) const {
  for (SimClient* c : clients_) {
    if (c->window() == window) return c;
  }
  return nullptr;
}

SimClient* SimDesktop::ByProcess(platform::ProcessId process) const {
  for (SimClient* c : clients_) {
    if (c->process() == process) return c;
  }
  return nullptr;
}

const SimDesktop::Route* SimDesktop::Find(platform::Handle handle) const {
  auto it = handles_.find(handle);
  return it == handles_.end() ? nullptr : &it->second;
}

std::vector<platform::WindowHandle> SimDesktop::FindWindowsByClass(const std::string& name) {
  std::vector<platform::WindowHandle> all;
  for (SimClient* c : clients_) {
    for (platform::WindowHandle w : c->FindWindowsByClass(name)) all.push_back(w);
  }
  return all;
}

std::string SimDesktop::WindowTitle(platform::WindowHandle window, size_t max_chars) {
  SimClient* c = ByWindow(window);
  return c == nullptr ? "" : c->WindowTitle(window, max_chars);
}

std::optional<platform::Rect> SimDesktop::WindowRect(platform::WindowHandle window) {
  SimClient* c = ByWindow(window);
  return c == nullptr ? std::nullopt : c->WindowRect(window);
}

int32_t SimDesktop::CaptionHeight() {
  return clients_.empty() ? 23 : clients_.front()->CaptionHeight();
}

platform::ProcessId SimDesktop::WindowProcess(platform::WindowHandle window) {
  SimClient* c = ByWindow(window);
  return c == nullptr ? 0 : c->WindowProcess(window);
}

void SimDesktop::ShowWindowNormal(platform::WindowHandle window) {
  if (SimClient* c = ByWindow(window)) c->ShowWindowNormal(window);
}

void SimDesktop::SendWindowMessage(platform::WindowHandle window, uint32_t message, uint32_t wparam,
                                   uint32_t lparam) {
  if (SimClient* c = ByWindow(window)) c->SendWindowMessage(window, message, wparam, lparam);
}

platform::Handle SimDesktop::OpenProcess(uint32_t access, platform::ProcessId process) {
  SimClient* c = ByProcess(process);
  if (c == nullptr) return 0;
  const platform::Handle inner = c->OpenProcess(access, process);
  if (inner == 0) return 0;
  const platform::Handle h = next_handle_++;
  handles_[h] = Route{c, inner};
  return h;
}

void SimDesktop::CloseHandle(platform::Handle handle) {
  auto it = handles_.find(handle);
  if (it == handles_.end()) return;
  if (it->second.client != nullptr) it->second.client->CloseHandle(it->second.inner);
  handles_.erase(it);
}

bool SimDesktop::ReadMemory(platform::Handle process, platform::Address address,
                            std::span<uint8_t> out) {
  const Route* r = Find(process);
  return r != nullptr && r->client != nullptr && r->client->ReadMemory(r->inner, address, out);
}

bool SimDesktop::WriteMemory(platform::Handle process, platform::Address address,
                             std::span<const uint8_t> bytes) {
  const Route* r = Find(process);
  return r != nullptr && r->client != nullptr && r->client->WriteMemory(r->inner, address, bytes);
}

std::vector<platform::ModuleInfo> SimDesktop::ListModules(platform::Handle process,
                                                          size_t max_modules) {
  const Route* r = Find(process);
  if (r == nullptr || r->client == nullptr) return {};
  return r->client->ListModules(r->inner, max_modules);
}

platform::Handle SimDesktop::OpenOwnProcessToken(uint32_t access) {
  // Our own token is the same whichever client is looked at; the first client keeps it.
  if (clients_.empty()) return 0;
  const platform::Handle inner = clients_.front()->OpenOwnProcessToken(access);
  const platform::Handle h = next_handle_++;
  handles_[h] = Route{clients_.front(), inner};
  return h;
}

std::optional<uint64_t> SimDesktop::LookupPrivilegeValue(const std::string& name) {
  if (clients_.empty()) return std::nullopt;
  return clients_.front()->LookupPrivilegeValue(name);
}

platform::PrivilegeAdjustment SimDesktop::AdjustTokenPrivilege(platform::Handle token,
                                                               uint64_t luid, uint32_t attributes) {
  const Route* r = Find(token);
  if (r == nullptr || r->client == nullptr) return platform::PrivilegeAdjustment::kFailed;
  return r->client->AdjustTokenPrivilege(r->inner, luid, attributes);
}

uint32_t SimDesktop::GetProcessImageBase(platform::Handle process) {
  const Route* r = Find(process);
  return r == nullptr ? 0 : r->client->GetProcessImageBase(r->inner);
}

uint32_t SimDesktop::SendPacketToServerEx(platform::Handle process, const uint8_t* bytes,
                                          uint32_t length, platform::Address outgoing_stream,
                                          platform::Address outgoing_length,
                                          platform::Address send_routine) {
  const Route* r = Find(process);
  if (r == nullptr) return 0;
  return r->client->SendPacketToServerEx(r->inner, bytes, length, outgoing_stream, outgoing_length,
                                         send_routine);
}

}  // namespace zarvik::sim

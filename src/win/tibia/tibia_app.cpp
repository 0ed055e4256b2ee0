#include "win/tibia/tibia_app.h"

#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "common/convert.h"
#include "common/errors.h"
#include "common/file_io.h"
#include "common/text.h"
#include "platform/win32/safe2_abi.h"
#include "sim/memory_image.h"
#include "win/tibia/client_space.h"
#include "win/tibia/send_routine.h"
#include "win/tibia/window.h"

namespace zarvik::win::tibia {

namespace abi = platform::win32::safe2;

// The simulated client's memory image, read and written as the stand's process access would.
class TibiaApp::SimImage : public ImageSource {
 public:
  explicit SimImage(sim::SimClient& client) : client_(client) {}
  bool Read(uint32_t address, std::span<uint8_t> out) override {
    return client_.PeekMemory(address, out);
  }
  bool Write(uint32_t address, std::span<const uint8_t> bytes) override {
    return client_.PokeMemory(address, bytes);
  }

 private:
  sim::SimClient& client_;
};

// The client space itself.
class TibiaApp::ClientPages : public PageStore {
 public:
  uint8_t* Page(uint32_t page_address) override {
    return reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(page_address));
  }
};

namespace {

uint32_t U(int32_t value) { return static_cast<uint32_t>(value); }

std::string Hex(uint32_t value) { return "$" + Hex8(value); }

}  // namespace

TibiaApp::TibiaApp(HINSTANCE instance, const Options& options) : log_(options.log.value_or("")) {
  try {
    Start(instance, options);
  } catch (...) {
    DetachWindow();
    throw;
  }
}

TibiaApp::~TibiaApp() { DetachWindow(); }

// The window must not call back into an object that is gone (or was never finished).
void TibiaApp::DetachWindow() {
  if (window_ == nullptr || !IsWindow(window_)) return;
  KillTimer(window_, kSyncTimer);
  SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
  window_ = nullptr;
}

void TibiaApp::Start(HINSTANCE instance, const Options& options) {
  sim::Scenario scenario = LoadScenario(options);
  CheckLayout(scenario.layout);

  window_ = CreateClientWindow(instance, *this, scenario.client.rect);
  if (window_ == nullptr) throw Error("cannot create the client window");
  RECT r;
  GetWindowRect(window_, &r);
  scenario.client.window =
      static_cast<platform::WindowHandle>(reinterpret_cast<uintptr_t>(window_));
  scenario.client.process = GetCurrentProcessId();
  scenario.client.module_base = kImageBase;
  scenario.client.rect = {r.left, r.top, r.right, r.bottom};
  scenario.client.caption_height = GetSystemMetrics(SM_CYCAPTION);
  client_ = sim::MakeClient(scenario, clock_);
  Hook();

  if (auto problem = InstallSendRoutine(U(scenario.layout.SENDOUTGOINGPACKET), window_);
      !problem.empty()) {
    throw Error(problem);
  }
  image_ = std::make_unique<SimImage>(*client_);
  pages_ = std::make_unique<ClientPages>();
  mirror_ = std::make_unique<MemoryMirror>(*image_, *pages_, kClientSpaceBegin, kClientDataEnd);
  Sync();
  CheckHeapInClientSpace();
  PlaceEdgeText();
  log_.Line(clock_.MonotonicMs(), "window $" + Hex8(scenario.client.window) + " pid " +
                                      IntToStr(scenario.client.process) + " pages " +
                                      IntToStr(static_cast<int64_t>(mirror_->PublishedPages())));
  ShowWindow(window_, SW_SHOWNORMAL);
  SetTimer(window_, kSyncTimer, kSyncIntervalMs, nullptr);
}

sim::Scenario TibiaApp::LoadScenario(const Options& options) const {
  sim::Scenario scenario =
      options.scenario ? sim::LoadScenario(*options.scenario) : sim::DefaultScenario();
  if (options.addresses) {
    scenario.layout = sim::Layout::FromText(ReadFileBytes(*options.addresses));
  }
  if (options.seed) scenario.seed = *options.seed;
  if (options.name) scenario.stand.name = *options.name;
  if (options.no_players) {
    scenario.players.clear();
    scenario.npc_lines.clear();
  }
  if (options.no_faults) scenario.faults = sim::Faults{};
  for (int64_t at : options.kick_at_ms) scenario.faults.kick_at_ms.push_back(at);
  return scenario;
}

// Every address the client lays data out at, or reads the outgoing message from, must lie in
// the client space: anywhere else the stand would read another program's memory, or nothing.
void TibiaApp::CheckLayout(const sim::Layout& layout) const {
  struct Range {
    const char* key;
    int32_t address;
    uint32_t length;
  };
  const uint32_t battle_list = U(layout.bl_offset) * sim::MemoryImage::kBattleEntries;
  const Range ranges[] = {
      {"xselfID", layout.xselfID, 4},
      {"selfX", layout.selfX, 4},
      {"selfY", layout.selfY, 4},
      {"selfZ", layout.selfZ, 4},
      {"BATTLELIST_START", layout.BATTLELIST_START, battle_list},
      {"backpack_ptr", layout.backpack_ptr, 4},
      {"lastmsg", layout.lastmsg, 4},
      {"OUTGOINGDATASTREAM", layout.OUTGOINGDATASTREAM,
       abi::kStreamHeaderBytes + abi::kMaxMessageBytes},
      {"OUTGOINGDATALEN", layout.OUTGOINGDATALEN, 4},
      {"SENDOUTGOINGPACKET", layout.SENDOUTGOINGPACKET, 5},
  };
  for (const Range& range : ranges) {
    if (!InClientSpace(U(range.address), range.length)) {
      throw Error(std::string(range.key) + " = " + Hex(U(range.address)) +
                  " does not fit in Tibia.exe's client space " + Hex(kClientSpaceBegin) + " to " +
                  Hex(kClientDataEnd));
    }
  }
}

// Windows refuses a read that runs into a no-access page as a whole (Wine reads the page's
// bytes): the page is filled with visible junk first, so that a reader that reads past the text
// shows it.
void TibiaApp::PlaceEdgeText() {
  const size_t length = std::strlen(kEdgeText);
  auto* no_access = reinterpret_cast<char*>(static_cast<uintptr_t>(kNoAccessPage));
  std::memcpy(no_access - length, kEdgeText, length);
  std::memset(no_access, 'J', kPageSize);
  DWORD old = 0;
  if (!VirtualProtect(no_access, kPageSize, PAGE_NOACCESS, &old)) {
    throw Error("cannot make the page at " + Hex(kNoAccessPage) + " a no-access page");
  }
}

// The data behind the container and chat pointers lies where the simulated client chose; it must
// be in the client space too, or the stand would follow the pointers into nothing.
void TibiaApp::CheckHeapInClientSpace() {
  const sim::Layout& layout = client_->layout();
  for (auto [key, address] :
       {std::pair{"backpack_ptr", layout.backpack_ptr}, std::pair{"lastmsg", layout.lastmsg}}) {
    uint32_t pointer = 0;
    std::span<uint8_t> out(reinterpret_cast<uint8_t*>(&pointer), sizeof pointer);
    if (client_->PeekMemory(U(address), out) && pointer != 0 && !InClientSpace(pointer, 4)) {
      throw Error(std::string("the simulated client keeps the data behind ") + key + " at " +
                  Hex(pointer) + ", outside Tibia.exe's client space");
    }
  }
}

void TibiaApp::OnFailure(const std::string& what) {
  failed_ = true;
  log_.Line(clock_.MonotonicMs(), "failed: " + what);
  std::fprintf(stderr, "Tibia.exe: %s\n", what.c_str());
}

void TibiaApp::Hook() {
  client_->on_message = [this](const sim::ReceivedMessage& m) {
    log_.Line(m.applied_ms, std::string("message ") + sim::OutcomeName(m.outcome) + " " +
                                IntToStr(static_cast<int64_t>(m.bytes.size())) +
                                " bytes: " + m.note);
  };
  client_->on_chat = [this](const sim::ChatRecord& c) { log_.Line(c.time_ms, "chat " + c.line); };
  client_->on_event = [this](int64_t at, const std::string& e) { log_.Line(at, "event " + e); };
}

int TibiaApp::Run() {
  MSG message;
  BOOL got;
  while ((got = GetMessageA(&message, nullptr, 0, 0)) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return got == 0 ? static_cast<int>(message.wParam) : 1;
}

void TibiaApp::OnInput(UINT message, WPARAM wparam, LPARAM lparam) {
  mirror_->TakeOutsideWrites();
  client_->SendWindowMessage(client_->window(), message, static_cast<uint32_t>(wparam),
                             static_cast<uint32_t>(lparam));
  Sync();
}

LRESULT TibiaApp::OnSendRoutine() {
  const sim::Layout& layout = client_->layout();
  const uint32_t stream = U(layout.OUTGOINGDATASTREAM);
  const uint32_t length_address = U(layout.OUTGOINGDATALEN);
  // Read the buffer before anything else: the length may share a page with mirrored data.
  uint32_t length = 0;
  std::memcpy(&length, reinterpret_cast<const void*>(static_cast<uintptr_t>(length_address)),
              sizeof length);
  if (length == 0 || length > abi::kMaxMessageBytes) {
    log_.Line(clock_.MonotonicMs(), "send routine: no message (length " + IntToStr(length) + ")");
    return 0;
  }
  const auto* start =
      reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(stream + abi::kStreamHeaderBytes));
  std::vector<uint8_t> bytes(start, start + length);

  mirror_->TakeOutsideWrites();
  platform::Handle self = client_->OpenProcess(platform::kProcessAllAccess, client_->process());
  client_->SendPacketToServerEx(self, bytes.data(), length, stream, length_address,
                                U(layout.SENDOUTGOINGPACKET));
  client_->CloseHandle(self);
  Sync();
  return 1;
}

void TibiaApp::OnTick() {
  mirror_->TakeOutsideWrites();
  Sync();
}

void TibiaApp::Sync() {
  client_->CatchUp();
  if (client_->exited()) {
    log_.Line(clock_.MonotonicMs(), "client exited");
    KillTimer(window_, kSyncTimer);
    DestroyWindow(window_);
    return;
  }
  // The title first: whoever sees the memory of a kicked character then also sees the
  // logged-out title, as with the real client, which changes its title as it drops the world.
  UpdateTitle();
  // The image is laid out from the client state alone, so an unchanged state needs no copy;
  // the stand's own writes are in the real pages already.
  const uint64_t revision = client_->client_state().Revision();
  if (revision != published_revision_) {
    mirror_->Publish();
    published_revision_ = revision;
  }
}

void TibiaApp::UpdateTitle() {
  std::string title = client_->client_state().Title();
  if (title == title_) return;
  title_ = title;
  SetWindowTextA(window_, title_.c_str());
  InvalidateRect(window_, nullptr, TRUE);
  log_.Line(clock_.MonotonicMs(), "title " + title_);
}

void TibiaApp::OnPaint(HDC dc, const RECT& area) {
  std::string text = title_ + "\n\n" + client_->client_state().chat_line();
  RECT box = area;
  InflateRect(&box, -16, -16);
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &box, DT_LEFT | DT_TOP | DT_WORDBREAK);
}

}  // namespace zarvik::win::tibia

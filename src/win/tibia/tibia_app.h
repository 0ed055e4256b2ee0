#pragma once
// Tibia.exe: the simulated client (src/sim, the same code as in the Linux tests) as a real
// Windows program. Its world runs on the wall clock; its memory image is mirrored into the client
// space at the address-table addresses; its top-level window (class "tibiaclient") carries the
// client's title and passes the stand's key and mouse messages to the simulated client; its send
// routine takes the messages that safe2.dll leaves in the outgoing buffer.
#include <windows.h>

#include <memory>
#include <string>

#include "sim/scenario.h"
#include "sim/sim_client.h"
#include "win/tibia/event_log.h"
#include "win/tibia/memory_mirror.h"
#include "win/tibia/options.h"
#include "win/tibia/started_clock.h"

namespace zarvik::win::tibia {

class TibiaApp {
 public:
  // Throws zarvik::Error when the client cannot be set up (a bad scenario or addresses file,
  // addresses outside the client space).
  TibiaApp(HINSTANCE instance, const Options& options);
  ~TibiaApp();
  TibiaApp(const TibiaApp&) = delete;
  TibiaApp& operator=(const TibiaApp&) = delete;

  // Runs the message loop until the window is gone; the process's exit code.
  int Run();

  // The window procedure's calls.
  void OnInput(UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT OnSendRoutine();
  void OnTick();
  void OnPaint(HDC dc, const RECT& area);
  // An exception stopped a handler: logged and written to stderr; the client then ends.
  void OnFailure(const std::string& what);
  bool Failed() const { return failed_; }

 private:
  class SimImage;
  class ClientPages;

  void Start(HINSTANCE instance, const Options& options);
  void DetachWindow();
  sim::Scenario LoadScenario(const Options& options) const;
  void CheckLayout(const sim::Layout& layout) const;
  void Hook();
  void Sync();
  void UpdateTitle();
  void CheckHeapInClientSpace();
  void PlaceEdgeText();

  StartedClock clock_;
  EventLog log_;
  HWND window_ = nullptr;
  std::unique_ptr<sim::SimClient> client_;
  std::unique_ptr<SimImage> image_;
  std::unique_ptr<ClientPages> pages_;
  std::unique_ptr<MemoryMirror> mirror_;
  std::string title_;
  uint64_t published_revision_ = 0;
  bool failed_ = false;
};

}  // namespace zarvik::win::tibia

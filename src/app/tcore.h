#pragma once
// Tcore: the main window's logic with no widgets. It creates the program's windows in their
// fixed order (main window, client selection, debug log, address table, memory operations, help,
// auto-connect), owns every setting, the state and the six timers, and exposes the handlers that
// a shell (the Qt program, the headless runner, the tests) calls. Every handler runs through
// Run(), the one entry point that turns the system's errors into the error box.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "app/ledger.h"
#include "app/one_box_per_text.h"
#include "app/pumped_clock.h"
#include "client/addresses.h"
#include "client/clients.h"
#include "client/memory.h"
#include "common/random.h"
#include "game/stand.h"
#include "journal/journal.h"
#include "model/debug_log.h"
#include "model/form.h"
#include "model/main_state.h"
#include "model/timers.h"
#include "packets/packets.h"
#include "platform/alarm_sound.h"
#include "platform/client_os.h"
#include "platform/clock.h"
#include "platform/packet_library.h"
#include "platform/secret_protector.h"
#include "platform/ui.h"

namespace zarvik::app {

class SettingsStore;

// Where the stand keeps its books on disk (journal/journal.h). With neither set it keeps none,
// as in the tests and in a headless run without --journal.
struct JournalPlace {
  std::string folder;  // one journal per character in it, opened once the character is known
  std::string file;    // this one journal, opened at start whoever the character is
  // Whether the client is the one the journal's coins lie with, so that what the stand held and
  // owed is taken over; a new simulated world each run (the headless runner's) is not.
  bool same_world = true;
};

// The outside world as the program sees it.
struct Services {
  platform::ClientOs& os;
  platform::PacketLibrary& library;
  platform::Clock& clock;
  platform::Ui& ui;
  platform::AlarmSound& sound;
  platform::SecretProtector& secrets;
  std::string addresses_path = "addresses.txt";
  JournalPlace journal = {};
};

class Tcore {
 public:
  explicit Tcore(Services services);
  ~Tcore();
  Tcore(const Tcore&) = delete;
  Tcore& operator=(const Tcore&) = delete;

  // The one entry point for handlers: runs `handler`; one of the system's errors (or any other
  // exception) abandons it and its message is shown in the error box, once the handler has
  // ended. Never throws. While the stand waits, no handler starts (nothing runs inside a wait).
  void Run(const std::function<void()>& handler);
  // A user's change of a control's value: run as Run runs it, or, when it reaches the program
  // while the stand waits (a text another program sets is sent, not queued), kept and run once
  // the wait is over, so that the edit is not lost. `edit` must own what it captures.
  void RunEdit(std::function<void()> edit);
  // The entry point of a timer's handler, the same but for two rules of a stand that runs with
  // nobody at the keyboard: the boxes the handler raises are shown once it has ended (after
  // them its error box, if any), so it never waits in a box of its own and never holds its
  // timer; and a handler that is still running is not entered again (a tick that falls due
  // then does nothing).
  void RunTick(std::string_view timer, const std::function<void()>& handler);
  // Ticks a shell's loop found due together at one wake, fired one after the other by
  // `fire(0)` to `fire(count - 1)`: nothing waits between them, so they share one look-up of
  // the client and what they read of it (client::TMemory::Wake).
  void RunTogether(size_t count, const std::function<void(size_t)>& fire);

  // Buttons and other user actions, each already wrapped in Run().
  void Button1Click();                                      // "Start"
  void ChooseClient(int list_index);                        // a click on an entry of "Select Tibia"
  void RefreshClients();                                    // "Refresh" of "Select Tibia"
  void Button5Click();                                      // "Load "
  void Button6Click();                                      // "Save"
  void Button4Click();                                      // "Open BPs"
  void Button7Click();                                      // "Info"
  void Button8Click();                                      // "Restack All" (invisible)
  void CheckClick();                                        // "Check" of the Auto-Connect window
  void UpDown1Click(int position);                          // the outfit-time arrows
  void SetChecked(std::string_view control, bool checked);  // a user's click on a check box
  void SetEnabledBox(bool checked) { SetChecked("CheckBox5", checked); }
  void FormActivate();  // the main window became active: the version label
  void DebugSave();     // "Save" of the debug log
  void DebugClear();    // "Clear" of the debug log

  model::Form& main() { return main_; }
  model::Form& connecter() { return connecter_; }
  model::MainState& state() { return state_; }
  model::Timers& timers() { return timers_; }
  model::DebugLog& log() { return log_; }
  // The boxes and dialogs as the stand shows them: one box per text, a timer's held till it ends.
  platform::Ui& ui() { return boxes_; }
  client::Tfklienty& klienty() { return klienty_; }
  const client::Tadr& tadr() const { return tadr_; }
  const client::Addresses& addresses() const { return addresses_; }
  client::TMemory& mem() { return mem_; }
  packets::Packets& out() { return out_; }
  game::Stand& stand() { return stand_; }
  Ledger& ledger() { return ledger_; }
  // The books on disk; closed while there is none (no place, the character not known yet, or a
  // file that cannot be kept).
  journal::Journal& journal() { return journal_; }
  Rng& rng() { return rng_; }
  // Whether the tab pages can be operated (after "Start").
  bool PagesEnabled() const { return pages_enabled_; }
  bool DebugWindowVisible() const { return debug_visible_; }
  void ShowDebugWindow(bool shown) { debug_visible_ = shown; }
  // What a window shell does with its windows while the stand waits (see PumpedClock).
  void SetWaitPump(std::function<void()> pump) { clock_.SetPump(std::move(pump)); }
  bool Waiting() const { return clock_.Waiting(); }
  // Called after every handler, so that a shell can refresh what is not a control (caption,
  // page gate).
  void SetOnChanged(std::function<void()> on_changed) { on_changed_ = std::move(on_changed); }

 private:
  void FormCreate();
  void InstallTimers();
  void Changed();
  void RunEditsAfterWait();
  // Opens the journal of the attached client's character once its name can be read (at the
  // attachment, or at a later game tick when the client was logged out then).
  void KeepJournalForCharacter();
  // What the journal just opened holds: the earlier sessions' rounds into the ledger, the
  // custody books into the stand.
  void RestoreFromJournal();
  // Whether the named timer's handler is running.
  bool Running(std::string_view timer) const { return running_.count(timer) != 0; }
  // Runs the handler; the error box of the error that abandoned it, if one did.
  static std::optional<OneBoxPerText::Box> Attempt(const std::function<void()>& handler);

  Services services_;
  PumpedClock clock_;  // the services' clock, as the stand waits on it
  model::Form main_;
  model::Form connecter_;
  model::MainState state_;
  model::Timers timers_;
  model::DebugLog log_;
  OneBoxPerText boxes_;  // every box of the program goes through it
  client::Tfklienty klienty_;
  client::Tadr tadr_;
  client::Addresses addresses_;
  client::TMemory mem_;
  Rng rng_;
  packets::Packets out_;
  game::Stand stand_;
  Ledger ledger_;
  journal::Journal journal_;
  std::string journal_character_;  // whose journal was opened (or tried)
  std::unique_ptr<SettingsStore> saver_;
  std::set<std::string, std::less<>> running_;
  std::deque<std::function<void()>> edits_after_wait_;
  bool pages_enabled_ = false;
  bool debug_visible_ = false;
  std::function<void()> on_changed_;
};

}  // namespace zarvik::app

#include "app/tcore.h"

#include <exception>

#include "app/help_texts.h"
#include "app/round_journal.h"
#include "app/settings_file.h"
#include "app/settings_store.h"
#include "client/attach.h"
#include "common/errors.h"
#include "game/anti_trash.h"
#include "game/custody_journal.h"
#include "game/enabled_checks.h"
#include "game/restack.h"
#include "game/round_controller.h"
#include "presence/anti_idle.h"
#include "presence/outfit.h"
#include "reconnect/conn_timer.h"
#include "reconnect/connecter_buttons.h"

namespace zarvik::app {

Tcore::Tcore(Services services)
    : services_(std::move(services)),
      clock_(services_.clock),
      main_(model::Window::Main),
      connecter_(model::Window::Connecter),
      timers_([clock = &clock_] { return clock->MonotonicMs(); }),
      log_(clock_),
      boxes_(services_.ui, log_, clock_),
      klienty_(services_.os, main_),
      mem_(services_.os, addresses_, state_, log_),
      out_(mem_, services_.library, main_, clock_, rng_),
      stand_{main_,        connecter_, state_, timers_,         mem_, out_,
             services_.os, clock_,     boxes_, services_.sound, rng_},
      saver_(std::make_unique<SettingsStore>()) {
  FormCreate();
}

Tcore::~Tcore() = default;

// The program's windows, created in their fixed order; each creation runs its handler at once.
void Tcore::FormCreate() {
  // What the stand read before a box opened is not what the client holds once it closes.
  boxes_.SetAroundModal([this] { mem_.Forget(); });
  // Tcore: the state has its initial values already; the gates keep the game from running
  // before "Start".
  stand_.rounds = &ledger_;
  stand_.journal = &journal_;
  ledger_.AddListener([this](const game::RoundRecord& round) {
    journal_.Append(RoundJournalRecord(round));  // a failure is noted once by the journal
  });
  if (!services_.journal.file.empty()) {
    journal_.Open(services_.journal.file, services_.clock.Now(),
                  [this](const std::string& line) { log_.Add(line); });
    RestoreFromJournal();
  }
  main_.SetEnabled("CheckBox5", false);
  game::InstallRules(stand_);
  InstallTimers();
  // Tfklienty: the client list.
  Run([this] { klienty_.Fill(); });
  // Tdebugger exists (log_). Tadr: the address table. TMemory: the program-wide values.
  Run([this] { tadr_.Load(boxes_, services_.addresses_path); });
  Run([this] { client::CopyAddresses(tadr_, addresses_, boxes_); });
}

void Tcore::InstallTimers() {
  auto wire = [this](model::Timer& timer, std::function<void(game::Stand&)> handler) {
    timer.SetHandler([this, &timer, handler = std::move(handler)] {
      RunTick(timer.name(), [&] { handler(stand_); });
    });
  };
  // The journal is restored before the game tick can play a round against its books.
  wire(timers_.Timer1(), [this](game::Stand& stand) {
    KeepJournalForCharacter();
    game::Timer1Timer(stand);
  });
  wire(timers_.Timer2(), presence::Timer2Timer);
  wire(timers_.Timer3(), game::Timer3Timer);
  wire(timers_.Timer4(), presence::Timer4Timer);
  wire(timers_.Timer5(), game::Timer5Timer);
  wire(timers_.conn(), reconnect::connTimer);
}

std::optional<OneBoxPerText::Box> Tcore::Attempt(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const ConvertError& e) {
    return OneBoxPerText::Box{true, e.what(), e.control(), false};
  } catch (const std::exception& e) {
    return OneBoxPerText::Box{true, e.what(), "", false};
  } catch (...) {
    return OneBoxPerText::Box{true, "Unknown error", "", false};
  }
  return std::nullopt;
}

// Every handler holds one handle to the client for as long as it runs: a game tick makes
// hundreds of reads, and a handle for each would cost three system calls more per read.
void Tcore::Run(const std::function<void()>& handler) {
  if (clock_.Waiting()) return;
  std::optional<OneBoxPerText::Box> error;
  {
    const client::TMemory::ClientSession session(mem_);
    error = Attempt(handler);
  }
  if (error) boxes_.Raise(*error);
  Changed();
  RunEditsAfterWait();
}

void Tcore::RunEdit(std::function<void()> edit) {
  if (clock_.Waiting()) {
    edits_after_wait_.push_back(std::move(edit));
    return;
  }
  Run(edit);
}

void Tcore::RunEditsAfterWait() {
  while (!edits_after_wait_.empty() && !clock_.Waiting()) {
    const std::function<void()> edit = std::move(edits_after_wait_.front());
    edits_after_wait_.pop_front();
    Run(edit);
  }
}

void Tcore::RunTick(std::string_view timer, const std::function<void()>& handler) {
  if (Running(timer) || clock_.Waiting()) return;
  const std::string key(timer);
  running_.insert(key);
  boxes_.Hold();
  std::optional<OneBoxPerText::Box> error;
  {
    const client::TMemory::ClientSession session(mem_);
    error = Attempt(handler);
  }
  const std::vector<OneBoxPerText::Box> held = boxes_.Release();
  running_.erase(key);
  for (const OneBoxPerText::Box& box : held) boxes_.Show(box);
  if (error) {
    error->from_timer = true;
    boxes_.Raise(*error);
  }
  Changed();
  RunEditsAfterWait();
}

void Tcore::RunTogether(size_t count, const std::function<void(size_t)>& fire) {
  client::TMemory::Wake wake(mem_);
  for (size_t k = 0; k < count; ++k) wake.Run([&] { fire(k); });
}

void Tcore::Changed() {
  if (on_changed_) on_changed_();
}

void Tcore::Button1Click() {
  Run([this] {
    main_.SetEnabled("CheckBox5", true);
    klienty_.Show();
    pages_enabled_ = true;
  });
}

void Tcore::ChooseClient(int list_index) {
  Run([this, list_index] {
    klienty_.Select(list_index);
    klienty_.listClientsClick([this](uint32_t window) {
      client::ChooseClient({mem_, main_, boxes_, clock_, rng_}, window);
    });
    KeepJournalForCharacter();
  });
}

void Tcore::KeepJournalForCharacter() {
  if (services_.journal.folder.empty() || !journal_character_.empty()) return;
  if (state_.ClientWindow == model::kNoClient) return;
  const std::string character = mem_.getName();
  if (character.empty()) return;  // logged out: the next tick looks again
  journal_character_ = character;
  journal_.OpenFor(services_.journal.folder, character, services_.clock.Now(),
                   [this](const std::string& line) { log_.Add(line); });
  RestoreFromJournal();
}

void Tcore::RestoreFromJournal() {
  if (!journal_.IsOpen()) return;
  const journal::Restored& earlier = journal_.Earlier();
  std::vector<game::RoundRecord> rounds;
  for (const journal::EarlierRecord& e : earlier.records) {
    if (auto round = RoundFromJournal(e.record)) rounds.push_back(std::move(*round));
  }
  if (!earlier.sessions.empty()) ledger_.RestoreEarlier(rounds, earlier.sessions);
  log_.Add("Journal \"" + journal_.Path() + "\": " + std::to_string(earlier.sessions.size()) +
           " earlier sessions, " + std::to_string(rounds.size()) + " rounds restored");
  // What the stand owes and the coins it answers for, handed back as the owners step up.
  if (services_.journal.same_world) {
    game::RestoreCustody(stand_, earlier.books);
  } else {
    game::ForgetCustody(stand_, earlier.books);
  }
}

void Tcore::RefreshClients() {
  Run([this] { klienty_.Fill(); });
}

void Tcore::Button5Click() {
  Run([this] { app::Button5Click(main_, connecter_, *saver_, boxes_, services_.secrets); });
}

void Tcore::Button6Click() {
  Run([this] { app::Button6Click(main_, connecter_, *saver_, boxes_, services_.secrets); });
}

void Tcore::Button4Click() {
  Run([this] { reconnect::Button4Click(stand_); });
}

void Tcore::Button7Click() {
  Run([this] { boxes_.ShowMessage(InfoText()); });
}

void Tcore::Button8Click() {
  Run([this] { game::Button8Click(stand_); });
}

void Tcore::CheckClick() {
  Run([this] { reconnect::CheckClick(stand_); });
}

void Tcore::UpDown1Click(int position) {
  Run([this, position] {
    main_.SetPosition("UpDown1", position);
    presence::UpDown1Click(stand_);
  });
}

void Tcore::SetChecked(std::string_view control, bool checked) {
  model::Form& form = model::FindControl(model::Window::Main, control) ? main_ : connecter_;
  Run([&form, control, checked] { form.SetChecked(control, checked); });
}

void Tcore::FormActivate() {
  Run([this] { main_.SetText("Label37", tadr_.Version()); });
}

void Tcore::DebugSave() {
  Run([this] { log_.Save("dbg.txt"); });
}

void Tcore::DebugClear() {
  Run([this] { log_.Clear(); });
}

}  // namespace zarvik::app

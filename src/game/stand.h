#pragma once
// Everything the stand's procedures work with: the main window's settings and state, the client
// reader, the message sender and the platform services. One instance lives in Tcore; the
// procedures of game/, presence/ and reconnect/ take it by reference.
#include <cstdint>
#include <string_view>

#include "client/memory.h"
#include "common/random.h"
#include "game/custody_state.h"
#include "game/guard_state.h"
#include "model/form.h"
#include "model/main_state.h"
#include "model/timers.h"
#include "packets/packets.h"
#include "platform/alarm_sound.h"
#include "platform/client_os.h"
#include "platform/clock.h"
#include "platform/ui.h"

namespace zarvik::journal {
class Journal;  // journal/journal.h
}

namespace zarvik::game {

struct RoundObserver;  // game/round_record.h

struct Stand {
  model::Form& main;       // Tcore's controls
  model::Form& connecter;  // the Auto-Connect window's controls
  model::MainState& state;
  model::Timers& timers;
  client::TMemory& mem;
  packets::Packets& out;
  platform::ClientOs& os;
  platform::Clock& clock;
  platform::Ui& ui;
  platform::AlarmSound& sound;
  Rng& rng;
  RoundObserver* rounds = nullptr;  // the round ledger, when one listens
  // The books on disk, when the program keeps them: lot changes and owed amounts go there
  // (journal/journal.h); a closed journal takes them and does nothing.
  journal::Journal* journal = nullptr;
  bool in_enabled_checks = false;   // CheckBox5Click is unticking "Enabled" itself
  StandCustody custody{};           // who owns every coin the stand is responsible for
  GuardState guard{};               // its square and its tool, as other players can change them

  // A main-window setting's text converted strictly (ConvertError names the text).
  int32_t Int(std::string_view control) const;
  // A blocking wait; a negative setting waits nothing. After it the custody books are
  // reconciled with what the client shows (custody_step.h).
  void Sleep(int64_t ms);
};

}  // namespace zarvik::game

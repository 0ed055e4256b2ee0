#include "reconnect/conn_timer.h"

#include "common/convert.h"
#include "common/text.h"
#include "reconnect/home_square.h"
#include "reconnect/reconnect.h"

namespace zarvik::reconnect {
namespace {

// Compared as hours and minutes: "10:05" and "10:5" are both five past ten.
bool LoginTimeNow(game::Stand& stand) {
  const platform::LocalTime now = stand.clock.Now();
  return StrToHourMinute(Trim(stand.connecter.Text("sEdit1"))) ==
         HourMinute{now.hour, now.minute};
}

bool StartLogin(game::Stand& stand) {
  stand.os.ShowWindowNormal(stand.state.ClientWindow);
  // A character index that is not a number ends the tick here, before any key is sent.
  const int32_t index = StrToInt(stand.connecter.Text("sEdit2"));
  return Reconnect(stand, stand.connecter.Text("name"), stand.connecter.Text("password"), index);
}

}  // namespace

void connTimer(game::Stand& stand) {
  if (!stand.state.Attached()) return;
  model::Timer& conn = stand.timers.conn();
  if (conn.Interval() != kWatchMs) conn.SetInterval(kWatchMs);
  const std::string title = stand.os.WindowTitle(stand.state.ClientWindow, kTitleChars);
  const model::Form& window = stand.connecter;
  if (!window.Checked("sCheckBox6")) return;

  if (!LoggedOut(title)) {
    if (SetUpOnceBack(stand)) return;
    NoteStandSquare(stand);
  } else {
    stand.state.SetUpPending = false;
  }
  if (window.Checked("sCheckBox5") && LoggedOut(title)) {
    // The pause is set before the login, so a login that fails is tried again in 30 s.
    conn.SetInterval(kPauseAfterKickMs);
    StartLogin(stand);
  }
  // The box decides: without it the default "10:10" would log in once every run. And only a
  // logged-out client gets the account typed in: into a game window the password would go out
  // as chat and the arrows would walk the character off its stand.
  if (window.Checked("ontime") && LoginTimeNow(stand) &&
      LoggedOut(stand.os.WindowTitle(stand.state.ClientWindow, kTitleChars))) {
    conn.SetEnabled(false);  // once per run: nothing switches the watcher on again
    if (!StartLogin(stand)) {
      // Not logged in after all: watched again, and tried again within the minute.
      conn.SetEnabled(true);
      conn.SetInterval(kPauseAfterKickMs);
    }
  }
}

}  // namespace zarvik::reconnect

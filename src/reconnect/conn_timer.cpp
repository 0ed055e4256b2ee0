#include "reconnect/conn_timer.h"

#include "common/convert.h"
#include "common/text.h"
#include "reconnect/reconnect.h"

namespace zarvik::reconnect {
namespace {

constexpr size_t kTitleChars = 254;

bool LoggedOut(const std::string& title) { return Trim(title) == "Tibia"; }

bool LoginTimeNow(game::Stand& stand) {
  const platform::LocalTime now = stand.clock.Now();
  return TimeText(now.hour, now.minute) == Trim(stand.connecter.Text("sEdit1"));
}

void StartLogin(game::Stand& stand) {
  stand.os.ShowWindowNormal(stand.state.ClientWindow);
  // A character index that is not a number ends the tick here, before any key is sent.
  const int32_t index = StrToInt(stand.connecter.Text("sEdit2"));
  Reconnect(stand, stand.connecter.Text("name"), stand.connecter.Text("password"), index);
}

}  // namespace

void connTimer(game::Stand& stand) {
  if (!stand.state.Attached()) return;
  model::Timer& conn = stand.timers.conn();
  if (conn.Interval() != kWatchMs) conn.SetInterval(kWatchMs);
  const std::string title = stand.os.WindowTitle(stand.state.ClientWindow, kTitleChars);
  const model::Form& window = stand.connecter;
  if (!window.Checked("sCheckBox6")) return;

  if (window.Checked("sCheckBox5") && LoggedOut(title)) {
    // The pause is set before the login, so a login that fails is tried again in 30 s.
    conn.SetInterval(kPauseAfterKickMs);
    StartLogin(stand);
  }
  // The box decides: without it the default "10:10" would type the account into a client that
  // is logged in and well once every run.
  if (window.Checked("ontime") && LoginTimeNow(stand)) {
    conn.SetEnabled(false);  // once per run: nothing switches the watcher on again
    StartLogin(stand);
  }
}

}  // namespace zarvik::reconnect

#include "reconnect/conn_timer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/errors.h"
#include "game/enabled_checks.h"
#include "model/virtual_loop.h"
#include "presence/recording_stand.h"

namespace zarvik::reconnect {
namespace {

using testing::Journal;
using testing::RecordingStand;

constexpr platform::LocalTime kNoon{2026, 12, 20, 12, 0, 0, 0};

// Each login clicks into the account field exactly once.
size_t Logins(const RecordingStand& r) { return r.Only("move ").size(); }

// A watcher over a client showing `title`, with the Auto-Connect window's "Enabled" ticked and
// the conn timer driven alone by the virtual loop.
struct Watcher {
  explicit Watcher(const std::string& title, platform::LocalTime start = kNoon) : r(start) {
    r.Attach();
    game::InstallRules(r.stand);
    r.client.title = title;
    r.connecter.SetChecked("sCheckBox6", true);
    for (const auto& timer : r.timers.All()) timer->SetEnabled(timer.get() == &r.timers.conn());
    r.timers.conn().SetHandler([this] { connTimer(r.stand); });
  }
  model::Timer& conn() { return r.timers.conn(); }
  // The client enters the game at the Enter on its character list: every second Enter.
  void LetLoginsIn() {
    r.client.on_window_message = [this](uint32_t message, uint32_t wparam) {
      if (message == platform::kWmChar && wparam == platform::kVkReturn && ++enters % 2 == 0) {
        r.client.title = "Tibia - Stander";
      }
    };
  }
  // The timed login at "10:5", with the box that makes it count.
  void LoginAtFivePastTen() {
    r.connecter.SetChecked("ontime", true);
    r.connecter.SetText("sEdit1", "10:5");
  }

  RecordingStand r;
  model::VirtualLoop loop{r.clock.time(), r.timers};
  int enters = 0;
};

TEST(ConnTimer, DoesNothingWithoutAClientNotEvenResetTheInterval) {
  Watcher w("Tibia");
  w.r.state.ClientWindow = model::kNoClient;
  w.r.connecter.SetChecked("sCheckBox5", true);
  w.conn().SetInterval(30000);
  connTimer(w.r.stand);
  EXPECT_EQ(w.conn().Interval(), 30000);
  EXPECT_TRUE(w.r.journal.empty());
}

TEST(ConnTimer, BringsTheIntervalBackToOneSecondEvenWhileSwitchedOff) {
  Watcher w("Tibia");
  w.r.connecter.SetChecked("sCheckBox6", false);
  w.r.connecter.SetChecked("sCheckBox5", true);
  w.conn().SetInterval(30000);
  connTimer(w.r.stand);
  EXPECT_EQ(w.conn().Interval(), 1000);
  EXPECT_EQ(Logins(w.r), 0u);
}

TEST(ConnTimer, TakesATitleThatTrimsToTibiaAsLoggedOut) {
  struct Case {
    const char* title;
    bool logs_in;
  };
  const Case cases[] = {
      {"Tibia", true},         {"Tibia ", true}, {" Tibia", true}, {"\tTibia\r\n", true},
      {"Tibia - Name", false}, {"tibia", false}, {"TIBIA", false}, {"", false},
      {"Tibia2", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("title '") + c.title + "'");
    Watcher w(c.title);
    w.r.connecter.SetChecked("sCheckBox5", true);
    connTimer(w.r.stand);
    EXPECT_EQ(Logins(w.r), c.logs_in ? 1u : 0u);
    EXPECT_EQ(w.conn().Interval(), c.logs_in ? 30000 : 1000);
    EXPECT_TRUE(w.conn().Enabled());
  }
}

TEST(ConnTimer, LoginAfterKickNeedsItsBox) {
  Watcher w("Tibia");
  connTimer(w.r.stand);
  EXPECT_EQ(Logins(w.r), 0u);
}

TEST(ConnTimer, ShowsTheClientThenTypesTheAccountWindowsTexts) {
  Watcher w("Tibia");
  w.r.connecter.SetChecked("sCheckBox5", true);
  w.r.connecter.SetText("name", "n");
  w.r.connecter.SetText("password", "p");
  w.r.connecter.SetText("sEdit2", "2");
  connTimer(w.r.stand);
  ASSERT_GE(w.r.journal.size(), 2u);
  EXPECT_EQ(w.r.journal[0], "show");
  EXPECT_EQ(w.r.journal[1], "char 27 27");
  const Journal typed = w.r.Only("char");
  const Journal expected = {"char 27 27",   "char 27 27", "char 110 110", "char 9 9",
                            "char 112 112", "char 13 13", "char 13 13"};
  EXPECT_EQ(typed, expected);
  EXPECT_EQ(w.r.Only("keydown 40").size(), 1u);
}

TEST(ConnTimer, RetriesTheKickLoginEveryThirtySecondsWhileTheTitleStays) {
  Watcher w("Tibia");
  w.r.connecter.SetChecked("sCheckBox5", true);
  w.loop.RunUntil(95000);
  EXPECT_EQ(Logins(w.r), 4u);  // at 1 s, 31 s, 61 s and 91 s
  w.r.client.title = "Tibia - Stander";
  w.loop.RunUntil(200000);
  EXPECT_EQ(Logins(w.r), 4u);
  EXPECT_EQ(w.conn().Interval(), 1000);
}

// The server's answer came after the routine's waits: the client shows the game at the next
// watch, and the stand is set up then instead of staying off with the character logged in.
TEST(ConnTimer, ALoginAnsweredAfterItsWaitsSetsTheStandUpAtTheNextWatch) {
  Watcher w("Tibia");
  w.r.connecter.SetChecked("sCheckBox5", true);
  w.loop.RunUntil(2000);
  ASSERT_EQ(Logins(w.r), 1u);
  ASSERT_TRUE(w.r.Only("packet").empty()) << "nothing set up while the login screen shows";
  w.r.client.title = "Tibia - Stander";
  w.loop.RunUntil(40000);
  EXPECT_EQ(Logins(w.r), 1u);
  EXPECT_EQ(w.r.Only("packet CB").size(), 4u) << "the depot field three times, the counter field";
  EXPECT_EQ(w.conn().Interval(), 1000);
}

TEST(ConnTimer, TimedLoginMatchesTheTimeOnceAndSwitchesTheWatcherOff) {
  struct Case {
    const char* name;
    const char* login_time;
    bool box;
    size_t logins;
  };
  const Case cases[] = {
      {"'10:5' is five past ten", "10:5", true, 1},
      {"blanks around are ignored", "  10:5 ", true, 1},
      {"'10:05' is five past ten too", "10:05", true, 1},
      {"without 'Login on exact hour:' there is no timed login", "10:5", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Watcher w("Tibia", {2026, 12, 20, 10, 4, 30, 0});
    w.LetLoginsIn();
    w.r.connecter.SetChecked("ontime", c.box);
    w.r.connecter.SetText("sEdit1", c.login_time);
    w.loop.RunUntil(3 * 60 * 1000);  // until 10:07:30
    EXPECT_EQ(Logins(w.r), c.logins);
    EXPECT_EQ(w.conn().Enabled(), c.logins == 0);
  }
}

TEST(ConnTimer, ALoginTimeThatIsNoTimeIsAnErrorOnlyWhileItsBoxIsTicked) {
  Watcher w("Tibia");
  w.r.connecter.SetText("sEdit1", "ten past ten");
  EXPECT_NO_THROW(connTimer(w.r.stand));
  w.r.connecter.SetChecked("ontime", true);
  try {
    connTimer(w.r.stand);
    ADD_FAILURE() << "no error";
  } catch (const ConvertError& e) {
    EXPECT_STREQ(e.what(), "'ten past ten' is not a valid time");
  }
  EXPECT_EQ(Logins(w.r), 0u);
}

// At the login time with the character online, the account typed into the game window would
// go out as chat and the Down arrows would walk the character off its stand.
TEST(ConnTimer, TimedLoginNeverTypesIntoALoggedInClient) {
  Watcher w("Tibia - Stander", {2026, 12, 20, 10, 4, 30, 0});
  w.LoginAtFivePastTen();
  w.loop.RunUntil(3 * 60 * 1000);
  EXPECT_TRUE(w.r.journal.empty());
  EXPECT_TRUE(w.conn().Enabled());
}

TEST(ConnTimer, ATimedLoginThatFailsIsTriedAgainWithinTheMinute) {
  Watcher w("Tibia", {2026, 12, 20, 10, 5, 0, 0});
  w.LoginAtFivePastTen();
  w.loop.RunUntil(60000);  // 10:05:00 and, after the 23 s login and a 30 s pause, 10:05:5x
  EXPECT_EQ(Logins(w.r), 2u);
  w.loop.RunUntil(10 * 60000);
  EXPECT_EQ(Logins(w.r), 2u);
  EXPECT_TRUE(w.conn().Enabled());
}

TEST(ConnTimer, AfterATimedLoginALaterKickIsNotAnswered) {
  Watcher w("Tibia", {2026, 12, 20, 10, 4, 58, 0});
  w.LetLoginsIn();
  w.r.connecter.SetChecked("sCheckBox5", true);
  w.LoginAtFivePastTen();
  w.r.client.title = "Tibia - Stander";
  w.loop.RunUntil(1000);
  w.r.client.title = "Tibia";  // kicked a second before the login time: the timed login answers
  w.r.connecter.SetChecked("sCheckBox5", false);
  w.loop.RunUntil(60000);
  ASSERT_EQ(Logins(w.r), 1u);
  ASSERT_FALSE(w.conn().Enabled());
  w.r.connecter.SetChecked("sCheckBox5", true);
  w.r.client.title = "Tibia";
  w.loop.RunUntil(24 * 3600 * 1000);  // round the clock, past the next five past ten
  EXPECT_EQ(Logins(w.r), 1u);
}

TEST(ConnTimer, AKickAtTheLoginTimeLogsInOnce) {
  Watcher w("Tibia", {2026, 12, 20, 10, 5, 0, 0});
  w.LetLoginsIn();
  w.r.connecter.SetChecked("sCheckBox5", true);
  w.LoginAtFivePastTen();
  connTimer(w.r.stand);
  EXPECT_EQ(Logins(w.r), 1u) << "logged in after the kick, the client is no longer logged out";
  EXPECT_TRUE(w.conn().Enabled());
}

TEST(ConnTimer, CharacterIndexThatIsNotANumberSendsNoKey) {
  struct Case {
    const char* name;
    bool kick;
    bool still_enabled;
    int64_t interval;
  };
  const Case cases[] = {
      {"after a kick: tried again in 30 s", true, true, 30000},
      {"at the set time: the watcher is already off", false, false, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Watcher w("Tibia", {2026, 12, 20, 10, 5, 0, 0});
    if (c.kick) {
      w.r.connecter.SetChecked("sCheckBox5", true);
    } else {
      w.LoginAtFivePastTen();
    }
    w.r.connecter.SetText("sEdit2", "first");
    try {
      connTimer(w.r.stand);
      ADD_FAILURE() << "no error";
    } catch (const ConvertError& e) {
      EXPECT_STREQ(e.what(), "'first' is not a valid integer value");
    }
    EXPECT_EQ(w.r.journal, Journal{"show"});
    EXPECT_EQ(w.conn().Enabled(), c.still_enabled);
    EXPECT_EQ(w.conn().Interval(), c.interval);
  }
}

}  // namespace
}  // namespace zarvik::reconnect

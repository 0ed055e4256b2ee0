// The logged-out client's login screen, driven the way the stand's reconnect drives it, and
// kicks.
#include <gtest/gtest.h>

#include <cstdlib>

#include "sim/login_screen.h"
#include "sim_fixture.h"

namespace zarvik::sim::testing {
namespace {

using platform::kWmChar;
using platform::kWmKeyDown;
using platform::kWmKeyUp;

struct LoginInput {
  std::string account = "name";
  std::string password = "password";
  int index = 0;
  int32_t dx = 0;  // how far the click lands from the button
};

// The key and mouse sequence of a reconnect, with its waits.
void DriveLogin(SimClient& sim, model::VirtualClock& clock, const LoginInput& in) {
  const platform::WindowHandle w = sim.window();
  const auto send = [&](uint32_t m, uint32_t wp, uint32_t lp) {
    sim.SendWindowMessage(w, m, wp, lp);
  };
  const platform::Rect r = *sim.WindowRect(w);
  const uint32_t x = static_cast<uint32_t>(std::abs(r.left) + 88 + in.dx);
  const uint32_t y = static_cast<uint32_t>(r.bottom - sim.CaptionHeight() - 175);
  const uint32_t point = x | (y << 16);
  send(kWmChar, 27, 27);
  clock.Sleep(50);
  send(kWmKeyDown, 27, 0);
  clock.Sleep(100);
  send(kWmKeyUp, 27, 0);
  clock.Sleep(100);
  send(kWmKeyDown, 27, 0);
  clock.Sleep(100);
  send(kWmKeyUp, 27, 0);
  send(kWmChar, 27, 27);
  clock.Sleep(100);
  sim.ShowWindowNormal(w);
  clock.Sleep(1000);
  send(platform::kWmMouseMove, 0, point);
  send(platform::kWmLButtonDown, 1, point);
  clock.Sleep(10);
  send(platform::kWmLButtonUp, 1, point);
  clock.Sleep(500);
  for (unsigned char c : in.account) {
    send(kWmChar, c, c);
    clock.Sleep(100);
  }
  send(kWmChar, 9, 9);
  for (unsigned char c : in.password) {
    clock.Sleep(100);
    send(kWmChar, c, c);
  }
  clock.Sleep(100);
  send(kWmChar, 13, 13);
  clock.Sleep(10000);
  for (int i = 1; i < in.index; ++i) {
    send(kWmKeyDown, 40, 0);
    clock.Sleep(100);
    send(kWmKeyUp, 40, 0);
    clock.Sleep(100);
  }
  send(kWmChar, 13, 13);
  clock.Sleep(10000);
}

class Login : public SimFixture {
 protected:
  void SetUp() override {
    sim.Kick();
    ASSERT_EQ(sim.Title(), "Tibia");
  }
};

TEST_F(Login, AKickLeavesTheLoginScreen) {
  EXPECT_EQ(sim.WindowTitle(sim.window(), 254), "Tibia");
  EXPECT_TRUE(reader.BattleList().empty());
  EXPECT_TRUE(world().windows().empty());
  reader.ReadContainer(0);
  EXPECT_FALSE(reader.ok());
  EXPECT_EQ(sim.record().kicks, 1);
  // A logged-out client sends nothing to the server.
  EXPECT_EQ(Send(Bytes({0x96, 0x01, 0x01, 0x00, 'h'})), MessageOutcome::kDropped);
}

TEST_F(Login, TheReconnectSequenceLogsIn) {
  world().self().pos = {100, 100, 7};  // wherever it was: it comes back at the login position
  DriveLogin(sim, clock, {});
  EXPECT_EQ(sim.Title(), "Tibia - Stand Keeper");
  EXPECT_EQ(sim.record().logins, 1);
  EXPECT_EQ(reader.SelfX(), 32000);
  EXPECT_EQ(reader.SelfY(), 31000);
  const auto list = reader.BattleList();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].name, "Stand Keeper");
  EXPECT_TRUE(world().windows().empty());  // the stand opens its containers itself
}

TEST_F(Login, WrongAccountDataOrAMissedClickLeaveItLoggedOut) {
  const struct {
    const char* what;
    LoginInput in;
  } cases[] = {{"wrong password", {"name", "passwort", 0, 0}},
               {"wrong account", {"Name", "password", 0, 0}},
               {"click beside the button", {"name", "password", 0, 60}}};
  for (const auto& c : cases) {
    DriveLogin(sim, clock, c.in);
    EXPECT_EQ(sim.Title(), "Tibia") << c.what;
  }
  // The next good attempt starts with Esc, which clears the error box.
  DriveLogin(sim, clock, {});
  EXPECT_EQ(sim.Title(), "Tibia - Stand Keeper");
}

TEST(LoginCharacters, TheIndexPicksFromTheCharacterList) {
  const struct {
    int index;
    const char* name;
  } cases[] = {{0, "First"}, {1, "First"}, {2, "Second"}, {3, "Third"}, {9, "Third"}};
  for (const auto& c : cases) {
    model::VirtualClock clock;
    ClientOptions o;
    o.login.characters = {{"First", 10, {32000, 31000, 7}},
                          {"Second", 20, {32010, 31000, 7}},
                          {"Third", 30, {32020, 31000, 7}}};
    SimClient sim(clock, 1, {}, o);
    BuildStand(sim.world());
    sim.Kick();
    DriveLogin(sim, clock, {"name", "password", c.index, 0});
    EXPECT_EQ(sim.Title(), std::string("Tibia - ") + c.name) << c.index;
    EXPECT_EQ(sim.world().self().name, c.name);
  }
}

TEST_F(Login, EscWhileConnectingCancels) {
  const platform::WindowHandle w = sim.window();
  const platform::Rect r = *sim.WindowRect(w);
  const uint32_t point = static_cast<uint32_t>(r.left + 88) |
                         (static_cast<uint32_t>(r.bottom - sim.CaptionHeight() - 175) << 16);
  sim.SendWindowMessage(w, platform::kWmLButtonDown, 1, point);
  sim.SendWindowMessage(w, platform::kWmLButtonUp, 1, point);
  for (char c : std::string("name\tpassword\r")) sim.SendWindowMessage(w, kWmChar, c, c);
  EXPECT_EQ(sim.login_screen().state(), LoginScreen::State::kConnecting);
  sim.SendWindowMessage(w, kWmKeyDown, 27, 0);
  clock.Sleep(20000);
  EXPECT_EQ(sim.login_screen().state(), LoginScreen::State::kStart);
  EXPECT_EQ(sim.Title(), "Tibia");
}

TEST_F(Login, AKickAtAGivenTime) {
  sim.LoginNow();
  sim.faults().kick_at_ms = {5000};
  clock.Sleep(4999);
  EXPECT_EQ(sim.Title(), "Tibia - Stand Keeper");
  clock.Sleep(1);
  EXPECT_EQ(sim.Title(), "Tibia");
  EXPECT_EQ(sim.record().kicks, 2);
}

// --- keys in the game -----------------------------------------------------------------------

TEST_F(SimFixture, ControlArrowsTurnAndPlainArrowsWalk) {
  const platform::WindowHandle w = sim.window();
  sim.SendWindowMessage(w, kWmKeyDown, 17, 0);
  sim.SendWindowMessage(w, kWmKeyDown, 37, 0);
  sim.SendWindowMessage(w, kWmKeyUp, 37, 0);
  sim.SendWindowMessage(w, kWmKeyDown, 38, 0);
  sim.SendWindowMessage(w, kWmKeyUp, 17, 0);
  EXPECT_EQ(sim.record().turns, (std::vector<Direction>{Direction::kWest, Direction::kNorth}));
  EXPECT_EQ(world().self().facing, Direction::kNorth);
  EXPECT_EQ(reader.SelfX(), 32000);
  EXPECT_EQ(world().windows().size(), 3u);
  // Without Control the character walks, and the browse fields it left are closed.
  sim.SendWindowMessage(w, kWmKeyDown, 38, 0);
  EXPECT_EQ(reader.SelfY(), 30999);
  EXPECT_EQ(reader.BattleEntry(0).y, 30999);
  EXPECT_EQ(world().windows().size(), 1u);
  ASSERT_EQ(sim.window_messages().size(), 6u);
  EXPECT_EQ(sim.window_messages()[1].wparam, 37u);
}

// Another server behind the client (a real one): it only hears what the client sends it.
class RecordingLink : public ServerLink {
 public:
  uint64_t Send(std::span<const uint8_t>) override { return ++sent; }
  std::vector<ReceivedEvent> Receive(int64_t now_ms) override {
    std::vector<ReceivedEvent> out;
    if (answer_login) out.push_back({now_ms, event::LoginSuccess{7, logins.back().character}});
    answer_login = false;
    return out;
  }
  void Login(const LoginRequest& request) override {
    logins.push_back(request);
    answer_login = true;
  }
  void Close() override {}
  std::vector<LoginRequest> logins;
  bool answer_login = false;
  uint64_t sent = 0;
};

TEST(LoginOverAnotherLink, TheGameLoginCarriesTheTypedAccountAndPassword) {
  model::VirtualClock clock;
  ClientOptions o;
  o.login.account = "stand";
  o.login.password = "secret";
  o.login.characters = {{"Stand Keeper", 120, {394, 207, 7}}};
  RecordingLink link;
  SimClient sim(clock, 1, {}, o, link);
  ASSERT_EQ(sim.Title(), "Tibia");
  DriveLogin(sim, clock, {"stand", "secret", 0, 0});
  EXPECT_EQ(sim.Title(), "Tibia - Stand Keeper");
  ASSERT_EQ(link.logins.size(), 1u);
  EXPECT_EQ(link.logins[0].account, "stand");
  EXPECT_EQ(link.logins[0].password, "secret");
  EXPECT_EQ(link.logins[0].character, "Stand Keeper");
}

}  // namespace
}  // namespace zarvik::sim::testing

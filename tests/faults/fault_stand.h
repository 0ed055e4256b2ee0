#pragma once
// The stand against the simulated client, with the means to make the client misbehave at a
// chosen moment: a hook that runs once, right after the server has dealt with the first message
// of a kind (the first loot, the first drop of a payout, the die's use), so that a fault can be
// armed in the middle of a round without counting milliseconds.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "sim/items.h"
#include "sim/sim_client.h"
#include "support/stand_fixture.h"

namespace zarvik::faults {

inline constexpr const char* kDiceMessage =
    "Zarvik have problem to detect dice! \r\n"
    "Try to open Browse Field in diffrent order. \r\n"
    "Zarvik nie znalazl kostki. Sprobuj otworzyc Browse Field w Innej kolejnosci";
inline constexpr const char* kBackpackMessage =
    "Put Brown Backpack (id:2854) to your Main BP! It can not be first in slot!\r\n"
    "Wloz Brown Backpack (id:2854) to swojego glownego plecaka. Nie moze tez byc w 1 slocie!";
inline constexpr const char* kBidText = "Min bid is 50, max is 1000";

using MessagePick = std::function<bool(const sim::ReceivedMessage&)>;

// Steps of scripted players: lay coins from the wallet, say a line.
inline sim::PlayerStep Lay(int64_t delay_ms, int32_t crystal, int32_t platinum = 0) {
  sim::PlayerStep step = sim::MakeStep(sim::PlayerStep::Kind::kLayStake, delay_ms);
  step.crystal = crystal;
  step.platinum = platinum;
  return step;
}
inline sim::PlayerStep Say(int64_t delay_ms, const std::string& text) {
  sim::PlayerStep step = sim::MakeStep(sim::PlayerStep::Kind::kSay, delay_ms);
  step.text = text;
  return step;
}

inline int32_t U16At(const sim::ReceivedMessage& m, size_t at) {
  return m.bytes.size() >= at + 2 ? m.bytes[at] | (m.bytes[at + 1] << 8) : -1;
}
// A move into the main container (0x78 to x = 0xFFFF): a loot or a restack.
inline bool IsMoveToContainer(const sim::ReceivedMessage& m) {
  return m.bytes.size() == 15 && m.bytes[0] == 0x78 && U16At(m, 9) == 0xFFFF;
}
// A drop onto the map (0x78 to a square): the payout's and the anti-trash cleaner's.
inline bool IsDrop(const sim::ReceivedMessage& m) {
  return m.bytes.size() == 15 && m.bytes[0] == 0x78 && U16At(m, 9) != 0xFFFF;
}
inline bool IsDieUse(const sim::ReceivedMessage& m) {
  return m.bytes.size() == 10 && m.bytes[0] == 0x82 && sim::IsDie(U16At(m, 6));
}

// A stand attached and enabled, all five games offered, no restack after a payout unless a test
// asks for it.
struct FaultStand : test::StandFixture {
  explicit FaultStand(const sim::StandOptions& options = {.crystal = 500, .platinum = 500})
      : StandFixture(options) {
    AttachAndEnable();
    main.SetChecked("CheckBox18", true);
    main.SetChecked("CheckBox21", true);
    main.SetChecked("CheckBox14", false);
  }

  // A player steps onto the spot and is greeted at the next tick.
  void Greet(const std::string& name) {
    PutPlayer(name);
    Tick();
    clock.Sleep(1000);
  }
  // The greeted player lays the stake and says the command; the next tick plays the round.
  void Bet(const std::string& name, int32_t crystal, int32_t platinum, const std::string& command) {
    LayOnCounter(crystal, platinum);
    Say(name, command);
    Tick();
  }

  // Runs `action` once, after the server has dealt with the first message that `pick` picks.
  void Once(MessagePick pick, std::function<void()> action) {
    auto before = client.on_message;
    auto fired = std::make_shared<bool>(false);
    client.on_message = [this, before, pick, action, fired](const sim::ReceivedMessage& m) {
      if (before) before(m);
      if (!*fired && pick(m)) {
        *fired = true;
        picked_ms_ = m.applied_ms;
        action();
        picked_ms_ = -1;
      }
    };
  }
  // Arms the client's exit, or a kick, for 1 ms after now, or inside Once's action after the
  // server dealt with the message picked: the next message the stand sends meets it. (The
  // server deals with a message at the stand's next call, which may come after a wait.)
  void ExitSoon() { client.faults().exit_at_ms = SoonMs(); }
  void KickSoon() { client.faults().kick_at_ms.push_back(SoonMs()); }

  size_t Boxes() const { return ui.messages.size(); }

 private:
  int64_t SoonMs() { return (picked_ms_ >= 0 ? picked_ms_ : clock.MonotonicMs()) + 1; }
  int64_t picked_ms_ = -1;
};

}  // namespace zarvik::faults

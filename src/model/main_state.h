#pragma once
// The main window's state besides its controls, with the initial values its creation sets.
#include <cstdint>
#include <map>
#include <string>

namespace zarvik::model {

inline constexpr uint32_t kNoClient = 666;

struct MainState {
  uint32_t ClientWindow = kNoClient;  // 666: no client attached
  int32_t SelfIndex = 0;
  std::string LastPlayerName = "-";
  // The chat line that started the last round, while it is still the client's last line: the
  // stand's own speech normally replaces it, but an empty, refused or muted say does not.
  std::string ActedLine;
  // A player's command that was the last line when the stand spoke (an advert, a greeting, a
  // result): the stand's own line hides it in the client, so the game tick plays it from here.
  std::string CoveredLine;
  // The line the game tick is acting on: its own answers to it cover nothing.
  std::string ActingOn;
  // Coins of a payout lie on the counter: the winner's, never trash, until picked up.
  bool PayoutOnCounter = false;
  // A stake the loot sent but that had not arrived when its round gave up or played for less:
  // money that arrives later in the main container, beyond what it held then, is that stake.
  struct LateStakeWatch {
    int64_t outstanding = 0;
    std::string player;
    std::string main_name;  // container 0's name when the main container showed
    int64_t main_money =
        0;  // the main container's money when the watch was last brought up to date
  } LateStake;
  // Whose coins lie on the counter and how much of it is theirs: the player on the spot when the
  // stand last looked, or whose round last ended. When another player stands on the spot, what
  // is left of it is taken into keeping for them.
  struct CounterClaim {
    std::string owner;
    int64_t worth = 0;
  } Claim;
  // What the stand keeps for players who left coins lying, by name, until they step onto the
  // spot again.
  std::map<std::string, int64_t> Kept;
  // The operator has been told that a stake was not taken whole; told again only after a stake
  // has been taken whole since.
  bool StakeNotTakenReported = false;
  std::string LastWinText = "0 k";
  int32_t UptimeTicks = 0;
  int32_t StandTicks = 0;
  int32_t FacingPlayer = 0;
  std::string Caption = "Tibia Zarvik 2.99";  // main window caption
  std::string ApplicationTitle = "Tibia Zarvik Pro";

  bool Attached() const { return ClientWindow != kNoClient; }
};

}  // namespace zarvik::model

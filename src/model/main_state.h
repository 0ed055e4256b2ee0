#pragma once
// The main window's state besides its controls, with the initial values its creation sets.
#include <cstdint>
#include <optional>
#include <string>

namespace zarvik::model {

inline constexpr uint32_t kNoClient = 666;

// A square of the map, as the client reports the own character's.
struct MapSquare {
  int32_t x = 0, y = 0, z = 0;
  bool operator==(const MapSquare&) const = default;
};

// The square the stand plays from, as the client reported the own character's: the spot, the
// counter, the depot and the trash squares are worked out from it. It belongs to the client it
// was noted in. Unticking "Enabled" leaves it stale: it is noted afresh at the game's next
// look, and until then a login that lands elsewhere (someone stood on it) still walks back to it.
struct StandSquareNote {
  std::optional<MapSquare> square;
  uint32_t window = kNoClient;
  bool stale = false;

  // The square noted in that client, or nullptr.
  const MapSquare* In(uint32_t client) const {
    return square && window == client ? &*square : nullptr;
  }
  // Whether the next look in that client notes it afresh.
  bool Due(uint32_t client) const { return In(client) == nullptr || stale; }
};

struct MainState {
  uint32_t ClientWindow = kNoClient;  // 666: no client attached
  int32_t SelfIndex = 0;
  std::string LastPlayerName = "-";
  // The chat line that started the last round, while it is still the client's last line: the
  // stand's own speech normally replaces it, but an empty, refused or muted say does not.
  std::string ActedLine;
  // A player's command that was the last line when the stand spoke (an advert, a yell, a
  // greeting, a result): the stand's own line hides it in the client, so the game tick takes it
  // from here, for the player who said it.
  std::string CoveredLine;
  // The line the game tick is acting on while it acts: its own answers to it cover nothing.
  std::string ActingOn;
  // When the stand last did what makes a line of its own (-1: long ago): a line that arrives
  // while the stand's is on its way is hidden by it as well, so the waits look until then.
  int64_t OwnLineAtMs = -1;
  std::string LastWinText = "0 k";
  int32_t UptimeTicks = 0;
  int32_t StandTicks = 0;
  int32_t FacingPlayer = 0;
  std::string Caption = "Tibia Zarvik 2.99";  // main window caption
  std::string ApplicationTitle = "Tibia Zarvik Pro";
  // The square the stand plays from (game/stand_guard.h notes it).
  StandSquareNote StandSquare;
  // A login left the character off its square: the set-up waits until it stands there again.
  bool SetUpPending = false;

  bool Attached() const { return ClientWindow != kNoClient; }
};

}  // namespace zarvik::model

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

struct MainState {
  uint32_t ClientWindow = kNoClient;  // 666: no client attached
  int32_t SelfIndex = 0;
  std::string LastPlayerName = "-";
  // The chat line that started the last round, while it is still the client's last line: the
  // stand's own speech normally replaces it, but an empty, refused or muted say does not.
  std::string ActedLine;
  std::string LastWinText = "0 k";
  int32_t UptimeTicks = 0;
  int32_t StandTicks = 0;
  int32_t FacingPlayer = 0;
  std::string Caption = "Tibia Zarvik 2.99";  // main window caption
  std::string ApplicationTitle = "Tibia Zarvik Pro";
  // The square the stand plays from, noted by Auto-Connect when the game runs, so that a login
  // that lands elsewhere (someone stood on it) goes back there before the stand is set up.
  std::optional<MapSquare> StandSquare;
  bool GameSeenOn = false;  // at Auto-Connect's last look
  // A login left the character off its square: the set-up waits until it stands there again.
  bool SetUpPending = false;

  bool Attached() const { return ClientWindow != kNoClient; }
};

}  // namespace zarvik::model

#pragma once
// The main window's state besides its controls, with the initial values its creation sets.
#include <cstdint>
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
  std::string LastWinText = "0 k";
  int32_t UptimeTicks = 0;
  int32_t StandTicks = 0;
  int32_t FacingPlayer = 0;
  std::string Caption = "Tibia Zarvik 2.99";  // main window caption
  std::string ApplicationTitle = "Tibia Zarvik Pro";

  bool Attached() const { return ClientWindow != kNoClient; }
};

}  // namespace zarvik::model

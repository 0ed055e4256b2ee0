#pragma once
// AlarmSound on the Windows multimedia API.
#include "platform/alarm_sound.h"

namespace zarvik::platform::win32 {

class Win32AlarmSound : public AlarmSound {
 public:
  // Plays the file asynchronously; when it is missing or cannot be played, the system's warning
  // sound plays instead. Returns at once either way.
  void PlayAsync(const std::string& wav_file) override;
  // What the last call played, for the tests: true when the file was handed to the player.
  bool LastPlayedFile() const { return last_played_file_; }

 private:
  bool last_played_file_ = false;
};

}  // namespace zarvik::platform::win32

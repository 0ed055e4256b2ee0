#pragma once
// The alarm. Called from the main thread; returns at once while the sound plays on.
#include <string>

namespace zarvik::platform {

class AlarmSound {
 public:
  virtual ~AlarmSound() = default;
  // Starts playing the WAV file (named relative to the working directory); plays the default
  // alert sound when the file cannot be played.
  virtual void PlayAsync(const std::string& wav_file) = 0;
};

}  // namespace zarvik::platform

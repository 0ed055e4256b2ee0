#include "platform/win32/alarm_sound.h"

#include "platform/win32/windows_api.h"
// After <windows.h>, whose types it uses.
#include <mmsystem.h>

namespace zarvik::platform::win32 {
namespace {

bool IsReadableFile(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

void Win32AlarmSound::PlayAsync(const std::string& wav_file) {
  // With SND_ASYNC the player may accept a name it cannot open and then stay silent, so a
  // missing file is caught here; SND_NODEFAULT keeps the player from substituting its own sound,
  // which would hide from us that the file was not played.
  last_played_file_ =
      IsReadableFile(wav_file) &&
      PlaySoundA(wav_file.c_str(), nullptr, SND_ASYNC | SND_FILENAME | SND_NODEFAULT) != FALSE;
  if (!last_played_file_) MessageBeep(MB_ICONWARNING);
}

}  // namespace zarvik::platform::win32

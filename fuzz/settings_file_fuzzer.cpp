// The "Load " button on arbitrary file contents and an arbitrary HUD companion file. The input
// is the settings file; if it holds the four bytes "\0HUD", what follows them is written to the
// companion file (no marker: there is no companion file).
//
// Expected outcomes: the load runs through, or stops with ConvertError (a check box, or the
// outfit time, that does not convert) or FileError. Either way the store holds the whole file.
// After a load that ran through, the controls are in their ranges, and saving, loading the
// saved file in a fresh window and saving again gives the same two files byte for byte.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/settings_file.h"
#include "app/settings_store.h"
#include "common/errors.h"
#include "common/file_io.h"
#include "common/text.h"
#include "fuzz_stand.h"

namespace {

using zarvik::fuzz::Check;
using zarvik::fuzz::NoClientStand;

constexpr std::string_view kHudMarker{"\0HUD", 4};

// In memory where there is a tmpfs: every run rewrites four small files, and on a disk each
// rewrite of a truncated file waits for the device.
// Removed again when the fuzzer exits.
class TempDirectory {
 public:
  TempDirectory() {
    path_ = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
    path_ += "/zarvik-fuzz-settings-XXXXXX";
    if (!mkdtemp(path_.data())) zarvik::fuzz::Fail("cannot create a temporary directory");
  }
  ~TempDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

const std::string& TempDir() {
  static const TempDirectory dir;
  return dir.path();
}

bool IsConvertMessage(const std::string& text) {
  for (std::string_view tail : {"' is not a valid integer value", "' is not a valid boolean value"}) {
    if (text.size() >= tail.size() + 1 && text.front() == '\'' && text.ends_with(tail)) return true;
  }
  return false;
}

// Loads `path` into the stand; whether it ran through. Only the system's own load errors may
// stop it: anything else leaves this function and ends the run as a finding.
bool Load(NoClientStand& fixture, zarvik::app::SettingsStore& saver, const std::string& path) {
  fixture.ui.answers = {path};
  try {
    zarvik::app::Button5Click(fixture.main, fixture.connecter, saver, fixture.ui,
                              fixture.secrets);
    return true;
  } catch (const zarvik::ConvertError& e) {
    Check(IsConvertMessage(e.what()), std::string("a conversion message: ") + e.what());
  } catch (const zarvik::FileError&) {
  }
  return false;
}

void Save(NoClientStand& fixture, zarvik::app::SettingsStore& saver, const std::string& path) {
  fixture.ui.answers = {path};
  fixture.ui.messages.clear();
  zarvik::app::Button6Click(fixture.main, fixture.connecter, saver, fixture.ui, fixture.secrets);
  Check(fixture.ui.messages.size() == 1 && fixture.ui.messages[0] == "Save Completed",
        "a save ends with \"Save Completed\"");
}

void CheckRanges(const zarvik::model::Form& main) {
  Check(main.Position("UpDown1") >= 1 && main.Position("UpDown1") <= 60, "outfit time range");
  const int np = main.Position("numberspayout");
  Check(np >= 2 && np <= 20, "Numbers payout range");
  const int choice = main.ItemIndex("ComboBox1");
  Check(choice >= -1 && choice <= 3, "payout choice index");
  Check(choice >= 0 || main.Text("ComboBox1").empty(), "no payout item selected: an empty box");
  Check(!(main.Checked("CheckBox1") && main.Checked("CheckBox2")), "North and South exclusive");
}

// Save, load in a fresh window, save again: the same files.
void CheckRoundTrip(NoClientStand& loaded, zarvik::app::SettingsStore& saver) {
  const std::string first = TempDir() + "/first.txt";
  const std::string second = TempDir() + "/second.txt";
  Save(loaded, saver, first);
  NoClientStand fresh;
  zarvik::app::SettingsStore fresh_saver;
  Check(Load(fresh, fresh_saver, first), "a saved file loads");
  Save(fresh, fresh_saver, second);
  Check(zarvik::ReadFileBytes(first) == zarvik::ReadFileBytes(second),
        "saved, loaded and saved again: the same settings file");
  Check(zarvik::ReadFileBytes(first + ".hud") == zarvik::ReadFileBytes(second + ".hud"),
        "saved, loaded and saved again: the same HUD file");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = zarvik::fuzz::AsText(data, size);
  const size_t marker = input.find(kHudMarker);
  const std::string settings(input.substr(0, marker));
  const std::string path = TempDir() + "/stand.txt";
  zarvik::WriteFileBytes(path, settings);
  if (marker == std::string_view::npos) {
    unlink((path + ".hud").c_str());
  } else {
    zarvik::WriteFileBytes(path + ".hud", std::string(input.substr(marker + kHudMarker.size())));
  }

  NoClientStand fixture;
  zarvik::app::SettingsStore saver;
  const bool loaded = Load(fixture, saver, path);
  Check(saver.Lines() == zarvik::SplitLines(settings), "the store holds the whole file");
  if (!loaded) return 0;
  CheckRanges(fixture.main);
  CheckRoundTrip(fixture, saver);
  return 0;
}

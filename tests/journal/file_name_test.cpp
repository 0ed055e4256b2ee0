// A character's name cannot move its journal out of the folder, name a device, or share a file
// with another name.
#include "journal/file_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "journal/journal.h"
#include "platform/temp_dir.h"

namespace zarvik::journal {
namespace {

const char* const kHostileNames[] = {
    "../../outside", "..",    ".",        "a/b",      "a\\b",  "C:evil", "/etc/passwd",
    "CON",           "nul",   "Com1",     "lpt9",     "",      "_",      "line\nbreak",
    " Ann ",         "Ann.",  "Zo\xC3\xAB", "Ann%2F",  "Ann/",
};

TEST(JournalFileName, EveryNameStaysInTheFolderAsItsOwnFile) {
  platform::testing::TempDir dir;
  const std::string folder = dir / "journals";
  std::set<std::string> files;
  for (const char* name : kHostileNames) {
    SCOPED_TRACE(name);
    const std::string file = JournalFileName(name);
    EXPECT_EQ(file.find_first_of("/\\:. \n"), file.find(kJournalExtension)) << file;
    EXPECT_TRUE(files.insert(file).second) << "shares a file: " << file;
    Journal journal;
    EXPECT_TRUE(journal.OpenFor(folder, name, {}, {}).ok);
    EXPECT_EQ(std::filesystem::path(journal.Path()).parent_path(), folder);
  }
  // Nothing was created anywhere but in the folder, one file per name.
  size_t inside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    EXPECT_TRUE(entry.is_regular_file()) << entry.path();
    ++inside;
  }
  EXPECT_EQ(inside, std::size(kHostileNames));
  size_t beside = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
    ++beside;
  }
  EXPECT_EQ(beside, inside + 1);
}

TEST(JournalFileName, DeviceNamesOfWindowsAreEscaped) {
  EXPECT_EQ(JournalFileName("CON"), "%43ON.journal");
  EXPECT_EQ(JournalFileName("com7"), "%63om7.journal");
  EXPECT_EQ(JournalFileName("Conan"), "Conan.journal");
  EXPECT_EQ(JournalFileName("Quentin Ash"), "Quentin%20Ash.journal");
}

}  // namespace
}  // namespace zarvik::journal

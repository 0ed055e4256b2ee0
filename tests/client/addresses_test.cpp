#include "client/addresses.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "client/client_fixture.h"
#include "common/errors.h"

namespace zarvik::client {
namespace {

using test::RecordingUi;

class AddressFile : public ::testing::Test {
 protected:
  std::filesystem::path dir_ = std::filesystem::temp_directory_path() /
                               ("zarvik_addresses_" + std::to_string(::getpid()) + "_" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::string path_ = (dir_ / "addresses.txt").string();
  RecordingUi ui_;
  Tadr table_;
  Addresses values_;

  void SetUp() override { std::filesystem::create_directories(dir_); }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  void Write(const std::string& bytes) { std::ofstream(path_, std::ios::binary) << bytes; }
  void LoadAndCopy() {
    table_.Load(ui_, path_);
    CopyAddresses(table_, values_, ui_);
  }
  // A file with every key, each holding its position in the copy order times 1000.
  static std::string AllKeys(const std::string& skip = "") {
    std::string text;
    int i = 1;
    for (const AddressKey& k : AddressKeys()) {
      if (k.key != skip) text += std::string(k.key) + "=" + std::to_string(i * 1000) + "\r\n";
      ++i;
    }
    return text;
  }
};

TEST_F(AddressFile, MissingFileShowsBothMessagesAndKeepsEveryDefault) {
  LoadAndCopy();
  EXPECT_TRUE(table_.Lines().empty());
  EXPECT_EQ(ui_.messages, (std::vector<std::string>{"FATAL: Addresses.txt not found!",
                                                    "'' is not a valid integer value"}));
  const Addresses defaults;
  for (const AddressKey& k : AddressKeys())
    EXPECT_EQ(values_.*k.member, defaults.*k.member) << k.key;
}

TEST_F(AddressFile, EveryKeyIsCopiedInOrder) {
  Write(AllKeys());
  LoadAndCopy();
  EXPECT_TRUE(ui_.messages.empty());
  ASSERT_EQ(AddressKeys().size(), 31u);
  int i = 1;
  for (const AddressKey& k : AddressKeys()) EXPECT_EQ(values_.*k.member, 1000 * i++) << k.key;
}

TEST_F(AddressFile, FailingKeyAndEveryLaterKeyKeepTheirDefaults) {
  struct Case {
    const char* name;
    std::string file;
    const char* message;
    int failing;  // 1-based position of the key that fails
  };
  const std::vector<Case> cases = {
      {"StepSlot missing", AllKeys("StepSlot"), "'' is not a valid integer value", 22},
      {"bp_items not a number", "bp_items=abc\n" + AllKeys(), "'abc' is not a valid integer value",
       2},
      {"blanks around junk are trimmed in the message", "selfZ=  7x \n" + AllKeys(),
       "'7x' is not a valid integer value", 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui_.messages.clear();
    values_ = Addresses{};
    Write(c.file);
    LoadAndCopy();
    EXPECT_EQ(ui_.messages, std::vector<std::string>{c.message});
    const Addresses defaults;
    int i = 1;
    for (const AddressKey& k : AddressKeys()) {
      const int32_t expected = i < c.failing ? 1000 * i : defaults.*k.member;
      EXPECT_EQ(values_.*k.member, expected) << k.key;
      ++i;
    }
  }
}

TEST(AddressValue, KeysAndValuesAreReadAsTheFileMeansThem) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    const char* key;
    int32_t expected;
  };
  const std::vector<Case> cases = {
      {"hex with blanks", {"bl_offset=  $C0  "}, "bl_offset", 192},
      {"decimal", {"bl_offset=192"}, "bl_offset", 192},
      {"key in another case", {"BL_OFFSET=192"}, "bl_offset", 192},
      {"first line wins", {"bl_offset=1", "bl_offset=2"}, "bl_offset", 1},
      {"a line without = has no key", {"bl_offset", "bl_offset=5"}, "bl_offset", 5},
      {"negative decimal", {"bp_offset2=-4"}, "bp_offset2", -4},
      {"hex above 2^31 wraps to negative", {"backpack_ptr=$FFFFFFFF"}, "backpack_ptr", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tadr table;
    table.SetLines(c.lines);
    EXPECT_EQ(table.AddressValue(c.key), c.expected);
  }
}

TEST(AddressValue, AbsentOrJunkValuesRaiseTheConversionMessage) {
  Tadr table;
  // The key ends at the first "=": "bl_offset==7" holds the value "=7".
  table.SetLines({"bl_offset==7", "", "StepSlot"});
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"StepSlot", "'' is not a valid integer value"},
      {"bl_offset", "'=7' is not a valid integer value"},
  };
  for (const auto& [key, message] : cases) {
    try {
      table.AddressValue(key);
      ADD_FAILURE() << key << ": expected a conversion error";
    } catch (const ConvertError& e) {
      EXPECT_STREQ(e.what(), message);
    }
  }
}

TEST(AddressVersion, RawTextBlanksIncludedOrEmpty) {
  Tadr table;
  EXPECT_EQ(table.Version(), "");
  table.SetLines({"version= 10.98 beta ", "VERSION=ignored"});
  EXPECT_EQ(table.Version(), " 10.98 beta ");
}

TEST_F(AddressFile, LinesEndWithCrLfCrOrLf) {
  Write("bp_items=1\r\nbp_offset1=2\rbp_offset2=3\nVERSION=10.98\r\n");
  table_.Load(ui_, path_);
  EXPECT_EQ(table_.Lines(), (std::vector<std::string>{"bp_items=1", "bp_offset1=2", "bp_offset2=3",
                                                      "VERSION=10.98"}));
  EXPECT_EQ(table_.AddressValue("bp_offset2"), 3);
}

TEST(ShippedAddressFile, HoldsTheBuiltInDefaults) {
  RecordingUi ui;
  Tadr table;
  table.Load(ui, ZARVIK_SOURCE_DIR "/addresses.txt");
  Addresses values;
  values.bl_offset = 0;  // must come from the file
  CopyAddresses(table, values, ui);
  EXPECT_TRUE(ui.messages.empty());
  const Addresses defaults;
  for (const AddressKey& k : AddressKeys())
    EXPECT_EQ(values.*k.member, defaults.*k.member) << k.key;
  EXPECT_FALSE(table.Version().empty());
}

}  // namespace
}  // namespace zarvik::client

#include "app/settings_store.h"

#include <gtest/gtest.h>

namespace zarvik::app {
namespace {

using Lines = std::vector<std::string>;

SettingsStore StoreOf(std::string_view bytes) {
  SettingsStore store;
  store.Load(bytes);
  return store;
}

TEST(SettingsStoreRead, FirstLineWhoseNameMatchesIgnoringAsciiCase) {
  const SettingsStore store = StoreOf(
      "no equals sign\r\n"
      "XXA30=hello\r\n"
      "xxa30=second\r\n"
      "Edit1=a=b\r\n"
      "empty=\r\n"
      "=nameless\r\n"
      "\xC3\x84x=upper umlaut\r\n");
  struct Case {
    const char* key;
    const char* value;
  } cases[] = {
      {"xxa30", "hello"},  // case differs, first of two wins
      {"Edit1", "a=b"},    // the value is everything after the first "="
      {"EDIT1", "a=b"},
      {"empty", ""},
      {"missing", ""},
      {"no equals sign", ""},  // a line without "=" has no name
      {"\xC3\xA4x", ""},       // only ASCII letters fold
      {"\xC3\x84X", "upper umlaut"},
  };
  for (const Case& c : cases) EXPECT_EQ(store.Read(c.key), c.value) << c.key;
}

TEST(SettingsStoreWrite, ReplacesInPlaceKeepingSpellingElseAppends) {
  SettingsStore store = StoreOf("keep me\r\nXXA30=hello\r\nxxa30=shadowed\r\nwinid=5\r\n");
  store.Write("xxa30", "bye");
  store.Write("winid", "");  // an empty value is a value, not a removal
  store.Write("np", "2");
  store.Write("NP", "3");  // found again under the spelling it was appended with
  EXPECT_EQ(store.Lines(), (Lines{"keep me", "XXA30=bye", "xxa30=shadowed", "winid=", "np=3"}));
}

TEST(SettingsStoreWrite, ValueMayComeFromTheStoreItself) {
  SettingsStore store = StoreOf("a=xyz\r\n");
  store.Write("a", store.Read("a") + store.Read("a"));
  EXPECT_EQ(store.Read("a"), "xyzxyz");
}

TEST(SettingsStoreFile, LoadSplitsOnAnyLineEndAndStopsAtNul) {
  EXPECT_EQ(StoreOf("a=1\r\nb=2\rc=3\nd=4").Lines(), (Lines{"a=1", "b=2", "c=3", "d=4"}));
  EXPECT_EQ(StoreOf("a=1\r\n\r\nb=2\r\n").Lines(), (Lines{"a=1", "", "b=2"}));
  EXPECT_EQ(StoreOf(std::string_view("a=1\r\nb=2\0c=3\r\n", 15)).Lines(), (Lines{"a=1", "b=2"}));
  EXPECT_TRUE(StoreOf("").Lines().empty());
}

TEST(SettingsStoreFile, LoadReplacesEveryEarlierLine) {
  SettingsStore store = StoreOf("old=1\r\n");
  store.Write("more", "2");
  store.Load("new=3\n");
  EXPECT_EQ(store.Lines(), (Lines{"new=3"}));
}

TEST(SettingsStoreFile, SaveEndsEveryLineWithCrLf) {
  SettingsStore store;
  EXPECT_EQ(store.Save(), "");
  store.Write("a", "1");
  store.Write("b", "");
  EXPECT_EQ(store.Save(), "a=1\r\nb=\r\n");
  EXPECT_EQ(StoreOf("x\ny=\xFF\xE9\r").Save(), "x\r\ny=\xFF\xE9\r\n");  // bytes pass unchanged
}

}  // namespace
}  // namespace zarvik::app

#include "common/convert.h"

#include <gtest/gtest.h>

#include "common/errors.h"

namespace zarvik {
namespace {

struct IntCase {
  const char* text;
  int32_t value;
};

TEST(StrToInt, AcceptsDecimalAndDollarHex) {
  const IntCase cases[] = {
      {"0", 0},          {"15", 15},         {"-500", -500},          {"+7", 7},
      {"$9AB298", 0x9AB298}, {"$c0", 192},   {"$FFFFFFFF", -1},       {"$80000000", INT32_MIN},
      {"2147483647", INT32_MAX}, {"-2147483648", INT32_MIN}, {"007", 7}, {"$0", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(StrToInt(c.text), c.value);
  }
}

TEST(StrToInt, RejectsEverythingElseNamingTheText) {
  const char* bad[] = {"",     " 1",  "1 ",   "1a",  "$",   "$G",         "$100000000",
                       "-",    "+",   "1.5",  "0x10", "--1", "2147483648", "-2147483649",
                       "-$10", "１"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    try {
      StrToInt(text);
      ADD_FAILURE() << "accepted";
    } catch (const ConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + std::string(text) + "' is not a valid integer value");
    }
  }
}

TEST(StrToBool, NumbersAndTrueFalseInAnyCase) {
  EXPECT_TRUE(StrToBool("-1"));
  EXPECT_TRUE(StrToBool("1"));
  EXPECT_FALSE(StrToBool("0"));
  EXPECT_TRUE(StrToBool("True"));
  EXPECT_TRUE(StrToBool("TRUE"));
  EXPECT_FALSE(StrToBool("false"));
  for (const char* text : {"yes", "", " 1", "T"}) {
    SCOPED_TRACE(text);
    try {
      StrToBool(text);
      ADD_FAILURE() << "accepted";
    } catch (const ConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + std::string(text) + "' is not a valid boolean value");
    }
  }
}

TEST(FormatGeneral, ShortestFormOfAmounts) {
  const std::pair<double, const char*> cases[] = {
      {500 / 10.0, "50"},   {505 / 10.0, "50.5"},  {5 / 10.0, "0.5"},       {-500 / 10.0, "-50"},
      {0.0, "0"},           {10000 / 10.0, "1000"}, {1905 / 10.0, "190.5"}, {2147483647 / 10.0, "214748364.7"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatGeneral(value), text);
}

TEST(IntDivMod, ZeroDivisorRaisesDivisionByZero) {
  EXPECT_EQ(IntDiv(125, 60), 2);
  EXPECT_EQ(IntMod(125, 60), 5);
  EXPECT_EQ(IntMod(30, 10), 0);
  EXPECT_EQ(IntMod(INT32_MIN, -1), 0);
  try {
    IntMod(5, 0);
    ADD_FAILURE();
  } catch (const DivisionError& e) {
    EXPECT_STREQ(e.what(), "Division by zero");
  }
  EXPECT_THROW(IntDiv(5, 0), DivisionError);
}

}  // namespace
}  // namespace zarvik

namespace zarvik {
namespace {

TEST(HourMinute, HoursAndMinutesAsNumbersWithOrWithoutLeadingZeros) {
  const std::pair<const char*, HourMinute> times[] = {
      {"9:5", {9, 5}},   {"09:05", {9, 5}}, {"9:05", {9, 5}},  {"10:5", {10, 5}},
      {"0:0", {0, 0}},   {"00:00", {0, 0}}, {"23:59", {23, 59}},
  };
  for (const auto& [text, expected] : times) EXPECT_EQ(StrToHourMinute(text), expected) << text;
  for (const char* text : {"", ":", "9", "9:", ":5", "24:00", "9:60", "009:5", "9:005", " 9:5",
                           "9:5 ", "9.5", "9:5:0", "-1:5", "+9:5", "a:b", "$9:5"}) {
    try {
      StrToHourMinute(text);
      ADD_FAILURE() << "no error for '" << text << "'";
    } catch (const ConvertError& e) {
      EXPECT_EQ(e.what(), "'" + std::string(text) + "' is not a valid time");
    }
  }
}

}  // namespace
}  // namespace zarvik

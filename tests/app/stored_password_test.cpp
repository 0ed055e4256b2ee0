#include "app/stored_password.h"

#include <gtest/gtest.h>

#include "app/fake_secrets.h"

namespace zarvik::app {
namespace {

using testing::FakeSecrets;

TEST(StoredPassword, ProtectedValueIsPrefixedHexAndOpensBack) {
  FakeSecrets secrets;
  const std::string value = ProtectedPasswordValue(secrets, "s3cret").value();
  // 0x01, then each byte ^ 0x5A, then a NUL: the hex keeps the NUL and high bytes intact.
  EXPECT_EQ(value, "enc:01296939283f2e00");
  EXPECT_EQ(value.find("s3cret"), std::string::npos);
  EXPECT_EQ(PasswordFromValue(secrets, value), "s3cret");
  EXPECT_EQ(PasswordFromValue(secrets, ProtectedPasswordValue(secrets, "").value()), "");
}

TEST(StoredPassword, UpperCaseHexOpensToo) {
  FakeSecrets secrets;
  EXPECT_EQ(PasswordFromValue(secrets, "enc:01296939283F2E00"), "s3cret");
}

TEST(StoredPassword, WithoutProtectionNothingIsStored) {
  FakeSecrets secrets;
  secrets.available = false;
  EXPECT_EQ(ProtectedPasswordValue(secrets, "s3cret"), std::nullopt);
}

TEST(StoredPassword, ValuesThatCannotBeOpenedGiveAnEmptyPassword) {
  FakeSecrets secrets;
  for (const char* value : {"enc:", "enc:0", "enc:zz", "enc:01 29", "enc:0129693928"}) {
    EXPECT_EQ(PasswordFromValue(secrets, value), "") << value;
  }
  secrets.foreign = true;
  EXPECT_EQ(PasswordFromValue(secrets, "enc:01296939283f2e00"), "");
}

TEST(StoredPassword, PlainValuesAreThePasswordItself) {
  FakeSecrets secrets;
  secrets.foreign = true;  // never consulted for a plain value
  for (const char* value : {"hunter2", "", "ENC:0129", "enc", " enc:00", "x=enc:00"}) {
    EXPECT_EQ(PasswordFromValue(secrets, value), value) << value;
  }
}

}  // namespace
}  // namespace zarvik::app

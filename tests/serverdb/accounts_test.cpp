// The players' accounts on a real server, made from their names.
#include "serverdb/accounts.h"

#include <gtest/gtest.h>

namespace zarvik::serverdb {
namespace {

TEST(PlayerAccounts, OneAccountPerNameEvenWhenTwoNamesComeOutTheSame) {
  const std::vector<Account> accounts =
      PlayerAccounts({"Ann Bettor", "Bob", "Ann Bettor", "ann-bettor", "Name", "!!"}, {"name"});
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Ann Bettor", "annbettor"}, {"Bob", "bob"}, {"ann-bettor", "annbettor2"},
      {"Name", "name2"},  // the stand's own account is never given out
      {"!!", "player"}};
  ASSERT_EQ(accounts.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(accounts[i].character, expected[i].first);
    EXPECT_EQ(accounts[i].name, expected[i].second);
  }
}

}  // namespace
}  // namespace zarvik::serverdb

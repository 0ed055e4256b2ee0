#pragma once
// The accounts of the scenario's players on a real server: each player logs in on an account of
// its own whose name and password are the same text, made from the character's name.
#include <string>
#include <vector>

namespace zarvik::serverdb {

// The name in lowercase with everything but a-z and 0-9 dropped ("Ann Bettor" -> "annbettor");
// "player" when nothing is left.
std::string AccountName(const std::string& character);

// The account of each distinct name, in order of first appearance: when two names come out the
// same ("Ann B" and "Ann-B"), the later one gets the first free number after it ("annb2").
struct Account {
  std::string character;
  std::string name;  // also the password
};
std::vector<Account> PlayerAccounts(const std::vector<std::string>& characters,
                                    const std::vector<std::string>& reserved = {});

}  // namespace zarvik::serverdb

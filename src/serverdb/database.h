#pragma once
// Reading the server's database through the mariadb command-line client on its socket (the
// database of tfs/server.sh has no TCP port). Only reads: the server writes the characters.
#include <map>
#include <string>
#include <string_view>

#include "common/errors.h"
#include "serverdb/item_rows.h"

namespace zarvik::serverdb {

class DatabaseError : public Error {
 public:
  using Error::Error;
};

struct DatabaseAddress {
  std::string socket;            // the server's unix socket
  std::string database = "tfs";
  std::string client = "mariadb";  // the command-line client to run
};

// Every character's item rows, by name; a character with no items has empty rows. Throws
// DatabaseError when the client cannot be run or the query fails.
std::map<std::string, CharacterRows> ReadCharacterRows(const DatabaseAddress& address);

// The client's tab-separated answer to the query of ReadCharacterRows: one line per row, the
// character's name, the store ("p" for a character without a row, "i", "d", "b"), pid, sid,
// itemtype and count. Throws DatabaseError for a line that is not one.
std::map<std::string, CharacterRows> ParseRowDump(std::string_view text);

// Every character's coins, by name.
std::map<std::string, CharacterCoins> CountAllCoins(const std::map<std::string, CharacterRows>& rows,
                                                    const ClientIdOf& client_id);

}  // namespace zarvik::serverdb

#include "serverdb/database.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "common/convert.h"
#include "common/file_io.h"
#include "common/text.h"

namespace zarvik::serverdb {
namespace {

// Every character once (so that one without items is there too), then its rows of each store.
constexpr const char* kQuery =
    "SELECT name, 'p', 0, 0, 0, 0 FROM players "
    "UNION ALL SELECT p.name, 'i', r.pid, r.sid, r.itemtype, r.count "
    "FROM player_items r JOIN players p ON p.id = r.player_id "
    "UNION ALL SELECT p.name, 'd', r.pid, r.sid, r.itemtype, r.count "
    "FROM player_depotitems r JOIN players p ON p.id = r.player_id "
    "UNION ALL SELECT p.name, 'b', r.pid, r.sid, r.itemtype, r.count "
    "FROM player_inboxitems r JOIN players p ON p.id = r.player_id";

// Single quotes for the shell; a value holding one is refused rather than escaped.
std::string Quoted(const std::string& value) {
  if (value.find('\'') != std::string::npos) {
    throw DatabaseError("Cannot pass a value with a quote to the database client: " + value);
  }
  return "'" + value + "'";
}

std::vector<std::string> SplitTabs(std::string_view line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    fields.emplace_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

}  // namespace

std::map<std::string, CharacterRows> ParseRowDump(std::string_view text) {
  std::map<std::string, CharacterRows> characters;
  size_t line_no = 0;
  for (const std::string& line : SplitLines(text)) {
    ++line_no;
    if (line.empty()) continue;
    const std::vector<std::string> f = SplitTabs(line);
    const auto bad = [&] {
      return DatabaseError("Database row " + std::to_string(line_no) +
                           " is not a character's item: " + line);
    };
    if (f.size() != 6 || f[1].size() != 1) throw bad();
    std::optional<int32_t> pid = TryStrToInt(f[2]), sid = TryStrToInt(f[3]);
    std::optional<int32_t> type = TryStrToInt(f[4]), count = TryStrToInt(f[5]);
    if (!pid || !sid || !type || !count) throw bad();
    CharacterRows& rows = characters[f[0]];
    const ItemRow row{*pid, *sid, *type, *count};
    switch (f[1][0]) {
      case 'p': break;
      case 'i': rows.inventory.push_back(row); break;
      case 'd': rows.depot.push_back(row); break;
      case 'b': rows.inbox.push_back(row); break;
      default: throw bad();
    }
  }
  return characters;
}

std::map<std::string, CharacterRows> ReadCharacterRows(const DatabaseAddress& address) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  const std::string stem = (dir / ("zarvik-db-" + std::to_string(std::rand()))).string();
  const std::string in = stem + ".sql", out = stem + ".tsv", err = stem + ".err";
  WriteFileBytes(in, std::string(kQuery) + ";\n");
  const std::string command = address.client + " --no-defaults --batch --skip-column-names -u root" +
                              " --socket=" + Quoted(address.socket) + " " +
                              Quoted(address.database) + " <" + Quoted(in) + " >" + Quoted(out) +
                              " 2>" + Quoted(err);
  const int rc = std::system(command.c_str());
  std::remove(in.c_str());
  std::string answer, problem;
  if (FileExists(out)) answer = ReadFileBytes(out);
  if (FileExists(err)) problem = ReadFileBytes(err);
  std::remove(out.c_str());
  std::remove(err.c_str());
  if (rc != 0) {
    throw DatabaseError("The database client failed (exit " + std::to_string(rc) + "): " + problem);
  }
  return ParseRowDump(answer);
}

std::map<std::string, CharacterCoins> CountAllCoins(const std::map<std::string, CharacterRows>& rows,
                                                    const ClientIdOf& client_id) {
  std::map<std::string, CharacterCoins> coins;
  for (const auto& [name, character] : rows) coins[name] = CountCharacterCoins(character, client_id);
  return coins;
}

}  // namespace zarvik::serverdb

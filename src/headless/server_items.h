#pragma once
// The server's item ids beside the client's, from its items.otb: the database stores server
// ids, the client and the scenarios speak client ids.
#include <memory>
#include <string>

#include "protocol/item_types.h"
#include "serverdb/item_rows.h"
#include "serverdb/scenario_sql.h"

namespace zarvik::headless {

// Reads items.otb; throws FileError when it cannot be read or is none.
protocol::ItemTypes LoadItemTypes(const std::string& path);

serverdb::ServerIdOf ServerIds(const protocol::ItemTypes& types);
serverdb::ClientIdOf ClientIds(const protocol::ItemTypes& types);

}  // namespace zarvik::headless

#include "headless/server_items.h"

#include "common/errors.h"
#include "common/file_io.h"

namespace zarvik::headless {

protocol::ItemTypes LoadItemTypes(const std::string& path) {
  const std::string bytes = ReadFileBytes(path);
  std::string error;
  auto types = protocol::ItemTypes::FromOtb(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), error);
  if (!types) throw FileError(path + ": " + error);
  return std::move(*types);
}

serverdb::ServerIdOf ServerIds(const protocol::ItemTypes& types) {
  return [&types](int32_t client_id) {
    const protocol::ItemType* t = types.ByClientId(static_cast<uint16_t>(client_id));
    return t == nullptr ? 0 : static_cast<int32_t>(t->server_id);
  };
}

serverdb::ClientIdOf ClientIds(const protocol::ItemTypes& types) {
  return [&types](int32_t server_id) {
    const protocol::ItemType* t = types.ByServerId(static_cast<uint16_t>(server_id));
    return t == nullptr ? 0 : static_cast<int32_t>(t->client_id);
  };
}

}  // namespace zarvik::headless

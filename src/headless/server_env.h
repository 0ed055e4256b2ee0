#pragma once
// The real server a run plays on: the run folder of `tfs/server.sh start DIR`, whose
// server.env names the ports, the database socket and the data pack.
#include <cstdint>
#include <string>

#include "common/errors.h"
#include "serverdb/database.h"

namespace zarvik::headless {

class ServerEnvError : public Error {
 public:
  using Error::Error;
};

struct ServerEnv {
  std::string dir;
  std::string host = "127.0.0.1";
  int32_t login_port = 0;
  int32_t game_port = 0;
  serverdb::DatabaseAddress database;
  std::string data_dir;  // the data pack: items/items.otb
};

// Reads DIR/server.env; throws ServerEnvError naming what is missing.
ServerEnv ReadServerEnv(const std::string& dir);

// Asks the server to shut down (the stop file its stop script looks for), which logs out and
// saves every character still in the game, and waits up to `timeout_ms` of the wall clock for
// its log to say it is done. False when it did not say so in time.
bool ShutDownServer(const ServerEnv& env, int64_t timeout_ms);

}  // namespace zarvik::headless

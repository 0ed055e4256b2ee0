#include "headless/server_env.h"

#include <chrono>
#include <map>
#include <thread>

#include "common/convert.h"
#include "common/file_io.h"
#include "common/text.h"

namespace zarvik::headless {

ServerEnv ReadServerEnv(const std::string& dir) {
  const std::string path = dir + "/server.env";
  if (!FileExists(path)) throw ServerEnvError("No server.env in " + dir + " (start it with tfs/server.sh start)");
  std::map<std::string, std::string> values;
  for (const std::string& line : SplitLines(ReadFileBytes(path))) {
    const size_t eq = line.find('=');
    if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
  }
  const auto value = [&](const char* key) {
    auto it = values.find(key);
    if (it == values.end() || it->second.empty()) {
      throw ServerEnvError(path + " has no " + key + " (is the server running?)");
    }
    return it->second;
  };
  const auto port = [&](const char* key) {
    const auto number = TryStrToInt(value(key));
    if (!number || *number <= 0 || *number > 65535) throw ServerEnvError(path + ": " + key + " is no port");
    return *number;
  };
  ServerEnv env;
  env.dir = dir;
  env.login_port = port("LOGIN_PORT");
  env.game_port = port("GAME_PORT");
  env.database.socket = value("SOCKET");
  env.database.database = value("DATABASE");
  env.data_dir = value("DATA_DIR");
  value("TFS_PID");  // a stopped run folder has none
  return env;
}

bool ShutDownServer(const ServerEnv& env, int64_t timeout_ms) {
  WriteFileBytes(env.dir + "/stop-request", "");
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  // TFS prints this once every character is saved and its database tasks have ended.
  const std::string done = "Shutting down... done!";
  while (std::chrono::steady_clock::now() < until) {
    if (ReadFileBytes(env.dir + "/tfs.log").find(done) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

}  // namespace zarvik::headless

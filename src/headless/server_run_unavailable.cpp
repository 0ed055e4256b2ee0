// The Windows build has no protocol client: --server and --server-sql say so.
#include <ostream>

#include "common/errors.h"
#include "headless/server_run.h"

namespace zarvik::headless {
namespace {

constexpr const char* kUnavailable = "--server and --server-sql need the Linux build";

}  // namespace

int WriteServerSql(const Options&, std::ostream& err) {
  err << "zarvik-headless: " << kUnavailable << "\n";
  return 2;
}

struct ServerRun::State {};

ServerRun::ServerRun(const std::string&, const sim::Scenario&) { throw Error(kUnavailable); }
ServerRun::~ServerRun() = default;
sim::ServerLink& ServerRun::link() { throw Error(kUnavailable); }
sim::ClientOptions ServerRun::ClientOptions() const { throw Error(kUnavailable); }
void ServerRun::Begin(int64_t) {}
void ServerRun::Pump(int64_t) {}
bool ServerRun::WindDown() { return true; }
std::vector<sim::PlayerRecord> ServerRun::Players() const { return {}; }
ServerFigures ServerRun::Finish(const Books&, int64_t) { return {}; }
int64_t ServerRun::last_login_ms() const { return -1; }

}  // namespace zarvik::headless

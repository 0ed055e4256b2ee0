// The simulated server fed arbitrary client-to-server messages through the packet library, on a
// stand built as the help window shows it. However malformed, truncated or hostile the bytes,
// no message creates or destroys a coin, a die, the tool or a container item: whatever moves
// stays in the world (on the map, in a container reachable from it, carried).
//
// Input: the first byte chooses the stand's arrangement (bit 0 North, bit 1 the depot chest as
// the main container, bit 2 the counter field opened first, bit 3 the tool before the die);
// then messages, each a length byte followed by that many bytes (a length past the end takes
// what is left). Between messages the virtual clock moves on by 10 ms; after the last, by a minute.
#include <cstdint>
#include <string>

#include "fuzz_stand.h"
#include "model/virtual_loop.h"
#include "platform/types.h"
#include "sim/items.h"
#include "sim/sim_client.h"
#include "sim/stand_builder.h"
#include "sim/world.h"

namespace {

using zarvik::fuzz::Check;
namespace sim = zarvik::sim;

// Counts of the things no message may create or destroy.
struct Census {
  int64_t coins = 0;
  int64_t dice = 0;
  int64_t tools = 0;
  int64_t backpacks = 0;
  int64_t bags = 0;
  bool operator==(const Census&) const = default;
};

Census Count(const sim::World& world) {
  Census census;
  census.coins = world.CoinTotal();
  for (int32_t id = sim::item::kDieFirst; id <= sim::item::kDieLast; ++id) {
    census.dice += world.ItemTotal(id);
  }
  census.tools = world.ItemTotal(sim::item::kTool);
  census.backpacks = world.ItemTotal(sim::item::kBrownBackpack);
  census.bags = world.ItemTotal(sim::item::kBag);
  return census;
}

sim::StandOptions Arrangement(uint8_t bits) {
  sim::StandOptions options;
  options.north = (bits & 1) != 0;
  if ((bits & 2) != 0) options.main = sim::MainContainer::kDepotChest;
  options.depot_field_first = (bits & 4) == 0;
  options.die_before_tool = (bits & 8) == 0;
  options.loose_platinum = (bits & 16) != 0 ? 37 : 0;
  return options;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  zarvik::model::VirtualClock clock;
  sim::SimClient client(clock, 1);
  sim::BuildStand(client.world(), Arrangement(data[0]));
  const Census before = Count(client.world());
  const sim::Layout& layout = client.layout();
  const zarvik::platform::Handle process =
      client.OpenProcess(zarvik::platform::kProcessAllAccess, client.process());
  Check(process != 0, "the simulated client opens");

  for (size_t at = 1; at < size;) {
    const size_t length = std::min<size_t>(data[at], size - at - 1);
    client.SendPacketToServerEx(process, data + at + 1, static_cast<uint32_t>(length),
                                static_cast<uint32_t>(layout.OUTGOINGDATASTREAM),
                                static_cast<uint32_t>(layout.OUTGOINGDATALEN),
                                static_cast<uint32_t>(layout.SENDOUTGOINGPACKET));
    clock.Sleep(10);
    // A message cut short closes the connection: log in again to carry on.
    client.LoginNow();
    at += 1 + length;
  }
  // Messages take effect after the latency and the server's action delay: a minute settles them.
  clock.Sleep(60000);
  client.CatchUp();
  client.CloseHandle(process);

  const Census after = Count(client.world());
  Check(after.coins == before.coins, "no message creates or destroys a coin: " +
                                         std::to_string(before.coins) + " before, " +
                                         std::to_string(after.coins) + " after");
  Check(after == before, "no message creates or destroys a die, the tool or a container");
  for (const sim::ReceivedMessage& m : client.messages()) {
    Check(m.outcome != sim::MessageOutcome::kPending, "every message is dealt with once the world has caught up");
  }
  return 0;
}

#pragma once
// A simulated client with the stand built, on a virtual clock, with a reader and a sender.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "model/virtual_loop.h"
#include "sim/sim_client.h"
#include "sim/stand_builder.h"
#include "sim_reader.h"

namespace zarvik::sim::testing {

inline std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<uint8_t> out;
  for (int v : values) out.push_back(static_cast<uint8_t>(v));
  return out;
}

// Hands the bytes to the client as the packet library's caller would; the outcome.
inline MessageOutcome SendAsCaller(SimClient& sim, const std::vector<uint8_t>& bytes) {
  const platform::Handle h = sim.OpenProcess(platform::kProcessAllAccess, sim.process());
  sim.SendPacketToServerEx(h, bytes.data(), static_cast<uint32_t>(bytes.size()),
                           static_cast<uint32_t>(sim.layout().OUTGOINGDATASTREAM),
                           static_cast<uint32_t>(sim.layout().OUTGOINGDATALEN),
                           static_cast<uint32_t>(sim.layout().SENDOUTGOINGPACKET));
  sim.CloseHandle(h);
  return sim.messages().back().outcome;
}

class SimFixture : public ::testing::Test {
 protected:
  explicit SimFixture(StandOptions stand = {}, ClientOptions options = {}, Layout layout = {})
      : sim(clock, 7, layout, options),
        reader(sim, sim.process(), sim.layout(), sim.ModuleDelta()) {
    BuildStand(sim.world(), stand);
    sim.CatchUp();  // the client knows the stand before the test sets any latency
  }

  MessageOutcome Send(const std::vector<uint8_t>& bytes) { return SendAsCaller(sim, bytes); }
  const std::string& LastNote() const { return sim.messages().back().note; }

  World& world() { return sim.world(); }

  model::VirtualClock clock;
  SimClient sim;
  SimReader reader;
};

}  // namespace zarvik::sim::testing

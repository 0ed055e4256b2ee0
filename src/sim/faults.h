#pragma once
// Faults the simulated client can be told to show, so that tests and soak runs can see how the
// stand copes with a slow server, refused actions, a client that goes away and failing reads.
#include <cstdint>
#include <optional>
#include <vector>

namespace zarvik::sim {

struct TimeSpan {
  int64_t from_ms = 0;
  int64_t to_ms = 0;  // exclusive
  bool Contains(int64_t t) const { return t >= from_ms && t < to_ms; }
};

struct Faults {
  // Uplink: every message reaches the server this many ms after it is sent, plus up to
  // `latency_jitter_ms` more drawn from the seed (messages still reach the server in the order
  // they were sent).
  int64_t latency_ms = 0;
  int64_t latency_jitter_ms = 0;
  // The server falls behind: a message sent inside a spike reaches it on time but is dealt
  // with only when the spike ends (then latency applies); a move or use that waited there
  // longer than the server keeps such tasks is dropped.
  std::vector<TimeSpan> lag_spikes;
  // The network holds the client's messages: one sent inside a hold reaches the server when the
  // hold ends (then latency applies). The server's task expiry counts from that arrival, so a
  // move or use held up on the way is still carried out.
  std::vector<TimeSpan> network_holds;
  // Downlink: the server's messages reach the client this much later, plus up to
  // `downlink_jitter_ms` drawn from the seed, in the order the server sent them; one sent
  // inside a downlink spike is held until the spike ends.
  int64_t downlink_latency_ms = 0;
  int64_t downlink_jitter_ms = 0;
  std::vector<TimeSpan> downlink_lag_spikes;
  // Item moves (0x78) the server refuses: each with this probability (0 to 1, drawn from the
  // seed), and the next `refuse_next_moves` moves for certain.
  double refuse_move_probability = 0.0;
  int32_t refuse_next_moves = 0;
  // Uses (0x82) refused the same way.
  double refuse_use_probability = 0.0;
  int32_t refuse_next_uses = 0;
  // The client process ends at this time: its window goes, reads fail, OpenProcess gives 0.
  std::optional<int64_t> exit_at_ms;
  // The character is thrown out of the game at these times.
  std::vector<int64_t> kick_at_ms;
  // Memory reads fail with this probability, and always inside these spans.
  double read_failure_probability = 0.0;
  std::vector<TimeSpan> read_failures;
};

}  // namespace zarvik::sim

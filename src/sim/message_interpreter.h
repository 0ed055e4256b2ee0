#pragma once
// The server's side of the client-to-server messages: it checks a message the way an
// open-source 10.x server does and applies it to the world. Malformed or truncated messages are
// refused, never trusted.
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>

#include "common/random.h"
#include "sim/server_record.h"
#include "sim/server_rules.h"
#include "sim/world.h"

namespace zarvik::sim {

struct Outcome {
  // kPostponed: the character's action delay holds a move or use back; the server runs it again
  // when the delay is over.
  enum class Kind { kApplied, kRefused, kMalformed, kPostponed };
  Kind kind = Kind::kApplied;
  std::string note;
};

struct InterpreterContext {
  World& world;
  Rng& die;
  ServerRecord& record;
  std::string clock_text;  // "HH:MM" at the time the message is applied
  int64_t now_ms = 0;      // the time the message is applied
  Pace& pace;
  bool browse_field_toggles = true;
  // Faces the next rolls show, before the generator takes over again.
  std::deque<int32_t>* rigged_faces = nullptr;
  // Asked once a move (or use) has passed every check: whether the server refuses it anyway.
  std::function<bool()> refuse_move;
  std::function<bool()> refuse_use;
  // A monster say of a creature that the own character hears (the die's roll line).
  std::function<void(const Creature& speaker, const std::string& text)> hear;
};

Outcome ApplyClientMessage(InterpreterContext& context, std::span<const uint8_t> bytes);

// The chat line of a creature's say: "HH:MM Name [level]: text", or "HH:MM Name: text" for a
// creature without a level; yells read "... yells: TEXT" in capitals, whispers "... whispers:".
std::string ChatLine(const std::string& clock_text, const Creature& speaker, int speech_type,
                     const std::string& text);

}  // namespace zarvik::sim

#include "game/round_record.h"

namespace zarvik::game {

const char* GameName(Game game) {
  switch (game) {
    case Game::High:
      return "High";
    case Game::Low:
      return "Low";
    case Game::Odd:
      return "Odd";
    case Game::Even:
      return "Even";
    case Game::Numbers:
      return "Numbers";
  }
  return "?";
}

const char* RoundResultName(RoundResult result) {
  switch (result) {
    case RoundResult::Win:
      return "win";
    case RoundResult::Loss:
      return "loss";
    case RoundResult::RefusedAtLimits:
      return "refused-at-limits";
    case RoundResult::NothingTaken:
      return "nothing-taken";
    case RoundResult::NoDie:
      return "no-die";
    case RoundResult::LateStake:
      return "late-stake";
    case RoundResult::Unclaimed:
      return "unclaimed";
    case RoundResult::Missed:
      return "missed";
    case RoundResult::ForeignRoll:
      return "foreign-roll";
    case RoundResult::OffSquare:
      return "off-square";
  }
  return "?";
}

}  // namespace zarvik::game

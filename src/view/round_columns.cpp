#include "view/round_columns.h"

#include <cstdio>

namespace zarvik::view {
namespace {

std::string Digits(int value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", width, value);
  return text;
}
std::string TwoDigits(int value) { return Digits(value, 2); }

std::string Money(int64_t amount) { return std::to_string(amount); }

}  // namespace

const std::vector<RoundColumn>& SessionColumns() {
  using C = RoundColumn;
  static const std::vector<RoundColumn> columns = {C::Session, C::Date,    C::Time,  C::Player,
                                                   C::Game,    C::Command, C::Stake, C::Taken,
                                                   C::Face,    C::Result,  C::Paid,  C::Short};
  return columns;
}

const std::vector<RoundColumn>& RecentColumns() {
  using C = RoundColumn;
  static const std::vector<RoundColumn> columns = {C::Session, C::Time,   C::Player,
                                                   C::Game,    C::Command, C::Stake,
                                                   C::Face,    C::Result, C::Paid};
  return columns;
}

std::string ColumnTitle(RoundColumn column) {
  switch (column) {
    case RoundColumn::Session:
      return "Session";
    case RoundColumn::Date:
      return "Date";
    case RoundColumn::Time:
      return "Time";
    case RoundColumn::Player:
      return "Player";
    case RoundColumn::Game:
      return "Game";
    case RoundColumn::Command:
      return "Command";
    case RoundColumn::Stake:
      return "Stake";
    case RoundColumn::Taken:
      return "Taken";
    case RoundColumn::Face:
      return "Face";
    case RoundColumn::Result:
      return "Result";
    case RoundColumn::Paid:
      return "Paid";
    case RoundColumn::Short:
      return "Short";
  }
  return {};
}

std::string ColumnSample(RoundColumn column) {
  switch (column) {
    case RoundColumn::Session:
      return std::string(kEarlierSession);
    case RoundColumn::Date:
      return "2000-00-00";
    case RoundColumn::Time:
      return "00:00:00";
    case RoundColumn::Player:
      return "Yara Tidewalker";
    case RoundColumn::Game:
      return "Numbers";
    case RoundColumn::Result:
      return "refused-at-limits";
    case RoundColumn::Stake:
    case RoundColumn::Taken:
    case RoundColumn::Paid:
      return "000000";
    default:
      return ColumnTitle(column);
  }
}

bool IsNumeric(RoundColumn column) {
  switch (column) {
    case RoundColumn::Stake:
    case RoundColumn::Taken:
    case RoundColumn::Face:
    case RoundColumn::Paid:
    case RoundColumn::Short:
      return true;
    default:
      return false;
  }
}

std::string CellText(const game::RoundRecord& r, RoundColumn column, bool earlier) {
  switch (column) {
    case RoundColumn::Session:
      return earlier ? std::string(kEarlierSession) : std::string();
    case RoundColumn::Date:
      return Digits(r.local.year, 4) + "-" + TwoDigits(r.local.month) + "-" +
             TwoDigits(r.local.day);
    case RoundColumn::Time:
      return TwoDigits(r.local.hour) + ":" + TwoDigits(r.local.minute) + ":" +
             TwoDigits(r.local.second);
    case RoundColumn::Player:
      return r.player;
    case RoundColumn::Game:
      return game::GameName(r.game);
    case RoundColumn::Command:
      return r.command;
    case RoundColumn::Stake:
      return Money(r.counter);
    case RoundColumn::Taken:
      return Money(r.taken);
    case RoundColumn::Face:
      // No roll took place (refused, or nothing arrived): an empty cell rather than "-1".
      return r.face < 0 ? std::string() : std::to_string(r.face);
    case RoundColumn::Result:
      return game::RoundResultName(r.result);
    case RoundColumn::Paid:
      return Money(r.paid);
    case RoundColumn::Short:
      return r.shortfall > 0 ? Money(r.shortfall) : std::string();
  }
  return {};
}

}  // namespace zarvik::view

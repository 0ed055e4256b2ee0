#include "gui/round_columns.h"

#include "gui/qt_text.h"

namespace zarvik::gui {
namespace {

QString TwoDigits(int value) { return QString::number(value).rightJustified(2, QLatin1Char('0')); }

QString Money(int64_t amount) { return QString::number(static_cast<qlonglong>(amount)); }

}  // namespace

const std::vector<RoundColumn>& SessionColumns() {
  using C = RoundColumn;
  static const std::vector<RoundColumn> columns = {C::Date,    C::Time,  C::Player, C::Game,
                                                   C::Command, C::Stake, C::Taken,  C::Face,
                                                   C::Result,  C::Paid,  C::Short};
  return columns;
}

const std::vector<RoundColumn>& RecentColumns() {
  using C = RoundColumn;
  static const std::vector<RoundColumn> columns = {C::Time,  C::Player, C::Game,   C::Command,
                                                   C::Stake, C::Face,   C::Result, C::Paid};
  return columns;
}

QString ColumnTitle(RoundColumn column) {
  switch (column) {
    case RoundColumn::Date:
      return QStringLiteral("Date");
    case RoundColumn::Time:
      return QStringLiteral("Time");
    case RoundColumn::Player:
      return QStringLiteral("Player");
    case RoundColumn::Game:
      return QStringLiteral("Game");
    case RoundColumn::Command:
      return QStringLiteral("Command");
    case RoundColumn::Stake:
      return QStringLiteral("Stake");
    case RoundColumn::Taken:
      return QStringLiteral("Taken");
    case RoundColumn::Face:
      return QStringLiteral("Face");
    case RoundColumn::Result:
      return QStringLiteral("Result");
    case RoundColumn::Paid:
      return QStringLiteral("Paid");
    case RoundColumn::Short:
      return QStringLiteral("Short");
  }
  return {};
}

QString ColumnSample(RoundColumn column) {
  switch (column) {
    case RoundColumn::Date:
      return QStringLiteral("2000-00-00");
    case RoundColumn::Time:
      return QStringLiteral("00:00:00");
    case RoundColumn::Player:
      return QStringLiteral("Yara Tidewalker");
    case RoundColumn::Game:
      return QStringLiteral("Numbers");
    case RoundColumn::Result:
      return QStringLiteral("refused-at-limits");
    case RoundColumn::Stake:
    case RoundColumn::Taken:
    case RoundColumn::Paid:
      return QStringLiteral("000000");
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

QString CellText(const game::RoundRecord& r, RoundColumn column) {
  switch (column) {
    case RoundColumn::Date:
      return QString::number(r.local.year).rightJustified(4, QLatin1Char('0')) + "-" +
             TwoDigits(r.local.month) + "-" + TwoDigits(r.local.day);
    case RoundColumn::Time:
      return TwoDigits(r.local.hour) + ":" + TwoDigits(r.local.minute) + ":" +
             TwoDigits(r.local.second);
    case RoundColumn::Player:
      return ToQ(r.player);
    case RoundColumn::Game:
      return QString::fromLatin1(game::GameName(r.game));
    case RoundColumn::Command:
      return ToQ(r.command);
    case RoundColumn::Stake:
      return Money(r.counter);
    case RoundColumn::Taken:
      return Money(r.taken);
    case RoundColumn::Face:
      // No roll took place (refused, or nothing arrived): an empty cell rather than "-1".
      return r.face < 0 ? QString() : QString::number(r.face);
    case RoundColumn::Result:
      return QString::fromLatin1(game::RoundResultName(r.result));
    case RoundColumn::Paid:
      return Money(r.paid);
    case RoundColumn::Short:
      return r.shortfall > 0 ? Money(r.shortfall) : QString();
  }
  return {};
}

}  // namespace zarvik::gui

// The History page's parts on their own: the session model over a ledger that drops its oldest
// rounds, the figures of an empty ledger, and the money chart's drawing.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "app/ledger.h"
#include "gui/money_chart.h"
#include "gui/round_table_model.h"
#include "view/history_figures.h"

namespace zarvik::gui {
namespace {

using namespace view;

game::RoundRecord Round(const std::string& player, game::RoundResult result, int64_t stake,
                        int64_t paid, int64_t ms = 0, int64_t main_after = 0) {
  game::RoundRecord r;
  r.player = player;
  r.command = "h";
  r.counter = stake;
  r.taken = result == game::RoundResult::Win || result == game::RoundResult::Loss ? stake : 0;
  r.face = r.taken ? (result == game::RoundResult::Win ? 5 : 2) : -1;
  r.result = result;
  r.paid = paid;
  r.virtual_ms = ms;
  r.main_after = main_after;
  return r;
}

QString Text(const QAbstractItemModel& model, int row, int column) {
  return model.data(model.index(row, column)).toString();
}

constexpr int kSession = 0;  // the session columns: session, date, time, player, ...
constexpr int kPlayer = 3;

TEST(RoundTableModel, OldRoundsLeaveAtTheTopNewOnesComeAtTheBottom) {
  app::Ledger ledger(3);
  RoundTableModel model(ledger);
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
  QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
  QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
  for (int i = 1; i <= 5; ++i) {
    ledger.OnRound(Round("P" + std::to_string(i), game::RoundResult::Loss, 100, 0));
    model.Sync();
  }
  ASSERT_EQ(model.rowCount(), 3);
  EXPECT_EQ(Text(model, 0, kPlayer), "P3");
  EXPECT_EQ(Text(model, 2, kPlayer), "P5");
  // Row numbers are the rounds' own, so they stay with them when older ones are dropped.
  EXPECT_EQ(model.headerData(0, Qt::Vertical).toString(), "3");
  EXPECT_EQ(model.headerData(2, Qt::Vertical).toString(), "5");
  EXPECT_EQ(removed.count(), 2);
  EXPECT_EQ(inserted.count(), 5);
  EXPECT_EQ(reset.count(), 0);
}

TEST(RoundTableModel, SeveralRoundsBetweenSyncsAndAModelMadeLate) {
  app::Ledger ledger(3);
  ledger.OnRound(Round("early", game::RoundResult::Loss, 100, 0));
  RoundTableModel model(ledger);
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  EXPECT_EQ(model.rowCount(), 1);
  for (int i = 1; i <= 7; ++i)
    ledger.OnRound(Round("P" + std::to_string(i), game::RoundResult::Loss, 100, 0));
  model.Sync();
  ASSERT_EQ(model.rowCount(), 3);
  EXPECT_EQ(Text(model, 0, kPlayer), "P5");
  EXPECT_EQ(model.headerData(0, Qt::Vertical).toString(), "6");
  // Rows past the end and other columns than the model's give nothing rather than a crash.
  EXPECT_FALSE(model.data(model.index(3, 0)).isValid());
  EXPECT_FALSE(model.data(model.index(0, model.columnCount())).isValid());
}

TEST(RoundTableModel, CellsOfARefusedRound) {
  app::Ledger ledger;
  game::RoundRecord refused = Round("Poor, \"Sir\"", game::RoundResult::RefusedAtLimits, 20, 0);
  refused.local = {2026, 3, 7, 9, 5, 1, 0};
  refused.command = "odd";
  refused.game = game::Game::Odd;
  ledger.OnRound(refused);
  RoundTableModel model(ledger);
  const QStringList expected = {"",    "2026-03-07", "09:05:01", "Poor, \"Sir\"",     "Odd", "odd",
                                "20",  "0",          "",         "refused-at-limits", "0",   ""};
  ASSERT_EQ(model.columnCount(), expected.size());
  for (int c = 0; c < model.columnCount(); ++c) {
    EXPECT_EQ(Text(model, 0, c), expected[c])
        << model.headerData(c, Qt::Horizontal).toString().toStdString();
  }
  EXPECT_FALSE(model.data(model.index(0, 0), Qt::ForegroundRole).isValid());
}

// The earlier sessions' rounds, restored from the journal, come before the rows shown and are
// marked; the bound drops them first.
TEST(RoundTableModel, EarlierSessionsComeFirstMarked) {
  app::Ledger ledger(4);
  ledger.OnRound(Round("now1", game::RoundResult::Loss, 100, 0));
  RoundTableModel model(ledger);
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  ledger.RestoreEarlier({Round("old1", game::RoundResult::Loss, 100, 0),
                         Round("old2", game::RoundResult::Win, 100, 200),
                         Round("old3", game::RoundResult::Loss, 100, 0)},
                        {"2026-12-19 20:00:00"});
  model.Reset();
  ledger.OnRound(Round("now2", game::RoundResult::Loss, 100, 0));
  model.Sync();
  ASSERT_EQ(model.rowCount(), 4);
  const char* const players[] = {"old2", "old3", "now1", "now2"};
  const char* const sessions[] = {"earlier", "earlier", "", ""};
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(Text(model, row, kPlayer), players[row]) << row;
    EXPECT_EQ(Text(model, row, kSession), sessions[row]) << row;
  }
  // The whole books hold every earlier round, the session's only its own.
  EXPECT_EQ(ledger.Whole().Totals().rounds, 5);
  EXPECT_EQ(ledger.Whole().Totals().paid, 200);
  EXPECT_EQ(ledger.Totals().rounds, 2);
  EXPECT_EQ(RoundsLine(ledger), "5 played, 0 refused, this session and an earlier one since "
                                "2026-12-19 20:00:00");
  EXPECT_EQ(SessionLine(ledger), "The newest 4 of 5 rounds, 2 of them from earlier sessions "
                                 "(marked), this session and an earlier one since "
                                 "2026-12-19 20:00:00");
}

TEST(HistoryFigures, AnEmptyLedgerHasNoRatesToShow) {
  app::Ledger ledger;
  const std::vector<GameFigures> rows = GameTable(ledger);
  ASSERT_EQ(rows.size(), 6u);
  const int rate = GameFigureColumn("Win rate");
  const int expected = GameFigureColumn("Expected");
  const int edge = GameFigureColumn("House edge");
  EXPECT_EQ(rows[0].cells[rate], "-");
  EXPECT_EQ(rows[0].cells[expected], "50.0%");
  EXPECT_EQ(rows[5].cells[expected], "-");
  EXPECT_EQ(rows[5].cells[edge], "-");
  const MoneyMeters meters = Meters(ledger);
  EXPECT_EQ(meters.net, "0");
  EXPECT_FALSE(meters.paid_short);
}

TEST(HistoryFigures, AllGamesExpectTheRateOfTheRoundsPlayed) {
  app::Ledger ledger;
  game::RoundRecord high = Round("a", game::RoundResult::Loss, 1000, 0);
  game::RoundRecord number = Round("b", game::RoundResult::Win, 1000, 3000);
  number.game = game::Game::Numbers;
  ledger.OnRound(high);
  ledger.OnRound(number);
  const std::vector<GameFigures> rows = GameTable(ledger);
  // (1/2 + 1/6) / 2 = 1/3; the stand lost 1000 of 2000 staked.
  EXPECT_EQ(rows[5].cells[GameFigureColumn("Expected")], "33.3%");
  EXPECT_EQ(rows[5].cells[GameFigureColumn("Net")], "-1000");
  EXPECT_EQ(rows[5].cells[GameFigureColumn("House edge")], "-50.00%");
  EXPECT_EQ(rows[5].cells[GameFigureColumn("Win rate")], "50.0%");
}

TEST(HistoryFigures, ShortPayoutsAreCountedInTheMismatchLine) {
  app::Ledger ledger;
  for (int64_t short_by : {150, 50}) {
    game::RoundRecord r = Round("a", game::RoundResult::Win, 500, 1000 - short_by);
    r.shortfall = short_by;
    ledger.OnRound(r);
  }
  const MoneyMeters meters = Meters(ledger);
  EXPECT_TRUE(meters.paid_short);
  EXPECT_EQ(meters.mismatch, "Payout mismatch: 2 rounds paid short by 200 PC in all");
  EXPECT_EQ(meters.paid, "1800");
  EXPECT_EQ(meters.net, "-800");
}

std::deque<app::MoneyPoint> Curve(std::initializer_list<app::MoneyPoint> points) {
  return std::deque<app::MoneyPoint>(points);
}

TEST(MoneyChart, TimeRunsRightAndMoreMoneyStandsHigher) {
  MoneyChart chart;
  chart.SetCurve(Curve({{0, 100}, {60000, 300}, {120000, 200}}));
  const QPolygonF plot = chart.Plot(QRectF(0, 0, 100, 50));
  ASSERT_EQ(plot.size(), 3);
  EXPECT_EQ(plot[0], QPointF(0, 50));
  EXPECT_EQ(plot[1], QPointF(50, 0));
  EXPECT_EQ(plot[2], QPointF(100, 25));
}

TEST(MoneyChart, ASinglePointOrAFlatCurveSitsInTheMiddle) {
  MoneyChart chart;
  chart.SetCurve(Curve({{5000, 700}}));
  EXPECT_EQ(chart.Plot(QRectF(0, 0, 100, 50)), QPolygonF({QPointF(50, 25)}));
  chart.SetCurve(Curve({{0, 700}, {1000, 700}}));
  EXPECT_EQ(chart.Plot(QRectF(0, 0, 100, 50)), QPolygonF({QPointF(0, 25), QPointF(100, 25)}));
}

TEST(MoneyChart, DrawsEmptyTinyAndLargeCurves) {
  MoneyChart chart;
  for (const QSize& size : {QSize(400, 200), QSize(3, 3)}) {
    chart.resize(size);
    chart.SetCurve({});
    EXPECT_FALSE(chart.grab().isNull());
    std::deque<app::MoneyPoint> many;
    for (int64_t i = 0; i < 10000; ++i) many.push_back({i * 40000, 40000 + (i % 97) * 50 - 2400});
    chart.SetCurve(many);
    EXPECT_EQ(chart.PointCount(), 10000);
    EXPECT_FALSE(chart.grab().isNull());
  }
}

TEST(MoneyChart, ElapsedTimeOnTheAxis) {
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0 min"},
      {59 * 60000 + 59999, "59 min"},
      {60 * 60000, "1 h 00 min"},
      {125 * 60000, "2 h 05 min"},
      {-5000, "0 min"},
  };
  for (const auto& [ms, text] : cases) EXPECT_EQ(ElapsedText(ms), text) << ms;
}

}  // namespace
}  // namespace zarvik::gui

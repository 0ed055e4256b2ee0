// The History page over a stand that plays the practice scenario on a virtual clock: the rounds
// it shows are the ledger's, its meters and statistics add up to the ledger's totals, the chart
// has a point per round that took a stake, "Save CSV..." writes the kept rounds, and a payout
// that fell short stands out.
#include "gui/history_page.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <memory>
#include <set>

#include "app/control_settings.h"
#include "common/file_io.h"
#include "gui/money_chart.h"
#include "gui/practice_stand.h"
#include "gui/qt_text.h"
#include "view/history_figures.h"
#include "view/round_columns.h"

namespace zarvik::gui::testing {
namespace {

using namespace view;

using game::RoundRecord;
using game::RoundResult;

QString Cell(const QTableWidget* table, int row, int column) {
  const QTableWidgetItem* item = table->item(row, column);
  return item ? item->text() : QString();
}

int ColumnOf(const std::vector<RoundColumn>& columns, RoundColumn column) {
  for (size_t i = 0; i < columns.size(); ++i) {
    if (columns[i] == column) return static_cast<int>(i);
  }
  return -1;
}

QString SessionCell(HistoryPage& page, int row, RoundColumn column) {
  const QAbstractItemModel* model = page.SessionTable()->model();
  return model->data(model->index(row, ColumnOf(SessionColumns(), column))).toString();
}

bool TookStake(const RoundRecord& r) {
  return r.result == RoundResult::Win || r.result == RoundResult::Loss;
}

// The practice stand with its scenario's settings (all five games offered), started, attached
// and enabled, the way a user starts practice mode.
std::unique_ptr<PracticeStand> PlayingStand(const sim::Scenario& scenario,
                                            app::JournalPlace journal = {}) {
  auto stand = std::make_unique<PracticeStand>(scenario, nullptr, std::move(journal));
  app::Tcore& core = stand->core();
  core.Run([&] { app::ApplyControlValues(core.main(), core.connecter(), scenario.settings); });
  stand->StartAndChooseFirstClient();
  stand->Main<QCheckBox>("CheckBox5")->click();
  return stand;
}

class HistoryOfPractice : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    stand_ = PlayingStand(sim::DefaultScenario()).release();
    stand_->RunFor(20 * 60 * 1000);
  }
  static void TearDownTestSuite() {
    delete stand_;
    stand_ = nullptr;
  }
  PracticeStand& stand() { return *stand_; }
  HistoryPage& page() { return *stand_->main().History(); }
  const app::Ledger& ledger() { return stand_->core().ledger(); }

  void PlayedAllGamesWithWinsAndLosses() {
    std::set<game::Game> games;
    std::set<RoundResult> results;
    for (const RoundRecord& r : ledger().Rounds()) {
      games.insert(r.game);
      results.insert(r.result);
    }
    EXPECT_EQ(games.size(), 5u) << "the scenario's settings offer all five games";
    EXPECT_TRUE(results.count(RoundResult::Win) && results.count(RoundResult::Loss));
    EXPECT_GT(ledger().Rounds().size(), static_cast<size_t>(kRecentRounds));
  }
  void SessionTableHoldsEveryKeptRoundInOrder() {
    const auto& rounds = ledger().Rounds();
    ASSERT_EQ(page().SessionTable()->model()->rowCount(), static_cast<int>(rounds.size()));
    const int last = static_cast<int>(rounds.size()) - 1;
    const RoundRecord& newest = rounds.back();
    EXPECT_EQ(SessionCell(page(), last, RoundColumn::Player), ToQ(newest.player));
    EXPECT_EQ(SessionCell(page(), last, RoundColumn::Game), game::GameName(newest.game));
    EXPECT_EQ(SessionCell(page(), last, RoundColumn::Result), game::RoundResultName(newest.result));
    EXPECT_EQ(SessionCell(page(), 0, RoundColumn::Player), ToQ(rounds.front().player));
    EXPECT_EQ(page().SessionLine()->text(), QString("%1 rounds").arg(rounds.size()));
  }
  void LastRoundsTableShowsTheNewestTenNewestFirst() {
    const auto& rounds = ledger().Rounds();
    QTableWidget* recent = page().RecentTable();
    ASSERT_EQ(recent->rowCount(), kRecentRounds);
    const std::vector<RoundColumn>& columns = RecentColumns();
    for (int row = 0; row < kRecentRounds; ++row) {
      const RoundRecord& r = rounds[rounds.size() - 1 - static_cast<size_t>(row)];
      SCOPED_TRACE(row);
      for (size_t c = 0; c < columns.size(); ++c) {
        EXPECT_EQ(Cell(recent, row, static_cast<int>(c)), ToQ(CellText(r, columns[c], false)));
      }
    }
  }
  void MetersAreTheLedgersTotals() {
    const app::GameMeter total = ledger().Totals();
    ASSERT_GT(total.paid, 0);
    EXPECT_EQ(page().TakenMeter()->text(), QString::number(total.staked) + " PC");
    EXPECT_EQ(page().PaidMeter()->text(), QString::number(total.paid) + " PC");
    EXPECT_EQ(page().NetMeter()->text(), QString::number(total.staked - total.paid) + " PC");
    EXPECT_EQ(page().MismatchLine()->text(), "Payouts: every win paid in full");
    EXPECT_FALSE(page().MismatchLine()->font().bold());
    EXPECT_EQ(page().RoundsLine()->text(),
              QString("%1 played, %2 refused").arg(total.rounds).arg(total.refused));
  }
  void StatisticsPerGameAndForAll() {
    QTableWidget* table = page().GameTable();
    auto column = [](const char* title) { return GameFigureColumn(title); };
    const game::Game games[] = {game::Game::High, game::Game::Low, game::Game::Odd,
                                game::Game::Even, game::Game::Numbers};
    ASSERT_EQ(table->rowCount(), 6);
    for (int row = 0; row < 5; ++row) {
      const app::GameMeter& m = ledger().Meter(games[row]);
      SCOPED_TRACE(game::GameName(games[row]));
      EXPECT_EQ(table->verticalHeaderItem(row)->text(), game::GameName(games[row]));
      EXPECT_EQ(Cell(table, row, column("Rounds")), QString::number(m.rounds));
      EXPECT_EQ(Cell(table, row, column("Player wins")), QString::number(m.wins));
      ASSERT_GT(m.rounds, 0);
      // As the view layer writes a share (its rounding of halves: tests/view).
      EXPECT_EQ(Cell(table, row, column("Win rate")),
                QString::fromStdString(view::Percent(static_cast<double>(m.wins) / m.rounds, true)));
      EXPECT_EQ(Cell(table, row, column("Net")), QString::number(m.staked - m.paid));
    }
    EXPECT_EQ(Cell(table, 0, column("Expected")), "50.0%");
    EXPECT_EQ(Cell(table, 4, column("Expected")), "16.7%");
    const app::GameMeter total = ledger().Totals();
    EXPECT_EQ(table->verticalHeaderItem(5)->text(), "All");
    EXPECT_EQ(Cell(table, 5, column("Rounds")), QString::number(total.rounds));
    EXPECT_EQ(Cell(table, 5, column("Staked")), QString::number(total.staked));
    EXPECT_EQ(Cell(table, 5, column("Paid")), QString::number(total.paid));
    EXPECT_EQ(Cell(table, 5, column("House edge")),
              QString::number(100.0 * (total.staked - total.paid) / total.staked, 'f', 2) + "%");
  }
  void ChartHasAPointPerRoundThatTookAStake() {
    int64_t played = 0;
    const RoundRecord* last_played = nullptr;
    for (const RoundRecord& r : ledger().Rounds()) {
      if (!TookStake(r)) continue;
      ++played;
      last_played = &r;
    }
    ASSERT_NE(last_played, nullptr);
    MoneyChart* chart = page().Chart();
    EXPECT_EQ(chart->PointCount(), played);
    EXPECT_EQ(chart->Points().back().main_money, last_played->main_after);
    EXPECT_EQ(chart->Points().back().virtual_ms, last_played->virtual_ms);
  }
  void SaveCsvWritesTheHeaderAndEveryKeptRound() {
    QTemporaryDir dir;
    const std::string path = FromQ(dir.filePath("rounds.csv"));
    stand().ui.Answer(path);
    page().SaveButton()->click();
    EXPECT_EQ(stand().ui.filters.back(), "*.csv");
    const std::string text = ReadFileBytes(path);
    const auto& rounds = ledger().Rounds();
    std::string expected = app::Ledger::CsvHeader() + "\n";
    for (const RoundRecord& r : rounds) expected += app::Ledger::CsvRow(r) + "\n";
    EXPECT_EQ(text, expected);
    EXPECT_TRUE(stand().ui.Texts(true).empty());
  }
  void CancelledSaveWritesNothingAndAnUnwritableFileIsAnError() {
    QTemporaryDir dir;
    stand().ui.Answer(std::nullopt);
    page().SaveButton()->click();
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(stand().ui.Texts(true).empty());

    const std::string missing = FromQ(dir.filePath("no such folder/rounds.csv"));
    stand().ui.Answer(missing);
    page().SaveButton()->click();
    ASSERT_EQ(stand().ui.Texts(true).size(), 1u);
    EXPECT_NE(stand().ui.Texts(true).front().find("rounds.csv"), std::string::npos);
    stand().ui.boxes.clear();
  }

  static PracticeStand* stand_;
};
PracticeStand* HistoryOfPractice::stand_ = nullptr;

TEST_F(HistoryOfPractice, RoundsOnThePageAreTheLedgers) {
  PlayedAllGamesWithWinsAndLosses();
  SessionTableHoldsEveryKeptRoundInOrder();
  LastRoundsTableShowsTheNewestTenNewestFirst();
}

TEST_F(HistoryOfPractice, MetersStatisticsAndChartAddUpToTheLedger) {
  MetersAreTheLedgersTotals();
  StatisticsPerGameAndForAll();
  ChartHasAPointPerRoundThatTookAStake();
}

TEST_F(HistoryOfPractice, SaveCsvCancelAndAnUnwritableFile) {
  SaveCsvWritesTheHeaderAndEveryKeptRound();
  CancelledSaveWritesNothingAndAnUnwritableFileIsAnError();
}

TEST(HistoryGate, TheTabAfterAdvClosedUntilStart) {
  PracticeStand stand;
  HistoryPage* page = stand.main().History();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->isEnabled());
  EXPECT_FALSE(page->SaveButton()->isEnabled());
  EXPECT_EQ(page->SessionTable()->model()->rowCount(), 0);
  EXPECT_EQ(page->RecentTable()->rowCount(), 0);
  EXPECT_EQ(page->TakenMeter()->text(), "0 PC");
  QTabWidget* tabs = stand.main().PageControl();
  const int index = tabs->indexOf(page);
  ASSERT_GT(index, 0);
  EXPECT_EQ(tabs->tabText(index), "History");
  EXPECT_EQ(tabs->tabText(index - 1), "Adv.");
  EXPECT_TRUE(tabs->isTabVisible(index));
  stand.Click("Button1");
  EXPECT_TRUE(page->SaveButton()->isEnabled());
}

// A stand with almost no money of its own meets a winner it cannot pay in full.
sim::Scenario PoorStandScenario() {
  sim::Scenario scenario = sim::DefaultScenario();
  scenario.players.clear();
  scenario.npc_lines.clear();
  scenario.stand.crystal = 1;
  scenario.stand.platinum = 0;
  scenario.players.push_back(sim::Bettor("Lucky Knight", 50, 15000, 5, 0, "h"));
  return scenario;
}

TEST(HistoryShortPayout, MismatchLineTurnsRedAndTheRoundIsMarked) {
  std::unique_ptr<PracticeStand> stand = PlayingStand(PoorStandScenario());
  stand->client().RigDieFaces({6});
  stand->RunFor(3 * 60 * 1000);
  const app::Ledger& ledger = stand->core().ledger();
  ASSERT_EQ(ledger.Mismatches(), 1);
  ASSERT_GT(ledger.Shortfall(), 0);
  HistoryPage& page = *stand->main().History();

  QLabel* line = page.MismatchLine();
  EXPECT_EQ(line->text(),
            QString("Payout mismatch: 1 round paid short by %1 PC in all").arg(ledger.Shortfall()));
  EXPECT_TRUE(line->font().bold());
  EXPECT_EQ(line->palette().color(QPalette::WindowText), QColor(Qt::red));

  const RoundRecord& round = ledger.Rounds().back();
  ASSERT_EQ(round.result, RoundResult::Win);
  EXPECT_EQ(SessionCell(page, static_cast<int>(ledger.Rounds().size()) - 1, RoundColumn::Short),
            QString::number(round.shortfall));
  const QAbstractItemModel* model = page.SessionTable()->model();
  const QVariant colour = model->data(model->index(model->rowCount() - 1, 0), Qt::ForegroundRole);
  EXPECT_EQ(colour.value<QBrush>().color(), QColor(Qt::red));
  EXPECT_EQ(page.RecentTable()->item(0, 0)->foreground().color(), QColor(Qt::red));
  EXPECT_EQ(page.PaidMeter()->text(), QString::number(round.paid) + " PC");
}

// The program started again on the books an earlier one left: once the client is attached the
// page shows the earlier session's rounds, marked, before this session's, and its statistics
// say that they cover both.
TEST(HistoryOfEarlierSessions, TheNextProgramShowsTheEarlierRoundsMarked) {
  QTemporaryDir dir;
  const app::JournalPlace place{dir.path().toStdString(), ""};
  std::vector<RoundRecord> earlier;
  {
    std::unique_ptr<PracticeStand> first = PlayingStand(sim::DefaultScenario(), place);
    first->RunFor(5 * 60 * 1000);
    const auto& rounds = first->core().ledger().Rounds();
    earlier.assign(rounds.begin(), rounds.end());
  }
  ASSERT_GT(earlier.size(), 2u);
  std::unique_ptr<PracticeStand> next = PlayingStand(sim::DefaultScenario(), place);
  HistoryPage& page = *next->main().History();
  const int rows = page.SessionTable()->model()->rowCount();
  ASSERT_EQ(rows, static_cast<int>(earlier.size()));
  for (int row = 0; row < rows; ++row) {
    EXPECT_EQ(SessionCell(page, row, RoundColumn::Session), ToQ(kEarlierSession)) << row;
    EXPECT_EQ(SessionCell(page, row, RoundColumn::Player), ToQ(earlier[static_cast<size_t>(row)].player));
  }
  EXPECT_TRUE(page.RoundsLine()->text().contains("this session and an earlier one since"))
      << page.RoundsLine()->text().toStdString();
  next->RunFor(3 * 60 * 1000);
  const int now = page.SessionTable()->model()->rowCount();
  ASSERT_GT(now, rows);
  EXPECT_EQ(SessionCell(page, now - 1, RoundColumn::Session), "");
  EXPECT_EQ(SessionCell(page, 0, RoundColumn::Session), ToQ(kEarlierSession));
}

TEST(HistoryListener, APageGoneBeforeTheStandHearsNoMoreRounds) {
  std::unique_ptr<PracticeStand> stand = PlayingStand(sim::DefaultScenario());
  auto second = std::make_unique<HistoryPage>(stand->core());
  second.reset();
  stand->RunFor(3 * 60 * 1000);  // rounds after the page was deleted reach only the live page
  EXPECT_GT(stand->core().ledger().TotalRounds(), 0);
  EXPECT_EQ(stand->main().History()->SessionTable()->model()->rowCount(),
            static_cast<int>(stand->core().ledger().Rounds().size()));
}

}  // namespace
}  // namespace zarvik::gui::testing

#include "gui/history_page.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/tcore.h"
#include "gui/money_chart.h"
#include "gui/qt_text.h"
#include "gui/round_table_model.h"
#include "view/history_figures.h"
#include "view/round_columns.h"

namespace zarvik::gui {
namespace {

// Columns get the width of their usual widest text once, instead of measuring every row of a
// long session after each round.
void SizeColumns(QTableView* table, const std::vector<view::RoundColumn>& columns) {
  const QFontMetrics metrics = table->fontMetrics();
  for (size_t i = 0; i < columns.size(); ++i) {
    const int text = std::max(metrics.horizontalAdvance(ToQ(view::ColumnSample(columns[i]))),
                              metrics.horizontalAdvance(ToQ(view::ColumnTitle(columns[i]))));
    table->setColumnWidth(static_cast<int>(i), text + 16);
  }
}

void ShapeTable(QTableView* table) {
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setAlternatingRowColors(true);
  table->setWordWrap(false);
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
  table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table->horizontalHeader()->setHighlightSections(false);
}

QTableWidgetItem* CellAt(QTableWidget* table, int row, int column) {
  QTableWidgetItem* item = table->item(row, column);
  if (!item) {
    item = new QTableWidgetItem();
    table->setItem(row, column, item);
  }
  return item;
}

void SetCell(QTableWidget* table, int row, int column, const QString& text, bool numeric,
             bool alarm) {
  QTableWidgetItem* item = CellAt(table, row, column);
  item->setText(text);
  // Set as data: the setter's argument type differs between Qt 5 and Qt 6.
  item->setData(Qt::TextAlignmentRole, numeric ? int(Qt::AlignRight | Qt::AlignVCenter)
                                               : int(Qt::AlignLeft | Qt::AlignVCenter));
  item->setForeground(alarm ? QBrush(Qt::red) : QBrush());
}

QLabel* Caption(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  return label;
}

QLabel* Caption(std::string_view text, QWidget* parent) { return Caption(ToQ(text), parent); }

QLabel* Value(std::string_view name, QWidget* parent) {
  QLabel* label = Caption(QString(), parent);
  label->setObjectName(ToQ(name));
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

}  // namespace

HistoryPage::HistoryPage(app::Tcore& core, QWidget* parent) : QWidget(parent), core_(core) {
  setObjectName(ToQ(view::kHistoryObject));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BuildMeters());
  views_ = new QTabWidget(this);
  views_->setObjectName(ToQ(view::kHistoryViews));
  views_->addTab(BuildRecent(), ToQ(view::kRecentView));
  views_->addTab(BuildSession(), ToQ(view::kSessionView));
  views_->addTab(BuildStatistics(), ToQ(view::kStatisticsView));
  chart_ = new MoneyChart(views_);
  views_->addTab(chart_, ToQ(view::kMoneyView));
  layout->addWidget(views_, 1);
  listener_ = core_.ledger().AddListener([this](const game::RoundRecord&) { Refresh(); });
  // Earlier sessions' rounds read back from the journal come before the rows shown: the session
  // table starts afresh.
  restore_listener_ = core_.ledger().AddRestoreListener([this] {
    model_->Reset();
    Refresh();
  });
  Refresh();
}

HistoryPage::~HistoryPage() {
  core_.ledger().RemoveListener(listener_);
  core_.ledger().RemoveRestoreListener(restore_listener_);
}

QWidget* HistoryPage::BuildMeters() {
  auto* area = new QWidget(this);
  auto* layout = new QVBoxLayout(area);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* row = new QHBoxLayout();
  taken_ = Value(view::kHistoryTaken, area);
  paid_ = Value(view::kHistoryPaid, area);
  net_ = Value(view::kHistoryNet, area);
  row->addWidget(Caption(view::kTakenCaption, area));
  row->addWidget(taken_);
  row->addSpacing(12);
  row->addWidget(Caption(view::kPaidCaption, area));
  row->addWidget(paid_);
  row->addSpacing(12);
  row->addWidget(Caption(view::kNetCaption, area));
  row->addWidget(net_);
  row->addStretch(1);
  save_ = new QPushButton(ToQ(view::kSaveCsvCaption), area);
  save_->setObjectName(ToQ(view::kHistorySaveCsv));
  connect(save_, &QPushButton::clicked, this, [this] { SaveCsv(); });
  row->addWidget(save_);
  layout->addLayout(row);
  mismatch_ = Caption(QString(), area);
  mismatch_->setObjectName(ToQ(view::kHistoryMismatch));
  layout->addWidget(mismatch_);
  return area;
}

QWidget* HistoryPage::BuildRecent() {
  const std::vector<view::RoundColumn>& columns = view::RecentColumns();
  recent_ = new QTableWidget(0, static_cast<int>(columns.size()), this);
  recent_->setObjectName(ToQ(view::kHistoryRecent));
  QStringList titles;
  for (view::RoundColumn column : columns) titles << ToQ(view::ColumnTitle(column));
  recent_->setHorizontalHeaderLabels(titles);
  recent_->verticalHeader()->hide();
  ShapeTable(recent_);
  SizeColumns(recent_, columns);
  // The player's name takes what room is left: the table is meant to be read without scrolling.
  recent_->horizontalHeader()->setSectionResizeMode(
      static_cast<int>(std::find(columns.begin(), columns.end(), view::RoundColumn::Player) -
                       columns.begin()),
      QHeaderView::Stretch);
  return recent_;
}

QWidget* HistoryPage::BuildSession() {
  auto* area = new QWidget(this);
  auto* layout = new QVBoxLayout(area);
  session_line_ = Caption(QString(), area);
  session_line_->setObjectName(ToQ(view::kHistorySessionLine));
  layout->addWidget(session_line_);
  model_ = new RoundTableModel(core_.ledger(), view::SessionColumns(), this);
  session_ = new QTableView(area);
  session_->setObjectName(ToQ(view::kHistorySession));
  session_->setModel(model_);
  ShapeTable(session_);
  SizeColumns(session_, view::SessionColumns());
  layout->addWidget(session_, 1);
  return area;
}

QWidget* HistoryPage::BuildStatistics() {
  auto* area = new QWidget(this);
  auto* layout = new QVBoxLayout(area);
  auto* line = new QHBoxLayout();
  line->addWidget(Caption(view::kRoundsCaption, area));
  rounds_ = Value(view::kHistoryRounds, area);
  line->addWidget(rounds_);
  line->addStretch(1);
  layout->addLayout(line);
  QStringList titles;
  for (const std::string& title : view::GameFigureTitles()) titles << ToQ(title);
  games_ = new QTableWidget(0, static_cast<int>(titles.size()), area);
  games_->setObjectName(ToQ(view::kHistoryGames));
  games_->setHorizontalHeaderLabels(titles);
  ShapeTable(games_);
  games_->setSelectionMode(QAbstractItemView::NoSelection);
  games_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  layout->addWidget(games_, 1);
  return area;
}

void HistoryPage::Refresh() {
  ShowMeters();
  ShowRecent();
  ShowSession();
  ShowStatistics();
  chart_->SetCurve(core_.ledger().MoneyCurve());
}

void HistoryPage::ShowMeters() {
  const view::MoneyMeters meters = view::Meters(core_.ledger());
  const QString unit = ToQ(view::kMoneyUnit);
  taken_->setText(ToQ(meters.taken) + unit);
  paid_->setText(ToQ(meters.paid) + unit);
  net_->setText(ToQ(meters.net) + unit);
  mismatch_->setText(ToQ(meters.mismatch));
  // A short payout is what the operator must not miss: the line turns red and bold.
  QPalette palette = this->palette();
  if (meters.paid_short) palette.setColor(QPalette::WindowText, Qt::red);
  mismatch_->setPalette(palette);
  QFont font = this->font();
  font.setBold(meters.paid_short);
  mismatch_->setFont(font);
}

void HistoryPage::ShowRecent() {
  const auto& rounds = core_.ledger().Rounds();
  const std::vector<view::RoundColumn>& columns = view::RecentColumns();
  const int shown = static_cast<int>(std::min<size_t>(rounds.size(), kRecentRounds));
  recent_->setRowCount(shown);
  // The newest round stands at the top.
  for (int row = 0; row < shown; ++row) {
    const size_t index = rounds.size() - 1 - static_cast<size_t>(row);
    const game::RoundRecord& round = rounds[index];
    const bool earlier = core_.ledger().IsEarlier(index);
    for (size_t c = 0; c < columns.size(); ++c) {
      SetCell(recent_, row, static_cast<int>(c), ToQ(view::CellText(round, columns[c], earlier)),
              view::IsNumeric(columns[c]), view::PaidShort(round));
    }
  }
}

void HistoryPage::ShowSession() {
  // A view scrolled to the end follows the new rounds; one scrolled back stays where it is.
  QScrollBar* bar = session_->verticalScrollBar();
  const bool following = bar->value() >= bar->maximum();
  model_->Sync();
  if (following) session_->scrollToBottom();
  session_line_->setText(ToQ(view::SessionLine(core_.ledger())));
}

void HistoryPage::ShowStatistics() {
  rounds_->setText(ToQ(view::RoundsLine(core_.ledger())));
  const std::vector<view::GameFigures> rows = view::GameTable(core_.ledger());
  games_->setRowCount(static_cast<int>(rows.size()));
  QStringList games;
  for (size_t r = 0; r < rows.size(); ++r) {
    games << ToQ(rows[r].game);
    for (size_t c = 0; c < rows[r].cells.size(); ++c) {
      SetCell(games_, static_cast<int>(r), static_cast<int>(c), ToQ(rows[r].cells[c]), true, false);
    }
  }
  games_->setVerticalHeaderLabels(games);
}

void HistoryPage::SaveCsv() {
  core_.Run([this] {
    const std::optional<std::string> path = core_.stand().ui.SaveFileDialog(view::kCsvFilter);
    if (path) core_.ledger().SaveCsv(*path);
  });
}

}  // namespace zarvik::gui

#pragma once
// The "History" page: the rounds the stand has played, from the round ledger. The last rounds
// at a glance, the whole kept session in a scrollable table, the money meters with a line that
// stands out when a payout fell short, the statistics per game and the stand's money as a chart.
// It follows the ledger round by round and saves the kept rounds as CSV.
#include <QWidget>
#include <string_view>

#include "view/history_texts.h"

class QLabel;
class QPushButton;
class QTableView;
class QTableWidget;
class QTabWidget;

namespace zarvik::app {
class Tcore;
}

namespace zarvik::gui {

class MoneyChart;
class RoundTableModel;

using view::kHistoryPage;
using view::kRecentRounds;

class HistoryPage : public QWidget {
 public:
  // The Tcore, and with it its ledger, must outlive the page.
  explicit HistoryPage(app::Tcore& core, QWidget* parent = nullptr);
  ~HistoryPage() override;

  // Shows the ledger as it is now; the page calls it after every round.
  void Refresh();
  // "Save CSV...": the kept rounds to a file the user names; a cancelled dialog writes nothing.
  void SaveCsv();

  QTableWidget* RecentTable() const { return recent_; }
  QTableView* SessionTable() const { return session_; }
  QTableWidget* GameTable() const { return games_; }
  MoneyChart* Chart() const { return chart_; }
  QPushButton* SaveButton() const { return save_; }
  QLabel* TakenMeter() const { return taken_; }
  QLabel* PaidMeter() const { return paid_; }
  QLabel* NetMeter() const { return net_; }
  QLabel* MismatchLine() const { return mismatch_; }
  QLabel* RoundsLine() const { return rounds_; }
  QLabel* SessionLine() const { return session_line_; }

 private:
  QWidget* BuildMeters();
  QWidget* BuildRecent();
  QWidget* BuildSession();
  QWidget* BuildStatistics();
  void ShowMeters();
  void ShowRecent();
  void ShowSession();
  void ShowStatistics();

  app::Tcore& core_;
  int listener_ = 0;
  int restore_listener_ = 0;
  RoundTableModel* model_ = nullptr;
  QTabWidget* views_ = nullptr;
  QTableWidget* recent_ = nullptr;
  QTableView* session_ = nullptr;
  QTableWidget* games_ = nullptr;
  MoneyChart* chart_ = nullptr;
  QPushButton* save_ = nullptr;
  QLabel* taken_ = nullptr;
  QLabel* paid_ = nullptr;
  QLabel* net_ = nullptr;
  QLabel* mismatch_ = nullptr;
  QLabel* rounds_ = nullptr;
  QLabel* session_line_ = nullptr;
};

}  // namespace zarvik::gui

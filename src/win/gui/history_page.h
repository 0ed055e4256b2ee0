#pragma once
// The "History" page: the rounds the stand has played, from the round ledger. The money meters
// with a line that turns red when a payout fell short, "Save CSV...", and four views: the last
// rounds, the whole kept session (a virtual list, so a long session costs nothing to show), the
// statistics per game and the money chart. It follows the ledger round by round.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "win/gui/controls.h"
#include "win/gui/metrics.h"
#include "win/gui/money_chart.h"

namespace zarvik::app {
class Tcore;
}

namespace zarvik::win::gui {

class HistoryPage {
 public:
  HistoryPage(app::Tcore& core, const Metrics& metrics, HWND page, int width, int height);
  ~HistoryPage();
  HistoryPage(const HistoryPage&) = delete;
  HistoryPage& operator=(const HistoryPage&) = delete;

  void Refresh();
  void SetEnabled(bool enabled);
  bool OnCommand(HWND control, int code);
  // Handles the page's notifications; `result` is what the window procedure returns.
  bool OnNotify(const NMHDR& header, LRESULT& result);
  // The brush (and text colour) of one of the page's labels; nullptr for the default.
  HBRUSH ColourStatic(HDC dc, HWND label) const;

 private:
  HWND Label(std::string_view text, int id, bool bold);
  void BuildViews(int x, int y, int width, int height);
  void ShowView(int index);
  void ShowRecent();
  void ShowStatistics();
  void SaveCsv();
  bool CustomDraw(const NMHDR& header, LRESULT& result) const;
  const game::RoundRecord* SessionRound(int row) const;

  app::Tcore& core_;
  const Metrics& metrics_;
  HWND page_;
  int listener_ = 0;
  int restore_listener_ = 0;
  bool paid_short_ = false;
  bool enabled_ = true;  // as the controls are made
  Control taken_, paid_, net_, mismatch_, save_, rounds_, session_line_;
  TabControl views_;
  ListView recent_, session_, games_;
  std::unique_ptr<MoneyChart> chart_;
  std::vector<std::vector<HWND>> view_windows_;
  mutable std::string cell_;  // the text handed to the session list for one cell
};

}  // namespace zarvik::win::gui

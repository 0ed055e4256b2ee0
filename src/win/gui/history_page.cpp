#include "win/gui/history_page.h"

#include <commctrl.h>

#include <algorithm>

#include "app/tcore.h"
#include "view/history_figures.h"
#include "view/history_texts.h"
#include "view/round_columns.h"
#include "win/gui/control_ids.h"

namespace zarvik::win::gui {
namespace {

ListView MakeList(HWND parent, int id, DWORD extra) {
  HWND list = MakeControl(parent, WC_LISTVIEWA,
                          LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_TABSTOP | extra, id,
                          "", WS_EX_CLIENTEDGE);
  SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
               LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER);
  return ListView(list);
}

void AddRoundColumns(const ListView& list, const std::vector<view::RoundColumn>& columns,
                     const Metrics& metrics) {
  for (view::RoundColumn column : columns) {
    const int text = std::max(metrics.Text(view::ColumnSample(column)).cx,
                              metrics.Text(view::ColumnTitle(column)).cx);
    list.AddColumn(view::ColumnTitle(column), text + metrics.Px(16), view::IsNumeric(column));
  }
}

}  // namespace

HistoryPage::HistoryPage(app::Tcore& core, const Metrics& metrics, HWND page, int width, int height)
    : core_(core), metrics_(metrics), page_(page) {
  const int m = metrics_.Px(8);
  const int line = metrics_.Line();
  int x = m;
  const auto place = [&](HWND label, bool bold) {
    const SIZE size = metrics_.Text(Control(label).Text(), bold);
    MoveWindow(label, x, m + metrics_.Px(5), size.cx, line, FALSE);
    x += size.cx + metrics_.Px(6);
  };
  // Room for a session's money in the bold figures, nine digits and a sign.
  const int figure = metrics_.Text("-000000000" + std::string(view::kMoneyUnit), true).cx;
  const auto meter = [&](std::string_view caption, std::string_view name) {
    place(Label(caption, 0, false), false);
    HWND value = Label("", HistoryControlId(name), true);
    MoveWindow(value, x, m + metrics_.Px(5), figure, line, FALSE);
    x += figure + metrics_.Px(12);
    return Control(value);
  };
  taken_ = meter(view::kTakenCaption, view::kHistoryTaken);
  paid_ = meter(view::kPaidCaption, view::kHistoryPaid);
  net_ = meter(view::kNetCaption, view::kHistoryNet);
  const int button =
      std::max<int>(metrics_.Text(view::kSaveCsvCaption).cx + metrics_.Px(20), metrics_.Px(90));
  save_ = Control(MakeControl(page_, "BUTTON", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                              HistoryControlId(view::kHistorySaveCsv), view::kSaveCsvCaption));
  save_.SetFont(metrics_.Font());
  save_.Move(width - m - button, m, button, metrics_.Px(25));
  mismatch_ = Control(Label("", HistoryControlId(view::kHistoryMismatch), false));
  const int top = m + metrics_.Px(30);
  mismatch_.Move(m, top, width - 2 * m, line);
  BuildViews(m, top + line + metrics_.Px(8), width - 2 * m, height - top - line - metrics_.Px(16));
  listener_ = core_.ledger().AddListener([this](const game::RoundRecord&) { Refresh(); });
  // Earlier sessions' rounds read back from the journal when a client is attached.
  restore_listener_ = core_.ledger().AddRestoreListener([this] { Refresh(); });
  Refresh();
}

HistoryPage::~HistoryPage() {
  core_.ledger().RemoveListener(listener_);
  core_.ledger().RemoveRestoreListener(restore_listener_);
}

HWND HistoryPage::Label(std::string_view text, int id, bool bold) {
  HWND label = MakeControl(page_, "STATIC", WS_VISIBLE | SS_LEFT | SS_NOPREFIX, id, text);
  Control(label).SetFont(metrics_.Font(bold));
  return label;
}

void HistoryPage::BuildViews(int x, int y, int width, int height) {
  views_ = TabControl(MakeControl(page_, WC_TABCONTROLA, WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP,
                                  HistoryControlId(view::kHistoryViews), ""));
  views_.SetFont(metrics_.Font());
  for (std::string_view caption :
       {view::kRecentView, view::kSessionView, view::kStatisticsView, view::kMoneyView}) {
    views_.Add(caption);
  }
  views_.Move(x, y, width, height);
  const RECT area = views_.DisplayArea();
  const int left = area.left + metrics_.Px(4), right = area.right - metrics_.Px(4);
  const int vtop = area.top + metrics_.Px(4), bottom = area.bottom - metrics_.Px(4);
  const int line = metrics_.Line() + metrics_.Px(6);

  recent_ = MakeList(page_, HistoryControlId(view::kHistoryRecent), LVS_NOSORTHEADER);
  AddRoundColumns(recent_, view::RecentColumns(), metrics_);
  recent_.Move(left, vtop, right - left, bottom - vtop);

  session_line_ = Control(Label("", HistoryControlId(view::kHistorySessionLine), false));
  session_line_.Move(left, vtop, right - left, metrics_.Line());
  session_ = MakeList(page_, HistoryControlId(view::kHistorySession), LVS_OWNERDATA);
  AddRoundColumns(session_, view::SessionColumns(), metrics_);
  session_.Move(left, vtop + line, right - left, bottom - vtop - line);

  HWND rounds_caption = Label(view::kRoundsCaption, 0, false);
  const int caption_width = metrics_.Text(view::kRoundsCaption).cx;
  MoveWindow(rounds_caption, left, vtop, caption_width, metrics_.Line(), FALSE);
  rounds_ = Control(Label("", HistoryControlId(view::kHistoryRounds), true));
  rounds_.Move(left + caption_width + metrics_.Px(6), vtop, right - left - caption_width,
               metrics_.Line());
  games_ = MakeList(page_, HistoryControlId(view::kHistoryGames), LVS_NOSORTHEADER);
  games_.AddColumn("", metrics_.Text("Numbers").cx + metrics_.Px(16), false);
  for (const std::string& title : view::GameFigureTitles()) {
    games_.AddColumn(title, metrics_.Text(title).cx + metrics_.Px(20), true);
  }
  games_.Move(left, vtop + line, right - left, bottom - vtop - line);

  chart_ = std::make_unique<MoneyChart>(page_, HistoryControlId(view::kHistoryChartName), metrics_);
  MoveWindow(chart_->hwnd(), left, vtop, right - left, bottom - vtop, FALSE);

  view_windows_ = {{recent_.hwnd()},
                   {session_line_.hwnd(), session_.hwnd()},
                   {rounds_caption, rounds_.hwnd(), games_.hwnd()},
                   {chart_->hwnd()}};
  SetWindowPos(views_.hwnd(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ShowView(0);
}

void HistoryPage::ShowView(int index) {
  for (size_t i = 0; i < view_windows_.size(); ++i) {
    for (HWND window : view_windows_[i]) {
      ShowWindow(window, static_cast<int>(i) == index ? SW_SHOWNA : SW_HIDE);
    }
  }
}

void HistoryPage::Refresh() {
  const view::MoneyMeters meters = view::Meters(core_.ledger());
  const std::string unit(view::kMoneyUnit);
  taken_.SetText(meters.taken + unit);
  paid_.SetText(meters.paid + unit);
  net_.SetText(meters.net + unit);
  // A short payout is what the operator must not miss: the line turns red and bold.
  paid_short_ = meters.paid_short;
  mismatch_.SetFont(metrics_.Font(paid_short_));
  mismatch_.SetText(meters.mismatch);
  ShowRecent();
  const app::Ledger& ledger = core_.ledger();
  const int kept = static_cast<int>(ledger.Rounds().size());
  // A list scrolled to the end follows the new rounds; one scrolled back stays where it is.
  const int top = static_cast<int>(session_.Send(LVM_GETTOPINDEX));
  const int per_page = static_cast<int>(session_.Send(LVM_GETCOUNTPERPAGE));
  const bool following = top + per_page >= session_.RowCount();
  session_.Send(LVM_SETITEMCOUNT, static_cast<WPARAM>(kept), LVSICF_NOSCROLL);
  if (following && kept > 0) session_.Send(LVM_ENSUREVISIBLE, static_cast<WPARAM>(kept - 1), FALSE);
  InvalidateRect(session_.hwnd(), nullptr, FALSE);
  session_line_.SetText(view::SessionLine(ledger));
  ShowStatistics();
  chart_->SetCurve(ledger.MoneyCurve());
}

void HistoryPage::ShowRecent() {
  const auto& rounds = core_.ledger().Rounds();
  const auto& columns = view::RecentColumns();
  const int shown = static_cast<int>(std::min<size_t>(rounds.size(), view::kRecentRounds));
  recent_.SetRowCount(shown);
  // The newest round stands at the top.
  for (int row = 0; row < shown; ++row) {
    const size_t index = rounds.size() - 1 - static_cast<size_t>(row);
    const bool earlier = core_.ledger().IsEarlier(index);
    for (size_t c = 0; c < columns.size(); ++c) {
      recent_.SetCell(row, static_cast<int>(c), view::CellText(rounds[index], columns[c], earlier));
    }
  }
}

void HistoryPage::ShowStatistics() {
  rounds_.SetText(view::RoundsLine(core_.ledger()));
  const std::vector<view::GameFigures> rows = view::GameTable(core_.ledger());
  games_.SetRowCount(static_cast<int>(rows.size()));
  for (size_t r = 0; r < rows.size(); ++r) {
    games_.SetCell(static_cast<int>(r), 0, rows[r].game);
    for (size_t c = 0; c < rows[r].cells.size(); ++c) {
      games_.SetCell(static_cast<int>(r), static_cast<int>(c) + 1, rows[r].cells[c]);
    }
  }
  // The figures grow through a session: a column widens to its longest, never narrows.
  for (size_t c = 0; c < view::GameFigureTitles().size(); ++c) {
    int width = 0;
    for (const view::GameFigures& row : rows) {
      width = std::max<int>(width, metrics_.Text(row.cells[c]).cx + metrics_.Px(20));
    }
    const int column = static_cast<int>(c) + 1;
    if (width > games_.Send(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column))) {
      games_.Send(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), width);
    }
  }
}

void HistoryPage::SetEnabled(bool enabled) {
  // Called on every refresh: a control told what it already is still repaints and makes the
  // system look again at the window under the pointer.
  if (enabled == enabled_) return;
  enabled_ = enabled;
  for (HWND child = GetWindow(page_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    EnableWindow(child, enabled);
  }
  EnableWindow(chart_->hwnd(), enabled);
}

void HistoryPage::SaveCsv() {
  core_.Run([this] {
    const std::optional<std::string> path = core_.stand().ui.SaveFileDialog(view::kCsvFilter);
    if (path) core_.ledger().SaveCsv(*path);
  });
}

bool HistoryPage::OnCommand(HWND control, int code) {
  if (control != save_.hwnd()) return false;
  if (code == BN_CLICKED) SaveCsv();
  return true;
}

const game::RoundRecord* HistoryPage::SessionRound(int row) const {
  const auto& rounds = core_.ledger().Rounds();
  if (row < 0 || static_cast<size_t>(row) >= rounds.size()) return nullptr;
  return &rounds[static_cast<size_t>(row)];
}

bool HistoryPage::CustomDraw(const NMHDR& header, LRESULT& result) const {
  auto& draw = const_cast<NMLVCUSTOMDRAW&>(reinterpret_cast<const NMLVCUSTOMDRAW&>(header));
  if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) {
    result = CDRF_NOTIFYITEMDRAW;
    return true;
  }
  if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT) return false;
  const int row = static_cast<int>(draw.nmcd.dwItemSpec);
  const auto& rounds = core_.ledger().Rounds();
  const game::RoundRecord* round =
      header.hwndFrom == session_.hwnd()
          ? SessionRound(row)
          : (row < static_cast<int>(rounds.size())
                 ? &rounds[rounds.size() - 1 - static_cast<size_t>(row)]
                 : nullptr);
  // A round the stand could not pay in full is marked wherever it is shown.
  if (round && view::PaidShort(*round)) draw.clrText = RGB(220, 0, 0);
  result = CDRF_DODEFAULT;
  return true;
}

bool HistoryPage::OnNotify(const NMHDR& header, LRESULT& result) {
  if (header.hwndFrom == views_.hwnd() && header.code == TCN_SELCHANGE) {
    ShowView(views_.Current());
    result = 0;
    return true;
  }
  const bool rounds_list = header.hwndFrom == session_.hwnd() || header.hwndFrom == recent_.hwnd();
  if (rounds_list && header.code == NM_CUSTOMDRAW) return CustomDraw(header, result);
  if (header.hwndFrom != session_.hwnd() || header.code != LVN_GETDISPINFOA) return false;
  auto& info = const_cast<NMLVDISPINFOA&>(reinterpret_cast<const NMLVDISPINFOA&>(header));
  const auto& columns = view::SessionColumns();
  const game::RoundRecord* round = SessionRound(info.item.iItem);
  if ((info.item.mask & LVIF_TEXT) && round && info.item.iSubItem >= 0 &&
      static_cast<size_t>(info.item.iSubItem) < columns.size()) {
    cell_ = view::CellText(*round, columns[static_cast<size_t>(info.item.iSubItem)],
                           core_.ledger().IsEarlier(static_cast<size_t>(info.item.iItem)));
    lstrcpynA(info.item.pszText, cell_.c_str(), info.item.cchTextMax);
  }
  result = 0;
  return true;
}

HBRUSH HistoryPage::ColourStatic(HDC dc, HWND label) const {
  if (label != mismatch_.hwnd() || !paid_short_) return nullptr;
  SetTextColor(dc, RGB(220, 0, 0));
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  return GetSysColorBrush(COLOR_BTNFACE);
}

}  // namespace zarvik::win::gui

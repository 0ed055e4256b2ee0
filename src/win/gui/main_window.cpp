#include "win/gui/main_window.h"

#include <algorithm>

#include "app/tcore.h"
#include "view/history_texts.h"
#include "view/host.h"
#include "view/layout_plan.h"
#include "view/window_list.h"
#include "win/gui/control_ids.h"
#include "win/gui/history_page.h"

namespace zarvik::win::gui {
namespace {

constexpr UINT_PTR kTimerIdBase = 100;  // + the model timer's place in Timers::All()
constexpr UINT_PTR kNudgeTimer = 99;
// A tick due this close to one that went off is taken as due with it: the system's timers and
// the stand's clock keep the same beat to a step of the clock.
constexpr int64_t kDueTogetherMs = 20;

std::vector<view::Cell> RowCells(const std::vector<std::string_view>& names) {
  std::vector<view::Cell> cells;
  for (std::string_view name : names) {
    const model::ControlSpec* entry = model::FindControl(model::Window::Main, name);
    if (!entry) continue;
    view::Cell cell;
    cell.control = entry;
    cell.bold = view::PlacementOf(model::Window::Main, name).bold;
    cells.push_back(cell);
  }
  return cells;
}

}  // namespace

MainWindow::MainWindow(app::Tcore& core, const Metrics& metrics, view::WindowRequests requests,
                       std::function<void()> nudge)
    : core_(core), metrics_(metrics), requests_(std::move(requests)), nudge_(std::move(nudge)) {
  Create(WindowClass(view::ProgramWindow::Main), core_.state().Caption,
         WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN, 0, nullptr);
  Build();
  binding_ = std::make_unique<Binding>(core_, core_.main(), controls_);
  binding_->ShowAll();
  timers_ =
      std::make_unique<view::TimerMirror>(core_.timers(), [this](const view::TimerCommand& c) {
        if (c.run) {
          SetTimer(hwnd_, kTimerIdBase + c.index, static_cast<UINT>(c.interval_ms), nullptr);
        } else {
          KillTimer(hwnd_, kTimerIdBase + c.index);
        }
      });
  if (nudge_) SetTimer(hwnd_, kNudgeTimer, view::Host::kNudgeMs, nullptr);
  Refresh();
}

MainWindow::~MainWindow() {
  timers_.reset();
  binding_.reset();
}

int MainWindow::PlaceRows(const view::Rows& rows, int y, int width) {
  Layout layout(metrics_, controls_, false);
  for (const auto& names : rows) {
    y += layout.PlaceRow(hwnd_, RowCells(names), metrics_.Px(10), y, width) + metrics_.Px(5);
  }
  return y;
}

void MainWindow::Build() {
  const int margin = metrics_.Px(10);
  // Every page's sections first: the window is as wide as the widest of them needs.
  Layout measure(metrics_, controls_, true);
  std::vector<std::vector<view::Section>> sections;
  int width = metrics_.Px(760);
  for (const view::PagePlan& plan : view::Pages()) {
    sections.push_back(view::PageSections(model::Window::Main, plan.caption,
                                          view::PageControls(model::Window::Main, plan.caption)));
    width = std::max(width, measure.NaturalWidth(sections.back()) + 2 * margin + metrics_.Px(24));
  }
  for (const view::Rows* rows : {&view::TopRows(), &view::BottomRows()}) {
    for (const auto& names : *rows) {
      width = std::max(width, measure.RowNaturalWidth(RowCells(names)) + 2 * margin);
    }
  }
  const int inner = width - 2 * margin;

  int y = PlaceRows(view::TopRows(), margin, inner);
  tabs_ =
      TabControl(MakeControl(hwnd_, WC_TABCONTROLA, WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP,
                             FixedControlId(view::ProgramWindow::Main, view::kPageControl), ""));
  tabs_.SetFont(metrics_.Font());
  const int page_width = inner - metrics_.Px(8);
  int page_height = metrics_.Px(360);
  const auto& plans = view::Pages();
  for (size_t i = 0; i < plans.size(); ++i) {
    HWND page = MakePage(hwnd_, PageId(plans[i].caption));
    Layout layout(metrics_, controls_, true);
    page_height = std::max(page_height, layout.Place(page, sections[i], metrics_.Px(8),
                                                     metrics_.Px(8), page_width - metrics_.Px(16)) +
                                            metrics_.Px(8));
    // The HUD page keeps its controls and values, but the user cannot reach it.
    pages_.push_back({page, plans[i].tab_visible ? tabs_.Add(plans[i].caption) : -1});
  }
  // The round ledger's page is the program's own, not made of settings controls.
  HWND history = MakePage(hwnd_, PageId(view::kHistoryPage));
  history_ = std::make_unique<HistoryPage>(core_, metrics_, history, page_width, page_height);
  pages_.push_back({history, tabs_.Add(view::kHistoryPage)});

  RECT area{0, 0, page_width, page_height};
  tabs_.Move(margin, y, page_width, page_height);  // so that the tabs' rows are known
  tabs_.Send(TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&area));
  const int tab_width = area.right - area.left, tab_height = area.bottom - area.top;
  tabs_.Move(margin, y, tab_width, tab_height);
  const RECT display = tabs_.DisplayArea();
  for (const Page& page : pages_) {
    MoveWindow(page.window, display.left, display.top, display.right - display.left,
               display.bottom - display.top, FALSE);
  }
  // Behind its pages, which it must not paint over.
  SetWindowPos(tabs_.hwnd(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  y += tab_height + metrics_.Px(8);
  y = PlaceRows(view::BottomRows(), y, inner);
  SetClientSize(std::max(width, tab_width + 2 * margin), y + margin - metrics_.Px(5));

  for (size_t i = 0; i < plans.size(); ++i) {
    if (plans[i].caption == view::kStartPage && pages_[i].tab >= 0) tabs_.Select(pages_[i].tab);
  }
  ShowPage(tabs_.Current());
}

void MainWindow::ShowPage(int tab) {
  for (const Page& page : pages_) ShowWindow(page.window, page.tab == tab ? SW_SHOWNA : SW_HIDE);
}

void MainWindow::Refresh() {
  const Control self(hwnd_);
  if (self.Text() != core_.state().Caption) self.SetText(core_.state().Caption);
  const bool enabled = core_.PagesEnabled();
  // Only a change is passed on: an idle refresh sends the controls nothing.
  if ((IsWindowEnabled(tabs_.hwnd()) != FALSE) != enabled) tabs_.Enable(enabled);
  binding_->SetPagesEnabled(enabled);
  history_->SetEnabled(enabled);
}

void MainWindow::AddButton(int id, std::string_view caption, std::function<void()> pressed) {
  // As tall as the row's buttons, just after its last control that shows.
  RECT last{};
  HWND before = nullptr;
  bool found = false;
  for (std::string_view name : view::TopRows().back()) {
    HWND widget = controls_.Widget(name);
    if (!widget || (GetWindowLongA(widget, GWL_STYLE) & WS_VISIBLE) == 0) continue;
    RECT r;
    GetWindowRect(widget, &r);
    MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&r), 2);
    if (!found || r.right > last.right) {
      last = r;
      before = widget;
    }
    found = true;
  }
  if (!found) return;
  HWND button = MakeControl(hwnd_, "BUTTON", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, id, caption);
  Control(button).SetFont(metrics_.Font());
  MoveWindow(button, last.right + metrics_.Px(5), last.top, metrics_.Px(75), last.bottom - last.top,
             FALSE);
  // Tab comes to it from the control it follows on screen, not after every other control.
  SetWindowPos(button, before, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  own_buttons_.emplace_back(button, std::move(pressed));
}

bool MainWindow::OnCommand(HWND control, int code) {
  for (const auto& [button, pressed] : own_buttons_) {
    if (control == button && code == BN_CLICKED) {
      pressed();
      return true;
    }
  }
  if (binding_->OnCommand(control, code)) return true;
  if (history_->OnCommand(control, code)) return true;
  if (code != BN_CLICKED) return false;
  const Placed* placed = controls_.Find(control);
  return placed && view::PressMainButton(core_, requests_, placed->entry->name);
}

bool MainWindow::OnNotify(const NMHDR& header) {
  if (header.hwndFrom == tabs_.hwnd() && header.code == TCN_SELCHANGE) {
    ShowPage(tabs_.Current());
    return true;
  }
  return binding_->OnNotify(header);
}

void MainWindow::OnTimer(UINT_PTR id) {
  if (id == kNudgeTimer) {
    if (nudge_) nudge_();
    return;
  }
  if (id < kTimerIdBase) return;
  const std::vector<size_t> due = TicksQueuedWith(id - kTimerIdBase);
  core_.RunTogether(due.size(), [&](size_t k) { timers_->Fire(due[k]); });
}

// The ticks that fell due with this one are queued behind it already: they are taken off the
// queue and run with it as one wake. Only as many are looked for as the timers say are due,
// since under Wine every look at the queue is a round trip to the server.
std::vector<size_t> MainWindow::TicksQueuedWith(size_t index) {
  std::vector<size_t> due{index};
  for (size_t n = timers_->DueAlongside(index, kDueTogetherMs); n > 0; --n) {
    MSG queued;
    if (!PeekMessageA(&queued, hwnd_, WM_TIMER, WM_TIMER, PM_REMOVE)) break;
    if (queued.wParam >= kTimerIdBase) {
      due.push_back(queued.wParam - kTimerIdBase);
    } else if (queued.wParam == kNudgeTimer && nudge_) {
      nudge_();
    }
  }
  return due;
}

LRESULT MainWindow::Handle(UINT message, WPARAM w, LPARAM l) {
  // The controls talk while the window is still being built; they are heard once it is.
  const bool built = binding_ && history_;
  switch (message) {
    case WM_COMMAND:
      if (built && l && OnCommand(reinterpret_cast<HWND>(l), HIWORD(w))) return 0;
      break;
    case WM_NOTIFY: {
      LRESULT result = 0;
      if (!built) break;
      if (history_->OnNotify(*reinterpret_cast<NMHDR*>(l), result)) return result;
      if (OnNotify(*reinterpret_cast<NMHDR*>(l))) return 0;
      break;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (built && l && binding_->OnScroll(reinterpret_cast<HWND>(l))) return 0;
      break;
    case WM_CTLCOLORSTATIC:
      if (built) {
        if (HBRUSH brush =
                history_->ColourStatic(reinterpret_cast<HDC>(w), reinterpret_cast<HWND>(l))) {
          return reinterpret_cast<LRESULT>(brush);
        }
      }
      break;
    case WM_TIMER:
      if (built && timers_) OnTimer(w);
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(w) != WA_INACTIVE) core_.FormActivate();
      break;
    case WM_CLOSE:
      // Closing the main window ends the program, whatever other window is still open; in the
      // middle of a wait at once, since the handler that waits must not go on without windows.
      if (core_.Waiting()) core_.ui().ExitProcess(0);
      DestroyWindow(hwnd_);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return WindowBase::Handle(message, w, l);
}

}  // namespace zarvik::win::gui

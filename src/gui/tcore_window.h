#pragma once
// TcoreWindow: the main window. Buttons and status above and below the tab pages, every control
// built from the catalogue and bound to the stand's main form; the caption and the pages' gate
// follow the stand after each of its handlers.
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "gui/page_builder.h"
#include "view/main_buttons.h"

class QHBoxLayout;
class QPushButton;
class QTabWidget;

namespace zarvik::app {
class Tcore;
}

namespace zarvik::gui {

class FormBinding;
class HistoryPage;

class TcoreWindow : public QWidget {
 public:
  TcoreWindow(app::Tcore& core, view::WindowRequests requests, QWidget* parent = nullptr);
  ~TcoreWindow() override;

  // Caption and pages' gate from the stand's state.
  void Refresh();

  QTabWidget* PageControl() const { return pages_; }
  HistoryPage* History() const { return history_; }
  // A control's widget by designer name; nullptr when there is none.
  QWidget* Control(const std::string& name) const;
  // A button of the program's own at the end of the top rows (practice mode's "World").
  QPushButton* AddButton(const QString& object_name, const QString& caption,
                         std::function<void()> pressed);

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildPages();
  QWidget* BuildRows(const std::vector<std::vector<std::string_view>>& rows);
  void ConnectButtons();

  app::Tcore& core_;
  view::WindowRequests requests_;
  ControlWidgets controls_;
  QTabWidget* pages_ = nullptr;
  QHBoxLayout* last_row_ = nullptr;  // the last row BuildRows made
  QHBoxLayout* top_row_ = nullptr;
  HistoryPage* history_ = nullptr;
  std::unique_ptr<FormBinding> binding_;
};

}  // namespace zarvik::gui

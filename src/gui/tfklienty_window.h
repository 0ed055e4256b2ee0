#pragma once
// The "Select Tibia" tool window: the list of client windows and "Refresh". A click on an entry
// chooses that client; the stand decides whether the window stays shown.
#include <QWidget>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;

namespace zarvik::app {
class Tcore;
}

namespace zarvik::gui {

class TfklientyWindow : public QWidget {
 public:
  TfklientyWindow(app::Tcore& core, QWidget* parent);

  // The entries and the visibility from the stand's client list.
  void Refresh();
  QListWidget* listClients() const { return list_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  app::Tcore& core_;
  QListWidget* list_;
  QPushButton* refresh_;
  std::vector<std::string> shown_;
};

}  // namespace zarvik::gui

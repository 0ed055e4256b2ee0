#pragma once
// The "World" window of practice mode (zarvik.exe --sim): the world picture of the view layer,
// kept live as in the Linux program. It looks every quarter second while shown and, through
// the host's watched clock, every tenth of a second inside the stand's waits, painted at once
// (the stand holds the message loop then). Closing it only hides it.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "view/world_model.h"
#include "win/gui/window_base.h"

namespace zarvik::win::gui {

class WorldWindow : public WindowBase {
 public:
  WorldWindow(view::PracticeWorld world, HWND owner);
  ~WorldWindow() override;
  // Brings the picture up to date with the world and paints it.
  void Look();
  const view::WorldModel& model() const { return model_; }

 protected:
  LRESULT Handle(UINT message, WPARAM w, LPARAM l) override;

 private:
  void Watch(bool on);
  void Paint();

  view::PracticeWorld world_;
  view::WorldModel model_;
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> bgra_;  // the picture as a top-down 32-bit DIB wants it
};

}  // namespace zarvik::win::gui

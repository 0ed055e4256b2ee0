#pragma once
// The model of practice mode's "World" window, for either window shell: the scene of the
// simulated world around the stand, taken afresh whenever the window looks, and its picture.
// The window looks on a timer while it is shown and, through the host's watched clock, during
// the stand's waits too, so that a round's loot and payout can be followed.
#include <cstdint>
#include <optional>
#include <string_view>

#include "picture/canvas.h"
#include "picture/scene_drawing.h"
#include "picture/world_scene.h"

namespace zarvik::model {
class WatchedClock;
}
namespace zarvik::sim {
class SimClient;
}

namespace zarvik::view {

// The window, and the main window's button that opens it (the program's own, not a setting).
inline constexpr std::string_view kWorldWindowName = "TWorld";
inline constexpr std::string_view kWorldTitle = "World";
inline constexpr std::string_view kWorldButton = "ButtonWorld";
inline constexpr std::string_view kWorldButtonCaption = "World";

// Practice mode's world as the host holds it: the simulated client and the clock the stand
// waits on.
struct PracticeWorld {
  sim::SimClient& client;
  model::WatchedClock& clock;
};

class WorldModel {
 public:
  static constexpr int64_t kLookMs = 100;  // how often the window looks during a wait
  static constexpr int64_t kLiveMs = 250;  // and between the stand's handlers, while shown
  // Pixels of the picture per unit of its drawing on a screen of 96 DPI (100 %).
  static constexpr int32_t kScale = 2;

  explicit WorldModel(sim::SimClient& client);

  // Lets the world catch up with the clock, then takes the scene from it.
  void Look();
  const picture::WorldScene& scene() const { return scene_; }
  // The picture drawn afresh at the largest scale at which it fills width x height pixels:
  // shapes and text at the window's own resolution.
  picture::Canvas PictureFitting(int32_t width, int32_t height) const;
  // The picture's usual size on a screen of `dpi` dots per inch, and its smallest size.
  picture::SceneSize NaturalSize(int32_t dpi) const;
  picture::SceneSize SmallestSize() const;

 private:
  sim::SimClient& client_;
  picture::WorldScene scene_;
};

}  // namespace zarvik::view

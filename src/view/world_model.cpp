#include "view/world_model.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "sim/sim_client.h"
#include "sim/world_snapshot.h"

namespace zarvik::view {

WorldModel::WorldModel(sim::SimClient& client) : client_(client) { Look(); }

void WorldModel::Look() {
  // The catch-up is what the host's nudge does anyway; the snapshot itself only reads.
  client_.CatchUp();
  scene_ = picture::BuildScene(sim::TakeSnapshot(std::as_const(client_)));
}

picture::Canvas WorldModel::PictureFitting(int32_t width, int32_t height) const {
  return picture::DrawScene(scene_, picture::ScaleToFit(scene_, width, height));
}

picture::SceneSize WorldModel::NaturalSize(int32_t dpi) const {
  const picture::SceneSize units = picture::MeasureScene(scene_);
  const double scale = kScale * std::max(dpi, 48) / 96.0;
  return {static_cast<int32_t>(std::lround(units.width * scale)),
          static_cast<int32_t>(std::lround(units.height * scale))};
}

picture::SceneSize WorldModel::SmallestSize() const { return picture::MeasureScene(scene_); }

}  // namespace zarvik::view

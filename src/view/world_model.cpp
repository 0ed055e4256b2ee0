#include "view/world_model.h"

#include <utility>

#include "picture/scene_drawing.h"
#include "sim/sim_client.h"
#include "sim/world_snapshot.h"

namespace zarvik::view {

WorldModel::WorldModel(sim::SimClient& client) : client_(client) { Look(); }

void WorldModel::Look() {
  // The catch-up is what the host's nudge does anyway; the snapshot itself only reads.
  client_.CatchUp();
  scene_ = picture::BuildScene(sim::TakeSnapshot(std::as_const(client_)));
}

picture::Canvas WorldModel::Picture() const { return picture::DrawScene(scene_, kScale); }

}  // namespace zarvik::view

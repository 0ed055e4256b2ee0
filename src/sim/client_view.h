#pragma once
// The server's half of the seam: what the in-process server has told its own client so far,
// and the events that bring the client up to date with the world.
//
// After every change of the world the server compares what its own character may know (the
// containers it has open, the creatures and squares in view, whether it is in the game) with
// what it told the client, and sends the difference as the messages a 10.98 server sends for
// such a change: a container opened or closed, an item added, changed or removed in a slot, a
// creature appearing, moving, turning, changing outfit or leaving view, a square's items. So a
// rule changes the world and never the client; the client learns of it only from the events.
//
// What a change of state does not show (a say, a server message, an effect, a refusal) a rule
// sends with World::Tell; those events follow the state's events of the same moment.
//
// A new world (the stand built afresh) or another own character is a new session: the client is
// told LoginSuccess and then everything in view. Leaving the game is told as a Disconnect, after
// whatever the rules told first (a Disconnect of their own with the server's reason included).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sim/server_events.h"
#include "sim/world.h"

namespace zarvik::sim {

class ClientView {
 public:
  // Appends to `out` what the client must be told now; takes the world's outbox.
  void Sync(World& world, std::vector<ServerEvent>& out);

 private:
  struct ToldWindow {
    int32_t number = 0;
    uint32_t serial = 0;
    std::vector<event::ItemView> items;
  };
  struct ToldCreature {
    Position pos;
    Direction facing = Direction::kSouth;
    Outfit outfit;
  };

  void Forget();
  void SyncWindows(const World& world, std::vector<ServerEvent>& out);
  void SyncCreatures(const World& world, std::vector<ServerEvent>& out);
  void SyncTiles(const World& world, std::vector<ServerEvent>& out);

  uint64_t instance_ = 0;
  uint64_t revision_ = 0;
  bool in_game_ = false;
  uint32_t self_id_ = 0;
  std::string self_name_;
  std::vector<ToldWindow> windows_;              // in the client's order
  std::map<uint32_t, ToldCreature> creatures_;   // the creatures the client sees
  std::map<Position, std::vector<event::ItemView>> tiles_;  // top item first
};

// The squares the own character sees: 8 columns and 6 rows either side, its floor only.
bool InView(Position self, Position pos);

// A square's items as the client stacks them: the top item first, the fixed items (a locker)
// last.
std::vector<event::ItemView> TileStack(const Tile& tile);

}  // namespace zarvik::sim

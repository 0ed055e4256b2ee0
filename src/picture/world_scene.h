#pragma once
// What the world picture shows, as data: the squares around the stand with their roles and
// items, the creatures on them, the moves just made, the players' wallets, the last chat lines
// and where the client's view lags behind. The World window and the headless frames both draw it (picture/scene_drawing.h); tests
// read it to follow a bet square by square.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/world_snapshot.h"

namespace zarvik::picture {

enum class ItemKind { kCrystal, kPlatinum, kGold, kDie, kTool, kLocker, kContainer, kJunk };

struct SceneItem {
  ItemKind kind = ItemKind::kJunk;
  int32_t id = 0;
  int32_t count = 1;
  int32_t face = 0;  // the die's face, 1 to 6
};

enum class SquareRole { kNone, kCharacter, kSpot, kCounter, kDepot, kNextDepot };

struct SceneSquare {
  int32_t column = 0, row = 0;
  sim::Position pos;
  SquareRole role = SquareRole::kNone;
  std::vector<SceneItem> items;  // bottom first, the locker before everything
  bool blocked = false;
  bool client_differs = false;  // the client still shows it otherwise
};

struct SceneCreature {
  std::string name;
  int32_t column = 0, row = 0;
  sim::Direction facing = sim::Direction::kSouth;
  bool self = false;
};

// A move between two squares of the picture, fading out as it ages (0 new, 1 about to go).
struct SceneArrow {
  int32_t from_column = 0, from_row = 0, to_column = 0, to_row = 0;
  SceneItem item;
  double age = 0;
};

struct SceneWallet {
  std::string name;
  int64_t crystal = 0, platinum = 0, gold = 0;
};

struct WorldScene {
  int64_t time_ms = 0;  // since the session started
  std::string status;   // empty while the character is in the game
  int32_t columns = 0, rows = 0;
  std::vector<SceneSquare> squares;  // row by row
  std::vector<SceneCreature> creatures;
  std::vector<SceneArrow> arrows;  // oldest first
  std::vector<SceneWallet> wallets;
  std::vector<std::string> chat;  // oldest first
  int64_t stand_money = 0;
  // How far the client's view lags behind the world; nothing when it has all the news.
  std::optional<int64_t> client_behind_ms;

  const SceneSquare* Square(SquareRole role) const;
  // How many items of the kind lie on the square with the role (stacks added up).
  int64_t Count(SquareRole role, ItemKind kind) const;
  const SceneCreature* CreatureOn(SquareRole role) const;
  const SceneWallet* Wallet(const std::string& name) const;
};

ItemKind KindOf(int32_t item_id);
// The role's caption on its square: one or two short lines.
std::vector<std::string> RoleCaption(SquareRole role);
// "5 cc", "20 pc", "3 gc", "die", "tool", "locker", "bag", "junk 3115".
std::string ItemText(const SceneItem& item);

WorldScene BuildScene(const sim::WorldSnapshot& snapshot, int64_t arrow_ms = 1500);

}  // namespace zarvik::picture

#include "picture/world_scene.h"

#include <algorithm>

#include "common/convert.h"
#include "sim/items.h"

namespace zarvik::picture {
namespace {

SquareRole RoleOf(const sim::StandSite& site, sim::Position pos) {
  if (pos == site.self) return SquareRole::kCharacter;
  if (pos == site.Spot()) return SquareRole::kSpot;
  if (pos == site.Counter()) return SquareRole::kCounter;
  if (pos == site.Depot()) return SquareRole::kDepot;
  if (pos == site.NextDepot()) return SquareRole::kNextDepot;
  return SquareRole::kNone;
}

SceneItem ItemOf(const sim::Item& item) {
  SceneItem shown{KindOf(item.id), item.id, item.count, 0};
  if (shown.kind == ItemKind::kDie) shown.face = item.id - 5791;
  return shown;
}

std::string StatusOf(const sim::WorldSnapshot& snapshot) {
  if (snapshot.exited) return "the client has exited";
  if (!snapshot.logged_in) return "logged out";
  return "";
}

}  // namespace

ItemKind KindOf(int32_t id) {
  namespace item = sim::item;
  if (id == item::kCrystalCoin) return ItemKind::kCrystal;
  if (id == item::kPlatinumCoin) return ItemKind::kPlatinum;
  if (id == item::kGoldCoin) return ItemKind::kGold;
  if (sim::IsDie(id)) return ItemKind::kDie;
  if (id == item::kTool) return ItemKind::kTool;
  if (sim::IsLocker(id)) return ItemKind::kLocker;
  if (sim::IsContainerItem(id)) return ItemKind::kContainer;
  return ItemKind::kJunk;
}

std::vector<std::string> RoleCaption(SquareRole role) {
  switch (role) {
    case SquareRole::kNone:
      return {};
    case SquareRole::kCharacter:
      return {"stand"};
    case SquareRole::kSpot:
      return {"betting spot"};
    case SquareRole::kCounter:
      return {"counter", "payout"};
    case SquareRole::kDepot:
      return {"depot"};
    case SquareRole::kNextDepot:
      return {"next depot", "trash"};
  }
  return {};
}

std::string ItemText(const SceneItem& item) {
  switch (item.kind) {
    case ItemKind::kCrystal:
      return IntToStr(item.count) + " cc";
    case ItemKind::kPlatinum:
      return IntToStr(item.count) + " pc";
    case ItemKind::kGold:
      return IntToStr(item.count) + " gc";
    case ItemKind::kDie:
      return "die " + IntToStr(item.face);
    case ItemKind::kTool:
      return "tool";
    case ItemKind::kLocker:
      return "locker";
    case ItemKind::kContainer:
      return sim::ContainerTitle(item.id) == "Bag" ? "bag" : "box";
    case ItemKind::kJunk:
      return item.count > 1 ? "junk x" + IntToStr(item.count) : "junk";
  }
  return "";
}

const SceneSquare* WorldScene::Square(SquareRole role) const {
  for (const SceneSquare& square : squares) {
    if (square.role == role) return &square;
  }
  return nullptr;
}

int64_t WorldScene::Count(SquareRole role, ItemKind kind) const {
  const SceneSquare* square = Square(role);
  int64_t count = 0;
  if (square == nullptr) return count;
  for (const SceneItem& item : square->items) {
    if (item.kind == kind) count += item.count;
  }
  return count;
}

const SceneCreature* WorldScene::CreatureOn(SquareRole role) const {
  const SceneSquare* square = Square(role);
  if (square == nullptr) return nullptr;
  for (const SceneCreature& creature : creatures) {
    if (creature.column == square->column && creature.row == square->row) return &creature;
  }
  return nullptr;
}

const SceneWallet* WorldScene::Wallet(const std::string& name) const {
  for (const SceneWallet& wallet : wallets) {
    if (wallet.name == name) return &wallet;
  }
  return nullptr;
}

WorldScene BuildScene(const sim::WorldSnapshot& snapshot, int64_t arrow_ms) {
  WorldScene scene;
  scene.time_ms = snapshot.session_ms;
  scene.status = StatusOf(snapshot);
  scene.columns = snapshot.columns;
  scene.rows = snapshot.rows;
  const sim::Position origin = snapshot.origin;
  for (const sim::SquareSnapshot& square : snapshot.squares) {
    SceneSquare shown{square.pos.x - origin.x,
                      square.pos.y - origin.y,
                      square.pos,
                      RoleOf(snapshot.site, square.pos),
                      {},
                      square.blocked,
                      square.client_differs};
    for (const sim::Item& item : square.items) shown.items.push_back(ItemOf(item));
    scene.squares.push_back(std::move(shown));
  }
  for (const sim::CreatureSnapshot& c : snapshot.creatures) {
    scene.creatures.push_back({c.name, c.pos.x - origin.x, c.pos.y - origin.y, c.facing, c.self});
  }
  for (const sim::ItemMove& move : snapshot.moves) {
    const int64_t age = snapshot.time_ms - move.at_ms;
    if (move.from == move.to || age > arrow_ms || snapshot.Square(move.from) == nullptr ||
        snapshot.Square(move.to) == nullptr) {
      continue;
    }
    scene.arrows.push_back({move.from.x - origin.x, move.from.y - origin.y, move.to.x - origin.x,
                            move.to.y - origin.y, ItemOf(move.item),
                            arrow_ms > 0 ? static_cast<double>(age) / arrow_ms : 0.0});
  }
  for (const sim::WalletSnapshot& w : snapshot.wallets) {
    scene.wallets.push_back({w.name, w.crystal, w.platinum, w.gold});
  }
  scene.chat = snapshot.chat;
  scene.stand_money = snapshot.stand_money;
  scene.client_behind_ms = snapshot.client_behind_ms;
  return scene;
}

}  // namespace zarvik::picture

#include "picture/scene_drawing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/convert.h"
#include "picture/painter.h"

namespace zarvik::picture {
namespace {

constexpr int32_t kCell = 80;
constexpr int32_t kMargin = 8;
constexpr int32_t kHeader = 16;
constexpr int32_t kPanel = 232;
constexpr int32_t kItemRows = 5;
constexpr int32_t kChatShown = 6;

constexpr Color kGrid{18, 20, 24};
constexpr Color kText{230, 230, 225};
constexpr Color kDim{150, 150, 140};
constexpr Color kNameStrip{0, 0, 0, 150};
constexpr Color kLagging{255, 190, 60};

Color Floor(SquareRole role, bool blocked) {
  if (blocked) return {45, 45, 48};
  switch (role) {
    case SquareRole::kCharacter:
      return {72, 74, 96};
    case SquareRole::kSpot:
      return {58, 92, 60};
    case SquareRole::kCounter:
      return {118, 88, 52};
    case SquareRole::kDepot:
    case SquareRole::kNextDepot:
      return {92, 72, 56};
    case SquareRole::kNone:
      break;
  }
  return {66, 62, 56};
}

Color ItemColor(ItemKind kind) {
  switch (kind) {
    case ItemKind::kCrystal:
      return {90, 220, 255};
    case ItemKind::kPlatinum:
      return {215, 218, 228};
    case ItemKind::kGold:
      return {250, 200, 50};
    case ItemKind::kDie:
      return {250, 250, 250};
    case ItemKind::kTool:
      return {170, 120, 70};
    case ItemKind::kLocker:
      return {120, 80, 45};
    case ItemKind::kContainer:
      return {150, 110, 60};
    case ItemKind::kJunk:
      return {150, 170, 120};
  }
  return kText;
}

Color Faded(Color c, double age) {
  c.a = static_cast<uint8_t>(255 * (1.0 - 0.75 * std::clamp(age, 0.0, 1.0)));
  return c;
}

// An 8x8 icon with its top left at (x, y).
void Icon(Painter& c, int32_t x, int32_t y, const SceneItem& item) {
  const Color color = ItemColor(item.kind);
  switch (item.kind) {
    case ItemKind::kCrystal:
      return c.FillPolygon({{x + 4, y}, {x + 8, y + 4}, {x + 4, y + 8}, {x, y + 4}}, color);
    case ItemKind::kPlatinum:
    case ItemKind::kGold:
      c.FillCircle(x + 4, y + 4, 4, color);
      return c.FillCircle(x + 4, y + 4, 1, {0, 0, 0, 70});
    case ItemKind::kDie:
      c.FillRect(x, y, 9, 9, color);
      c.FrameRect(x, y, 9, 9, {60, 60, 60});
      return c.FillRect(x + 4, y + 4, 2, 2, {20, 20, 20});
    case ItemKind::kTool:
      c.FillRect(x + 3, y + 2, 2, 7, color);
      return c.FillRect(x, y, 8, 3, {160, 160, 170});
    case ItemKind::kLocker:
      c.FillRect(x, y, 9, 9, color);
      return c.FrameRect(x, y, 9, 9, {60, 40, 20});
    case ItemKind::kContainer:
      c.FillCircle(x + 4, y + 5, 4, color);
      return c.FillRect(x + 2, y, 5, 2, color);
    case ItemKind::kJunk:
      return c.FillPolygon({{x + 4, y}, {x + 8, y + 8}, {x, y + 8}}, color);
  }
}

void Square(Painter& c, int32_t x, int32_t y, const SceneSquare& square) {
  c.FillRect(x, y, kCell, kCell, Floor(square.role, square.blocked));
  c.FrameRect(x, y, kCell, kCell, kGrid);
  int32_t line = y + 3;
  for (const std::string& caption : RoleCaption(square.role)) {
    c.Text(x + 4, line, caption, kDim);
    line += Painter::kLineHeight;
  }
  const int32_t first = y + 22;
  const size_t shown = square.items.size() > kItemRows ? kItemRows - 1 : square.items.size();
  for (size_t i = 0; i < shown; ++i) {
    const int32_t row = first + static_cast<int32_t>(i) * 10;
    Icon(c, x + 4, row, square.items[i]);
    c.Text(x + 16, row + 1, ItemText(square.items[i]), kText);
  }
  if (shown < square.items.size()) {
    c.Text(x + 16, first + static_cast<int32_t>(shown) * 10 + 1,
           "+" + IntToStr(static_cast<int64_t>(square.items.size() - shown)) + " more", kDim);
  }
  // The client's copy is not this yet: a frame just inside the square's edge.
  if (square.client_differs) {
    c.FrameRect(x + 2, y + 2, kCell - 4, kCell - 4, kLagging);
    c.FrameRect(x + 3, y + 3, kCell - 6, kCell - 6, kLagging);
  }
}

void Creature(Painter& c, int32_t x, int32_t y, const SceneCreature& creature) {
  const int32_t cx = x + 62, cy = y + 46;
  const Color body = creature.self ? Color{240, 170, 60} : Color{90, 140, 235};
  c.FillCircle(cx, cy, 10, {0, 0, 0, 90});
  c.FillCircle(cx, cy, 9, body);
  static constexpr int32_t kDx[] = {0, 1, 0, -1};
  static constexpr int32_t kDy[] = {-1, 0, 1, 0};
  const int32_t dx = kDx[static_cast<int>(creature.facing)];
  const int32_t dy = kDy[static_cast<int>(creature.facing)];
  // The notch: a small triangle on the rim, pointing the way the creature faces.
  c.FillPolygon({{cx + dx * 14, cy + dy * 14},
                 {cx + dx * 7 - dy * 5, cy + dy * 7 + dx * 5},
                 {cx + dx * 7 + dy * 5, cy + dy * 7 - dx * 5}},
                {255, 255, 255});
  const int32_t width = c.TextWidth(creature.name);
  const int32_t left = x + std::max(1, (kCell - width) / 2);
  c.FillRect(left - 2, y + kCell - 12, width + 3, 11, kNameStrip);
  c.Text(left, y + kCell - 11, creature.name, kText);
}

void ArrowBetween(Painter& c, int32_t left, int32_t top, const SceneArrow& arrow, int32_t lane) {
  const int32_t half = kCell / 2;
  // Arrows between the same two squares are drawn side by side, not on top of each other.
  const int32_t shift = (lane % 3 - 1) * 10;
  const int32_t x0 = left + arrow.from_column * kCell + half + shift;
  const int32_t y0 = top + arrow.from_row * kCell + half + shift;
  const int32_t x1 = left + arrow.to_column * kCell + half + shift;
  const int32_t y1 = top + arrow.to_row * kCell + half + shift;
  const Color color = Faded(ItemColor(arrow.item.kind), arrow.age);
  c.Arrow(x0, y0, x1, y1, 3, Color{0, 0, 0, static_cast<uint8_t>(color.a / 2)});
  c.Arrow(x0, y0, x1, y1, 2, color);
  // The count goes near the arrow's head, clear of the names at the squares' feet.
  const std::string label = ItemText(arrow.item);
  const int32_t mx = x0 + (x1 - x0) * 2 / 3 - c.TextWidth(label) / 2;
  const int32_t my = y0 + (y1 - y0) * 2 / 3 - 4;
  c.FillRect(mx - 2, my - 1, c.TextWidth(label) + 3, 11, Faded({0, 0, 0}, arrow.age));
  c.Text(mx, my, label, Faded(kText, arrow.age));
}

std::string Clock(int64_t ms) {
  const int64_t seconds = ms / 1000;
  std::string text = IntToStr(seconds / 60) + ":";
  if (seconds % 60 < 10) text += "0";
  return text + IntToStr(seconds % 60) + "." + IntToStr(ms / 100 % 10);
}

std::string Amount(const SceneWallet& w) {
  std::string text;
  auto add = [&text](int64_t count, const char* unit) {
    if (count == 0) return;
    if (!text.empty()) text += " ";
    text += IntToStr(count) + " " + unit;
  };
  add(w.crystal, "cc");
  add(w.platinum, "pc");
  add(w.gold, "gc");
  return text.empty() ? "nothing" : text;
}

void Panel(Painter& c, int32_t x, int32_t y, const WorldScene& scene) {
  c.Text(x, y, "Stand's money: " + IntToStr(scene.stand_money) + " pc", kText);
  y += Painter::kLineHeight + 2;
  c.Text(x, y, ClientViewText(scene),
         scene.client_behind_ms ? kLagging : kDim);
  y += 2 * Painter::kLineHeight;
  c.Text(x, y, "Wallets in view", kDim);
  y += Painter::kLineHeight + 2;
  for (const SceneWallet& wallet : scene.wallets) {
    c.Text(x, y, wallet.name, kText);
    c.Text(x + 8, y + Painter::kLineHeight, Amount(wallet), ItemColor(ItemKind::kPlatinum));
    y += 2 * Painter::kLineHeight + 3;
  }
  if (scene.wallets.empty()) c.Text(x, y, "nobody", kDim);
}

void Chat(Painter& c, int32_t x, int32_t y, const std::vector<std::string>& chat) {
  c.Text(x, y, "Chat", kDim);
  y += Painter::kLineHeight + 2;
  const size_t first = chat.size() > kChatShown ? chat.size() - kChatShown : 0;
  for (size_t i = first; i < chat.size(); ++i) {
    c.Text(x, y, chat[i], kText);
    y += Painter::kLineHeight;
  }
}

}  // namespace

std::string ClientViewText(const WorldScene& scene) {
  if (!scene.client_behind_ms) return "Client view: up to date";
  return "Client view: " + IntToStr(*scene.client_behind_ms) + " ms behind";
}

SceneSize MeasureScene(const WorldScene& scene) {
  const int32_t grid_w = scene.columns * kCell, grid_h = scene.rows * kCell;
  const int32_t chat_h = (kChatShown + 1) * Painter::kLineHeight + 4;
  return {kMargin + grid_w + kMargin + kPanel + kMargin,
          kMargin + kHeader + grid_h + kMargin + chat_h + kMargin};
}

double ScaleToFit(const WorldScene& scene, int32_t width, int32_t height) {
  const SceneSize size = MeasureScene(scene);
  if (size.width <= 0 || size.height <= 0) return 1;
  return std::max(0.25, std::min(static_cast<double>(width) / size.width,
                                 static_cast<double>(height) / size.height));
}

Canvas DrawScene(const WorldScene& scene, double scale) {
  const SceneSize size = MeasureScene(scene);
  const int32_t grid_w = scene.columns * kCell, grid_h = scene.rows * kCell;
  Canvas canvas(static_cast<int32_t>(std::lround(size.width * scale)),
                static_cast<int32_t>(std::lround(size.height * scale)), kSceneBackground);
  Painter c(canvas, scale);
  c.Text(kMargin, kMargin, "World  " + Clock(scene.time_ms), kText);
  if (!scene.status.empty()) c.Text(kMargin + 120, kMargin, scene.status, {255, 120, 100});
  const int32_t left = kMargin, top = kMargin + kHeader;
  for (const SceneSquare& square : scene.squares) {
    Square(c, left + square.column * kCell, top + square.row * kCell, square);
  }
  for (const SceneCreature& creature : scene.creatures) {
    Creature(c, left + creature.column * kCell, top + creature.row * kCell, creature);
  }
  for (size_t i = 0; i < scene.arrows.size(); ++i) {
    ArrowBetween(c, left, top, scene.arrows[i], static_cast<int32_t>(i));
  }
  Panel(c, left + grid_w + kMargin, top, scene);
  Chat(c, kMargin, top + grid_h + kMargin, scene.chat);
  return canvas;
}

}  // namespace zarvik::picture

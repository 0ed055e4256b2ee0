#include "win/gui/containers_picture.h"

#include <string>

#include "view/containers_plan.h"
#include "win/gui/control_ids.h"
#include "win/gui/window_base.h"

namespace zarvik::win::gui {
namespace {

using view::ContainerFrame;
using view::kFrameWidth;
using view::kFrameX;
using view::kSlot;
using view::kTitleHeight;

void Fill(HDC dc, int x, int y, int w, int h, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  const RECT rect{x, y, x + w, y + h};
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void Frame(HDC dc, int x, int y, int w, int h, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  const RECT rect{x, y, x + w, y + h};
  FrameRect(dc, &rect, brush);
  DeleteObject(brush);
}

void Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour) {
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
  SelectObject(dc, old);
  DeleteObject(pen);
}

// A shape filled with `fill` and outlined with `outline`: an ellipse, or a (rounded) rectangle.
enum class Shape { Ellipse, Rect, Round };
void Draw(HDC dc, Shape shape, int x, int y, int w, int h, COLORREF fill, COLORREF outline) {
  HBRUSH brush = CreateSolidBrush(fill);
  HPEN pen = CreatePen(PS_SOLID, 1, outline);
  HGDIOBJ old_brush = SelectObject(dc, brush), old_pen = SelectObject(dc, pen);
  if (shape == Shape::Ellipse) Ellipse(dc, x, y, x + w, y + h);
  if (shape == Shape::Rect) Rectangle(dc, x, y, x + w, y + h);
  if (shape == Shape::Round) RoundRect(dc, x, y, x + w, y + h, 7, 7);
  SelectObject(dc, old_brush);
  SelectObject(dc, old_pen);
  DeleteObject(brush);
  DeleteObject(pen);
}

HFONT PixelFont(int pixels) {
  return CreateFontA(-pixels, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                     DEFAULT_PITCH | FF_SWISS, "Tahoma");
}

void Text(HDC dc, RECT rect, std::string_view text, int pixels, COLORREF colour, UINT format) {
  HFONT font = PixelFont(pixels);
  HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colour);
  const std::string copy(text);
  DrawTextA(dc, copy.c_str(), -1, &rect, format | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
  DeleteObject(font);
}

void DrawWindow(HDC dc, const ContainerFrame& frame) {
  Fill(dc, kFrameX, frame.top, kFrameWidth, frame.Height(), RGB(58, 58, 58));
  Frame(dc, kFrameX, frame.top, kFrameWidth, frame.Height(), RGB(110, 110, 110));
  // The title bar, shaded from top to bottom.
  for (int i = 0; i < kTitleHeight - 1; ++i) {
    const int shade = 96 - (32 * i) / (kTitleHeight - 1);
    Line(dc, kFrameX + 1, frame.top + 1 + i, kFrameX + kFrameWidth - 1, frame.top + 1 + i,
         RGB(shade, shade, shade));
  }
  Text(dc, {kFrameX + 19, frame.top + 1, kFrameX + kFrameWidth - 1, frame.top + kTitleHeight},
       frame.title, 10, RGB(200, 200, 200), DT_LEFT | DT_VCENTER);
  // The small container icon and the window's two buttons.
  Fill(dc, kFrameX + 4, frame.top + 3, 9, 9, RGB(130, 90, 50));
  for (int i = 0; i < 2; ++i) {
    const int x = kFrameX + kFrameWidth - 13 - i * 12;
    Fill(dc, x, frame.top + 3, 9, 9, RGB(80, 80, 80));
    Frame(dc, x, frame.top + 3, 9, 9, RGB(150, 150, 150));
  }
  for (int i = 0; i < frame.rows * 4; ++i) {
    const view::Point at = frame.Slot(i);
    Fill(dc, at.x, at.y, kSlot, kSlot, RGB(34, 34, 34));
    Line(dc, at.x, at.y, at.x + kSlot - 1, at.y, RGB(20, 20, 20));
    Line(dc, at.x, at.y, at.x, at.y + kSlot - 1, RGB(20, 20, 20));
    Line(dc, at.x, at.y + kSlot - 1, at.x + kSlot, at.y + kSlot - 1, RGB(84, 84, 84));
    Line(dc, at.x + kSlot - 1, at.y, at.x + kSlot - 1, at.y + kSlot, RGB(84, 84, 84));
  }
}

void DrawCrystalCoins(HDC dc, view::Point at) {
  const POINT coins[] = {{9, 17}, {17, 15}, {12, 10}, {19, 8}};
  for (POINT c : coins) {
    Draw(dc, Shape::Ellipse, at.x + c.x - 7, at.y + c.y - 6, 13, 11, RGB(70, 180, 230),
         RGB(10, 50, 100));
    Draw(dc, Shape::Ellipse, at.x + c.x - 4, at.y + c.y - 4, 4, 3, RGB(220, 250, 255),
         RGB(220, 250, 255));
  }
  Text(dc, {at.x, at.y, at.x + kSlot - 1, at.y + kSlot - 1}, view::kCoinCount, 9,
       RGB(235, 235, 235), DT_RIGHT | DT_BOTTOM);
}

void DrawBrownBackpack(HDC dc, view::Point at) {
  Draw(dc, Shape::Round, at.x + 7, at.y + 8, 18, 20, RGB(128, 78, 36), RGB(50, 28, 10));
  Draw(dc, Shape::Round, at.x + 8, at.y + 6, 16, 9, RGB(150, 96, 48), RGB(50, 28, 10));
  Draw(dc, Shape::Rect, at.x + 10, at.y + 19, 12, 6, RGB(100, 60, 26), RGB(50, 28, 10));
  Draw(dc, Shape::Rect, at.x + 15, at.y + 13, 2, 3, RGB(200, 170, 60), RGB(50, 28, 10));
}

void DrawLocker(HDC dc, view::Point at) {
  Draw(dc, Shape::Rect, at.x + 5, at.y + 4, 22, 25, RGB(112, 70, 30), RGB(40, 24, 8));
  Draw(dc, Shape::Rect, at.x + 8, at.y + 7, 16, 19, RGB(90, 54, 22), RGB(40, 24, 8));
  Line(dc, at.x + 16, at.y + 7, at.x + 16, at.y + 26, RGB(40, 24, 8));
  Draw(dc, Shape::Ellipse, at.x + 13, at.y + 15, 3, 3, RGB(190, 190, 170), RGB(190, 190, 170));
  Draw(dc, Shape::Ellipse, at.x + 17, at.y + 15, 3, 3, RGB(190, 190, 170), RGB(190, 190, 170));
}

void DrawDie(HDC dc, view::Point at) {
  Draw(dc, Shape::Round, at.x + 7, at.y + 7, 18, 18, RGB(240, 240, 235), RGB(90, 90, 90));
  const POINT pips[] = {{4, 4}, {13, 4}, {9, 9}, {4, 13}, {13, 13}};
  for (POINT p : pips) {
    Draw(dc, Shape::Ellipse, at.x + 7 + p.x - 1, at.y + 7 + p.y - 1, 4, 4, RGB(30, 30, 30),
         RGB(30, 30, 30));
  }
}

LRESULT CALLBACK PictureProcedure(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  if (message != WM_PAINT) return DefWindowProcA(hwnd, message, w, l);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd, &paint);
  DrawContainersPicture(dc);
  EndPaint(hwnd, &paint);
  return 0;
}

}  // namespace

void DrawContainersPicture(HDC dc) {
  Fill(dc, 0, 0, view::kPictureWidth, view::kPictureHeight, RGB(24, 24, 24));
  const view::ContainersPicture& panel = view::ContainersPanel();
  for (const ContainerFrame& frame : panel.frames) DrawWindow(dc, frame);
  for (const view::PlacedItem& placed : panel.items) {
    switch (placed.item) {
      case view::PictureItem::CrystalCoins:
        DrawCrystalCoins(dc, placed.at);
        break;
      case view::PictureItem::BrownBackpack:
        DrawBrownBackpack(dc, placed.at);
        break;
      case view::PictureItem::Locker:
        DrawLocker(dc, placed.at);
        break;
      case view::PictureItem::Die:
        DrawDie(dc, placed.at);
        break;
    }
  }
  for (const view::PictureNumber& number : panel.numbers) {
    Text(dc, {number.at.x, number.at.y, number.at.x + 16, number.at.y + 16}, number.text, 14,
         RGB(255, 255, 255), DT_CENTER | DT_VCENTER);
  }
}

HWND MakeContainersPicture(HWND parent, int id) {
  RegisterWindowClass(kPictureClass, PictureProcedure, nullptr);
  return CreateWindowExA(0, kPictureClass, "", WS_CHILD | WS_VISIBLE, 0, 0, view::kPictureWidth,
                         view::kPictureHeight, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         GetModuleHandleA(nullptr), nullptr);
}

}  // namespace zarvik::win::gui

// The map view and the things on its squares: 0x64 to 0x6D, 0xBE, 0xBF.
#include "protocol/parsers.h"

namespace zarvik::protocol::detail {
namespace {

// The view reaches 8 squares west and 9 east, 6 north and 7 south of its centre.
constexpr int kLeft = 8, kRight = 9, kTop = 6, kBottom = 7;
constexpr int kWidth = kLeft + 1 + kRight, kHeight = kTop + 1 + kBottom;
constexpr uint8_t kSeaFloor = 7, kDeepest = 15;

// The floors a full view or a row shows: above ground all of 7 to 0, below it two either side.
std::vector<std::pair<uint8_t, int8_t>> FloorsSeenFrom(uint8_t z) {
  std::vector<std::pair<uint8_t, int8_t>> floors;
  if (z <= kSeaFloor) {
    for (int nz = kSeaFloor; nz >= 0; --nz) floors.emplace_back(nz, z - nz);
  } else {
    for (int nz = z - 2; nz <= std::min<int>(kDeepest, z + 2); ++nz) floors.emplace_back(nz, z - nz);
  }
  return floors;
}

MapWindow Window(int x, int y, int width, int height, std::vector<std::pair<uint8_t, int8_t>> floors) {
  return {static_cast<uint16_t>(x), static_cast<uint16_t>(y), static_cast<uint8_t>(width),
          static_cast<uint8_t>(height), std::move(floors)};
}

void ReadMap(ParseContext& c, MapMsg& m) { ReadWindow(c, m.window, m.tiles); }

// A step of the own character: the centre moves, then the row or column that came into view.
MapMsg Row(ParseContext& c, Position& center, MapArea area) {
  MapMsg m;
  m.area = area;
  const auto floors = FloorsSeenFrom(center.z);
  switch (area) {
    case MapArea::kNorth:
      --center.y;
      m.window = Window(center.x - kLeft, center.y - kTop, kWidth, 1, floors);
      break;
    case MapArea::kEast:
      ++center.x;
      m.window = Window(center.x + kRight, center.y - kTop, 1, kHeight, floors);
      break;
    case MapArea::kSouth:
      ++center.y;
      m.window = Window(center.x - kLeft, center.y + kBottom, kWidth, 1, floors);
      break;
    default:
      --center.x;
      m.window = Window(center.x - kLeft, center.y - kTop, 1, kHeight, floors);
      break;
  }
  ReadMap(c, m);
  m.center = center;
  return m;
}

// Up a floor: the floors that come into view, then the view shifts one square south-east
// (the rows that follow bring the rest).
MapMsg FloorUp(ParseContext& c, Position& center) {
  MapMsg m;
  m.area = MapArea::kFloorUp;
  --center.z;
  std::vector<std::pair<uint8_t, int8_t>> floors;
  if (center.z == kSeaFloor) {
    for (int nz = kSeaFloor - 2; nz >= 0; --nz) floors.emplace_back(nz, 8 - nz);
  } else if (center.z > kSeaFloor) {
    floors.emplace_back(center.z - 2, 3);
  }
  m.window = Window(center.x - kLeft, center.y - kTop, kWidth, kHeight, floors);
  ReadMap(c, m);
  ++center.x;
  ++center.y;
  m.center = center;
  return m;
}

MapMsg FloorDown(ParseContext& c, Position& center) {
  MapMsg m;
  m.area = MapArea::kFloorDown;
  ++center.z;
  std::vector<std::pair<uint8_t, int8_t>> floors;
  if (center.z == kSeaFloor + 1) {
    for (int i = 0; i < 3; ++i) floors.emplace_back(center.z + i, -1 - i);
  } else if (center.z > kSeaFloor + 1 && center.z < kDeepest - 1) {
    floors.emplace_back(center.z + 2, -3);
  }
  m.window = Window(center.x - kLeft, center.y - kTop, kWidth, kHeight, floors);
  ReadMap(c, m);
  --center.x;
  --center.y;
  m.center = center;
  return m;
}

UpdateTileMsg UpdateTile(ParseContext& c) {
  UpdateTileMsg m;
  m.position = c.r.ReadPosition();
  m.tile.position = m.position;
  if (c.r.PeekU16() >= 0xFF00) {
    // A square that is gone: 01 FF.
    m.cleared = true;
    if ((c.r.U16() & 0xFF) != 0x01) c.Fail("bad end of an emptied square");
    return m;
  }
  if (ReadTile(c, m.tile) != 0) c.Fail("a single square skips on");
  return m;
}

}  // namespace

bool ParseMapMessage(uint8_t opcode, ParseContext& c, Position& center,
                     std::vector<ServerMessage>& out) {
  switch (opcode) {
    case 0x64: {
      MapMsg m;
      center = c.r.ReadPosition();
      m.center = center;
      m.window = Window(center.x - kLeft, center.y - kTop, kWidth, kHeight, FloorsSeenFrom(center.z));
      ReadMap(c, m);
      out.push_back(std::move(m));
      return true;
    }
    case 0x65: out.push_back(Row(c, center, MapArea::kNorth)); return true;
    case 0x66: out.push_back(Row(c, center, MapArea::kEast)); return true;
    case 0x67: out.push_back(Row(c, center, MapArea::kSouth)); return true;
    case 0x68: out.push_back(Row(c, center, MapArea::kWest)); return true;
    case 0xBE: out.push_back(FloorUp(c, center)); return true;
    case 0xBF: out.push_back(FloorDown(c, center)); return true;
    case 0x69: out.push_back(UpdateTile(c)); return true;
    case 0x6A: {
      AddThingMsg m;
      m.position = c.r.ReadPosition();
      m.stackpos = c.r.U8();
      m.thing = ReadThing(c);
      out.push_back(std::move(m));
      return true;
    }
    case 0x6B: {
      const Position position = c.r.ReadPosition();
      const uint8_t stackpos = c.r.U8();
      if (c.r.PeekU16() == 0x63) {
        c.r.U16();
        CreatureTurnMsg m{position, stackpos};
        m.creature_id = c.r.U32();
        m.direction = c.r.U8();
        m.unpassable = c.r.U8() != 0;
        out.push_back(m);
      } else {
        out.push_back(UpdateItemMsg{position, stackpos, ReadItem(c)});
      }
      return true;
    }
    case 0x6C: {
      RemoveThingMsg m;
      m.position = c.r.ReadPosition();
      m.stackpos = c.r.U8();
      out.push_back(m);
      return true;
    }
    case 0x6D: {
      MoveCreatureMsg m;
      m.from = c.r.ReadPosition();
      m.stackpos = c.r.U8();
      m.to = c.r.ReadPosition();
      out.push_back(m);
      return true;
    }
    default: return false;
  }
}

}  // namespace zarvik::protocol::detail

// What the client shows of creatures and effects: 0x82 to 0x95.
#include "protocol/parsers.h"

namespace zarvik::protocol::detail {

bool ParseCreatureMessage(uint8_t opcode, ParseContext& c, std::vector<ServerMessage>& out) {
  WireReader& r = c.r;
  switch (opcode) {
    case 0x82: {
      WorldLightMsg m;
      m.level = r.U8();
      m.color = r.U8();
      out.push_back(m);
      return true;
    }
    case 0x83: {
      MagicEffectMsg m;
      m.position = r.ReadPosition();
      m.effect = r.U8();
      out.push_back(m);
      return true;
    }
    case 0x85: {
      DistanceShotMsg m;
      m.from = r.ReadPosition();
      m.to = r.ReadPosition();
      m.effect = r.U8();
      out.push_back(m);
      return true;
    }
    default: break;
  }
  if (opcode < 0x8C || opcode > 0x95) return false;
  const uint32_t id = r.U32();
  switch (opcode) {
    case 0x8C: out.push_back(CreatureHealthMsg{id, r.U8()}); return true;
    case 0x8D: {
      CreatureLightMsg m{id};
      m.level = r.U8();
      m.color = r.U8();
      out.push_back(m);
      return true;
    }
    case 0x8E: out.push_back(CreatureOutfitMsg{id, ReadOutfit(c)}); return true;
    case 0x8F: {
      CreatureSpeedMsg m{id};
      m.base = r.U16();
      m.speed = r.U16();
      out.push_back(m);
      return true;
    }
    case 0x90: out.push_back(CreatureSkullMsg{id, r.U8()}); return true;
    case 0x91: out.push_back(CreatureShieldMsg{id, r.U8()}); return true;
    case 0x92: out.push_back(CreatureUnpassableMsg{id, r.U8() != 0}); return true;
    case 0x93: {
      r.U8();  // always 1
      out.push_back(CreatureSquareMsg{id, r.U8()});
      return true;
    }
    case 0x94: out.push_back(CreatureHelpersMsg{id, r.U16()}); return true;
    case 0x95: out.push_back(CreatureTypeMsg{id, r.U8()}); return true;
    default: return false;  // not reached: every opcode of the range is above
  }
}

}  // namespace zarvik::protocol::detail

// Speech, channels and text messages: 0xAA to 0xB4, 0xF3.
#include "protocol/parsers.h"

namespace zarvik::protocol::detail {
namespace {

// Where a speech type is heard decides what follows the type on the wire.
bool SpeakWhereOf(uint8_t type, SpeakWhere& where) {
  switch (type) {
    case 1: case 2: case 3:     // say, whisper, yell
    case 9: case 10: case 11:   // spell, npc to player, player to npc
    case 12:                    // player to npc (this server's numbering)
    case 36: case 37:           // monster say and yell
      where = SpeakWhere::kPosition;
      return true;
    case 6: case 7: case 8: case 14:  // channel lines
      where = SpeakWhere::kChannel;
      return true;
    case 4: case 5: case 13: case 15: case 16:  // private, broadcast, red private
      where = SpeakWhere::kPrivate;
      return true;
    default: return false;
  }
}

CreatureSayMsg CreatureSay(ParseContext& c) {
  CreatureSayMsg m;
  m.statement = c.r.U32();
  m.name = c.r.String();
  m.level = c.r.U16();
  m.type = c.r.U8();
  if (!SpeakWhereOf(m.type, m.where)) {
    c.Fail("unknown speech type " + std::to_string(m.type));
    return m;
  }
  if (m.where == SpeakWhere::kPosition) m.position = c.r.ReadPosition();
  if (m.where == SpeakWhere::kChannel) m.channel = c.r.U16();
  m.text = c.r.String();
  return m;
}

std::vector<std::string> Names(WireReader& r) {
  std::vector<std::string> names;
  const uint16_t n = r.U16();
  for (int i = 0; i < n && r.ok(); ++i) names.push_back(r.String());
  return names;
}

TextMessageMsg TextMessage(WireReader& r) {
  TextMessageMsg m;
  m.type = r.U8();
  const bool two_values = m.type == 23 || m.type == 24 || m.type == 27;  // damage
  const bool one_value = m.type == 25 || m.type == 26 || m.type == 28 || m.type == 29;  // heal, exp
  if (two_values || one_value) {
    m.position = r.ReadPosition();
    m.primary = r.U32();
    m.primary_color = r.U8();
  }
  if (two_values) {
    m.secondary = r.U32();
    m.secondary_color = r.U8();
  }
  m.text = r.String();
  return m;
}

}  // namespace

bool ParseChatMessage(uint8_t opcode, ParseContext& c, std::vector<ServerMessage>& out) {
  WireReader& r = c.r;
  switch (opcode) {
    case 0xAA: out.push_back(CreatureSay(c)); return true;
    case 0xAB: {
      ChannelListMsg m;
      const uint8_t n = r.U8();
      for (int i = 0; i < n && r.ok(); ++i) {
        const uint16_t id = r.U16();
        m.channels.emplace_back(id, r.String());
      }
      out.push_back(std::move(m));
      return true;
    }
    case 0xAC:
    case 0xB2: {
      ChannelMsg m;
      m.own_private = opcode == 0xB2;
      m.id = r.U16();
      m.name = r.String();
      m.users = Names(r);
      m.invited = Names(r);
      out.push_back(std::move(m));
      return true;
    }
    case 0xAD: out.push_back(OpenPrivateMsg{r.String()}); return true;
    case 0xB3: out.push_back(ClosePrivateMsg{r.U16()}); return true;
    case 0xB4: out.push_back(TextMessage(r)); return true;
    case 0xF3: {
      ChannelEventMsg m;
      m.channel = r.U16();
      m.player = r.String();
      m.event = r.U8();
      out.push_back(std::move(m));
      return true;
    }
    default: return false;
  }
}

}  // namespace zarvik::protocol::detail

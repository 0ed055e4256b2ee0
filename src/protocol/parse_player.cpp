// The connection, the own character and the windows the server opens.
#include "protocol/parsers.h"

namespace zarvik::protocol::detail {
namespace {

SelfAppearMsg SelfAppear(WireReader& r) {
  SelfAppearMsg m;
  m.player_id = r.U32();
  m.beat = r.U16();
  for (int i = 0; i < 3; ++i) r.Skip(5);  // the speed formula's three numbers
  m.can_report_bugs = r.U8();
  r.U8();      // pvp framing option
  r.U8();      // expert mode button
  r.String();  // store images address
  r.U16();     // coin package size
  return m;
}

StatsMsg Stats(WireReader& r) {
  StatsMsg m;
  m.health = r.U16();
  m.max_health = r.U16();
  m.free_capacity = r.U32();
  m.capacity = r.U32();
  m.experience = r.U64();
  m.level = r.U16();
  m.level_percent = r.U8();
  r.Skip(10);  // experience rates
  m.mana = r.U16();
  m.max_mana = r.U16();
  m.magic_level = r.U8();
  m.base_magic_level = r.U8();
  m.magic_level_percent = r.U8();
  m.soul = r.U8();
  m.stamina_minutes = r.U16();
  m.base_speed = r.U16();
  r.Skip(2 + 2 + 2 + 1);  // regeneration, offline training, boost time, one more
  return m;
}

SkillsMsg Skills(WireReader& r) {
  SkillsMsg m;
  for (int i = 0; i < 7; ++i) {
    SkillsMsg::Skill s;
    s.level = r.U16();
    s.base = r.U16();
    s.percent = r.U8();
    m.skills.push_back(s);
  }
  r.Skip(12 * 2);  // the special skills, all 0 from this server
  return m;
}

OutfitWindowMsg OutfitWindow(ParseContext& c) {
  OutfitWindowMsg m;
  m.current = ReadOutfit(c);
  const uint8_t outfits = c.r.U8();
  for (int i = 0; i < outfits && c.ok(); ++i) {
    OutfitChoice o;
    o.look_type = c.r.U16();
    o.name = c.r.String();
    o.addons = c.r.U8();
    m.outfits.push_back(std::move(o));
  }
  const uint8_t mounts = c.r.U8();
  for (int i = 0; i < mounts && c.ok(); ++i) {
    MountChoice o;
    o.client_id = c.r.U16();
    o.name = c.r.String();
    m.mounts.push_back(std::move(o));
  }
  return m;
}

std::vector<ModalButton> ModalButtons(WireReader& r) {
  std::vector<ModalButton> buttons;
  const uint8_t n = r.U8();
  for (int i = 0; i < n && r.ok(); ++i) {
    ModalButton b;
    b.text = r.String();
    b.id = r.U8();
    buttons.push_back(std::move(b));
  }
  return buttons;
}

ModalWindowMsg ModalWindow(WireReader& r) {
  ModalWindowMsg m;
  m.window_id = r.U32();
  m.title = r.String();
  m.message = r.String();
  m.buttons = ModalButtons(r);
  m.choices = ModalButtons(r);
  m.escape_button = r.U8();
  m.enter_button = r.U8();
  m.priority = r.U8() != 0;
  return m;
}

bool ParseWindowMessage(uint8_t opcode, ParseContext& c, std::vector<ServerMessage>& out) {
  WireReader& r = c.r;
  switch (opcode) {
    case 0x96: {
      TextWindowMsg m;
      m.window_id = r.U32();
      m.item = ReadItem(c);
      m.max_length = r.U16();
      m.text = r.String();
      m.writer = r.String();
      m.date = r.String();
      out.push_back(std::move(m));
      return true;
    }
    case 0x97: {
      HouseWindowMsg m;
      r.U8();
      m.window_id = r.U32();
      m.text = r.String();
      out.push_back(std::move(m));
      return true;
    }
    case 0xC8: out.push_back(OutfitWindow(c)); return true;
    case 0xFA: out.push_back(ModalWindow(r)); return true;
    case 0xDC: out.push_back(TutorialMsg{r.U8()}); return true;
    case 0xDD: {
      MarkerMsg m;
      m.position = r.ReadPosition();
      m.mark = r.U8();
      m.description = r.String();
      out.push_back(std::move(m));
      return true;
    }
    case 0xF0: {
      QuestLogMsg m;
      const uint16_t n = r.U16();
      for (int i = 0; i < n && r.ok(); ++i) {
        QuestLogMsg::Quest q;
        q.id = r.U16();
        q.name = r.String();
        q.completed = r.U8() != 0;
        m.quests.push_back(std::move(q));
      }
      out.push_back(std::move(m));
      return true;
    }
    case 0xF1: {
      QuestLineMsg m;
      m.quest_id = r.U16();
      const uint8_t n = r.U8();
      for (int i = 0; i < n && r.ok(); ++i) {
        std::string name = r.String();
        m.missions.emplace_back(std::move(name), r.String());
      }
      out.push_back(std::move(m));
      return true;
    }
    default: return false;
  }
}

}  // namespace

bool ParsePlayerMessage(uint8_t opcode, ParseContext& c, std::vector<ServerMessage>& out) {
  WireReader& r = c.r;
  switch (opcode) {
    case 0x0A: out.push_back(PendingStateMsg{}); return true;
    case 0x0F: out.push_back(EnterWorldMsg{}); return true;
    case 0x14: out.push_back(DisconnectMsg{r.String()}); return true;
    case 0x16: {
      WaitingListMsg m;
      m.text = r.String();
      m.retry_seconds = r.U8();
      out.push_back(std::move(m));
      return true;
    }
    case 0x17: out.push_back(SelfAppear(r)); return true;
    case 0x1D: out.push_back(PingMsg{}); return true;
    case 0x1E: out.push_back(PingBackMsg{}); return true;
    case 0x1F: {
      ChallengeMsg m;
      m.timestamp = r.U32();
      m.random = r.U8();
      out.push_back(m);
      return true;
    }
    case 0x28: {
      r.U8();
      out.push_back(DeathWindowMsg{r.U8()});
      return true;
    }
    case 0x32: {
      ExtendedOpcodeMsg m;
      m.opcode = r.U8();
      m.buffer = r.String();
      out.push_back(std::move(m));
      return true;
    }
    case 0x9F: {
      BasicDataMsg m;
      m.premium = r.U8() != 0;
      m.premium_until = r.U32();
      m.vocation = r.U8();
      const uint16_t spells = r.U16();
      for (int i = 0; i < spells && r.ok(); ++i) m.spells.push_back(r.U8());
      out.push_back(std::move(m));
      return true;
    }
    case 0xA0: out.push_back(Stats(r)); return true;
    case 0xA1: out.push_back(Skills(r)); return true;
    case 0xA2: out.push_back(IconsMsg{r.U16()}); return true;
    case 0xA3: out.push_back(CancelTargetMsg{r.U32()}); return true;
    case 0xA4:
    case 0xA5: {
      const uint8_t which = r.U8();
      const uint32_t ms = r.U32();
      if (opcode == 0xA4) {
        out.push_back(SpellCooldownMsg{which, ms});
      } else {
        out.push_back(SpellGroupCooldownMsg{which, ms});
      }
      return true;
    }
    case 0xA7: {
      FightModesMsg m;
      m.fight = r.U8();
      m.chase = r.U8();
      m.secure = r.U8();
      m.pvp = r.U8();
      out.push_back(m);
      return true;
    }
    case 0xB5: out.push_back(CancelWalkMsg{r.U8()}); return true;
    case 0xD2: {
      VipMsg m;
      m.guid = r.U32();
      m.name = r.String();
      m.description = r.String();
      m.icon = r.U32();
      m.notify = r.U8() != 0;
      m.status = r.U8();
      out.push_back(std::move(m));
      return true;
    }
    case 0xD3: {
      VipStatusMsg m;
      m.guid = r.U32();
      m.status = r.U8();
      out.push_back(m);
      return true;
    }
    default: return ParseWindowMessage(opcode, c, out);
  }
}

}  // namespace zarvik::protocol::detail

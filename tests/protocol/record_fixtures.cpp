// Records the server messages of a short scripted session against a running 10.98 server, for
// the parser's table test: the stand's character and a player log in, the player walks up,
// speaks and lays a coin on the counter, the stand opens its bag, browses the counter, loots,
// uses the die, turns, changes its outfit, and both log out. Every message is written on its own
// line with the parser's view centre before it, every packet whole for a replay, and the item
// types the messages use.
//
//   protocol_fixture_recorder HOST LOGIN_PORT ITEMS_OTB OUT_FILE
//
// Accounts as the server's seed has them: stand/stand "Stand Keeper", ann/ann "Ann".
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <thread>

#include "protocol/game_client.h"
#include "protocol/wire.h"

using namespace zarvik::protocol;

namespace {

struct Recorder {
  const ItemTypes& items;
  std::ofstream out;
  std::set<uint16_t> item_ids;
  std::map<uint8_t, int> per_opcode;

  void Record(const std::string& who, const Position& center, std::span<const uint8_t> body,
              const ItemTypes& types) {
    GameParser parser(types);
    parser.set_center(center);
    const ParseResult parsed = parser.Parse(body);
    if (!parsed.ok()) std::cerr << who << ": " << parsed.Describe() << "\n";
    Position before = center;
    for (size_t i = 0; i < parsed.starts.size(); ++i) {
      const size_t end = i + 1 < parsed.starts.size() ? parsed.starts[i + 1] : body.size();
      const uint8_t opcode = body[parsed.starts[i]];
      const Position at = before;
      // Later messages of the packet start from where a map message left the centre.
      if (const auto* map = std::get_if<MapMsg>(&parsed.messages[i])) before = map->center;
      // A few of each kind is enough; every line of text is kept.
      if (++per_opcode[opcode] > 6 && opcode != 0xAA && opcode != 0xB4) continue;
      out << "msg " << who << " " << at.x << " " << at.y << " " << int(at.z) << " ";
      char hex[3];
      for (size_t b = parsed.starts[i]; b < end; ++b) {
        std::snprintf(hex, sizeof hex, "%02X", body[b]);
        out << hex;
      }
      out << "\n";
      CollectItems(body.subspan(parsed.starts[i], end - parsed.starts[i]), types);
    }
  }

  // Every 16-bit value of the message that is an item's client id: more than the items it
  // holds, which does no harm to the table.
  void CollectItems(std::span<const uint8_t> message, const ItemTypes& types) {
    for (size_t at = 0; at + 1 < message.size(); ++at) {
      const uint16_t id = message[at] | (message[at + 1] << 8);
      if (types.ByClientId(id)) item_ids.insert(id);
    }
  }
};

struct Session {
  std::string who;
  GameClient client;
  Position center;
  std::vector<ServerMessage> seen;
};

void Pump(Recorder& rec, std::vector<Session*> sessions, int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until) {
    for (Session* s : sessions) {
      for (auto& m : s->client.Pump()) s->seen.push_back(std::move(m));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  (void)rec;
}

bool Enter(Recorder& rec, Session& s, const std::string& host, uint16_t port,
           const Credentials& who, const std::string& character) {
  s.client.on_packet = [&rec, &s](std::span<const uint8_t> body) {
    if (s.client.state() == GameClient::State::kLoggingIn) {
      rec.out << "login " << s.who << " ";
      char hex[3];
      for (uint8_t b : body) {
        std::snprintf(hex, sizeof hex, "%02X", b);
        rec.out << hex;
      }
      rec.out << "\n";
      return;
    }
    // The whole packet as well, for a replay of the connection from its first message.
    rec.out << "packet " << s.who << " ";
    char hex[3];
    for (uint8_t b : body) {
      std::snprintf(hex, sizeof hex, "%02X", b);
      rec.out << hex;
    }
    rec.out << "\n";
    rec.Record(s.who, s.center, body, rec.items);
    s.center = s.client.parser()->center();
  };
  s.client.StartLogin(host, port, who);
  Pump(rec, {&s}, 500);
  if (s.client.state() != GameClient::State::kCharacterList) {
    std::cerr << s.who << ": login: " << s.client.close_reason() << "\n";
    return false;
  }
  s.client.EnterGame(character);
  Pump(rec, {&s}, 1500);
  if (s.client.state() != GameClient::State::kInGame) {
    std::cerr << s.who << ": enter: " << s.client.close_reason() << "\n";
    return false;
  }
  return true;
}

std::vector<uint8_t> Bytes(std::initializer_list<int> list) {
  std::vector<uint8_t> v;
  for (int b : list) v.push_back(static_cast<uint8_t>(b));
  return v;
}

void Say(Session& s, const std::string& text, uint8_t type = 1) {
  WireWriter w;
  w.U8(0x96).U8(type).String(text);
  s.client.Send(w.bytes());
}

void Move(Session& s, Position from, uint16_t item, uint8_t stackpos, Position to, uint8_t count) {
  WireWriter w;
  w.U8(0x78).WritePosition(from).U16(item).U8(stackpos).WritePosition(to).U8(count);
  s.client.Send(w.bytes());
}

void Use(Session& s, Position at, uint16_t item, uint8_t stackpos, uint8_t index) {
  WireWriter w;
  w.U8(0x82).WritePosition(at).U16(item).U8(stackpos).U8(index);
  s.client.Send(w.bytes());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: protocol_fixture_recorder HOST LOGIN_PORT ITEMS_OTB OUT_FILE\n";
    return 2;
  }
  const std::string host = argv[1];
  const uint16_t port = static_cast<uint16_t>(std::stoi(argv[2]));
  std::ifstream otb(argv[3], std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(otb)), {});
  std::string error;
  const auto types = ItemTypes::FromOtb(bytes, error);
  if (!types) {
    std::cerr << error << "\n";
    return 1;
  }
  const RsaKey key = RsaKey::ServerDefault();
  Recorder rec{*types, std::ofstream(argv[4]), {}, {}};

  // A refused login and a character list, as the login server answers them.
  {
    GameClient refused(*types, key);
    refused.on_packet = [&rec](std::span<const uint8_t> body) {
      rec.out << "login refused ";
      char hex[3];
      for (uint8_t b : body) {
        std::snprintf(hex, sizeof hex, "%02X", b);
        rec.out << hex;
      }
      rec.out << "\n";
    };
    refused.StartLogin(host, port, {"stand", "wrong"});
    for (int i = 0; i < 100 && refused.state() == GameClient::State::kLoggingIn; ++i) {
      refused.Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  Session stand{"stand", GameClient(*types, key), {}, {}};
  Session ann{"ann", GameClient(*types, key), {}, {}};
  if (!Enter(rec, stand, host, port, {"stand", "stand"}, "Stand Keeper")) return 1;
  for (const auto& c : stand.client.login_reply().characters) rec.out << "character " << c.name << "\n";
  if (!Enter(rec, ann, host, port, {"ann", "ann"}, "Ann")) return 1;
  Pump(rec, {&stand, &ann}, 300);

  const Position ann_at = ann.center;
  // Ann walks south onto the betting spot, east once and back.
  for (uint8_t step : {0x67, 0x67, 0x67, 0x66, 0x68}) {
    ann.client.Send(Bytes({step}));
    Pump(rec, {&stand, &ann}, 600);
  }
  Say(ann, "hi");
  Pump(rec, {&stand, &ann}, 300);
  Say(ann, "hello all", 3);
  Pump(rec, {&stand, &ann}, 300);
  // Ann opens her backpack and lays one platinum coin on the counter.
  Use(ann, {0xFFFF, 3, 0}, 2854, 0, 0);
  Pump(rec, {&stand, &ann}, 400);
  Move(ann, {0xFFFF, 0x40, 0}, 3035, 0, {393, 208, 7}, 1);
  Pump(rec, {&stand, &ann}, 400);
  // The stand opens its bag, browses the counter, loots the coin and uses the die.
  Use(stand, {0xFFFF, 3, 0}, 2853, 0, 0);
  Pump(rec, {&stand, &ann}, 400);
  stand.client.Send(Bytes({0xCB, 393 & 0xFF, 393 >> 8, 208, 0, 7}));
  Pump(rec, {&stand, &ann}, 400);
  Move(stand, {393, 208, 7}, 3035, 1, {0xFFFF, 0x40, 0}, 1);
  Pump(rec, {&stand, &ann}, 400);
  Use(stand, {394, 208, 7}, 5792, 2, 0);
  Pump(rec, {&stand, &ann}, 400);
  // A thing it may not move: the locker.
  Move(stand, {394, 208, 7}, 3497, 1, {393, 208, 7}, 1);
  Pump(rec, {&stand, &ann}, 400);
  stand.client.Send(Bytes({0x72}));  // turn west
  Pump(rec, {&stand, &ann}, 400);
  stand.client.Send(Bytes({0xD2}));
  Pump(rec, {&stand, &ann}, 400);
  stand.client.Send(Bytes({0xD3, 128, 0, 10, 20, 30, 40, 0, 0, 0}));
  Pump(rec, {&stand, &ann}, 400);
  stand.client.Send(Bytes({0x88, 0}));
  Pump(rec, {&stand, &ann}, 400);
  stand.client.Send(Bytes({0x87, 1}));
  Pump(rec, {&stand, &ann}, 400);
  stand.client.Send(Bytes({0x97}));
  Pump(rec, {&stand, &ann}, 400);
  stand.client.Send(Bytes({0x98, 7, 0}));  // help channel
  Pump(rec, {&stand, &ann}, 400);
  // Wait for a ping, then Ann leaves the way she came and logs out.
  Pump(rec, {&stand, &ann}, 5500);
  for (int i = 0; i < 3; ++i) {
    ann.client.Send(Bytes({0x65}));
    Pump(rec, {&stand, &ann}, 600);
  }
  ann.client.Logout();
  Pump(rec, {&stand, &ann}, 800);
  stand.client.Logout();
  Pump(rec, {&stand, &ann}, 800);

  for (uint16_t id : rec.item_ids) {
    const ItemType* t = types->ByClientId(id);
    rec.out << "item " << id << " " << t->server_id << " " << t->stackable << t->fluid
            << t->animated << t->ground << t->on_top << t->container << " "
            << int(t->top_order) << "\n";
  }
  std::cerr << "ann started at " << ann_at.x << "," << ann_at.y << "; stand closed: "
            << stand.client.close_reason() << "\n";
  for (auto [opcode, n] : rec.per_opcode) std::fprintf(stderr, "%02X:%d ", opcode, n);
  std::cerr << "\n";
  return 0;
}

#include "sim/message_interpreter.h"

#include "common/convert.h"
#include "common/text.h"
#include "sim/byte_reader.h"
#include "sim/client_state.h"
#include "sim/item_moves.h"
#include "sim/server_rules.h"
#include "sim/stand_builder.h"
#include "sim/walking.h"

namespace zarvik::sim {
namespace {

constexpr uint8_t kSay = 1, kWhisper = 2, kYell = 3;
constexpr int32_t kTeleportEffect = 11;
constexpr size_t kMaxSpeech = 255;

Outcome Refuse(std::string why) { return {Outcome::Kind::kRefused, std::move(why)}; }
Outcome Malformed(std::string why) { return {Outcome::Kind::kMalformed, std::move(why)}; }

Outcome ApplySpeech(InterpreterContext& ctx, ByteReader& r) {
  const uint8_t type = r.U8();
  if (!r.ok()) return Malformed("speech without a type");
  if (type != kSay && type != kWhisper && type != kYell) {
    return Refuse("speech type " + IntToStr(type) + " is not handled");
  }
  const std::string text = r.String();
  if (!r.ok()) return Malformed("speech text cut short");
  if (text.empty()) return Refuse("nothing to say");
  if (text.size() > kMaxSpeech) return Refuse("speech longer than 255 characters");
  std::string why;
  if (!SpeechAllowed(ctx.pace, ctx.now_ms, type == kYell, ctx.world.self().level, why)) {
    return Refuse(why);
  }
  const Creature& me = ctx.world.self();
  ctx.world.Tell(event::CreatureSay{me.name, me.level, type, me.pos, text});
  return {Outcome::Kind::kApplied, ChatLine(ctx.clock_text, me, type, text)};
}

Outcome ApplyBrowseField(InterpreterContext& ctx, ByteReader& r) {
  const uint16_t x = r.U16();
  const uint16_t y = r.U16();
  const uint8_t z = r.U8();
  if (!r.ok()) return Malformed("browse field message too short");
  const Position pos{x, y, z};
  if (!InReach(ctx.world, pos)) return Refuse("browse field out of reach " + PositionText(pos));
  const int32_t number = FieldNumber(pos);
  if (ctx.browse_field_toggles && ctx.world.FindWindow(number) != nullptr) {
    ctx.world.CloseWindow(number);
    return {Outcome::Kind::kApplied, "closed container " + IntToStr(number)};
  }
  ctx.world.OpenField(number, pos);
  return {Outcome::Kind::kApplied,
          "browse field " + PositionText(pos) + " as container " + IntToStr(number)};
}

Outcome ApplyContainerUp(InterpreterContext& ctx, ByteReader& r) {
  const uint8_t number = r.U8();
  if (!r.ok()) return Malformed("container up without a container");
  World& world = ctx.world;
  const Window* window = world.FindWindow(number);
  if (window == nullptr) return Refuse("no container " + IntToStr(number) + " open");
  // A container that lies in no container, and a browse field itself, go up to the browse
  // field of their square, in the same window.
  std::optional<Position> square = window->field;
  const ContainerId parent = square ? 0 : world.container(window->container).parent;
  if (parent == 0) {
    if (!square) square = ContainerSquare(world, window->container);
    if (!square) return Refuse("container " + IntToStr(number) + " lies nowhere");
    world.OpenField(number, *square);
    return {Outcome::Kind::kApplied,
            "up to browse field " + PositionText(*square) + " in container " + IntToStr(number)};
  }
  world.OpenWindow(number, parent);
  return {Outcome::Kind::kApplied,
          "up to " + world.container(parent).title + " in container " + IntToStr(number)};
}

Outcome ApplySetOutfit(InterpreterContext& ctx, ByteReader& r) {
  Outfit sent;
  sent.look_type = r.U16();
  sent.head = r.U8();
  sent.body = r.U8();
  sent.legs = r.U8();
  sent.feet = r.U8();
  sent.addons = r.U8();
  sent.mount = r.U16();
  if (!r.ok()) return Malformed("outfit message too short");
  ctx.record.outfits_set.push_back(sent);
  // No mount is owned: asking for one changes nothing at all; mount 0 dismounts.
  if (sent.mount != 0) return Refuse("the character owns no mount " + IntToStr(sent.mount));
  Outfit& outfit = ctx.world.self().outfit;
  outfit.mount = 0;
  if (!CanWear(ctx.world, sent.look_type, sent.addons)) {
    return Refuse("the character may not wear look type " + IntToStr(sent.look_type) +
                  " with addons " + IntToStr(sent.addons));
  }
  outfit = sent;
  return {Outcome::Kind::kApplied, "outfit " + IntToStr(sent.look_type) + " colours " +
                                       IntToStr(sent.head)};
}

}  // namespace

std::string ChatLine(const std::string& clock_text, const Creature& speaker, int type,
                     const std::string& text) {
  return FormatChatLine(clock_text, speaker.name, speaker.level, static_cast<uint8_t>(type), text);
}

Outcome ApplyClientMessage(InterpreterContext& ctx, std::span<const uint8_t> bytes) {
  if (bytes.empty()) return Malformed("empty message");
  ByteReader r(bytes.subspan(1));
  switch (bytes[0]) {
    case 0x96:
      return ApplySpeech(ctx, r);
    case 0x78:
      return ApplyMove(ctx, r);
    case 0x82:
      return ApplyUse(ctx, r);
    case 0xCB:
      return ApplyBrowseField(ctx, r);
    case 0x88:
      return ApplyContainerUp(ctx, r);
    case 0xD2:
      ++ctx.record.outfit_requests;
      return {Outcome::Kind::kApplied, "outfit window requested"};
    case 0xD3:
      return ApplySetOutfit(ctx, r);
    case 0x0F:
      // The login packet's opcode: the server does nothing with it from a character in game.
      ++ctx.record.teleport_effects;
      return Refuse("0x0F from a character in the game does nothing");
    case 0x65:
    case 0x66:
    case 0x67:
    case 0x68:
      return ApplyStep(ctx, static_cast<Direction>(bytes[0] - 0x65));
    case 0x6F:
    case 0x70:
    case 0x71:
    case 0x72:
      return ApplyTurn(ctx, static_cast<Direction>(bytes[0] - 0x6F));
    default:
      return Refuse("unknown opcode $" + Hex8(bytes[0]).substr(6));
  }
}

}  // namespace zarvik::sim

#include "protocol/game_client.h"

#include <algorithm>

namespace zarvik::protocol {
namespace {

constexpr uint8_t kLogout = 0x14, kPingAnswer = 0x1E;

}  // namespace

GameClient::GameClient(const ItemTypes& items, const RsaKey& server_key)
    : items_(items), server_key_(server_key), rng_(std::random_device{}()) {}

XteaKey GameClient::NewKey() {
  XteaKey key;
  for (uint32_t& part : key) part = static_cast<uint32_t>(rng_());
  return key;
}

void GameClient::StartLogin(const std::string& host, uint16_t port, const Credentials& who) {
  Close();
  close_kind_ = CloseKind::kNone;
  close_reason_.clear();
  login_reply_ = {};
  frames_ = {};
  key_ = NewKey();
  const std::vector<uint8_t> packet = BuildLoginPacket(who, key_, server_key_);
  if (packet.empty()) return CloseFor(CloseKind::kRefused, "account and password too long");
  if (!socket_.Connect(host, port)) return CloseFor(CloseKind::kLost, socket_.error());
  socket_.Send(packet);
  state_ = State::kLoggingIn;
}

bool GameClient::EnterGame(const std::string& character) {
  if (state_ != State::kCharacterList) return false;
  const auto& list = login_reply_.characters;
  const auto it = std::find_if(list.begin(), list.end(),
                               [&](const CharacterListing& c) { return c.name == character; });
  if (it == list.end()) return false;
  const auto world = std::find_if(login_reply_.worlds.begin(), login_reply_.worlds.end(),
                                  [&](const World& w) { return w.id == it->world; });
  if (world == login_reply_.worlds.end()) return false;
  frames_ = {};
  key_ = NewKey();
  greeted_ = false;
  character_ = character;
  parser_.emplace(items_);
  if (!socket_.Connect(world->host, world->port)) {
    CloseFor(CloseKind::kLost, socket_.error());
    return false;
  }
  state_ = State::kEntering;
  return true;
}

std::vector<ServerMessage> GameClient::Pump() {
  if (state_ == State::kLoggingIn) PumpLogin();
  if (state_ == State::kEntering || state_ == State::kInGame) return PumpGame();
  return {};
}

void GameClient::PumpLogin() {
  frames_.Feed(socket_.Receive());
  if (auto payload = frames_.Next()) {
    const Opened opened = OpenPayload(*payload, key_);
    if (!opened.ok()) return CloseFor(CloseKind::kMalformed, "login reply: " + opened.error);
    if (on_packet) on_packet(opened.body);
    login_reply_ = ParseLoginReply(opened.body);
    socket_.Close();
    if (!login_reply_.malformed.empty()) return CloseFor(CloseKind::kMalformed, login_reply_.malformed);
    if (!login_reply_.error.empty()) return CloseFor(CloseKind::kRefused, login_reply_.error);
    state_ = State::kCharacterList;
    return;
  }
  if (!frames_.error().empty()) return CloseFor(CloseKind::kMalformed, frames_.error());
  if (socket_.closed_by_peer()) CloseFor(CloseKind::kLost, "login server closed the connection");
}

std::vector<ServerMessage> GameClient::PumpGame() {
  std::vector<ServerMessage> out;
  frames_.Feed(socket_.Receive());
  while (state_ == State::kEntering || state_ == State::kInGame) {
    std::optional<std::vector<uint8_t>> payload = frames_.Next();
    if (!payload) break;
    if (!greeted_) {
      const Opened opened = OpenPayload(*payload, std::nullopt);
      const std::optional<Challenge> challenge = opened.ok() ? ParseChallenge(opened.body) : std::nullopt;
      if (!challenge) {
        CloseFor(CloseKind::kMalformed, "game server greeting did not read");
        break;
      }
      greeted_ = true;
      socket_.Send(BuildGameLoginPacket({login_reply_.session_key, character_, *challenge}, key_,
                                        server_key_));
      continue;
    }
    const Opened opened = OpenPayload(*payload, key_);
    if (!opened.ok()) {
      CloseFor(CloseKind::kMalformed, "packet: " + opened.error);
      break;
    }
    if (on_packet) on_packet(opened.body);
    ParseResult parsed = parser_->Parse(opened.body);
    for (ServerMessage& m : parsed.messages) {
      if (std::holds_alternative<PingMsg>(m)) Send(std::vector<uint8_t>{kPingAnswer});
      if (std::holds_alternative<SelfAppearMsg>(m)) state_ = State::kInGame;
      if (const auto* bye = std::get_if<DisconnectMsg>(&m)) {
        close_kind_ = CloseKind::kDisconnected;
        close_reason_ = bye->text;
      }
      out.push_back(std::move(m));
    }
    if (!parsed.ok()) {
      CloseFor(CloseKind::kMalformed, parsed.Describe());
      break;
    }
  }
  if (state_ != State::kClosed && !frames_.error().empty()) {
    CloseFor(CloseKind::kMalformed, frames_.error());
  } else if (state_ != State::kClosed && socket_.closed_by_peer()) {
    // A server's farewell text stays the reason; otherwise the connection was lost.
    if (close_kind_ == CloseKind::kDisconnected) {
      socket_.Close();
      state_ = State::kClosed;
    } else {
      CloseFor(CloseKind::kLost, "game server closed the connection");
    }
  }
  return out;
}

void GameClient::Send(std::span<const uint8_t> message) {
  if (state_ != State::kInGame && state_ != State::kEntering) return;
  socket_.Send(FrameEncrypted(message, key_));
}

void GameClient::Logout() { Send(std::vector<uint8_t>{kLogout}); }

void GameClient::Close() {
  if (state_ != State::kIdle && state_ != State::kClosed) CloseFor(CloseKind::kByUs, "closed by us");
  socket_.Close();
}

void GameClient::CloseFor(CloseKind kind, const std::string& reason) {
  socket_.Close();
  state_ = State::kClosed;
  close_kind_ = kind;
  close_reason_ = reason;
}

}  // namespace zarvik::protocol

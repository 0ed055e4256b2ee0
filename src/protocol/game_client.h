#pragma once
// One client of the game: logs in to the login server, takes the character list, enters the
// game server with a character and then exchanges game messages. Pollable: nothing blocks
// but the connects, and nothing runs between calls. Pings are answered inside Pump.
//
// A packet that does not open, or a message that does not parse, closes the connection: the
// reason says what and where (close_reason()), so that no message is ever skipped silently.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "protocol/framing.h"
#include "protocol/game_parser.h"
#include "protocol/item_types.h"
#include "protocol/login.h"
#include "protocol/rsa.h"
#include "protocol/server_messages.h"
#include "protocol/tcp_socket.h"

namespace zarvik::protocol {

class GameClient {
 public:
  enum class State { kIdle, kLoggingIn, kCharacterList, kEntering, kInGame, kClosed };
  enum class CloseKind { kNone, kRefused, kDisconnected, kMalformed, kLost, kByUs };

  GameClient(const ItemTypes& items, const RsaKey& server_key);

  // Connects to the login server and sends account and password; the character list (or
  // the refusal) arrives through Pump.
  void StartLogin(const std::string& host, uint16_t port, const Credentials& who);
  // From the character list: connects to the character's world and enters it.
  bool EnterGame(const std::string& character);
  // Reads what has arrived. In the game: the messages, in order.
  std::vector<ServerMessage> Pump();
  // A client message (opcode first); only in the game.
  void Send(std::span<const uint8_t> message);
  // Asks the server to log the character out (it closes the connection when it has).
  void Logout();
  void Close();

  State state() const { return state_; }
  const LoginReply& login_reply() const { return login_reply_; }
  CloseKind close_kind() const { return close_kind_; }
  const std::string& close_reason() const { return close_reason_; }
  const GameParser* parser() const { return parser_ ? &*parser_ : nullptr; }
  // Every packet's plain bytes as it arrives (the login reply, then the game's), before it
  // is read: for recording.
  std::function<void(std::span<const uint8_t>)> on_packet;

 private:
  void PumpLogin();
  std::vector<ServerMessage> PumpGame();
  void CloseFor(CloseKind kind, const std::string& reason);
  XteaKey NewKey();

  const ItemTypes& items_;
  const RsaKey& server_key_;
  std::mt19937 rng_;
  State state_ = State::kIdle;
  TcpSocket socket_;
  FrameReader frames_;
  XteaKey key_{};
  bool greeted_ = false;
  LoginReply login_reply_;
  std::string character_;
  std::optional<GameParser> parser_;
  CloseKind close_kind_ = CloseKind::kNone;
  std::string close_reason_;
};

}  // namespace zarvik::protocol

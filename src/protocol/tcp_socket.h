#pragma once
// A TCP connection that never blocks after it is made: reads take what has arrived, writes
// queue what the socket cannot take yet. POSIX sockets.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zarvik::protocol {

class TcpSocket {
 public:
  TcpSocket() = default;
  ~TcpSocket();
  TcpSocket(const TcpSocket&) = delete;
  TcpSocket& operator=(const TcpSocket&) = delete;
  TcpSocket(TcpSocket&& other) noexcept;
  TcpSocket& operator=(TcpSocket&& other) noexcept;

  // Connects (blocking, at most timeout_ms); error() says why not.
  bool Connect(const std::string& host, uint16_t port, int timeout_ms = 3000);
  // Queues the bytes and sends what the socket takes now.
  void Send(std::span<const uint8_t> bytes);
  // Everything that has arrived; sends what is still queued first.
  std::vector<uint8_t> Receive();
  void Close();

  bool open() const { return fd_ >= 0; }
  // The peer closed the connection (after its last bytes were received), or it broke.
  bool closed_by_peer() const { return closed_by_peer_; }
  const std::string& error() const { return error_; }

 private:
  void Flush();
  int fd_ = -1;
  std::vector<uint8_t> outgoing_;
  bool closed_by_peer_ = false;
  std::string error_;
};

}  // namespace zarvik::protocol

#include "protocol/tcp_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace zarvik::protocol {

TcpSocket::~TcpSocket() { Close(); }

TcpSocket::TcpSocket(TcpSocket&& other) noexcept { *this = std::move(other); }

TcpSocket& TcpSocket::operator=(TcpSocket&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    outgoing_ = std::move(other.outgoing_);
    closed_by_peer_ = other.closed_by_peer_;
    error_ = std::move(other.error_);
  }
  return *this;
}

bool TcpSocket::Connect(const std::string& host, uint16_t port, int timeout_ms) {
  Close();
  closed_by_peer_ = false;
  error_.clear();
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) {
    error_ = "cannot resolve " + host;
    return false;
  }
  fd_ = socket(found->ai_family, SOCK_STREAM, 0);
  if (fd_ < 0) {
    freeaddrinfo(found);
    error_ = std::strerror(errno);
    return false;
  }
  fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
  int result = connect(fd_, found->ai_addr, found->ai_addrlen);
  freeaddrinfo(found);
  if (result != 0 && errno == EINPROGRESS) {
    pollfd p{fd_, POLLOUT, 0};
    result = poll(&p, 1, timeout_ms) == 1 ? 0 : -1;
    int so_error = 0;
    socklen_t length = sizeof so_error;
    if (result == 0) getsockopt(fd_, SOL_SOCKET, SO_ERROR, &so_error, &length);
    if (result != 0 || so_error != 0) {
      error_ = result != 0 ? "connect timed out" : std::strerror(so_error);
      Close();
      return false;
    }
  } else if (result != 0) {
    error_ = std::strerror(errno);
    Close();
    return false;
  }
  // Small messages go out at once, as the game client sends them.
  int one = 1;
  setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return true;
}

void TcpSocket::Send(std::span<const uint8_t> bytes) {
  if (fd_ < 0) return;
  outgoing_.insert(outgoing_.end(), bytes.begin(), bytes.end());
  Flush();
}

void TcpSocket::Flush() {
  while (fd_ >= 0 && !outgoing_.empty()) {
    const ssize_t sent = send(fd_, outgoing_.data(), outgoing_.size(), MSG_NOSIGNAL);
    if (sent > 0) {
      outgoing_.erase(outgoing_.begin(), outgoing_.begin() + sent);
      continue;
    }
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
    error_ = sent < 0 ? std::strerror(errno) : "connection closed";
    closed_by_peer_ = true;
    return;
  }
}

std::vector<uint8_t> TcpSocket::Receive() {
  std::vector<uint8_t> got;
  Flush();
  uint8_t buffer[16384];
  while (fd_ >= 0 && !closed_by_peer_) {
    const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
    if (n > 0) {
      got.insert(got.end(), buffer, buffer + n);
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) break;
    closed_by_peer_ = true;
    if (n < 0) error_ = std::strerror(errno);
  }
  return got;
}

void TcpSocket::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  outgoing_.clear();
}

}  // namespace zarvik::protocol

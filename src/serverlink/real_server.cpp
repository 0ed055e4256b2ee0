#include "serverlink/real_server.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "common/convert.h"
#include "serverlink/tcp_link.h"

namespace zarvik::serverlink {
namespace {

// The item types first, so that the link that reads with them goes before them.
class OwningLink : public sim::ServerLink {
 public:
  OwningLink(protocol::ItemTypes items, const ServerAddress& server)
      : items_(std::move(items)), link_(items_, server) {}
  uint64_t Send(std::span<const uint8_t> bytes) override { return link_.Send(bytes); }
  std::vector<sim::ReceivedEvent> Receive(int64_t now_ms) override { return link_.Receive(now_ms); }
  void Login(const sim::LoginRequest& request) override { link_.Login(request); }
  void Close() override { link_.Close(); }

 private:
  protocol::ItemTypes items_;
  TcpLink link_;
};

}  // namespace

std::unique_ptr<sim::ServerLink> RealServerLink(const std::string& host_port,
                                                const std::string& items_otb, std::string& error) {
  const size_t colon = host_port.rfind(':');
  const std::optional<int32_t> port =
      colon == std::string::npos ? std::nullopt : TryStrToInt(host_port.substr(colon + 1));
  if (colon == 0 || !port || *port <= 0 || *port > 65535) {
    error = "--server needs HOST:PORT, not '" + host_port + "'";
    return nullptr;
  }
  std::ifstream in(items_otb, std::ios::binary);
  if (!in) {
    error = "cannot read the server's items.otb '" + items_otb + "' (--items FILE)";
    return nullptr;
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  std::optional<protocol::ItemTypes> items = protocol::ItemTypes::FromOtb(bytes, error);
  if (!items) return nullptr;
  return std::make_unique<OwningLink>(std::move(*items),
                                      ServerAddress{host_port.substr(0, colon), static_cast<uint16_t>(*port)});
}

}  // namespace zarvik::serverlink

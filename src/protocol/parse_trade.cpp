// Shops, trade and the market: 0x7A to 0x7F, 0xF6 to 0xF9.
#include "protocol/parsers.h"

namespace zarvik::protocol::detail {
namespace {

constexpr uint16_t kOwnOffers = 0xFFFE, kOwnHistory = 0xFFFF;
constexpr int kDetailLines = 15;

ShopMsg Shop(WireReader& r) {
  ShopMsg m;
  m.npc_name = r.String();
  const uint16_t n = r.U16();
  for (int i = 0; i < n && r.ok(); ++i) {
    ShopItem s;
    s.client_id = r.U16();
    s.sub_type = r.U8();
    s.name = r.String();
    s.weight = r.U32();
    s.buy_price = r.U32();
    s.sell_price = r.U32();
    m.items.push_back(std::move(s));
  }
  return m;
}

MarketStatistics Statistics(WireReader& r, bool& present) {
  MarketStatistics s;
  present = r.U8() != 0;
  if (present) {
    s.transactions = r.U32();
    s.total = r.U32();
    s.highest = r.U32();
    s.lowest = r.U32();
  }
  return s;
}

std::vector<MarketOffer> Offers(WireReader& r, MarketBrowseKind kind) {
  std::vector<MarketOffer> offers;
  const uint32_t n = r.U32();
  for (uint32_t i = 0; i < n && r.ok(); ++i) {
    MarketOffer o;
    o.timestamp = r.U32();
    o.counter = r.U16();
    if (kind != MarketBrowseKind::kItem) o.client_id = r.U16();
    o.amount = r.U16();
    o.price = r.U32();
    if (kind == MarketBrowseKind::kItem) o.player = r.String();
    if (kind == MarketBrowseKind::kOwnHistory) o.state = r.U8();
    offers.push_back(std::move(o));
  }
  return offers;
}

MarketBrowseMsg MarketBrowse(WireReader& r) {
  MarketBrowseMsg m;
  const uint16_t what = r.U16();
  m.kind = what == kOwnOffers    ? MarketBrowseKind::kOwnOffers
           : what == kOwnHistory ? MarketBrowseKind::kOwnHistory
                                 : MarketBrowseKind::kItem;
  if (m.kind == MarketBrowseKind::kItem) m.client_id = what;
  m.buy = Offers(r, m.kind);
  m.sell = Offers(r, m.kind);
  return m;
}

}  // namespace

bool ParseTradeMessage(uint8_t opcode, ParseContext& c, std::vector<ServerMessage>& out) {
  WireReader& r = c.r;
  switch (opcode) {
    case 0x7A: out.push_back(Shop(r)); return true;
    case 0x7B: {
      SaleListMsg m;
      m.money = r.U64();
      const uint8_t n = r.U8();
      for (int i = 0; i < n && r.ok(); ++i) {
        const uint16_t id = r.U16();
        m.items.push_back({id, r.U8()});
      }
      out.push_back(std::move(m));
      return true;
    }
    case 0x7C: out.push_back(CloseShopMsg{}); return true;
    case 0x7D:
    case 0x7E: {
      TradeItemsMsg m;
      m.own = opcode == 0x7D;
      m.trader = r.String();
      const uint8_t n = r.U8();
      for (int i = 0; i < n && c.ok(); ++i) m.items.push_back(ReadItem(c));
      out.push_back(std::move(m));
      return true;
    }
    case 0x7F: out.push_back(CloseTradeMsg{}); return true;
    case 0xF6: {
      MarketEnterMsg m;
      m.balance = r.U64();
      m.offer_count = r.U8();
      const uint16_t n = r.U16();
      for (int i = 0; i < n && r.ok(); ++i) {
        const uint16_t ware = r.U16();
        m.depot_items.emplace_back(ware, r.U16());
      }
      out.push_back(std::move(m));
      return true;
    }
    case 0xF7: out.push_back(MarketLeaveMsg{}); return true;
    case 0xF8: {
      MarketDetailMsg m;
      m.client_id = r.U16();
      for (int i = 0; i < kDetailLines && r.ok(); ++i) m.descriptions.push_back(r.String());
      m.purchases = Statistics(r, m.has_purchases);
      m.sales = Statistics(r, m.has_sales);
      out.push_back(std::move(m));
      return true;
    }
    case 0xF9: out.push_back(MarketBrowse(r)); return true;
    default: return false;
  }
}

}  // namespace zarvik::protocol::detail

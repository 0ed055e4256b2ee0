#include "sim/memory_image.h"

#include <algorithm>
#include <cstring>

#include "sim/items.h"

namespace zarvik::sim {
namespace {

// Where the client's own heap objects live (the values the pointers hold). Far from the image's
// static data and from each other, whatever the layout's offsets.
constexpr uint32_t kHeap = 0x03A00000;
constexpr uint32_t kRoot = kHeap;               // p1
constexpr uint32_t kList = kHeap + 0x100;       // p2
constexpr uint32_t kObjects = kHeap + 0x1000;   // p3 of window n at + n * 0x100
constexpr uint32_t kRecords = kHeap + 0x10000;  // p4 of window n at + n * 0x1000
constexpr uint32_t kSlots = kHeap + 0x100000;   // slot array of window n at + n * 0x10000
constexpr uint32_t kChat1 = kHeap + 0x200000;   // P1
constexpr uint32_t kChat2 = kHeap + 0x200100;   // P2
constexpr uint32_t kChat3 = kHeap + 0x200200;   // P3, the text
constexpr int32_t kListEntries = 16;
constexpr uint32_t kTitleRoom = 32;  // the title ends before the item count at +36
constexpr uint32_t kNameRoom = 32;   // a creature's name ends before z at +36

uint32_t U(int32_t v) { return static_cast<uint32_t>(v); }

}  // namespace

MemoryImage::MemoryImage() : chat_(kChatCapacity, 0) {}
MemoryImage::~MemoryImage() = default;

void MemoryImage::Clear() {
  pages_.clear();
  slot_history_.clear();
}

uint8_t* MemoryImage::Byte(uint32_t address, bool create) {
  const uint32_t page = address / kPageSize;
  auto it = pages_.find(page);
  if (it == pages_.end()) {
    if (!create) return nullptr;
    std::unique_ptr<Page> fresh;
    if (spare_.empty()) {
      fresh = std::make_unique<Page>();
    } else {
      fresh = std::move(spare_.back());
      spare_.pop_back();
    }
    fresh->fill(0);
    it = pages_.emplace(page, std::move(fresh)).first;
  }
  return it->second->data() + address % kPageSize;
}

void MemoryImage::Map(uint32_t address, uint32_t length) {
  if (length == 0) return;
  const uint64_t last = static_cast<uint64_t>(address) + length - 1;
  const uint64_t end = std::min<uint64_t>(last, 0xFFFFFFFFull);
  for (uint64_t a = address; a <= end; a = (a / kPageSize + 1) * kPageSize) {
    Byte(static_cast<uint32_t>(a), true);
  }
}

void MemoryImage::Put(uint32_t address, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const uint32_t a = static_cast<uint32_t>(address + done);
    const size_t n = std::min<size_t>(bytes.size() - done, kPageSize - a % kPageSize);
    std::memcpy(Byte(a, true), bytes.data() + done, n);
    done += n;
  }
}

void MemoryImage::Put32(uint32_t address, int32_t value) {
  const uint32_t v = static_cast<uint32_t>(value);
  const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                        static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
  Put(address, b);
}

void MemoryImage::Put16(uint32_t address, int16_t value) {
  const uint16_t v = static_cast<uint16_t>(value);
  const uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
  Put(address, b);
}

void MemoryImage::PutText(uint32_t address, const std::string& text, uint32_t room) {
  // Room for a 255-byte read after the text's start, as the stand reads strings in one go.
  Map(address, 256);
  const size_t n = std::min<size_t>(text.size(), room - 1);
  Put(address, {reinterpret_cast<const uint8_t*>(text.data()), n});
  const uint8_t zero[1] = {0};
  Put(static_cast<uint32_t>(address + n), zero);
}

bool MemoryImage::Read(uint32_t address, std::span<uint8_t> out) const {
  if (static_cast<uint64_t>(address) + out.size() > 0x100000000ull) return false;
  size_t done = 0;
  while (done < out.size()) {
    const uint32_t a = static_cast<uint32_t>(address + done);
    auto it = pages_.find(a / kPageSize);
    if (it == pages_.end()) return false;
    const size_t n = std::min<size_t>(out.size() - done, kPageSize - a % kPageSize);
    std::memcpy(out.data() + done, it->second->data() + a % kPageSize, n);
    done += n;
  }
  return true;
}

bool MemoryImage::Write(uint32_t address, std::span<const uint8_t> bytes) {
  if (static_cast<uint64_t>(address) + bytes.size() > 0x100000000ull) return false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (Byte(static_cast<uint32_t>(address + i), false) == nullptr) return false;
  }
  Put(address, bytes);
  // Writes into the chat text stay until the client gets its next line.
  for (size_t i = 0; i < bytes.size(); ++i) {
    const uint64_t a = static_cast<uint64_t>(address) + i;
    if (a >= chat_address_ && a < static_cast<uint64_t>(chat_address_) + chat_.size()) {
      chat_[a - chat_address_] = bytes[i];
    }
  }
  return true;
}

void MemoryImage::Rebuild(const ClientState& client, const Layout& layout, uint32_t delta,
                          HeapPlacement placement) {
  // Pages are reused: a busy stand makes the world change between most of its reads.
  for (auto& [number, page] : pages_) spare_.push_back(std::move(page));
  pages_.clear();
  const bool reads_land = placement == HeapPlacement::kWhereReadsLand;
  const uint32_t single = reads_land ? delta : 0;
  const uint32_t twice = reads_land ? 2 * delta : 0;
  LayOutSelf(client, layout, delta);
  LayOutBattleList(client, layout, delta);
  LayOutContainers(client, layout, delta, single, twice);
  LayOutChat(client, layout, delta, single);
}

void MemoryImage::LayOutSelf(const ClientState& client, const Layout& layout, uint32_t delta) {
  const ClientCreature& me = client.self();
  Put32(U(layout.xselfID) + delta, static_cast<int32_t>(me.id));
  Put32(U(layout.selfX) + delta, me.pos.x);
  Put32(U(layout.selfY) + delta, me.pos.y);
  Put32(U(layout.selfZ) + delta, me.pos.z);
}

void MemoryImage::LayOutBattleList(const ClientState& client, const Layout& layout, uint32_t delta) {
  const uint32_t start = U(layout.BATTLELIST_START) + delta;
  const uint32_t stride = U(layout.bl_offset);
  // The client's array is a fixed block: every entry the stand may scan reads, as zeros when
  // unused.
  if (stride > 0 && stride <= kPageSize) {
    Map(start, static_cast<uint32_t>(kBattleEntries) * stride + 260);
  } else {
    for (int32_t i = 0; i < kBattleEntries; ++i) Map(start + U(i) * stride, 260);
  }
  const auto& list = client.battle_list();
  for (size_t i = 0; i < list.size() && i < static_cast<size_t>(kBattleEntries); ++i) {
    const ClientCreature* c = &list[i];
    const uint32_t e = start + static_cast<uint32_t>(i) * stride;
    Put32(e + 0, static_cast<int32_t>(c->id));
    PutText(e + 4, c->name, kNameRoom);
    Put32(e + 36, c->pos.z);
    Put32(e + 40, c->pos.y);
    Put32(e + 44, c->pos.x);
    Put32(e + 96, c->outfit.look_type);
    Put32(e + 100, c->outfit.head);
    Put32(e + 104, c->outfit.body);
    Put32(e + 108, c->outfit.legs);
    Put32(e + 112, c->outfit.feet);
    Put32(e + 116, c->outfit.addons);
    Put32(e + 164, c->visible ? 1 : 0);
  }
}

void MemoryImage::LayOutContainers(const ClientState& client, const Layout& layout, uint32_t delta,
                                   uint32_t single, uint32_t twice) {
  Put32(U(layout.backpack_ptr) + delta, static_cast<int32_t>(kRoot));
  Put32(kRoot + U(layout.bp_offset1) + single, static_cast<int32_t>(kList));
  const auto& windows = client.windows();
  std::map<uint32_t, std::vector<std::pair<int16_t, int16_t>>> history;
  for (int32_t n = 0; n < kListEntries; ++n) {
    const uint32_t entry = kList + U(layout.bp_offset2) + 4 * U(n) + twice;
    if (static_cast<size_t>(n) >= windows.size()) {
      Put32(entry, 0);
      continue;
    }
    const ClientWindow& w = windows[static_cast<size_t>(n)];
    const uint32_t p3 = kObjects + U(n) * 0x100;
    const uint32_t p4 = kRecords + U(n) * 0x1000;
    const uint32_t slots = kSlots + U(n) * 0x10000;
    const uint32_t record = p4 + U(layout.bp_offset4);
    Put32(entry, static_cast<int32_t>(p3));
    Put32(p3 + U(layout.bp_offset3) + twice, static_cast<int32_t>(p4));
    Put32(p4 + twice, w.number);
    PutText(record + twice, w.title, kTitleRoom);
    const std::vector<event::ItemView>& items = w.items;
    Put32(record + 36 + twice, static_cast<int32_t>(items.size()));
    Put32(record + 44 + twice, static_cast<int32_t>(slots));
    // Slots beyond the item count keep the stack they last showed, as long as the window is
    // the same window object.
    auto& past = history[w.serial];
    if (auto it = slot_history_.find(w.serial); it != slot_history_.end()) past = it->second;
    if (past.size() < items.size()) past.resize(items.size());
    for (size_t k = 0; k < items.size(); ++k) {
      const event::ItemView& it = items[k];
      const int32_t count = IsStackable(it.id) ? it.count : 0;
      past[k] = {static_cast<int16_t>(count), static_cast<int16_t>(it.id)};
    }
    const uint32_t step = U(layout.StepSlot);
    for (size_t k = 0; k < past.size(); ++k) {
      const uint32_t slot = slots + static_cast<uint32_t>(k) * step + single;
      Put16(slot + 4, past[k].first);
      Put16(slot + 8, past[k].second);
    }
    Map(slots + single, 16);
  }
  slot_history_ = std::move(history);
}

void MemoryImage::LayOutChat(const ClientState& client, const Layout& layout, uint32_t delta,
                             uint32_t single) {
  Put32(U(layout.lastmsg) + delta, static_cast<int32_t>(kChat1));
  Put32(kChat1 + 20 + single, static_cast<int32_t>(kChat2));
  Put32(kChat2 + 72 + single, static_cast<int32_t>(kChat3));
  if (client.ChatSerial() != chat_serial_) {
    chat_serial_ = client.ChatSerial();
    std::fill(chat_.begin(), chat_.end(), 0);
    const std::string& line = client.chat_line();
    std::copy_n(line.begin(), std::min(line.size(), chat_.size() - 1), chat_.begin());
  }
  chat_address_ = kChat3 + single;
  Put(chat_address_, chat_);
}

}  // namespace zarvik::sim

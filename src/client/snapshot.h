#pragma once
// What the reader has taken of the client's memory since the stand last waited or sent
// something: whole pages, each the bytes of one read of the client. The reads of a handler are
// served from here, so that a container's record and its slots, a battle-list scan or the chat
// line's chain cost one read of the client each and show the client at one moment, not field by
// field while it moves on. Only what was read is kept: a page that could not be read is read
// again when it is asked for, and fails or not as the client answers then.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/types.h"

namespace zarvik::client {

class Snapshot {
 public:
  Snapshot() { pages_.reserve(32); }
  // Copies the bytes from `address` on that kept pages hold, up to the first page that is not
  // kept or the end of `out`; how many. The rest of `out` is left as it was.
  size_t Copy(platform::Address address, std::span<uint8_t> out) const;
  // How many bytes from `address` on, up to `size`, kept pages hold.
  size_t Kept(platform::Address address, size_t size) const;
  // Keeps the whole pages of a block read from the page-aligned `start`; `bytes` are the ones
  // that were read. A page kept already stays as it was first read, so that two reads of one
  // value between two waits agree.
  void Keep(platform::Address start, std::span<const uint8_t> bytes);
  // What the stand wrote into the client: kept pages take the new bytes.
  void Overwrite(platform::Address address, std::span<const uint8_t> bytes);
  // Drops the kept pages that [address, address + size) touches.
  void Drop(platform::Address address, size_t size);
  void Clear() { pages_.clear(); }
  bool Empty() const { return pages_.empty(); }

 private:
  struct Page {
    uint32_t number = 0;  // address / kPageSize
    std::array<uint8_t, platform::kPageSize> bytes{};
  };
  const Page* Find(uint32_t number) const;
  Page* Find(uint32_t number);

  // A handler keeps a dozen pages or so; a list looked through from the front is the quickest.
  std::vector<Page> pages_;
};

}  // namespace zarvik::client

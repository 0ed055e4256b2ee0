#include "platform/partial_read.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/fake_client_os.h"

namespace zarvik::platform {
namespace {

// A process whose memory holds the byte 0xAB everywhere in [first, last) except on the pages
// the case makes no-access: a read fails as a whole when it touches one, as on Windows.
TEST(ReadUpToFault, ReadsUpToTheFirstPageThatCannotBeRead) {
  struct Case {
    const char* name;
    Address address;
    size_t size;
    std::vector<Address> no_access_pages;
    size_t expected;
    std::vector<size_t> read_sizes;  // the calls made, each from the start
  };
  const std::vector<Case> cases = {
      {"all readable: one call", 0x1F80, 0x100, {}, 0x100, {0x100}},
      {"the second page cannot be read", 0x1F80, 0x100, {0x2000}, 0x80, {0x100, 0x80}},
      {"the first page cannot be read", 0x1F80, 0x100, {0x1000}, 0, {0x100, 0x80}},
      {"within one page: no second try", 0x1800, 0x100, {0x1000}, 0, {0x100}},
      {"up to the third page", 0x1800, 0x2000, {0x3000}, 0x1800, {0x2000, 0x800, 0x1800}},
      {"the end of the address space", 0xFFFFFF00, 0x200, {}, 0x100, {0x200, 0x100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::FakeClientOs os;
    os.AddWindow(1, 7);
    test::FakeProcess& p = os.Process(7);
    for (uint64_t a = c.address; a < uint64_t{c.address} + c.size && a <= 0xFFFFFFFF; ++a) {
      p.Poke8(static_cast<Address>(a), 0xAB);
    }
    for (Address page : c.no_access_pages) p.NoAccessPage(page);
    const Handle h = os.OpenProcess(kProcessAllAccess, 7);
    std::vector<uint8_t> out(c.size, 0x55);
    EXPECT_EQ(ReadUpToFault(os, h, c.address, out), c.expected);
    for (size_t i = 0; i < out.size(); ++i) {
      ASSERT_EQ(out[i], i < c.expected ? 0xAB : 0) << "byte " << i;
    }
    std::vector<size_t> sizes;
    for (const test::MemoryCall& r : os.reads) sizes.push_back(r.size);
    EXPECT_EQ(sizes, c.read_sizes);
  }
}

}  // namespace
}  // namespace zarvik::platform

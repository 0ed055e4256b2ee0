#include "platform/kept_processes.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace zarvik::platform {
namespace {

constexpr uint32_t kAll = kProcessAllAccess;
constexpr uint32_t kQuery = kProcessQueryAndRead;

// The system's handle table: which handles are open, and to which process. A process in
// `refusing` cannot be opened.
struct FakeSystem {
  std::map<Handle, ProcessId> open;
  std::vector<Handle> closed;
  std::set<ProcessId> refusing;
  Handle next = 0x100;
  int opens = 0;

  KeptProcesses::System Calls() {
    return {[this](uint32_t, ProcessId process) -> Handle {
              ++opens;
              if (refusing.count(process) != 0) return 0;
              open[next] = process;
              return next++;
            },
            [this](Handle handle) {
              EXPECT_EQ(open.erase(handle), 1u) << "closed a handle that was not open: " << handle;
              closed.push_back(handle);
            }};
  }
};

TEST(KeptProcesses, TheSameProcessAndAccessShareOneHandleUntilTheProcessChanges) {
  FakeSystem system;
  KeptProcesses kept(system.Calls());
  // A tick after tick on one client: one open for all of them.
  Handle first = 0;
  for (int tick = 0; tick < 3; ++tick) {
    const Handle h = kept.Open(kAll, 7);
    if (tick == 0) first = h;
    EXPECT_EQ(h, first);
    kept.Close(h);
  }
  EXPECT_EQ(system.opens, 1);
  EXPECT_TRUE(system.closed.empty());
  // Another access to the same process is a handle of its own: it was granted on its own.
  const Handle query = kept.Open(kQuery, 7);
  EXPECT_NE(query, first);
  kept.Close(query);
  EXPECT_EQ(system.open.size(), 2u);
  // Another client: what was kept for the first goes.
  const Handle other = kept.Open(kAll, 9);
  kept.Close(other);
  EXPECT_EQ(system.open, (std::map<Handle, ProcessId>{{other, 9}}));
  EXPECT_EQ(kept.SystemOpens(), 3u);
  EXPECT_EQ(kept.SystemCloses(), 2u);
}

TEST(KeptProcesses, NoProcessDropsWhatIsKeptAndOpensNothing) {
  FakeSystem system;
  KeptProcesses kept(system.Calls());
  kept.Close(kept.Open(kAll, 7));
  // The client's window is gone: its lookup finds no process.
  EXPECT_EQ(kept.Open(kAll, 0), 0u);
  EXPECT_TRUE(system.open.empty());
  EXPECT_EQ(system.opens, 1);
  // The same id again (a process that took it after the first one ended) is opened afresh.
  kept.Close(kept.Open(kAll, 7));
  EXPECT_EQ(system.opens, 2);
}

TEST(KeptProcesses, AHandleStillHeldIsClosedOnlyWhenGivenBack) {
  FakeSystem system;
  KeptProcesses kept(system.Calls());
  const Handle held = kept.Open(kAll, 7);
  const Handle twice = kept.Open(kAll, 7);
  EXPECT_EQ(twice, held);
  kept.Close(kept.Open(kAll, 9));  // the stand looked at another client meanwhile
  EXPECT_EQ(system.open.count(held), 1u) << "closed while still held";
  kept.Close(twice);
  EXPECT_EQ(system.open.count(held), 1u) << "closed while still held once more";
  kept.Close(held);
  EXPECT_EQ(system.open.count(held), 0u);
  EXPECT_EQ(system.open.size(), 1u);  // the other client's, kept
}

TEST(KeptProcesses, RefusedOpensAndForeignHandlesAreNotKept) {
  FakeSystem system;
  KeptProcesses kept(system.Calls());
  system.refusing.insert(7);
  EXPECT_EQ(kept.Open(kAll, 7), 0u);
  EXPECT_EQ(kept.Open(kAll, 7), 0u);
  EXPECT_EQ(system.opens, 2) << "a refusal is asked again: rights can change";
  system.refusing.clear();
  EXPECT_NE(kept.Open(kAll, 7), 0u);
  // A handle it did not hand out is closed at once.
  system.open[0x55] = 3;
  kept.Close(0x55);
  EXPECT_EQ(system.closed, std::vector<Handle>{0x55});
}

TEST(KeptProcesses, EverythingKeptIsClosedAtTheEnd) {
  FakeSystem system;
  {
    KeptProcesses kept(system.Calls());
    kept.Close(kept.Open(kAll, 7));
    kept.Close(kept.Open(kQuery, 7));
    kept.Open(kAll, 7);  // still held at the end
  }
  EXPECT_TRUE(system.open.empty());
}

}  // namespace
}  // namespace zarvik::platform

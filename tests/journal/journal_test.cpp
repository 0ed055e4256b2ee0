// The journal on disk: what one session writes the next one restores; a line cut short by a
// crash or damaged later costs only that line, with one note; a journal that cannot be written
// is an outcome, never a crash.
#include "journal/journal.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "common/file_io.h"
#include "platform/temp_dir.h"

namespace zarvik::journal {
namespace {

const platform::LocalTime kMorning{2026, 12, 21, 9, 15, 0, 0};
const platform::LocalTime kNoon{2026, 12, 21, 12, 0, 0, 0};

struct Notes {
  std::vector<std::string> lines;
  Journal::Note Sink() {
    return [this](const std::string& line) { lines.push_back(line); };
  }
};

LotChange Lot(int64_t number, std::string owner, Place place, int64_t worth) {
  return {number, std::move(owner), place, std::nullopt, worth, "loot 3035 x10", 1200 * number};
}

Record Round(const std::string& player, int64_t taken) {
  Record record{"round", {}};
  record.Add("player", player).Add("taken", taken);
  return record;
}

// One session's worth of books: lots that moved, one gone, owed amounts, rounds.
void WriteFirstSession(const std::string& path) {
  Journal journal;
  ASSERT_TRUE(journal.Open(path, kMorning, {}).ok);
  LotChange flying = Lot(1, "Ann", Place::MainContainer, 1000);
  flying.in_flight_from = Place::Counter;
  EXPECT_TRUE(journal.AppendLot(flying).ok);
  EXPECT_TRUE(journal.AppendLot(Lot(1, "Ann", Place::MainContainer, 1000)).ok);
  EXPECT_TRUE(journal.AppendLot(Lot(2, "Bob", Place::Counter, 500)).ok);
  EXPECT_TRUE(journal.AppendLot(Lot(2, "Bob", Place::Counter, 0)).ok);  // Bob picked it up
  EXPECT_TRUE(journal.AppendLot(Lot(3, std::string(kStand), Place::PlatinumBackpack, 7000)).ok);
  EXPECT_TRUE(journal.AppendOwed({"Ann", 2000}).ok);
  EXPECT_TRUE(journal.AppendOwed({"Bob", 300}).ok);
  EXPECT_TRUE(journal.AppendOwed({"Bob", 0}).ok);
  EXPECT_TRUE(journal.Append(Round("Ann", 1000)).ok);
  EXPECT_TRUE(journal.Append(Round("Bob", 500)).ok);
}

TEST(Journal, WhatOneSessionWritesTheNextRestores) {
  platform::testing::TempDir dir;
  const std::string path = dir / "Ann.journal";
  WriteFirstSession(path);

  Journal journal;
  Notes notes;
  ASSERT_TRUE(journal.Open(path, kNoon, notes.Sink()).ok);
  const Restored& earlier = journal.Earlier();
  EXPECT_TRUE(notes.lines.empty());
  EXPECT_EQ(earlier.damaged_lines, 0);
  ASSERT_EQ(earlier.sessions, std::vector<std::string>{"2026-12-21 09:15:00"});
  // The newest state of each lot, by owner; Bob's gone lot and his settled debt are not there.
  const auto& owners = earlier.books.owners;
  ASSERT_EQ(owners.size(), 2u);
  EXPECT_EQ(owners.at("Ann").lots, std::vector{Lot(1, "Ann", Place::MainContainer, 1000)});
  EXPECT_EQ(owners.at("Ann").owed, 2000);
  EXPECT_EQ(owners.at(std::string(kStand)).lots,
            std::vector{Lot(3, std::string(kStand), Place::PlatinumBackpack, 7000)});
  EXPECT_EQ(owners.count("Bob"), 0u);
  EXPECT_EQ(earlier.books.next_lot, 4);
  ASSERT_EQ(earlier.records.size(), 2u);
  EXPECT_EQ(earlier.records[1].session, 0);
  EXPECT_EQ(earlier.records[1].record.Text("player"), "Bob");

  // A third session sees both earlier ones, and the second one's rounds as its own session.
  EXPECT_TRUE(journal.Append(Round("Cid", 900)).ok);
  Journal third;
  ASSERT_TRUE(third.Open(path, kNoon, {}).ok);
  EXPECT_EQ(third.Earlier().sessions.size(), 2u);
  ASSERT_EQ(third.Earlier().records.size(), 3u);
  EXPECT_EQ(third.Earlier().records[2].session, 1);
}

TEST(Journal, AnOwnerChangeMovesTheLot) {
  BooksFold fold;
  fold.Add(Lot(5, "Ann", Place::Counter, 1000));
  fold.Add(Lot(5, std::string(kStand), Place::MainContainer, 1000));  // Ann's stake taken
  const RestoredBooks books = fold.Books();
  EXPECT_EQ(books.owners.count("Ann"), 0u);
  EXPECT_EQ(books.owners.at(std::string(kStand)).lots.size(), 1u);
}

// The damage a crash or a bad disk leaves at the end of the file.
struct Damage {
  const char* what;
  std::string (*apply)(std::string);
};

const Damage kDamage[] = {
    {"cut short while written", [](std::string text) { return text.substr(0, text.size() - 7); }},
    {"checksum does not match",
     [](std::string text) {
       text[text.rfind("Bob")] = 'X';
       return text;
     }},
    {"garbage after the last line", [](std::string text) { return text + "\x13\x37garbage"; }},
};

TEST(Journal, ADamagedLastLineCostsThatLineWithOneNote) {
  for (const Damage& damage : kDamage) {
    SCOPED_TRACE(damage.what);
    platform::testing::TempDir dir;
    const std::string path = dir / "Ann.journal";
    WriteFirstSession(path);
    const std::string whole = ReadFileBytes(path);
    WriteFileBytes(path, damage.apply(whole));

    Journal journal;
    Notes notes;
    ASSERT_TRUE(journal.Open(path, kNoon, notes.Sink()).ok);
    ASSERT_EQ(notes.lines.size(), 1u);
    EXPECT_NE(notes.lines[0].find("1 damaged line skipped"), std::string::npos) << notes.lines[0];
    EXPECT_NE(notes.lines[0].find(path), std::string::npos) << notes.lines[0];
    const Restored& earlier = journal.Earlier();
    EXPECT_EQ(earlier.damaged_lines, 1);
    EXPECT_EQ(earlier.books.owners.at("Ann").owed, 2000);
    // The lines before the damage are all there.
    const size_t rounds = std::string(damage.what) == "garbage after the last line" ? 2u : 1u;
    EXPECT_EQ(earlier.records.size(), rounds);
    // The file was not rewritten: what was there is still there, the new session after it.
    EXPECT_TRUE(ReadFileBytes(path).starts_with(damage.apply(whole)));
  }
}

TEST(Journal, AppendsAfterACutLineStartOnAFreshLine) {
  platform::testing::TempDir dir;
  const std::string path = dir / "Ann.journal";
  WriteFirstSession(path);
  const std::string whole = ReadFileBytes(path);
  WriteFileBytes(path, whole.substr(0, whole.size() - 7));
  {
    Journal second;
    ASSERT_TRUE(second.Open(path, kNoon, {}).ok);
    EXPECT_TRUE(second.AppendOwed({"Cid", 4000}).ok);
    EXPECT_TRUE(second.Append(Round("Cid", 4000)).ok);
  }
  Journal third;
  Notes notes;
  ASSERT_TRUE(third.Open(path, kNoon, notes.Sink()).ok);
  EXPECT_EQ(third.Earlier().damaged_lines, 1);
  EXPECT_EQ(notes.lines.size(), 1u);
  EXPECT_EQ(third.Earlier().sessions.size(), 2u);
  EXPECT_EQ(third.Earlier().books.owners.at("Cid").owed, 4000);
  ASSERT_EQ(third.Earlier().records.size(), 2u);
  EXPECT_EQ(third.Earlier().records[1].record.Text("player"), "Cid");
}

// The books' changes of one step and the round they book: on the disk together or not at all,
// wherever in its line a crash comes; a batch of one record is that record's own line.
TEST(Journal, ABatchIsOnTheDiskWholeOrNotAtAll) {
  platform::testing::TempDir dir;
  const std::string path = dir / "Ann.journal";
  {
    Journal journal;
    ASSERT_TRUE(journal.Open(path, kMorning, {}).ok);
    EXPECT_TRUE(journal.AppendOwed({"Ann", 1000, 1000, 0}).ok);
    {
      const JournalBatch outer(&journal);
      const JournalBatch inner(&journal);  // the outermost batch writes
      EXPECT_TRUE(journal.Append(Round("Ann", 1000)).ok);
      EXPECT_TRUE(journal.AppendLot(Lot(1, std::string(kStand), Place::MainContainer, 5000)).ok);
      EXPECT_TRUE(journal.AppendOwed({"Ann", 0}).ok);
    }
    {
      const JournalBatch alone(&journal);
      EXPECT_TRUE(journal.AppendOwed({"Bob", 300}).ok);
    }
    const JournalBatch empty(&journal);
  }
  const std::string whole = ReadFileBytes(path);
  ASSERT_EQ(std::count(whole.begin(), whole.end(), '\n'), 4) << whole;
  const size_t batch_start = whole.find('\n', whole.find(" owed ")) + 1;
  const size_t batch_end = whole.find('\n', batch_start) + 1;
  EXPECT_NE(whole.substr(batch_start).find(" batch kind=round player=Ann taken=1000 kind=lot "),
            std::string::npos)
      << whole;
  EXPECT_NE(whole.substr(batch_end).find(" owed player=Bob amount=300\n"), std::string::npos)
      << whole;

  for (const size_t cut : {batch_start, batch_start + 20, batch_end - 2, batch_end}) {
    SCOPED_TRACE(cut);
    const Restored earlier = ReadJournal(whole.substr(0, cut));
    const bool written = cut == batch_end;
    EXPECT_EQ(earlier.damaged_lines, cut == batch_start || written ? 0 : 1);
    EXPECT_EQ(earlier.records.size(), written ? 1u : 0u);
    EXPECT_EQ(earlier.books.owners.count("Ann"), written ? 0u : 1u);
    EXPECT_EQ(earlier.books.owners.count(std::string(kStand)), written ? 1u : 0u);
  }
}

// A line that checks but is no batch this program writes counts as unreadable, all of it.
TEST(Journal, ABatchWeDidNotWriteIsUnreadableWhole) {
  struct Case {
    const char* what;
    Record line;
  };
  const Case cases[] = {
      {"no records", {"batch", {}}},
      {"a field before the first kind", {"batch", {{"player", "Ann"}, {"kind", "owed"}}}},
      {"a batch inside", {"batch", {{"kind", "owed"}, {"player", "Ann"}, {"amount", "5"},
                                    {"kind", "batch"}}}},
      {"a session inside", {"batch", {{"kind", "session"}, {"started", "2026-12-21"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Restored earlier = ReadJournal(EncodeLine(c.line));
    EXPECT_EQ(earlier.unreadable_records, 1);
    EXPECT_TRUE(earlier.books.owners.empty());
    EXPECT_TRUE(earlier.sessions.empty());
  }
}

TEST(Journal, AJournalThatCannotBeKeptIsAnOutcomeNotedOnce) {
  platform::testing::TempDir dir;
  WriteFileBytes(dir / "plain-file", "");
  struct Case {
    const char* what;
    std::string folder;  // for OpenFor, when set
    std::string path;    // for Open otherwise
  };
  const Case cases[] = {
      {"the folder is a file", dir / "plain-file", ""},
      {"the folder lies under a file", dir / "plain-file/journals", ""},
      {"the journal is a folder", "", dir.path().string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Journal journal;
    Notes notes;
    const JournalOutcome opened = c.folder.empty() ? journal.Open(c.path, kNoon, notes.Sink())
                                                   : journal.OpenFor(c.folder, "Ann", kNoon, notes.Sink());
    EXPECT_FALSE(opened.ok);
    EXPECT_NE(opened.message.find(journal.Path()), std::string::npos) << opened.message;
    EXPECT_FALSE(journal.IsOpen());
    EXPECT_FALSE(journal.AppendOwed({"Ann", 1000}).ok);
    // Trying the same journal again (a client attached again) says nothing new.
    c.folder.empty() ? journal.Open(c.path, kNoon, notes.Sink())
                     : journal.OpenFor(c.folder, "Ann", kNoon, notes.Sink());
    ASSERT_EQ(notes.lines.size(), 1u);
    EXPECT_TRUE(notes.lines[0].starts_with("Journal not kept: Cannot")) << notes.lines[0];
  }
}

// The file cannot grow (a full disk, a quota): the system's file size limit stands in for it.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    old_signal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_signal_);
  }

 private:
  rlimit old_{};
  void (*old_signal_)(int) = nullptr;
};

TEST(Journal, AFileThatCannotGrowFailsEachAppendNotedOnceAndRecovers) {
  platform::testing::TempDir dir;
  const std::string path = dir / "Ann.journal";
  Journal journal;
  Notes notes;
  ASSERT_TRUE(journal.Open(path, kNoon, notes.Sink()).ok);
  {
    const FileSizeLimit full(std::filesystem::file_size(path));
    const JournalOutcome appended = journal.AppendOwed({"Ann", 1000});
    EXPECT_FALSE(appended.ok);
    EXPECT_TRUE(appended.message.starts_with("Cannot write file \"" + path + "\". "))
        << appended.message;
    EXPECT_FALSE(journal.Append(Round("Ann", 1000)).ok);
  }
  ASSERT_EQ(notes.lines.size(), 1u);
  EXPECT_TRUE(journal.AppendOwed({"Ann", 2000}).ok);
  Journal next;
  ASSERT_TRUE(next.Open(path, kNoon, {}).ok);
  EXPECT_EQ(next.Earlier().damaged_lines, 0);
  EXPECT_EQ(next.Earlier().books.owners.at("Ann").owed, 2000);
  EXPECT_TRUE(next.Earlier().records.empty());
}

}  // namespace
}  // namespace zarvik::journal

#pragma once
// A journal: the stand's books on disk, one append-only file per character. Every lot change,
// every owed amount and every round is one checksummed line (line_format.h), on the disk before
// the append returns. Opening a journal reads what earlier sessions wrote and hands it back
// (Restored()); then the new session's lines go at the end.
//
// Contract:
// - Nothing here throws. A journal that cannot be opened stays closed: appends do nothing and
//   the stand plays on; Open says why (the file's name and the system's reason) in its outcome
//   and, once, through the note (the debug log).
// - Appends go out in the order they are made, each whole line with one write, flushed and
//   synced. An append that fails is an outcome; the first failure of a session is noted once.
//   The next append starts on a fresh line, so a half-written line never swallows the next one.
// - A line that does not check (cut short by a crash while it was written, or damaged later)
//   is skipped when the journal is read, and one note says how many were skipped; the file is
//   never rewritten. Should the last line have been cut short, the first append of the next
//   session starts with a line break: the cut line stays behind as one damaged line, and
//   everything after it reads.
// - Lot numbers go on across sessions: Restored().books.next_lot is above every lot written.
// - Times: `sent_ms` and a round's monotonic time are the clock of their session; a session's
//   local start time is kept with it (Restored().sessions).
// - The custody model calls AppendLot before the move it books is sent, and AppendOwed whenever
//   a player's owed amount changes; the round ledger appends each round as it is booked.
// - A batch (JournalBatch) holds the appends made while it is open and writes them as one line
//   when it closes: the books' changes of one step and the round they book are on the disk
//   together or not at all, whatever line a crash comes after. A batch of one record is that
//   record's own line; a batch of several is a `batch` line, each record's fields after a
//   `kind=` field naming its kind (so no record has a field named "kind"). Appends inside a
//   batch report only that the journal is open; the batch's write fails as any write does.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "journal/books.h"
#include "journal/line_format.h"
#include "platform/durable_file.h"
#include "platform/types.h"

namespace zarvik::journal {

struct JournalOutcome {
  bool ok = true;
  std::string message;  // "Cannot ... file "<path>". <reason>" when not ok
};

// A record of an earlier session that is neither a lot change, an owed amount nor the bag's
// titles (a round).
struct EarlierRecord {
  int session = 0;  // 0 for the oldest session in the journal
  Record record;
};

struct Restored {
  RestoredBooks books;
  std::vector<EarlierRecord> records;
  std::vector<std::string> sessions;  // each earlier session's local start, "YYYY-MM-DD HH:MM:SS"
  int64_t damaged_lines = 0;          // lines skipped because they did not check
  int64_t unreadable_records = 0;     // lines that checked but did not hold a record we know
};

// Reads a journal's text (as a file holds it). Lines that do not check are counted, not kept.
Restored ReadJournal(std::string_view text);

class Journal {
 public:
  using Note = std::function<void(const std::string&)>;

  Journal() = default;
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  // Reads the file (a missing one is an empty journal), keeps what it restores, opens it for
  // appending and writes the new session's first line. Opening the journal that is open
  // already does nothing; another one closes it first.
  JournalOutcome Open(const std::string& path, const platform::LocalTime& now, const Note& note);
  // The character's journal in `folder` (created when missing): JournalFileName(character).
  JournalOutcome OpenFor(const std::string& folder, std::string_view character,
                         const platform::LocalTime& now, const Note& note);
  bool IsOpen() const { return file_.IsOpen(); }
  const std::string& Path() const { return path_; }
  // What the journal held when it was opened; empty while closed.
  const Restored& Earlier() const { return restored_; }

  JournalOutcome AppendLot(const LotChange& change);
  JournalOutcome AppendOwed(const OwedAmount& owed);
  JournalOutcome AppendBag(const BagTitles& titles);
  // Any other record; its kind must not be one of the kinds above, "session" or "batch".
  JournalOutcome Append(const Record& record);

  // Batches nest: the outermost one writes.
  void BeginBatch() { ++batch_depth_; }
  JournalOutcome EndBatch();

 private:
  JournalOutcome Write(const Record& record);
  JournalOutcome WriteLine(const Record& record);
  JournalOutcome Failed(const std::string& what, const std::string& reason, const Note& note);

  platform::AppendOnlyFile file_;
  std::string path_;
  Restored restored_;
  Note note_;
  bool fresh_line_needed_ = false;  // the file may end inside a line
  bool failure_noted_ = false;
  int batch_depth_ = 0;
  std::vector<Record> batched_;
};

// Holds a journal's appends while it lives (no journal: nothing to hold).
class JournalBatch {
 public:
  explicit JournalBatch(Journal* journal) : journal_(journal) {
    if (journal_) journal_->BeginBatch();
  }
  ~JournalBatch() {
    if (journal_) journal_->EndBatch();  // a failure is noted once by the journal
  }
  JournalBatch(const JournalBatch&) = delete;
  JournalBatch& operator=(const JournalBatch&) = delete;

 private:
  Journal* journal_;
};

inline constexpr std::string_view kSessionKind = "session";
inline constexpr std::string_view kBatchKind = "batch";

// "YYYY-MM-DD HH:MM:SS"
std::string LocalTimeText(const platform::LocalTime& time);

}  // namespace zarvik::journal

#include "journal/journal.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "journal/file_name.h"

namespace zarvik::journal {
namespace {

std::string_view StripCarriageReturn(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

std::string Plural(int64_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

constexpr std::string_view kPartKind = "kind";

Record BatchLine(const std::vector<Record>& records) {
  Record line{std::string(kBatchKind), {}};
  for (const Record& record : records) {
    line.Add(std::string(kPartKind), record.kind);
    line.fields.insert(line.fields.end(), record.fields.begin(), record.fields.end());
  }
  return line;
}

// The records of a batch line; nullopt when it is not one we wrote.
std::optional<std::vector<Record>> BatchParts(const Record& line) {
  std::vector<Record> parts;
  for (const auto& [name, value] : line.fields) {
    if (name == kPartKind) {
      if (value == kBatchKind || value == kSessionKind) return std::nullopt;
      parts.push_back({value, {}});
    } else if (parts.empty()) {
      return std::nullopt;
    } else {
      parts.back().Add(name, value);
    }
  }
  if (parts.empty()) return std::nullopt;
  return parts;
}

// One record's share of what the journal restores.
void Restore(const Record& record, BooksFold& books, Restored& restored) {
  if (record.kind == kSessionKind) {
    restored.sessions.emplace_back(record.Text("started").value_or(""));
  } else if (record.kind == kLotKind) {
    const auto lot = LotFromRecord(record);
    lot ? books.Add(*lot) : void(++restored.unreadable_records);
  } else if (record.kind == kOwedKind) {
    const auto owed = OwedFromRecord(record);
    owed ? books.Add(*owed) : void(++restored.unreadable_records);
  } else if (record.kind == kBagKind) {
    const auto bag = BagFromRecord(record);
    bag ? books.Add(*bag) : void(++restored.unreadable_records);
  } else {
    const int session = std::max(0, static_cast<int>(restored.sessions.size()) - 1);
    restored.records.push_back({session, record});
  }
}

}  // namespace

std::string LocalTimeText(const platform::LocalTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return text;
}

Restored ReadJournal(std::string_view text) {
  Restored restored;
  BooksFold books;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = StripCarriageReturn(text.substr(start, end - start));
    start = end + 1;
    if (line.empty()) continue;
    const std::optional<Record> record = DecodeLine(line);
    if (!record) {
      ++restored.damaged_lines;
      continue;
    }
    if (record->kind != kBatchKind) {
      Restore(*record, books, restored);
    } else if (const auto parts = BatchParts(*record)) {
      for (const Record& part : *parts) Restore(part, books, restored);
    } else {
      ++restored.unreadable_records;
    }
  }
  restored.books = books.Books();
  return restored;
}

JournalOutcome Journal::Open(const std::string& path, const platform::LocalTime& now,
                             const Note& note) {
  if (IsOpen() && path == path_) return {};
  file_.Close();
  restored_ = {};
  batched_.clear();
  if (path != path_) failure_noted_ = false;  // a journal that cannot be opened is noted once
  path_ = path;
  note_ = note;
  std::string text;
  const platform::PathKind kind = platform::KindOfPath(path);
  if (kind == platform::PathKind::Other) return Failed("Cannot open file", "Not a file.", note);
  if (kind == platform::PathKind::RegularFile) {
    if (platform::FileOutcome read = platform::ReadWholeFile(path, text); !read.ok) {
      return Failed("Cannot read file", read.reason, note);
    }
  }
  restored_ = ReadJournal(text);
  if (restored_.damaged_lines + restored_.unreadable_records > 0 && note) {
    std::string skipped = Plural(restored_.damaged_lines, "damaged line", "damaged lines");
    if (restored_.unreadable_records > 0) {
      skipped += " and " + Plural(restored_.unreadable_records, "unreadable record",
                                  "unreadable records");
    }
    note("Journal \"" + path + "\": " + skipped + " skipped, the rest restored");
  }
  if (platform::FileOutcome opened = file_.Open(path); !opened.ok) {
    return Failed("Cannot open file", opened.reason, note);
  }
  fresh_line_needed_ = !text.empty() && text.back() != '\n';
  Record session{std::string(kSessionKind), {}};
  session.Add("started", LocalTimeText(now));
  return WriteLine(session);
}

JournalOutcome Journal::OpenFor(const std::string& folder, std::string_view character,
                                const platform::LocalTime& now, const Note& note) {
  const std::string path = folder + "/" + JournalFileName(character);
  if (IsOpen() && path == path_) return {};
  if (platform::FileOutcome made = platform::MakeFolders(folder); !made.ok) {
    file_.Close();
    restored_ = {};
    if (path != path_) failure_noted_ = false;
    path_ = path;
    return Failed("Cannot create folder for file", made.reason, note);
  }
  return Open(path, now, note);
}

JournalOutcome Journal::AppendLot(const LotChange& change) { return Write(LotRecord(change)); }

JournalOutcome Journal::AppendOwed(const OwedAmount& owed) { return Write(OwedRecord(owed)); }

JournalOutcome Journal::AppendBag(const BagTitles& titles) { return Write(BagRecord(titles)); }

JournalOutcome Journal::Append(const Record& record) { return Write(record); }

JournalOutcome Journal::EndBatch() {
  if (batch_depth_ == 0 || --batch_depth_ > 0 || batched_.empty()) return {};
  const std::vector<Record> records = std::move(batched_);
  batched_.clear();
  return WriteLine(records.size() == 1 ? records.front() : BatchLine(records));
}

JournalOutcome Journal::Write(const Record& record) {
  if (!IsOpen()) return {false, "The journal is not open."};
  if (batch_depth_ > 0) {
    batched_.push_back(record);
    return {};
  }
  return WriteLine(record);
}

JournalOutcome Journal::WriteLine(const Record& record) {
  if (!IsOpen()) return {false, "The journal is not open."};
  const std::string line = (fresh_line_needed_ ? "\n" : "") + EncodeLine(record);
  const platform::FileOutcome written = file_.Append(line);
  // After a failure the file may end inside a line: the next line starts on a fresh one.
  fresh_line_needed_ = !written.ok;
  if (!written.ok) return Failed("Cannot write file", written.reason, note_);
  return {};
}

JournalOutcome Journal::Failed(const std::string& what, const std::string& reason,
                               const Note& note) {
  JournalOutcome outcome{false, what + " \"" + path_ + "\". " + reason};
  if (!failure_noted_ && note) note("Journal not kept: " + outcome.message);
  failure_noted_ = true;
  return outcome;
}

}  // namespace zarvik::journal

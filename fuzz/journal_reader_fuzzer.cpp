// A journal's text as a crash, a bad disk or a hand edit may leave it: reading it never fails,
// every line is either a record or counted as damaged, and the books it restores hold no gone
// lot. Every record read back is written again as the same line.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_stand.h"
#include "journal/journal.h"

namespace {

using zarvik::fuzz::Check;
namespace journal = zarvik::journal;

size_t Lines(std::string_view text) {
  size_t lines = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines += !line.empty();
    start = end + 1;
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = zarvik::fuzz::AsText(data, size);
  const journal::Restored restored = journal::ReadJournal(text);
  Check(restored.damaged_lines >= 0 && static_cast<size_t>(restored.damaged_lines) <= Lines(text),
        "no more damaged lines than lines");
  for (const auto& [owner, books] : restored.books.owners) {
    for (const journal::LotChange& lot : books.lots) {
      Check(lot.worth != 0, "a gone lot is not restored");
      Check(lot.owner == owner, "a lot is restored under its owner");
      Check(lot.lot < restored.books.next_lot, "the next lot number is above every lot");
    }
  }
  for (const journal::EarlierRecord& earlier : restored.records) {
    const std::string line = journal::EncodeLine(earlier.record);
    const auto again = journal::DecodeLine(std::string_view(line).substr(0, line.size() - 1));
    Check(again && again->kind == earlier.record.kind && again->fields == earlier.record.fields,
          "a record read back is written again as the same line");
  }
  return 0;
}

#pragma once
// Where the data behind pointers (containers, chat) is placed for a client loaded away from
// 0x400000. With the module at 0x400000 both placements are the same.
namespace zarvik::sim {

enum class HeapPlacement {
  // Where the stand's reads land: the reader adds the module offset to every address, and the
  // container chain adds it once more, so the data is placed there. The stand works.
  kWhereReadsLand,
  // As a real relocated client has it: static data moved by the module offset, data behind
  // pointers at the pointers' own values. The stand's container and chat reads then miss.
  kRelocated,
};

}  // namespace zarvik::sim

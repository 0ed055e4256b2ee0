#pragma once
// Files whose lines must survive a crash of the program or of the machine: a line appended is
// on the disk when Append returns (written, flushed from the C library's buffer and synced by
// the system: fsync on POSIX, FlushFileBuffers on Windows). Paths are UTF-8 on every system.
// Failures are outcomes with the system's reason, never exceptions. One source file per system
// (durable_file_posix.cpp, durable_file_win32.cpp), chosen by the build.
#include <cstdio>
#include <string>
#include <string_view>

namespace zarvik::platform {

struct FileOutcome {
  bool ok = true;
  std::string reason;  // the system's words for what went wrong; empty when ok
  static FileOutcome Failed(std::string reason) { return {false, std::move(reason)}; }
};

class AppendOnlyFile {
 public:
  AppendOnlyFile() = default;
  ~AppendOnlyFile();
  AppendOnlyFile(const AppendOnlyFile&) = delete;
  AppendOnlyFile& operator=(const AppendOnlyFile&) = delete;

  // Opens the file for appending at its end, creating it when missing; what is in it stays.
  FileOutcome Open(const std::string& path);
  // Writes the bytes at the end of the file and waits until they are on the disk.
  FileOutcome Append(std::string_view bytes);
  bool IsOpen() const { return file_ != nullptr; }
  void Close();

 private:
  std::FILE* file_ = nullptr;
};

// The whole file; a file that does not exist is a failure too. Read only regular files: a
// device or a pipe may never end.
FileOutcome ReadWholeFile(const std::string& path, std::string& bytes);

enum class PathKind { Missing, RegularFile, Other };
PathKind KindOfPath(const std::string& path);
// Creates the folder and the folders above it that are missing.
FileOutcome MakeFolders(const std::string& path);

}  // namespace zarvik::platform

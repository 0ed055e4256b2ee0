#include "platform/durable_file.h"

#include <cerrno>
#include <cstring>

#include "platform/system_files.h"

namespace zarvik::platform {
namespace {

FileOutcome FromErrno() { return FileOutcome::Failed(std::strerror(errno)); }

}  // namespace

AppendOnlyFile::~AppendOnlyFile() { Close(); }

FileOutcome AppendOnlyFile::Open(const std::string& path) {
  Close();
  file_ = system_files::Open(path, "ab");
  if (!file_) return FromErrno();
  // Unbuffered: a line that could not be written is not kept back to go out with a later one.
  std::setvbuf(file_, nullptr, _IONBF, 0);
  return {};
}

FileOutcome AppendOnlyFile::Append(std::string_view bytes) {
  if (!file_) return FileOutcome::Failed("the file is not open");
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) return FromErrno();
  if (std::fflush(file_) != 0) return FromErrno();
  return system_files::SyncToDisk(file_);
}

void AppendOnlyFile::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

FileOutcome ReadWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  std::FILE* file = system_files::Open(path, "rb");
  if (!file) return FromErrno();
  char buffer[65536];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
  const int error = std::ferror(file) ? errno : 0;
  std::fclose(file);
  if (error != 0) return FileOutcome::Failed(std::strerror(error));
  return {};
}

PathKind KindOfPath(const std::string& path) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(system_files::NativePath(path), ec);
  if (status.type() == std::filesystem::file_type::not_found) return PathKind::Missing;
  return status.type() == std::filesystem::file_type::regular ? PathKind::RegularFile
                                                               : PathKind::Other;
}

FileOutcome MakeFolders(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(system_files::NativePath(path), ec);
  if (ec) return FileOutcome::Failed(ec.message());
  return {};
}

}  // namespace zarvik::platform

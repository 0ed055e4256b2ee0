#pragma once
// The few calls on files that differ between systems, for durable_file.cpp: one source file per
// system (system_files_posix.cpp, system_files_win32.cpp), chosen by the build.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/durable_file.h"

namespace zarvik::platform::system_files {

// fopen of a UTF-8 path; nullptr with errno set when it fails.
std::FILE* Open(const std::string& path, const char* mode);
// Waits until what the system holds of the file is on the disk (fflush comes first).
FileOutcome SyncToDisk(std::FILE* file);
// The path as the system's file functions take it.
std::filesystem::path NativePath(const std::string& path);

}  // namespace zarvik::platform::system_files

#pragma once
// Whole-file reads and writes with the system's file errors.
#include <optional>
#include <string>

namespace zarvik {

bool FileExists(const std::string& path);
// Throws FileError "Cannot open file "<path>". <reason>" when the file cannot be read.
std::string ReadFileBytes(const std::string& path);
// Creates or replaces the file; throws FileError when it cannot be created or written.
void WriteFileBytes(const std::string& path, const std::string& bytes);

}  // namespace zarvik

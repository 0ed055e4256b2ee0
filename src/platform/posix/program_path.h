#pragma once
// Finding a program the way a shell would, without running one.
#include <optional>
#include <string>
#include <string_view>

namespace zarvik::platform {

// The full path of an executable regular file named `program` in one of the directories of
// `path_list` (colon-separated; an empty entry is the working directory). A name with a "/" in
// it is taken as a path and only checked. nullopt when there is none.
std::optional<std::string> FindProgram(std::string_view program, std::string_view path_list);

// As above with $PATH, or "/usr/local/bin:/usr/bin:/bin" when PATH is unset.
std::optional<std::string> FindProgramOnPath(std::string_view program);

}  // namespace zarvik::platform

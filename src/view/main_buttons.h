#pragma once
// What the main window's buttons do: the stand's handlers, or opening another window (which the
// shell owns). Both shells press their buttons through here.
#include <functional>
#include <string_view>
#include <vector>

namespace zarvik::app {
class Tcore;
}

namespace zarvik::view {

struct WindowRequests {
  std::function<void()> show_debug_log;
  std::function<void()> show_auto_connect;
  std::function<void()> show_help;
};

// The buttons of the main window that do something when pressed.
const std::vector<std::string_view>& MainButtons();

// Runs what the button does; false for a name that is none of MainButtons().
bool PressMainButton(app::Tcore& core, const WindowRequests& requests, std::string_view name);

}  // namespace zarvik::view

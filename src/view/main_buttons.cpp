#include "view/main_buttons.h"

#include "app/tcore.h"

namespace zarvik::view {
namespace {

using Action = void (*)(app::Tcore&, const WindowRequests&);

struct Button {
  std::string_view name;
  Action action;
};

void Call(const std::function<void()>& request) {
  if (request) request();
}

const std::vector<Button>& Buttons() {
  static const std::vector<Button> buttons = {
      {"Button1", [](app::Tcore& core, const WindowRequests&) { core.Button1Click(); }},
      {"Button2",
       [](app::Tcore& core, const WindowRequests& requests) {
         core.ShowDebugWindow(true);
         Call(requests.show_debug_log);
       }},
      {"Button9", [](app::Tcore&, const WindowRequests& r) { Call(r.show_auto_connect); }},
      {"Button5", [](app::Tcore& core, const WindowRequests&) { core.Button5Click(); }},
      {"Button6", [](app::Tcore& core, const WindowRequests&) { core.Button6Click(); }},
      {"Button3", [](app::Tcore&, const WindowRequests& r) { Call(r.show_help); }},
      {"Button4", [](app::Tcore& core, const WindowRequests&) { core.Button4Click(); }},
      {"Button8", [](app::Tcore& core, const WindowRequests&) { core.Button8Click(); }},
      {"Button7", [](app::Tcore& core, const WindowRequests&) { core.Button7Click(); }},
  };
  return buttons;
}

}  // namespace

const std::vector<std::string_view>& MainButtons() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> all;
    for (const Button& button : Buttons()) all.push_back(button.name);
    return all;
  }();
  return names;
}

bool PressMainButton(app::Tcore& core, const WindowRequests& requests, std::string_view name) {
  for (const Button& button : Buttons()) {
    if (button.name != name) continue;
    button.action(core, requests);
    return true;
  }
  return false;
}

}  // namespace zarvik::view

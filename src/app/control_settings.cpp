#include "app/control_settings.h"

#include "common/convert.h"
#include "common/errors.h"

namespace zarvik::app {

void ApplyControlValues(model::Form& main, model::Form& connecter, const ControlValues& values) {
  for (const auto& [name, value] : values) {
    if (name == "CheckBox5") continue;
    const bool on_main = model::FindControl(model::Window::Main, name) != nullptr;
    if (!on_main && !model::FindControl(model::Window::Connecter, name)) {
      throw ConvertError("no control is named '" + name + "'");
    }
    model::Form& form = on_main ? main : connecter;
    switch (form.Value(name).entry->kind) {
      case model::Kind::Check:
        form.SetChecked(name, StrToBool(value));
        break;
      case model::Kind::Spin:
      case model::Kind::Slider:
        form.SetPosition(name, StrToInt(value));
        break;
      case model::Kind::Choice:
        form.SetItemIndex(name, StrToInt(value));
        break;
      default:
        form.SetText(name, value);
        break;
    }
  }
}

}  // namespace zarvik::app

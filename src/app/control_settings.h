#pragma once
// Setting controls by name from name -> value pairs, as a scenario lists them: the value forms of
// the settings file ("-1"/"1"/"True" tick a check box, positions and item indexes are integers,
// everything else is the control's text). Click and change rules run as for a user's change.
#include <string>
#include <utility>
#include <vector>

#include "model/form.h"

namespace zarvik::app {

using ControlValues = std::vector<std::pair<std::string, std::string>>;

// Sets each named control of the main window or, failing that, of the auto-connect window.
// "Enabled" (CheckBox5) is skipped: whoever drives the stand decides when the game starts.
// ConvertError for an unknown control or a value of the wrong form.
void ApplyControlValues(model::Form& main, model::Form& connecter, const ControlValues& values);

}  // namespace zarvik::app

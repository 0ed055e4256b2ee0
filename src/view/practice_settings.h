#pragma once
// Practice mode starts with the settings its scenario lists, so that the simulated players'
// bets (numbers, odd and even among them) are taken from the first round on. Real clients get
// nothing here: their stand starts from the defaults.
namespace zarvik::app {
class Tcore;
}

namespace zarvik::view {

class Host;

// Sets the host's practice settings on the stand's controls; a setting that does not apply
// (an unknown control, a value of the wrong form) is shown in the error box and the rest of the
// list is left undone. "Enabled" stays for the user to tick.
void ApplyPracticeSettings(app::Tcore& core, const Host& host);

}  // namespace zarvik::view

#pragma once
// The handlers of the "Enabled" box, the Numbers payout slider and the Position boxes, and
// their installation as the main form's rules.
#include "game/stand.h"

namespace zarvik::game {

// Runs on every change of "Enabled", and when auto-connect calls it: caps "Max Bid:" and
// refuses to stay enabled without a brown backpack in container 0.
void CheckBox5Click(Stand& stand);
// On every change of "Max Bid:" while "Enabled" is ticked: above 100000 it is reset to "1000"
// with the message the Enabled checks show.
void Edit7Change(Stand& stand);
// Shows the Numbers payout rate, position x 50 followed by "%".
void numberspayoutChange(Stand& stand);
// Registers CheckBox5Click, Edit7Change, numberspayoutChange, CheckBox1Click and CheckBox2Click with the
// main form. The stand must outlive the form's use of the rules.
void InstallRules(Stand& stand);

}  // namespace zarvik::game

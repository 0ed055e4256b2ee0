#pragma once
// What the windows do while the stand waits (app::PumpedClock calls it between the pieces of a
// wait): they paint, answer the messages other programs and the system send, and take the
// non-client mouse (frame, title bar, close button), the system keys (Alt+F4) and the posted
// close and system commands. Clicks and keys for the controls stay in the queue until the
// wait is over. A quit posted meanwhile (the main window closed) ends the program at once:
// the handler that waits must not run on without its windows.
namespace zarvik::win::gui {

void PumpWhileWaiting();

}  // namespace zarvik::win::gui

#pragma once
// The "Save" and "Load " buttons: every setting of the main window and of the auto-connect
// window to and from a user-named text file of name=value lines, through the settings store, and
// the HUD text to and from the companion file named after it with ".hud" appended.
//
// Both run on the main thread inside the button's click. The system's errors (a setting that does
// not convert, a file that cannot be opened or created) leave them: the caller's handler entry
// shows them in the error box. Whatever was set before the failing step keeps its new value.
#include <string>

#include "app/settings_store.h"
#include "model/form.h"
#include "platform/secret_protector.h"
#include "platform/ui.h"

namespace zarvik::app {

// The filter both file dialogs offer.
inline constexpr const char* kSettingsFilter = "*.txt";

// Save: writes every setting into `saver`, asks for a file name (cancel: nothing is written and
// nothing shown), writes the store and the HUD companion, then shows "Save Completed".
void Button6Click(const model::Form& main, const model::Form& connecter, SettingsStore& saver,
                  platform::Ui& ui, platform::SecretProtector& secrets);

// Load: asks for a file name (cancel: nothing changes), replaces `saver` by the file's lines and
// sets the controls from it through their normal setters, so click and change rules run.
void Button5Click(model::Form& main, model::Form& connecter, SettingsStore& saver, platform::Ui& ui,
                  platform::SecretProtector& secrets);

// A name typed without an extension gets ".txt", as the save dialog's only filter suggests;
// any name with an extension is kept as chosen.
std::string WithDefaultExtension(std::string name);

}  // namespace zarvik::app

#pragma once
// One widget per control of the catalogue, of the kind the row names, carrying the control's
// designer name as its objectName, its caption where the widget shows one, its limits and its
// items. Values come later, from the form binding.
#include <QLineEdit>
#include <QWidget>

#include "model/catalogue.h"

namespace zarvik::gui {

QWidget* MakeControlWidget(const model::ControlSpec& entry, QWidget* parent);

// A line edit's character limit (0: none) stops typing only: a longer text set by the program
// (a loaded file's) is shown whole, and keys that would lengthen it are refused while deleting
// is not. `length` is the text's length now; call it after every change the user makes.
void FitTypingLimit(QLineEdit* edit, int limit, int length);
// Sets the text of an edit with a limit, whole.
void ShowWholeText(QLineEdit* edit, const QString& text, int limit);

// The colour box shows its colour as the swatch of a button.
void ShowColour(QWidget* colour_box, const QString& colour_name);

}  // namespace zarvik::gui

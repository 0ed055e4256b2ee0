#pragma once
// One widget per control of the catalogue, of the kind the row names, carrying the control's
// designer name as its objectName, its caption where the widget shows one, its limits and its
// items. Values come later, from the form binding.
#include <QWidget>

#include "model/catalogue.h"

namespace zarvik::gui {

QWidget* MakeControlWidget(const model::ControlSpec& entry, QWidget* parent);

// The colour box shows its colour as the swatch of a button.
void ShowColour(QWidget* colour_box, const QString& colour_name);

}  // namespace zarvik::gui

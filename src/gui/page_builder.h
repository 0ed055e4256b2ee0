#pragma once
// Lays out the catalogue's controls of one page (or of a whole small window) into a widget, as
// the view layer's sections of the page say: a group box per section, each with its columns of
// rows.
#include <QWidget>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/catalogue.h"
#include "view/page_sections.h"

namespace zarvik::gui {

// The widgets made for controls, by designer name, with the texts that belong to each (its
// caption and side texts), which are hidden and disabled along with it.
struct ControlWidgets {
  std::map<std::string, QWidget*> widget;
  std::map<std::string, std::vector<QWidget*>> companions;
};

// Builds the controls into `host`, which receives a vertical layout of sections.
void BuildPage(model::Window window, std::string_view page,
               const std::vector<const model::ControlSpec*>& controls, QWidget* host,
               ControlWidgets& out);

// Makes one control's widget with its bold and password placement, recorded in `out`.
QWidget* MakePlacedWidget(const model::ControlSpec& entry, QWidget* parent, ControlWidgets& out);

}  // namespace zarvik::gui

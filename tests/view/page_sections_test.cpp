// The placement plan applied to the pages: every control of a page is laid out exactly once,
// fixed texts belong to the control they describe, and the plan's columns and rows hold.
#include "view/page_sections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "view/layout_plan.h"

namespace zarvik::view {
namespace {

using model::Window;

std::vector<Section> SectionsOf(Window window, std::string_view page) {
  const std::vector<std::string_view>* order =
      window == Window::Connecter ? &ConnecterOrder() : nullptr;
  return PageSections(window, page, PageControls(window, page, order));
}

TEST(PageSections, EveryControlOfAPageIsLaidOutOnce) {
  std::vector<std::pair<Window, std::string_view>> pages = {{Window::Connecter, ""}};
  for (const PagePlan& plan : Pages()) pages.push_back({Window::Main, plan.caption});
  for (const auto& [window, page] : pages) {
    SCOPED_TRACE(std::string(page));
    std::map<std::string_view, int> shown;
    for (const model::ControlSpec* entry : SectionControls(SectionsOf(window, page))) {
      ++shown[entry->name];
    }
    for (const model::ControlSpec* entry : PageControls(window, page)) {
      EXPECT_EQ(shown[entry->name], 1) << entry->name;
    }
  }
}

TEST(PageSections, FixedTextsBelongToTheirControl) {
  for (const Section& section : SectionsOf(Window::Main, "Options")) {
    for (const auto& column : section.columns) {
      for (const Row& row : column) {
        for (const Cell& cell : row.items) {
          if (cell.control || cell.owner.empty()) continue;
          EXPECT_NE(model::FindControl(Window::Main, cell.owner), nullptr) << cell.text;
        }
      }
    }
  }
  // "at given time and exit bot" goes with its check box, so it hides and greys with it.
  bool found = false;
  for (const Section& section : SectionsOf(Window::Main, "Options")) {
    for (const auto& column : section.columns) {
      for (const Row& row : column) {
        for (const Cell& cell : row.items) {
          if (cell.text != "at given time and exit bot") continue;
          found = true;
          EXPECT_EQ(cell.owner, "CheckBox22");
        }
      }
    }
  }
  EXPECT_TRUE(found);
}

TEST(PageSections, OptionsStandInThreeColumnsAndOtherHoldsItsTextGroup) {
  const std::vector<Section> options = SectionsOf(Window::Main, "Options");
  ASSERT_FALSE(options.empty());
  const auto widest = std::max_element(options.begin(), options.end(), [](auto& a, auto& b) {
    return a.columns.size() < b.columns.size();
  });
  EXPECT_EQ(widest->columns.size(), 3u);

  const std::vector<Section> other = SectionsOf(Window::Main, "Other");
  const auto accept = std::find_if(other.begin(), other.end(),
                                   [](const Section& s) { return s.group == "Accept Items"; });
  ASSERT_NE(accept, other.end());
  ASSERT_EQ(accept->columns.front().size(), 1u);
  EXPECT_EQ(accept->columns.front().front().lead->text, "Wait for 3.0 version");
}

TEST(PageSections, ALabelControlStandsAsTheCaptionOfTheControlItNames) {
  for (const Section& section : SectionsOf(Window::Main, "Options")) {
    for (const auto& column : section.columns) {
      for (const Row& row : column) {
        if (row.items.empty() || !row.items.front().control) continue;
        if (row.items.front().control->name != "UpDown1") continue;
        ASSERT_TRUE(row.lead && row.lead->control);
        EXPECT_EQ(row.lead->control->name, "Label22");
        return;
      }
    }
  }
  FAIL() << "UpDown1 not laid out";
}

}  // namespace
}  // namespace zarvik::view

// A form's setters behave like the original controls: a rule runs on every real change, whoever
// makes it (the user, a settings load, another rule), never for a value the control already has.
#include "model/form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace zarvik::model {
namespace {

class FormTest : public ::testing::Test {
 protected:
  FormTest() {
    main_.AddListener([this](const std::string& name) { changes_.push_back(name); });
  }
  Form main_{Window::Main};
  std::vector<std::string> changes_;
};

TEST_F(FormTest, CheckRuleRunsOnEveryChangeButNotForTheSameState) {
  std::vector<bool> seen;
  main_.SetRule("CheckBox5", [&] { seen.push_back(main_.Checked("CheckBox5")); });
  main_.SetChecked("CheckBox5", true);
  main_.SetChecked("CheckBox5", true);  // already ticked: no click
  main_.SetChecked("CheckBox5", false);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_EQ(changes_, (std::vector<std::string>{"CheckBox5", "CheckBox5"}));
}

// North and South clear each other through their rules; the rule of the box that was cleared
// runs too, and the chain stops because clearing a cleared box is no change.
TEST_F(FormTest, RulesThatSetOtherBoxesChain) {
  std::vector<std::string> clicks;
  main_.SetRule("CheckBox1", [&] {
    clicks.push_back("North");
    if (main_.Checked("CheckBox1")) main_.SetChecked("CheckBox2", false);
  });
  main_.SetRule("CheckBox2", [&] {
    clicks.push_back("South");
    if (main_.Checked("CheckBox2")) main_.SetChecked("CheckBox1", false);
  });
  main_.SetChecked("CheckBox1", true);
  EXPECT_TRUE(main_.Checked("CheckBox1"));
  EXPECT_FALSE(main_.Checked("CheckBox2"));
  main_.SetChecked("CheckBox2", true);
  EXPECT_FALSE(main_.Checked("CheckBox1"));
  EXPECT_TRUE(main_.Checked("CheckBox2"));
  EXPECT_EQ(clicks, (std::vector<std::string>{"North", "South", "South", "North"}));
}

TEST_F(FormTest, ListenersSeeTheNewValue) {
  main_.AddListener([this](const std::string& name) {
    if (name == "Edit1") {
      EXPECT_EQ(main_.Text("Edit1"), "hello");
    }
  });
  main_.SetText("Edit1", "hello");
  main_.SetText("Edit1", "hello");  // same text: nothing to tell
  EXPECT_EQ(changes_, (std::vector<std::string>{"Edit1"}));
}

TEST_F(FormTest, RemovedListenerHearsNothing) {
  int calls = 0;
  const int id = main_.AddListener([&](const std::string&) { ++calls; });
  main_.SetText("Edit1", "a");
  main_.RemoveListener(id);
  main_.SetText("Edit1", "b");
  EXPECT_EQ(calls, 1);
}

TEST_F(FormTest, ListenerMayRemoveItselfWhileNotified) {
  int id = 0;
  int calls = 0;
  id = main_.AddListener([&](const std::string&) {
    main_.RemoveListener(id);
    ++calls;  // still running after its own removal
  });
  main_.SetText("Edit1", "a");
  main_.SetText("Edit1", "b");
  EXPECT_EQ(calls, 1);
}

struct SliderCase {
  const char* what;
  int set;
  int position;
  int rule_runs;
};

TEST_F(FormTest, SliderIsBroughtIntoRangeAndItsRuleRunsOnChange) {
  const SliderCase cases[] = {
      {"inside the range", 7, 7, 1},   {"above the maximum", 25, 20, 1},
      {"below the minimum", -3, 2, 1}, {"where it already is", 10, 10, 0},
      {"the maximum", 20, 20, 1},
  };
  for (const SliderCase& c : cases) {
    SCOPED_TRACE(c.what);
    Form form(Window::Main);
    form.SetPosition("numberspayout", 10);
    int runs = 0;
    form.SetRule("numberspayout", [&] { ++runs; });
    form.SetPosition("numberspayout", c.set);
    EXPECT_EQ(form.Position("numberspayout"), c.position);
    EXPECT_EQ(runs, c.rule_runs);
  }
}

TEST_F(FormTest, SliderRuleSeesTheClampedPosition) {
  main_.SetRule("numberspayout", [&] {
    main_.SetText("Edit14", std::to_string(main_.Position("numberspayout") * 50) + "%");
  });
  main_.SetPosition("numberspayout", 99);
  EXPECT_EQ(main_.Text("Edit14"), "1000%");
  // Clamped to where it already is: no change, no rule.
  main_.SetText("Edit14", "untouched");
  main_.SetPosition("numberspayout", 21);
  EXPECT_EQ(main_.Text("Edit14"), "untouched");
}

TEST_F(FormTest, SpinIsBroughtIntoItsRange) {
  main_.SetPosition("UpDown1", 0);
  EXPECT_EQ(main_.Position("UpDown1"), 1);
  main_.SetPosition("UpDown1", 61);
  EXPECT_EQ(main_.Position("UpDown1"), 60);
}

struct ChoiceCase {
  const char* what;
  int index;
  int item_index;
  const char* text;
};

TEST_F(FormTest, ChoiceIndexSelectsAnItemOrNone) {
  const ChoiceCase cases[] = {
      {"first", 0, 0, "100%"},
      {"last", 3, 3, "70%"},
      {"second", 1, 1, "90%"},
      {"one past the end", 4, -1, ""},
      {"minus one", -1, -1, ""},
      {"far out", 7, -1, ""},
      {"most negative", INT32_MIN, -1, ""},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.what);
    Form form(Window::Main);
    form.SetItemIndex("ComboBox1", c.index);
    EXPECT_EQ(form.ItemIndex("ComboBox1"), c.item_index);
    EXPECT_EQ(form.Text("ComboBox1"), c.text);
  }
}

// What the user types into the payout box is shown as typed and selects no entry, even when it
// spells one of them: only picking from the list selects.
TEST_F(FormTest, TypedChoiceTextSelectsNoItem) {
  main_.SetText("ComboBox1", "95%");
  EXPECT_EQ(main_.ItemIndex("ComboBox1"), -1);
  EXPECT_EQ(main_.Text("ComboBox1"), "95%");
  main_.SetText("ComboBox1", "80%");
  EXPECT_EQ(main_.ItemIndex("ComboBox1"), -1);
  main_.SetItemIndex("ComboBox1", 2);
  EXPECT_EQ(main_.ItemIndex("ComboBox1"), 2);
  EXPECT_EQ(main_.Text("ComboBox1"), "80%");
}

TEST_F(FormTest, LinesEnabledAndVisible) {
  main_.SetLines("Memo1", {"a", "b"});
  EXPECT_EQ(main_.Lines("Memo1"), (std::vector<std::string>{"a", "b"}));
  main_.SetEnabled("CheckBox5", false);
  EXPECT_FALSE(main_.Enabled("CheckBox5"));
  main_.SetVisible("Button8", true);
  EXPECT_TRUE(main_.Visible("Button8"));
  EXPECT_EQ(changes_, (std::vector<std::string>{"Memo1", "CheckBox5", "Button8"}));
}

TEST_F(FormTest, UnknownControlIsAProgrammingError) {
  EXPECT_THROW(main_.Text("Edit99"), std::out_of_range);
  EXPECT_THROW(main_.SetText("sEdit1", "x"), std::out_of_range);  // the other window's
  EXPECT_THROW(main_.SetRule("nope", [] {}), std::out_of_range);
}

TEST_F(FormTest, NamesFollowTheCatalogueForOneWindow) {
  const auto& names = main_.Names();
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(std::count(names.begin(), names.end(), "sEdit1"), 0);
  Form connecter(Window::Connecter);
  EXPECT_EQ(std::count(connecter.Names().begin(), connecter.Names().end(), "sEdit1"), 1);
}

}  // namespace
}  // namespace zarvik::model

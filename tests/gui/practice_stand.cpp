#include "gui/practice_stand.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QTest>

#include "gui/tfklienty_window.h"

namespace zarvik::gui::testing {

std::string ShippedAddresses() { return std::string(ZARVIK_SOURCE_DIR) + "/addresses.txt"; }

PracticeStand::PracticeStand(const sim::Scenario& scenario, QtUi* title_ui,
                             app::JournalPlace journal)
    : client_(sim::MakeClient(scenario, clock)) {
  core_ = std::make_unique<app::Tcore>(app::Services{*client_, *client_, watched, ui, alarm,
                                                     secrets, ShippedAddresses(), std::move(journal)});
  windows_ = std::make_unique<ProgramWindows>(*core_, title_ui);
  main().show();
  QApplication::processEvents();
}

void PracticeStand::Click(const std::string& name) {
  auto* button = Main<QAbstractButton>(name);
  ASSERT_NE(button, nullptr) << name;
  button->click();
}

void PracticeStand::RunFor(int64_t ms) { model::VirtualLoop(clock, core_->timers()).RunFor(ms); }

void PracticeStand::StartAndChooseFirstClient() {
  Click("Button1");
  QListWidget* list = windows_->klienty().listClients();
  ASSERT_TRUE(windows_->klienty().isVisible());
  ASSERT_GT(list->count(), 0);
  QApplication::processEvents();
  const QRect first = list->visualItemRect(list->item(0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
}

}  // namespace zarvik::gui::testing

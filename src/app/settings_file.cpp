#include "app/settings_file.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "app/stored_password.h"
#include "common/convert.h"
#include "common/file_io.h"
#include "common/text.h"
#include "model/catalogue.h"

namespace zarvik::app {
namespace {

using model::ControlSpec;
using model::Form;
using model::Kind;

constexpr std::string_view kPasswordControl = "password";
constexpr std::string_view kHudControl = "Memo1";
constexpr std::string_view kHudSuffix = ".hud";

// Fallbacks of the two fixed keys that forgive a missing or bad value. Note that the payout
// choice falls back to item 1, "90%", not to the window's own default item, "100%".
constexpr int kNumbersPayoutFallback = 2;
constexpr int kPayoutChoiceFallback = 1;

struct FixedKey {
  std::string_view key;
  std::string_view control;
};

// Save writes the fixed keys in this order, at the top of a fresh file.
constexpr FixedKey kSaveOrder[] = {
    {"winid", "winid"},   {"lostid", "lostid"}, {"resttime", "resttime"}, {"Edit1", "Edit1"},
    {"Edit6", "Edit6"},   {"Edit2", "Edit2"},   {"Edit9", "Edit9"},       {"Edit4", "Edit4"},
    {"Edit5", "Edit5"},   {"Edit7", "Edit7"},   {"Edit10", "Edit10"},     {"Edit12", "Edit12"},
    {"Edit8", "Edit8"},   {"Edit11", "Edit11"}, {"Edit13", "Edit13"},     {"Edit15", "Edit15"},
    {"Edit16", "Edit16"}, {"pipa", "UpDown1"},  {"xpos", "xpos"},         {"np", "numberspayout"},
    {"hlp", "ComboBox1"}, {"ypos", "ypos"},
};

// Load sets the fixed keys in this order, before the generated ones; the order matters because
// a failing value stops the load with the earlier controls already set.
constexpr FixedKey kLoadOrder[] = {
    {"resttime", "resttime"}, {"Edit1", "Edit1"},   {"Edit2", "Edit2"},      {"Edit9", "Edit9"},
    {"pipa", "UpDown1"},      {"Edit4", "Edit4"},   {"Edit5", "Edit5"},      {"winid", "winid"},
    {"lostid", "lostid"},     {"Edit6", "Edit6"},   {"Edit7", "Edit7"},      {"Edit10", "Edit10"},
    {"Edit12", "Edit12"},     {"Edit8", "Edit8"},   {"Edit11", "Edit11"},    {"Edit13", "Edit13"},
    {"Edit15", "Edit15"},     {"Edit16", "Edit16"}, {"np", "numberspayout"}, {"hlp", "ComboBox1"},
};

// The HUD position is set last of all the settings, after the auto-connect window.
constexpr FixedKey kLoadLast[] = {{"xpos", "xpos"}, {"ypos", "ypos"}};

// The controls of a window stored under a generated key with `prefix`, by ascending number.
std::vector<const ControlSpec*> Numbered(model::Window window, std::string_view prefix) {
  std::vector<const ControlSpec*> specs;
  for (const ControlSpec& entry : model::Catalogue()) {
    if (entry.window == window && entry.key_prefix == prefix) specs.push_back(&entry);
  }
  std::stable_sort(specs.begin(), specs.end(), [](const ControlSpec* a, const ControlSpec* b) {
    return a->component_number < b->component_number;
  });
  return specs;
}

std::string GeneratedKey(const ControlSpec& entry) {
  return std::string(entry.key_prefix) + IntToStr(entry.component_number);
}

std::string ValueOf(const Form& form, std::string_view control) {
  const model::ControlValue& value = form.Value(control);
  switch (value.entry->kind) {
    case Kind::Check:
      return value.checked ? "-1" : "0";
    case Kind::Spin:
    case Kind::Slider:
      return IntToStr(value.position);
    case Kind::Choice:
      return IntToStr(value.item_index);  // -1 while the box holds typed text
    default:
      return value.text;
  }
}

// Whether the password, if the window has one, could be stored.
bool WriteGenerated(const Form& form, std::string_view prefix, SettingsStore& saver,
                    platform::SecretProtector& secrets) {
  bool password_saved = true;
  for (const ControlSpec* entry : Numbered(form.window(), prefix)) {
    if (form.window() == model::Window::Connecter && entry->name == kPasswordControl) {
      const auto value = ProtectedPasswordValue(secrets, form.Text(entry->name));
      password_saved = value.has_value();
      saver.Write(GeneratedKey(*entry), value.value_or(""));
    } else {
      saver.Write(GeneratedKey(*entry), ValueOf(form, entry->name));
    }
  }
  return password_saved;
}

// Whether the password could be stored.
bool WriteStore(const Form& main, const Form& connecter, SettingsStore& saver,
                platform::SecretProtector& secrets) {
  for (const FixedKey& fixed : kSaveOrder) saver.Write(fixed.key, ValueOf(main, fixed.control));
  WriteGenerated(main, "bool", saver, secrets);
  WriteGenerated(main, "xxa", saver, secrets);
  WriteGenerated(connecter, "sbool", saver, secrets);
  return WriteGenerated(connecter, "sedit", saver, secrets);
}

// A fixed key's value into its control, by the control's kind.
void LoadFixed(Form& form, const FixedKey& fixed, const SettingsStore& saver) {
  const std::string value = saver.Read(fixed.key);
  const ControlSpec& entry = *form.Value(fixed.control).entry;
  switch (entry.kind) {
    case Kind::Spin:  // strict: a bad outfit time stops the load
      form.SetPosition(entry.name, std::clamp(StrToInt(value), entry.min, entry.max));
      break;
    case Kind::Slider:
      form.SetPosition(entry.name, std::clamp(TryStrToInt(value).value_or(kNumbersPayoutFallback),
                                             entry.min, entry.max));
      break;
    case Kind::Choice:  // an index outside the items selects none and empties the box
      form.SetItemIndex(entry.name, TryStrToInt(value).value_or(kPayoutChoiceFallback));
      break;
    default:
      form.SetText(entry.name, value);
      break;
  }
}

void LoadGenerated(Form& form, std::string_view prefix, const SettingsStore& saver,
                   platform::SecretProtector& secrets) {
  for (const ControlSpec* entry : Numbered(form.window(), prefix)) {
    const std::string value = saver.Read(GeneratedKey(*entry));
    if (entry->kind == Kind::Check) {
      form.SetChecked(entry->name, StrToBool(value));
    } else if (form.window() == model::Window::Connecter && entry->name == kPasswordControl) {
      form.SetText(entry->name, PasswordFromValue(secrets, value));
    } else {
      form.SetText(entry->name, value);
    }
  }
}

void LoadControls(Form& main, Form& connecter, const SettingsStore& saver,
                  platform::SecretProtector& secrets) {
  for (const FixedKey& fixed : kLoadOrder) LoadFixed(main, fixed, saver);
  LoadGenerated(main, "bool", saver, secrets);
  // For the boxes that also have a fixed key, this pass decides.
  LoadGenerated(main, "xxa", saver, secrets);
  LoadGenerated(connecter, "sbool", saver, secrets);
  LoadGenerated(connecter, "sedit", saver, secrets);
  for (const FixedKey& fixed : kLoadLast) LoadFixed(main, fixed, saver);
}

}  // namespace

std::string WithDefaultExtension(std::string name) {
  const size_t slash = name.find_last_of("/\\");
  const size_t base = slash == std::string::npos ? 0 : slash + 1;
  if (name.find('.', base) == std::string::npos && base < name.size()) name += ".txt";
  return name;
}

void Button6Click(const Form& main, const Form& connecter, SettingsStore& saver, platform::Ui& ui,
                  platform::SecretProtector& secrets) {
  const bool password_saved = WriteStore(main, connecter, saver, secrets);
  const std::optional<std::string> chosen = ui.SaveFileDialog(kSettingsFilter);
  if (!chosen) return;
  const std::string path = WithDefaultExtension(*chosen);
  WriteFileBytes(path, saver.Save());
  WriteFileBytes(path + std::string(kHudSuffix),
                 SettingsStore::LinesToBytes(main.Lines(kHudControl)));
  // A user who reads only "Save Completed" learns at the next kick that the login has no
  // password: the box says so, and why.
  ui.ShowMessage(password_saved ? "Save Completed"
                                : "Save Completed\r\nThe password was not saved: " +
                                      secrets.WhyUnavailable() + ".");
}

void Button5Click(Form& main, Form& connecter, SettingsStore& saver, platform::Ui& ui,
                  platform::SecretProtector& secrets) {
  const std::optional<std::string> chosen = ui.OpenFileDialog(kSettingsFilter);
  if (!chosen) return;
  saver.Load(ReadFileBytes(*chosen));
  LoadControls(main, connecter, saver, secrets);
  const std::string hud = *chosen + std::string(kHudSuffix);
  if (FileExists(hud)) main.SetLines(kHudControl, SplitLines(ReadFileBytes(hud)));
}

}  // namespace zarvik::app

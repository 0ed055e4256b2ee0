#include "win/gui/win32_ui.h"

#include <commdlg.h>

#include <cstdio>
#include <vector>

#include "model/main_state.h"
#include "view/user_edits.h"

namespace zarvik::win::gui {
namespace {

// Message texts join their lines with CR LF already; a lone LF is shown as a line break too.
std::string BoxText(const std::string& text) {
  std::string shown;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) shown += '\r';
    shown += text[i];
  }
  return shown;
}

}  // namespace

Win32Ui::Win32Ui() : title_([] { return model::MainState{}.ApplicationTitle; }) {}

void Win32Ui::ShowMessage(const std::string& text) {
  MessageBoxA(owner_, BoxText(text).c_str(), title_().c_str(), MB_OK);
}

void Win32Ui::ShowError(const std::string& text) {
  MessageBoxA(owner_, BoxText(text).c_str(), title_().c_str(), MB_OK | MB_ICONERROR);
}

std::optional<std::string> Win32Ui::OpenFileDialog(const std::string& filter) {
  return FileDialog(filter, false);
}

std::optional<std::string> Win32Ui::SaveFileDialog(const std::string& filter) {
  return FileDialog(filter, true);
}

std::optional<std::string> Win32Ui::FileDialog(const std::string& filter, bool save) {
  const std::string filters = DialogFilter(filter);
  // A settings file typed as "stand" is saved as "stand.txt", where the open dialog finds it.
  const std::string suffix = view::DefaultSuffix(filter);
  std::vector<char> file(MAX_PATH * 4, '\0');
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner_;
  dialog.lpstrFilter = filters.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrDefExt = suffix.empty() ? nullptr : suffix.c_str();
  // The open dialog of some systems looks for the name as typed before it adds the suffix, and
  // refuses it: the suffix is added here instead, where the name alone is no file.
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST |
                 (save ? OFN_OVERWRITEPROMPT : 0);
  const BOOL chosen = save ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog);
  if (!chosen) return std::nullopt;
  std::string path(file.data());
  const auto exists = [](const std::string& name) {
    return GetFileAttributesA(name.c_str()) != INVALID_FILE_ATTRIBUTES;
  };
  if (save || suffix.empty() || exists(path)) return path;
  // Some dialogs hand back the typed name with a bare "." after it.
  std::string named = path;
  while (!named.empty() && named.back() == '.') named.pop_back();
  return exists(named + "." + suffix) ? named + "." + suffix : path;
}

void Win32Ui::ExitProcess(int code) {
  // The stand asks for the end at once, from inside a handler (maybe several boxes deep):
  // nothing of that handler may run on.
  std::fflush(nullptr);
  ::ExitProcess(static_cast<UINT>(code));
}

std::string DialogFilter(const std::string& filter) {
  std::string filters = filter;
  filters += '\0';
  filters += filter;
  filters += '\0';
  return filters;  // the string's own terminator ends the list
}

}  // namespace zarvik::win::gui

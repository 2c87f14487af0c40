// Message boxes with the Windows flags and answers, over QMessageBox. Tests set a hook that
// answers (and records) the boxes without showing them.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace lumbrisa {

constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_DEFBUTTON2 = 0x100;
constexpr unsigned MB_TASKMODAL = 0x2000;

constexpr int IDOK = 1;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Shows the box modally and returns the button pressed; 0 when no box could be shown.
// Texts are 8-bit; shown as plain text, never as markup.
int MessageBox(QWidget* owner, const std::string& text, const std::string& caption, unsigned flags);

// Takes the place of every box while set; returns the hook it replaces.
using MessageBoxHook =
    std::function<int(QWidget* owner, const std::string& text, const std::string& caption, unsigned flags)>;
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

}  // namespace lumbrisa

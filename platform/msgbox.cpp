/*
 * Shows a Windows-style message box through Qt, unless a process-wide hook is set, which then
 * answers alone. The flags are read in separate groups of four bits, and the button pressed is
 * turned back into a Windows answer code.
 */
#include "msgbox.h"

#include "qtext.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

namespace lumbrisa {

namespace {
MessageBoxHook& Hook() {
    static MessageBoxHook hook;
    return hook;
}
}  // namespace

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
    MessageBoxHook previous = std::move(Hook());
    // Assigned straight after the move, which leaves the old hook in an unspecified state.
    Hook() = std::move(hook);
    return previous;
}

int MessageBox(QWidget* owner, const std::string& text, const std::string& caption, unsigned flags) {
    if (Hook())
        return Hook()(owner, text, caption, flags);

    QMessageBox box(owner);
    box.setWindowTitle(FromAnsi(caption));
    box.setTextFormat(Qt::PlainText);
    box.setText(FromAnsi(text));

    // Each mask isolates one choice: 0x124 gives 0x20 here (question), 0x4 for the buttons (Yes
    // and No) and 0x100 for the default (No).
    switch (flags & 0xF0) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case 0x30: box.setIcon(QMessageBox::Warning); break;
    case 0x40: box.setIcon(QMessageBox::Information); break;
    default: break;
    }

    QPushButton* first = nullptr;
    QPushButton* second = nullptr;
    if ((flags & 0xF) == MB_YESNO) {
        first = box.addButton(QMessageBox::Yes);
        second = box.addButton(QMessageBox::No);
    } else {
        first = box.addButton(QMessageBox::Ok);
    }
    // With only an OK button second stays null, so OK is the default whatever the flags ask.
    box.setDefaultButton((flags & 0xF00) == MB_DEFBUTTON2 && second ? second : first);
    // Task-modal: every window of the program waits for the answer.
    box.setWindowModality(Qt::ApplicationModal);

    box.exec();
    QAbstractButton* pressed = box.clickedButton();
    if (!pressed)
        return 0;
    switch (box.standardButton(pressed)) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    default: return 0;
    }
}

}  // namespace lumbrisa

#include "application.h"

#include "exceptions.h"
#include "msgbox.h"
#include "qtext.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <exception>

namespace lumbrisa {

namespace {
std::string& Title() {
    static std::string title;
    return title;
}

QPointer<QWidget>& MainForm() {
    static QPointer<QWidget> form;
    return form;
}
}  // namespace

void SetApplicationTitle(const std::string& title) {
    Title() = title;
    // Dialogs Qt makes on its own (print, file) then carry the same name.
    if (QCoreApplication::instance())
        QGuiApplication::setApplicationDisplayName(FromAnsi(title));
}

const std::string& ApplicationTitle() { return Title(); }

void SetMainForm(QWidget* form) { MainForm() = form; }

void ShowException(const std::string& message) {
    // Right after a translation the status window has just gone and the main window may not
    // yet have the activation back: the box still belongs to the program's window, so it
    // takes no task-bar button of its own.
    QWidget* dono = QApplication::activeWindow();
    if (!dono || !dono->isVisible())
        dono = MainForm();
    MessageBox(dono, message, ApplicationTitle(), MB_OK | MB_ICONERROR);
}

void HandleException() {
    try {
        try {
            throw;
        } catch (const Exception& e) {
            ShowException(e.Message());
        } catch (const std::exception& e) {
            ShowException(e.what());
        } catch (...) {
            ShowException("Unknown error");
        }
    } catch (...) {
        // The report itself failed (no memory for the box): there is nobody left to tell.
    }
}

}  // namespace lumbrisa

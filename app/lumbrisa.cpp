// The program block: one copy at a time, the application title, the main window and then
// the status window, the event loop until the main window closes or the session ends.
// Always exit code 0.
#include "application.h"
#include "lumbrisa_status.h"
#include "lumbrisa_traducao.h"
#include "lumbrisa_uteis.h"
#include "sessao.h"
#include "singleinstance.h"
#include "wmhints.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWindow>

#include <cstdlib>
#include <memory>
#include <thread>
#include <unistd.h>

namespace {

std::thread::id threadPrincipal;
// The main window while the event loop runs it; null before and after.
lumbrisa::TformTraducao* emExecucao = nullptr;

// The display can go before the program does: at the end of a session without a session
// manager the X server ends, and Qt's own handling of a lost display ends the process with
// exit() where it stands, with no window closed and no event loop left. The language pair
// is still saved, as FormDestroy would, and the run ends with its usual exit code. There is
// no display left to show a failed write on.
extern "C" void FimSemTela() {
    if (emExecucao == nullptr || std::this_thread::get_id() != threadPrincipal)
        return;
    try {
        emExecucao->GravaConfiguracao();
    } catch (...) {
    }
    ::_exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace lumbrisa;

    InicializaDirPrograma();
    // A second copy ends here, silently, before any window or display connection exists;
    // a lock that cannot be made at all lets the start go on.
    if (ReservaInstancia("Corvanta_Lumbrisa_2003") == Instancia::JaRodando) {
        FinalizaDirPrograma();
        return 0;
    }

    // From here on the end of the session ends the run as closing the window does.
    CapturaFimDaSessao();
    threadPrincipal = std::this_thread::get_id();
    std::atexit(FimSemTela);

    {
        QApplication app(argc, argv);
        // The end of the run is the main window closing, not the last window shown going
        // away: hidden in the tray, the program has no window shown at all.
        QApplication::setQuitOnLastWindowClosed(false);
        // The status window and the boxes belong to the main window: one task-bar button.
        OwnedWindowsTakeNoTaskBarButton();
        SetApplicationTitle("Lumbrisa");
        // The system's own boxes speak the user's language ("Sim" and "Não" for Yes and No),
        // as the desktop's message boxes do.
        QTranslator traducaoQt;
        if (traducaoQt.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&traducaoQt);

        std::unique_ptr<TformTraducao> principal;
        std::unique_ptr<TformStatus> status;
        RunGuarded([&] {
            principal = std::make_unique<TformTraducao>();
            formTraducao = principal.get();
            SetMainForm(principal.get());
            // The task-bar button and the window list show the tray's picture, not the
            // window manager's own; the main window has brought its pictures in.
            QApplication::setWindowIcon(QIcon(QStringLiteral(":/trayicon.png")));
            status = std::make_unique<TformStatus>();
            formStatus = status.get();
            // The status window belongs to the main one: it stays over it and has no
            // task-bar button of its own.
            principal->winId();
            status->winId();
            status->windowHandle()->setTransientParent(principal->windowHandle());
        });
        if (principal) {
            QObject::connect(principal.get(), &TformTraducao::Fechada, &app, &QCoreApplication::quit,
                             Qt::QueuedConnection);
            // The session ends: the window closes without the question, and every event
            // loop ends, a message box's too, so the run ends as after Yes and the settings
            // are written. Also while the window goes, when a failed write shows its error.
            AoFimDaSessao(&app, [&principal] {
                if (principal)
                    principal->close();
                QCoreApplication::exit(0);
            });
            principal->show();
            emExecucao = principal.get();
            QApplication::exec();
            emExecucao = nullptr;
        }

        // The status window goes first, then the main one, whose destruction writes the
        // settings.
        status.reset();
        formStatus = nullptr;
        principal.reset();
        formTraducao = nullptr;
    }

    FinalizaDirPrograma();
    return 0;
}

#include "sessao.h"

#include <QObject>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace lumbrisa {

namespace {

// The signal handler only writes a byte into this pipe; the event loop reads it.
int pipeFim[2] = {-1, -1};

extern "C" void AoSinal(int sinal) {
    const int salvo = errno;
    const char byte = static_cast<char>(sinal);
    // A full pipe already holds a signal not yet taken: nothing is lost.
    [[maybe_unused]] const ssize_t n = ::write(pipeFim[1], &byte, 1);
    errno = salvo;
}

}  // namespace

void CapturaFimDaSessao() {
    if (pipeFim[0] >= 0 || ::pipe2(pipeFim, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction acao {};
    acao.sa_handler = AoSinal;
    sigemptyset(&acao.sa_mask);
    // Calls that a signal would interrupt go on; the work they do is the program's own.
    acao.sa_flags = SA_RESTART;
    for (const int sinal : {SIGTERM, SIGINT, SIGHUP}) {
        // Started under nohup, the hang-up is ignored on purpose, and stays so. An interrupt
        // a shell ignores for its background jobs is still the user's own when it comes.
        struct sigaction antes {};
        if (sinal == SIGHUP && ::sigaction(sinal, nullptr, &antes) == 0 && antes.sa_handler == SIG_IGN)
            continue;
        ::sigaction(sinal, &acao, nullptr);
    }
}

void AoFimDaSessao(QObject* contexto, std::function<void()> fim) {
    if (pipeFim[0] < 0)
        return;
    auto* aviso = new QSocketNotifier(pipeFim[0], QSocketNotifier::Read, contexto);
    QObject::connect(aviso, &QSocketNotifier::activated, contexto, [fim = std::move(fim)] {
        char bytes[64];
        while (::read(pipeFim[0], bytes, sizeof bytes) > 0) {
        }
        fim();
    });
}

}  // namespace lumbrisa

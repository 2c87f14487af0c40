// The end of the session caught as signals: SIGTERM and SIGINT always (a shell ignores the
// interrupt for its background jobs, yet one sent to the program is meant), the hang-up
// unless the program was started ignoring it (nohup).
#include "sessao.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool Capturado(int sinal) {
    struct sigaction acao {};
    ::sigaction(sinal, nullptr, &acao);
    return acao.sa_handler != SIG_DFL && acao.sa_handler != SIG_IGN;
}

bool Ignorado(int sinal) {
    struct sigaction acao {};
    ::sigaction(sinal, nullptr, &acao);
    return acao.sa_handler == SIG_IGN;
}

// In a child of its own, so the test process keeps its own signals: what the child inherits
// as ignored, then whether each signal ends up caught.
int Filho(bool comecaIgnorando) {
    const pid_t filho = ::fork();
    if (filho == 0) {
        for (const int sinal : {SIGTERM, SIGINT, SIGHUP})
            ::signal(sinal, comecaIgnorando ? SIG_IGN : SIG_DFL);
        lumbrisa::CapturaFimDaSessao();
        const bool certo = comecaIgnorando
                               ? Capturado(SIGTERM) && Capturado(SIGINT) && Ignorado(SIGHUP)
                               : Capturado(SIGTERM) && Capturado(SIGINT) && Capturado(SIGHUP);
        ::_exit(certo ? 0 : 1);
    }
    int estado = 0;
    if (filho < 0 || ::waitpid(filho, &estado, 0) != filho || !WIFEXITED(estado))
        return -1;
    return WEXITSTATUS(estado);
}

}  // namespace

TEST(FimDaSessao, AHangUpStartedIgnoredStaysIgnored) {
    EXPECT_EQ(Filho(false), 0) << "every signal of the session's end is caught";
    EXPECT_EQ(Filho(true), 0) << "a hang-up ignored from the start stays ignored, the others are caught";
}

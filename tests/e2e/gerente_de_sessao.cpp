// A small X session manager for the end-to-end checks: it speaks the session protocol (XSMP)
// over ICE as a desktop's session manager does, and ends the session when it gets SIGUSR1:
// SaveYourself with shutdown to every client, then Die to each that has saved. It prints the
// address for SESSION_MANAGER on its first line, then one line for each step, and ends once
// every client has gone after Die, or with the process that started it.
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <poll.h>
#include <sys/prctl.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

// libICE exports this function but its public headers do not declare it.
extern "C" int _IceTransNoListen(const char* protocol);

namespace {

// SaveYourselfDone reads the phase to tell the save that follows registration (SalvandoInicial,
// then Pronto) from the one that ends the session (Encerrando, then Morto).
enum class Fase { Registrando, SalvandoInicial, Pronto, Encerrando, Morto };

struct Cliente {
    // Null from the accept in main until NewClient runs for the same ICE connection.
    SmsConn conn = nullptr;
    Fase fase = Fase::Registrando;
};

// Keyed by the ICE connection because that exists before the session one. An entry leaves the map
// when its connection is closed.
std::map<IceConn, Cliente> clientes;
bool encerrou = false;  // the session was ended: leave once every client has gone
volatile sig_atomic_t pedido = 0;

// Flushed at each line: into a pipe stdout is fully buffered, and a reader waiting for a step
// would not see it. Formats without %s ignore id.
void Diz(const char* formato, const char* id = "") {
    std::printf(formato, id);
    std::printf("\n");
    std::fflush(stdout);
}

Cliente* De(SmsConn conn) {
    for (auto& [ice, c] : clientes)
        if (c.conn == conn) return &c;
    return nullptr;
}

// A client that brings an earlier id keeps it unchecked; otherwise a new one is made. Both strings
// are on the heap and belong to this function: a generated id is freed after its last use,
// previousId at the end, so neither is freed twice.
Status RegisterClient(SmsConn conn, SmPointer, char* previousId) {
    char* id = previousId ? previousId : SmsGenerateClientID(conn);
    SmsRegisterClientReply(conn, id);
    Diz("registered %s", id);
    if (id != previousId) std::free(id);
    // A new client saves its first state at once, as the protocol asks.
    if (Cliente* c = De(conn)) c->fase = Fase::SalvandoInicial;
    // Local state, no shutdown, no interaction. The client's answer arrives in SaveYourselfDone,
    // which makes it Pronto.
    SmsSaveYourself(conn, SmSaveLocal, False, SmInteractStyleNone, False);
    if (previousId) std::free(previousId);
    return 1;
}

// Granted at once and without a queue, so several clients may be interacting together.
void InteractRequest(SmsConn conn, SmPointer, int) {
    Diz("interact");
    SmsInteract(conn);
}

// A cancel is only printed; the phase stays as it is.
void InteractDone(SmsConn, SmPointer, Bool cancelShutdown) { Diz(cancelShutdown ? "interact-done cancel" : "interact-done"); }

// A client's own request for a save starts nothing; saves begin in RegisterClient and in main's
// loop.
void SaveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}

// Granted without waiting for the other clients to finish their first phase.
void SaveYourselfPhase2Request(SmsConn conn, SmPointer) { SmsSaveYourselfPhase2(conn); }

// The phase changes before Die is sent, and a failed save gets Die as well: success alters only
// the printed line. In any other phase the answer is ignored.
void SaveYourselfDone(SmsConn conn, SmPointer, Bool success) {
    Cliente* c = De(conn);
    if (!c) return;
    if (c->fase == Fase::SalvandoInicial) {
        c->fase = Fase::Pronto;
        SmsSaveComplete(conn);
        Diz("ready");
    } else if (c->fase == Fase::Encerrando) {
        Diz(success ? "saved" : "saved, failed");
        c->fase = Fase::Morto;
        SmsDie(conn);
        Diz("die");
    }
}

// Runs inside IceProcessMessages, called from main. The ICE connection has to be fetched before
// SmsCleanUp frees conn, and with shutdown negotiation off IceCloseConnection closes at once
// instead of asking the other side. The erase is what lets main see that no client is left.
void CloseConnection(SmsConn conn, SmPointer, int count, char** reasons) {
    SmFreeReasons(count, reasons);
    Diz("closed");
    IceConn ice = SmsGetIceConnection(conn);
    SmsCleanUp(conn);
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
    clientes.erase(ice);
}

// The library hands the array and its properties over to the callback. Nothing is kept, which is
// why GetProperties answers with an empty list.
void SetProperties(SmsConn, SmPointer, int count, SmProp** props) {
    for (int i = 0; i < count; ++i) SmFreeProperty(props[i]);
    std::free(props);
}

void DeleteProperties(SmsConn, SmPointer, int count, char** names) {
    for (int i = 0; i < count; ++i) std::free(names[i]);
    std::free(names);
}

void GetProperties(SmsConn conn, SmPointer) { SmsReturnProperties(conn, 0, nullptr); }

// Called when a connection already accepted in main opens the session protocol; the loop finds its
// entry and fills in conn, without which De would not find the client. The mask has to name each
// callback set below.
Status NewClient(SmsConn conn, SmPointer, unsigned long* mask, SmsCallbacks* cb, char**) {
    for (auto& [ice, c] : clientes)
        if (ice == SmsGetIceConnection(conn)) c.conn = conn;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
            SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
            SmsGetPropertiesProcMask;
    cb->register_client.callback = RegisterClient;
    cb->interact_request.callback = InteractRequest;
    cb->interact_done.callback = InteractDone;
    cb->save_yourself_request.callback = SaveYourselfRequest;
    cb->save_yourself_phase2_request.callback = SaveYourselfPhase2Request;
    cb->save_yourself_done.callback = SaveYourselfDone;
    cb->close_connection.callback = CloseConnection;
    cb->set_properties.callback = SetProperties;
    cb->delete_properties.callback = DeleteProperties;
    cb->get_properties.callback = GetProperties;
    return 1;
}

// The checks run in a private folder without an ICE authority file: any local client may
// connect.
Bool Aceita(char*) { return True; }

// Only sets the flag: printing and sending messages are not allowed in a signal handler, so main's
// loop does them.
void AoPedido(int) { pedido = 1; }

}  // namespace

int main() {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    char erro[256] = "";
    if (!SmsInitialize("lumbrisa-e2e", "1.0", NewClient, nullptr, Aceita, sizeof erro, erro)) {
        std::fprintf(stderr, "SmsInitialize: %s\n", erro);
        return 1;
    }
    // Has to come before IceListenForConnections, which opens the sockets; it leaves TCP out.
    _IceTransNoListen("tcp");
    int nListen = 0;
    IceListenObj* listen = nullptr;
    if (!IceListenForConnections(&nListen, &listen, sizeof erro, erro)) {
        std::fprintf(stderr, "IceListenForConnections: %s\n", erro);
        return 1;
    }
    // The ICE connection is authenticated apart from the session protocol, so Aceita is given here
    // as well as to SmsInitialize.
    for (int i = 0; i < nListen; ++i) IceSetHostBasedAuthProc(listen[i], Aceita);
    char* ids = IceComposeNetworkIdList(nListen, listen);
    Diz("%s", ids);
    std::free(ids);

    sigset_t bloqueado, livre;
    sigemptyset(&bloqueado);
    sigaddset(&bloqueado, SIGUSR1);
    // SIGUSR1 stays blocked except inside ppoll, which swaps in livre. One that arrives between
    // the test of pedido and the wait stays pending and interrupts ppoll, rather than leaving it
    // asleep with the flag set. It is removed from livre in case the process inherited it blocked.
    sigprocmask(SIG_BLOCK, &bloqueado, &livre);
    sigdelset(&livre, SIGUSR1);
    struct sigaction acao {};
    acao.sa_handler = AoPedido;
    sigaction(SIGUSR1, &acao, nullptr);

    for (;;) {
        if (pedido) {
            pedido = 0;
            encerrou = true;
            for (auto& [ice, c] : clientes) {
                // Setting Encerrando first makes the next SaveYourselfDone count as the closing
                // save.
                if (c.conn && c.fase == Fase::Pronto) {
                    c.fase = Fase::Encerrando;
                    SmsSaveYourself(c.conn, SmSaveBoth, True, SmInteractStyleAny, False);
                    Diz("save-yourself shutdown");
                }
            }
        }
        if (encerrou && clientes.empty()) return 0;

        // Rebuilt each turn, listeners first: with 1 listener and 2 clients, conns[0] is at fds[1]
        // and conns[1] at fds[2]. conns is a copy, so callbacks may erase from clientes during the
        // pass.
        std::vector<pollfd> fds;
        std::vector<IceConn> conns;
        for (int i = 0; i < nListen; ++i) fds.push_back({IceGetListenConnectionNumber(listen[i]), POLLIN, 0});
        for (auto& [ice, c] : clientes) {
            fds.push_back({IceConnectionNumber(ice), POLLIN, 0});
            conns.push_back(ice);
        }
        // An interruption by SIGUSR1 lands here and goes back to the top, where pedido is read.
        if (::ppoll(fds.data(), fds.size(), nullptr, &livre) < 0) continue;
        for (int i = 0; i < nListen; ++i) {
            if (!(fds[i].revents & POLLIN)) continue;
            IceAcceptStatus status;
            IceConn ice = IceAcceptConnection(listen[i], &status);
            // Not in conns yet, so its first messages are read on the next turn.
            if (ice && status == IceAcceptSuccess) clientes[ice] = Cliente{};
        }
        for (size_t k = 0; k < conns.size(); ++k) {
            if (!(fds[nListen + k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            IceConn ice = conns[k];
            if (!clientes.count(ice)) continue;
            // Still in the ICE handshake, which advances by processing messages. A failed one has
            // no session connection to clean up.
            if (IceConnectionStatus(ice) == IceConnectPending) {
                IceProcessMessages(ice, nullptr, nullptr);
                if (IceConnectionStatus(ice) == IceConnectIOError || IceConnectionStatus(ice) == IceConnectRejected) {
                    IceCloseConnection(ice);
                    clientes.erase(ice);
                }
                continue;
            }
            // CloseConnection may have closed and erased ice during the call, so the count keeps
            // it from being closed twice. "gone" therefore marks a client that dropped without an
            // orderly close.
            if (IceProcessMessages(ice, nullptr, nullptr) != IceProcessMessagesSuccess && clientes.count(ice)) {
                Diz("gone");
                if (clientes[ice].conn) SmsCleanUp(clientes[ice].conn);
                IceSetShutdownNegotiation(ice, False);
                IceCloseConnection(ice);
                clientes.erase(ice);
            }
        }
    }
}

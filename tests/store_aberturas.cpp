#include "store_aberturas.h"

#include "modo_do_open.h"

#include <cstdarg>
#include <fcntl.h>
#include <map>
#include <mutex>

extern "C" int __real_open(const char* path, int flags, ...);
extern "C" int __real_close(int fd);

namespace lumbrisa::teste {
namespace {

struct Estado {
    std::mutex trava;
    std::string prefixo;
    std::vector<std::string> eventos;
    std::map<int, std::string> abertos;
    std::function<void(const std::string&)> gancho;
};

Estado& Global() {
    static Estado estado;
    return estado;
}

}  // namespace

void Aberturas::Observa(const std::string& prefixo) {
    std::lock_guard<std::mutex> l(Global().trava);
    Global().prefixo = prefixo;
}

std::vector<std::string> Aberturas::Eventos() {
    std::lock_guard<std::mutex> l(Global().trava);
    return Global().eventos;
}

void Aberturas::Limpa() {
    std::lock_guard<std::mutex> l(Global().trava);
    Global().eventos.clear();
}

int Aberturas::Abertos() {
    std::lock_guard<std::mutex> l(Global().trava);
    return static_cast<int>(Global().abertos.size());
}

void Aberturas::AntesDeAbrir(std::function<void(const std::string&)> gancho) {
    std::lock_guard<std::mutex> l(Global().trava);
    Global().gancho = std::move(gancho);
}

}  // namespace lumbrisa::teste

using lumbrisa::teste::Global;

extern "C" int __wrap_open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModoDoOpen(flags, args);
    va_end(args);
    std::string nome;
    std::function<void(const std::string&)> gancho;
    {
        std::lock_guard<std::mutex> l(Global().trava);
        const std::string& prefixo = Global().prefixo;
        if (!prefixo.empty() && std::string(path).rfind(prefixo, 0) == 0) {
            nome = std::string(path).substr(prefixo.size());
            gancho = Global().gancho;
        }
    }
    if (nome.empty()) return __real_open(path, flags, mode);
    if (gancho) gancho(path);
    const int fd = __real_open(path, flags, mode);
    std::lock_guard<std::mutex> l(Global().trava);
    Global().eventos.push_back((fd < 0 ? "fail " : "open ") + nome);
    if (fd >= 0) Global().abertos[fd] = nome;
    return fd;
}

extern "C" int __wrap_close(int fd) {
    {
        std::lock_guard<std::mutex> l(Global().trava);
        const auto it = Global().abertos.find(fd);
        if (it != Global().abertos.end()) {
            Global().eventos.push_back("close " + it->second);
            Global().abertos.erase(it);
        }
    }
    return __real_close(fd);
}

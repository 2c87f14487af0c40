// Answers every message box for a test and keeps what each one showed.
#pragma once

#include "msgbox.h"

#include <string>
#include <vector>

struct CaixaMostrada {
    std::string texto;
    std::string titulo;
    unsigned flags;
};

class Caixas {
public:
    explicit Caixas(int resposta = lumbrisa::IDOK) {
        // The lambda holds this, so the object must stay where it is while the hook is set. The
        // destructor puts back the hook found here; nested instances therefore have to end in
        // reverse order.
        anterior_ = lumbrisa::SetMessageBoxHook(
            [this, resposta](QWidget*, const std::string& texto, const std::string& titulo, unsigned flags) {
                vistas.push_back({texto, titulo, flags});
                return resposta;
            });
    }
    ~Caixas() { lumbrisa::SetMessageBoxHook(std::move(anterior_)); }
    Caixas(const Caixas&) = delete;
    Caixas& operator=(const Caixas&) = delete;

    // In the order shown, recorded before the answer is given.
    std::vector<CaixaMostrada> vistas;

private:
    lumbrisa::MessageBoxHook anterior_;
};

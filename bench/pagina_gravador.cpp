/*
 * Records the design's steps for a page while the program builds it. GravaPagina points gProjeto
 * at a fresh Projeto and runs the callback; the link-time wrappers then pass each dictionary
 * creation and lookup to that Projeto, compare the lookups' answers, and the gathered steps come
 * back as a Plano. While gProjeto is null the wrappers only pass the call on.
 */
#include "pagina_gravador.h"

#include "intlist.h"
#include "lumbrisa_uteis.h"
#include "stringlist.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

using lumbrisa::TDicionario;
using lumbrisa::TIntegerList;
using lumbrisa::TStringList;

namespace {

lumbrisa::bench::Projeto* gProjeto = nullptr;

void Confere(bool igual, const char* chamada) {
    if (igual) return;
    std::fprintf(stderr, "%s: the program and the design disagree\n", chamada);
    std::abort();
}

}  // namespace

// The mangled names are those of TDicionario's constructor (complete object),
// ChavesDaPalavra(std::string, TIntegerList&) and EntradasDaChave(int, TStringList&, TStringList&).
extern "C" {
void __real__ZN8lumbrisa11TDicionarioC1ERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(
    TDicionario* self, const std::string& base);
void __real__ZN8lumbrisa11TDicionario15ChavesDaPalavraENSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEERNS_12TIntegerListE(
    TDicionario* self, std::string palavra, TIntegerList& chaves);
void __real__ZN8lumbrisa11TDicionario15EntradasDaChaveEiRNS_11TStringListES2_(
    TDicionario* self, int32_t chave, TStringList& palavras, TStringList& complementos);

void __wrap__ZN8lumbrisa11TDicionarioC1ERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(
    TDicionario* self, const std::string& base) {
    __real__ZN8lumbrisa11TDicionarioC1ERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(self, base);
    // After the real constructor, because Criacao reads the file names from the finished object.
    if (gProjeto) gProjeto->Criacao(*self);
}

void __wrap__ZN8lumbrisa11TDicionario15ChavesDaPalavraENSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEERNS_12TIntegerListE(
    TDicionario* self, std::string palavra, TIntegerList& chaves) {
    if (!gProjeto) {
        __real__ZN8lumbrisa11TDicionario15ChavesDaPalavraENSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEERNS_12TIntegerListE(
            self, std::move(palavra), chaves);
        return;
    }
    // The design only reads palavra here, so the real call below still gets the same word.
    const std::vector<int32_t> esperadas = gProjeto->ChavesDaPalavra(*self, palavra);
    __real__ZN8lumbrisa11TDicionario15ChavesDaPalavraENSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEERNS_12TIntegerListE(
        self, palavra, chaves);
    std::vector<int32_t> feitas;
    // The whole list is compared, so a key already in it before the call would count as a
    // disagreement.
    for (int i = 0; i < chaves.Count(); ++i) feitas.push_back(chaves.GetInteger(i));
    Confere(feitas == esperadas, "ChavesDaPalavra");
}

void __wrap__ZN8lumbrisa11TDicionario15EntradasDaChaveEiRNS_11TStringListES2_(
    TDicionario* self, int32_t chave, TStringList& palavras, TStringList& complementos) {
    __real__ZN8lumbrisa11TDicionario15EntradasDaChaveEiRNS_11TStringListES2_(self, chave, palavras, complementos);
    // Only the words are compared; the complements are not.
    if (gProjeto) Confere(gProjeto->EntradasDaChave(*self, chave) == palavras.Items(), "EntradasDaChave");
}
}

namespace lumbrisa::bench {

Plano GravaPagina(const std::function<void()>& pagina) {
    Projeto projeto;
    // Clears the pointer even when the page throws. Declared after projeto, it is destroyed first,
    // so gProjeto never outlives its target. Recordings do not nest: the end of an inner one would
    // leave the outer with null.
    struct Liga {
        explicit Liga(Projeto& p) { gProjeto = &p; }
        ~Liga() { gProjeto = nullptr; }
    } liga(projeto);
    pagina();
    return projeto.Toma();
}

}  // namespace lumbrisa::bench

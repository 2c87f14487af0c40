#!/usr/bin/env bash
# The end of the session ends the run the normal way: SIGTERM (a desktop at logout, a service
# manager at stop), SIGINT and SIGHUP close the window without the question, the settings
# file takes the language pair chosen, the icon goes with the program, and the exit code is
# 0. The same while the question box is open, and while a translation works.
source "$(dirname "$0")/harness.sh" "$@"

e2e_sem_icone() { ! e2e_acha_icone "$1"; }

# e2e_rodada SIGNAL WHEN: one run from the defaults (Portuguese into every language) to
# English into French, ended by the signal at that moment.
e2e_rodada() {
    local sinal=$1 quando=$2 rastro="$E2E_TMP/rastro.$1.$2"
    e2e_log "SIG$sinal, $quando"
    rm -f "$E2E_INI"
    E2E_ANTES=()
    if [[ $quando == "during a translation" ]]; then
        # The tracer sends the signal as the translation opens the source language's word
        # index: the moment is the program's own, not a guess at how long it takes.
        E2E_ANTES=(strace -f -qq -o "$rastro" -P "$E2E_DADOS/ing.idw"
            -e trace=openat -e "inject=openat:signal=SIG$sinal:when=1")
    fi
    e2e_inicia
    e2e_espera_janela
    e2e_espera "$E2E_LIMITE" "icon in the notification area" e2e_acha_icone "$E2E_PID"
    local pid=$E2E_PID
    e2e_escolhe E2E_ORIGEM Down
    e2e_escolhe E2E_DESTINO Up Up
    case $quando in
    "with no box open") kill -"$sinal" "$pid" ;;
    "while the question is open")
        e2e_pergunta_fechar
        kill -"$sinal" "$pid"
        ;;
    "during a translation")
        e2e_clica "$E2E_JANELA" "${E2E_ENTRADA[@]}"
        e2e_digita cat
        e2e_tecla Return
        ;;
    esac
    e2e_fim "$E2E_I"
    e2e_confere_ini 1 2
    e2e_sem_icone "$pid" || e2e_falha "the icon stayed after the end"
    if [[ $quando == "during a translation" ]]; then
        grep -q -- "--- SIG$sinal " "$rastro" || e2e_falha "the tracer sent no SIG$sinal during the translation"
    fi
}

e2e_prepara
for sinal in TERM INT HUP; do
    e2e_rodada "$sinal" "with no box open"
done
e2e_rodada TERM "while the question is open"
e2e_rodada TERM "during a translation"

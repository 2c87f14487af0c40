#!/usr/bin/env bash
# The end of the session ends the run the normal way: SIGTERM (a desktop at logout, a service
# manager at stop), SIGINT and SIGHUP, and the X session manager's end of the session
# (SaveYourself with shutdown, then Die), close the window without the question; the
# settings file takes the language pair chosen, the icon goes with the program, and the exit
# code is 0. The same while the question box is open, and while a translation works. A
# settings file that cannot be written is still reported, and the program still ends. Last,
# the display itself goes away (the X server ends with a session that has no session
# manager): the pair is still saved and the exit code is 0.
source "$(dirname "$0")/harness.sh" "$@"
E2E_GERENTE_DE_SESSAO=${3:?the session manager of the checks}

e2e_sem_icone() { ! e2e_acha_icone "$1"; }

# e2e_rodada END WHEN: one run from the defaults (Portuguese into every language) to English
# into French, ended at that moment by the signal named, or by the session manager.
e2e_rodada() {
    local fim=$1 quando=$2 rastro="$E2E_TMP/rastro.$1.$2" registro="$E2E_TMP/gerente.$1.$2"
    e2e_log "${fim/#[A-Z]/SIG&}, $quando"
    rm -f "$E2E_INI"
    E2E_PREFIXO=()
    if [[ $quando == "during a translation" ]]; then
        # The tracer sends the signal as the translation opens the source language's word
        # index: the moment is the program's own, not a guess at how long it takes.
        E2E_PREFIXO=(strace -f -qq -o "$rastro" -P "$E2E_DADOS/ing.idw"
            -e trace=openat -e "inject=openat:signal=SIG$fim:when=1")
    fi
    local gerente=""
    if [[ $fim == session ]]; then
        "$E2E_GERENTE_DE_SESSAO" >"$registro" 2>&1 </dev/null &
        gerente=$!
        e2e_espera "$E2E_LIMITE" "address of the session manager" test -s "$registro"
        SESSION_MANAGER=$(head -n 1 "$registro") e2e_inicia
    else
        e2e_inicia
    fi
    e2e_espera_janela
    e2e_espera "$E2E_LIMITE" "icon in the notification area" e2e_acha_icone "$E2E_PID"
    if [[ -n $gerente ]]; then
        e2e_espera "$E2E_LIMITE" "the program registered with the session manager" grep -qx ready "$registro"
    fi
    local pid=$E2E_PID
    e2e_escolhe E2E_ORIGEM Down
    e2e_escolhe E2E_DESTINO Up Up

    case $quando in
    "while the question is open") e2e_pergunta_fechar ;;
    "during a translation")
        e2e_clica "$E2E_JANELA" "${E2E_ENTRADA[@]}"
        e2e_digita cat
        e2e_tecla Return
        ;;
    esac
    if [[ -n $gerente ]]; then
        kill -USR1 "$gerente"
    elif [[ $quando != "during a translation" ]]; then
        kill -"$fim" "$pid"
    fi

    e2e_fim "$E2E_I"
    e2e_confere_ini 1 2
    e2e_sem_icone "$pid" || e2e_falha "the icon stayed after the end"
    if [[ $quando == "during a translation" ]]; then
        grep -q -- "--- SIG$fim " "$rastro" || e2e_falha "the tracer sent no SIG$fim during the translation"
    fi
    if [[ -n $gerente ]]; then
        grep -qx die "$registro" || e2e_falha "the session manager sent no Die: $(tr '\n' ' ' <"$registro")"
    fi
}

# The settings path is a folder: the run ends with the report of the failed write (the
# window tests check its text), which waits for its OK; then exit code 0.
e2e_rodada_sem_gravar() {
    e2e_log "SIGTERM, with a settings file that cannot be written"
    rm -f "$E2E_INI"
    mkdir "$E2E_INI"
    E2E_PREFIXO=()
    e2e_inicia
    e2e_espera_janela
    local antes
    antes=$(e2e_janelas_visiveis "$E2E_PID")
    kill -TERM "$E2E_PID"
    e2e_espera "$E2E_LIMITE" "the report of the failed write" e2e_janela_nova "$antes"
    e2e_espera "$E2E_LIMITE" "focus in the report" e2e_ativa "$E2E_NOVA"
    e2e_rodando "$E2E_I" || e2e_falha "the program ended before the report was answered"
    [[ $(timeout 5 xdotool getwindowname "$E2E_NOVA") == Lumbrisa ]] ||
        e2e_falha "the window after the end is not the program's report"
    e2e_tecla Return
    e2e_fim "$E2E_I"
    rmdir "$E2E_INI"
}

e2e_prepara
e2e_rodada_sem_gravar
for fim in TERM INT HUP session; do
    e2e_rodada "$fim" "with no box open"
done
e2e_rodada TERM "while the question is open"
e2e_rodada session "while the question is open"
e2e_rodada TERM "during a translation"

# The display ends under the running program.
e2e_log "the X server ends"
rm -f "$E2E_INI"
e2e_inicia
e2e_espera_janela
e2e_escolhe E2E_ORIGEM Down
e2e_escolhe E2E_DESTINO Up Up
e2e_para "$E2E_WM_PID"
e2e_para "$E2E_XVFB_PID"
e2e_fim "$E2E_I"
e2e_confere_ini 1 2

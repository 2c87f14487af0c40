#!/usr/bin/env bash
# One copy at a time, whatever the environment: a second start while the first runs ends at
# once with exit code 0, shows nothing and leaves the first as it was, shown or hidden in the
# notification area; once the first has ended, a new start runs normally.
source "$(dirname "$0")/harness.sh" "$@"

# The first copy still runs with its one window where it was, and nothing wrote settings.
e2e_primeira_intacta() {
    local n=$1 janela=$2 geometria=$3
    e2e_rodando "$n" || e2e_falha "the first copy ended after a second start"
    [[ $(e2e_geometria "$janela") == "$geometria" ]] ||
        e2e_falha "the first copy's window moved or changed size after a second start"
    [[ ! -e "$E2E_INI" ]] || e2e_falha "a second start wrote the settings file"
}

e2e_prepara
# The user's session folder exists, as it does on a desktop after login.
sessao=""
if e2e_pasta_de_sessao; then
    sessao=1
else
    e2e_log "no /run/user of its own here: starts with another XDG_RUNTIME_DIR are not checked"
fi
e2e_inicia
primeira=$E2E_I
e2e_espera_janela
janela=$E2E_JANELA
geometria=$(e2e_geometria "$janela")
e2e_espera "$E2E_LIMITE" "icon in the notification area" e2e_acha_icone "$E2E_PID"
pid_primeira=$E2E_PID

for argumentos in "" "MINIMIZE"; do
    # shellcheck disable=SC2086 # no argument at all, or the one switch
    e2e_inicia $argumentos
    e2e_fim "$E2E_I"
    e2e_primeira_intacta "$primeira" "$janela" "$geometria"
    principais=$(e2e_janelas_principais)
    [[ "$principais" == "$janela" ]] ||
        e2e_falha "main windows on the display after a second start: ${principais//$'\n'/ }"
    e2e_ativa "$janela" || e2e_falha "the first copy lost the focus to a second start"
done

# One copy per user session whatever the environment says: a start without XDG_RUNTIME_DIR,
# or with another one, meets the first copy all the same.
if [[ -n $sessao ]]; then
    mkdir -m 700 "$E2E_TMP/outro"
    for ambiente in "-u XDG_RUNTIME_DIR" "XDG_RUNTIME_DIR=$E2E_TMP/outro"; do
        # shellcheck disable=SC2206,SC2034 # the option and its name, word by word; read by e2e_inicia
        E2E_AMBIENTE=($ambiente)
        e2e_inicia
        # shellcheck disable=SC2034
        E2E_AMBIENTE=()
        e2e_fim "$E2E_I"
        e2e_primeira_intacta "$primeira" "$janela" "$geometria"
        principais=$(e2e_janelas_principais)
        [[ "$principais" == "$janela" ]] ||
            e2e_falha "main windows on the display after a start with $ambiente: ${principais//$'\n'/ }"
    done
fi

# Hidden in the notification area, the first copy is not brought back by a second start.
E2E_I=$primeira E2E_PID=$pid_primeira
e2e_clica "$janela" "${E2E_MINIMIZAR[@]}"
e2e_espera "$E2E_LIMITE" "main window hidden in the notification area" e2e_oculta "$janela"
e2e_inicia
e2e_fim "$E2E_I"
e2e_rodando "$primeira" || e2e_falha "the hidden first copy ended after a second start"
e2e_oculta "$janela" || e2e_falha "a second start showed the hidden first copy"
[[ -z "$(e2e_janelas_principais)" ]] || e2e_falha "a second start showed a main window"
e2e_acha_icone "$pid_primeira" || e2e_falha "the icon left the notification area"

# A double click on the icon brings the window back; then it is closed as usual.
E2E_I=$primeira E2E_PID=$pid_primeira
timeout 5 xdotool mousemove --window "$E2E_ICONE" 12 12 click --repeat 2 --delay 80 1
e2e_espera "$E2E_LIMITE" "main window back from the notification area" e2e_mapeada "$janela"
E2E_JANELA=$janela
e2e_espera "$E2E_LIMITE" "focus in the main window" e2e_ativa "$janela"
e2e_encerra

# With the first copy gone, the next start is a normal one.
e2e_inicia
e2e_espera_janela
e2e_encerra

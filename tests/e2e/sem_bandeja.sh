#!/usr/bin/env bash
# A task bar without a notification area (icewm with its tray turned off): the dash and the
# MINIMIZE switch minimise the window to the task bar, where its one button brings it back
# with everything it held.
E2E_GERENTE=icewm-sem-bandeja
source "$(dirname "$0")/harness.sh" "$@"

# The program's button, the first and only one of the task bar's buttons for windows, as
# icewm lays out its task bar on a screen 1024 pixels wide.
E2E_BOTAO_TAREFA=(300 756)

e2e_volta_pela_barra() {
    e2e_espera "$E2E_LIMITE" "main window minimised" e2e_minimizada "$E2E_JANELA"
    e2e_foto "$E2E_TMP/barra_$1.png"
    timeout 5 xdotool mousemove "${E2E_BOTAO_TAREFA[@]}" click 1
    e2e_espera "$E2E_LIMITE" "main window back from the task bar" e2e_mapeada "$E2E_JANELA"
    e2e_espera "$E2E_LIMITE" "focus in the main window" e2e_ativa "$E2E_JANELA"
}

e2e_prepara
e2e_inicia
e2e_espera_janela
e2e_traduz gato
e2e_clica "$E2E_JANELA" "${E2E_MINIMIZAR[@]}"
e2e_volta_pela_barra traco
e2e_altura_e "$E2E_JANELA" 450 || e2e_falha "the window came back with another height"
e2e_pagina_gato "$E2E_TMP/pagina"
e2e_copia_e_confere "$E2E_TMP/pagina"
e2e_encerra

e2e_inicia MINIMIZE
e2e_espera "$E2E_LIMITE_INICIO" "main window of start $E2E_I" e2e_acha_principal_oculta
e2e_volta_pela_barra minimize
e2e_encerra

#!/usr/bin/env bash
# The window at work as a person meets it. strace freezes the program at its first open of
# the source dictionary, in the middle of a translation, for as long as the check needs:
# then the status window is up and nothing of the main window has turned grey; a click on
# the dash and keys typed then are dropped, so once the work is over the window is still
# shown, the input box holds what it held and the page is the translation.
source "$(dirname "$0")/harness.sh" "$@"

e2e_no_lugar() {
    local g
    g=$(e2e_geometria "$1") || return 1
    [[ ${g#* * } == "$2 $3" ]]
}

e2e_prepara
e2e_inicia_parando_em "$E2E_DADOS/prt.idw"
e2e_espera_janela
# Away from the middle of the screen, where the status window comes up over it.
timeout 5 xdotool windowmove "$E2E_JANELA" 16 16
e2e_espera "$E2E_LIMITE" "window moved to 16,16" e2e_no_lugar "$E2E_JANELA" 16 16

# The word goes to the clipboard from the input box: reading the clipboard later is then a
# question the program answers only after every event queued before it.
e2e_digita gato
e2e_tecla ctrl+a ctrl+c
e2e_texto "$E2E_TMP/gato" 'gato'
truncate -s -1 "$E2E_TMP/gato"
e2e_espera_area "$E2E_TMP/gato"

# The window before and during the work, less the typed word and the caret.
TEXTO_E_CURSOR="8,109 120,150"
e2e_foto "$E2E_TMP/antes.png"
e2e_recorta "$E2E_TMP/antes.png" 16 16 450 172 "$E2E_TMP/janela_antes.png" "$TEXTO_E_CURSOR"

e2e_tecla Return
e2e_espera "$E2E_LIMITE" "program stopped at its first open of the dictionary" e2e_parado "$E2E_PID"
e2e_espera "$E2E_LIMITE" "status window shown during the work" e2e_acha_status
e2e_foto "$E2E_TMP/durante.png"
read -r largura altura x y <<<"$(e2e_geometria "$E2E_STATUS")"
e2e_recorta "$E2E_TMP/durante.png" "$x" "$y" "$largura" "$altura" "$E2E_TMP/status.png"
[[ $(convert "$E2E_TMP/status.png" -format %k info:) -gt 2 ]] ||
    e2e_falha "the status window shows no text during the work"
e2e_recorta "$E2E_TMP/durante.png" 16 16 450 172 "$E2E_TMP/janela_durante.png" "$TEXTO_E_CURSOR"
diferentes=$(e2e_diferenca "$E2E_TMP/janela_antes.png" "$E2E_TMP/janela_durante.png")
[[ "$diferentes" == 0 ]] || e2e_falha "$diferentes pixels of the window changed during the work"

# A person who does not wait: the dash, then a few keys, while the program is still busy.
e2e_clica "$E2E_JANELA" "${E2E_MINIMIZAR[@]}"
e2e_digita xyz
e2e_continua "$E2E_PID"
e2e_espera_altura "$E2E_JANELA" 450
e2e_espera "$E2E_LIMITE" "status window closed after the work" e2e_oculta "$E2E_STATUS"

e2e_espera_area "$E2E_TMP/gato"
e2e_mapeada "$E2E_JANELA" || e2e_falha "the click on the dash made during the work hid the window after it"
e2e_clica "$E2E_JANELA" "${E2E_ENTRADA[@]}"
e2e_tecla ctrl+a ctrl+c
e2e_espera_area "$E2E_TMP/gato"
e2e_pagina_gato "$E2E_TMP/pagina"
e2e_copia_e_confere "$E2E_TMP/pagina"

e2e_encerra

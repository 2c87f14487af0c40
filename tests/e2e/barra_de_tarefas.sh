#!/usr/bin/env bash
# One task-bar button, with the program's icon. Under icewm (a task bar and a notification
# area): started with MINIMIZE only the icon shows; the main window carries the program's
# picture; the status window and the close question are owned by the main window and take
# no task-bar button, and the status window's frame has its caption and no buttons; a
# question asked while the window is hidden in the tray still shows and is answered; the
# error report of a translation that fails is owned by the main window too.
source "$(dirname "$0")/harness.sh" "$@"

# e2e_propriedade WINDOW NAME: the value of a property as xprop prints it, empty when unset.
e2e_propriedade() {
    local linha
    linha=$(timeout 5 xprop -id "$1" "$2" 2>/dev/null) || return 0
    [[ $linha == *" = "* || $linha == *"): "* ]] || return 0
    linha=${linha#*= }
    echo "${linha#*): }"
}

# e2e_possuida WINDOW WHAT: owned by the main window and without a task-bar button.
e2e_possuida() {
    local dono estado
    dono=$(e2e_propriedade "$1" WM_TRANSIENT_FOR)
    [[ $dono == *"$(printf '0x%x' "$E2E_JANELA")" ]] ||
        e2e_falha "the $2 is not transient for the main window (WM_TRANSIENT_FOR: $dono)"
    estado=$(e2e_propriedade "$1" _NET_WM_STATE)
    [[ $estado == *_NET_WM_STATE_SKIP_TASKBAR* ]] ||
        e2e_falha "the $2 asks for a task-bar button of its own (_NET_WM_STATE: $estado)"
}

e2e_com_icone() {
    [[ -n $(e2e_propriedade "$1" _NET_WM_ICON) ]] || e2e_falha "the $2 has no icon of the program's own"
}

e2e_prepara

# Started with the switch where there is a notification area: the icon alone.
e2e_inicia MINIMIZE
e2e_espera "$E2E_LIMITE_INICIO" "icon in the notification area" e2e_acha_icone "$E2E_PID"
e2e_espera "$E2E_LIMITE_INICIO" "main window of start $E2E_I" e2e_acha_principal_oculta
e2e_espera "$E2E_LIMITE" "main window hidden in the notification area" e2e_oculta "$E2E_JANELA"
e2e_minimizada "$E2E_JANELA" && e2e_falha "MINIMIZE minimised the window although the icon shows"
# The question from the icon's menu, with the window hidden: it shows and is answered.
antes=$(e2e_janelas_visiveis "$E2E_PID")
timeout 5 xdotool mousemove --window "$E2E_ICONE" 12 12 click 3
e2e_espera "$E2E_LIMITE" "the icon's menu" e2e_janela_nova "$antes"
antes=$(e2e_janelas_visiveis "$E2E_PID")
e2e_tecla e
e2e_espera "$E2E_LIMITE" "question box from the menu" e2e_janela_nova "$antes"
E2E_CAIXA=$E2E_NOVA
e2e_espera "$E2E_LIMITE" "focus in the question box" e2e_ativa "$E2E_CAIXA"
e2e_possuida "$E2E_CAIXA" "question asked from the tray"
e2e_foto "$E2E_TMP/pergunta_oculta.png"
e2e_tecla Tab Return
e2e_fim "$E2E_I"

# A translation frozen in the middle by strace, so the status window stays up.
e2e_inicia_parando_em "$E2E_DADOS/prt.idw"
e2e_espera_janela
e2e_com_icone "$E2E_JANELA" "main window"
e2e_digita gato
e2e_tecla Return
e2e_espera "$E2E_LIMITE" "program stopped at its first open of the dictionary" e2e_parado "$E2E_PID"
e2e_espera "$E2E_LIMITE" "status window shown during the work" e2e_acha_status
e2e_possuida "$E2E_STATUS" "status window"
dicas=$(e2e_propriedade "$E2E_STATUS" _MOTIF_WM_HINTS)
# Functions and decorations given; moving the only function; border and title the only
# decorations.
[[ $dicas == "0x3, 0x4, 0xa, 0x0, 0x0" ]] || e2e_falha "the status window's frame hints are $dicas"
e2e_foto "$E2E_TMP/status.png"
e2e_continua "$E2E_PID"
e2e_espera_altura "$E2E_JANELA" 450

e2e_pergunta_fechar
e2e_possuida "$E2E_CAIXA" "close question"
e2e_foto "$E2E_TMP/pergunta.png"
e2e_tecla Tab Return
e2e_fim "$E2E_I"

# No source language chosen: the translation fails right after the status window went, and
# its error report still belongs to the main window.
printf '[principal]\r\norigem=-1\r\n' >"$E2E_INI"
e2e_inicia
e2e_espera_janela
e2e_digita gato
antes=$(e2e_janelas_visiveis "$E2E_PID")
e2e_tecla Return
e2e_espera "$E2E_LIMITE" "error report of the failed translation" e2e_janela_nova "$antes"
e2e_possuida "$E2E_NOVA" "error report"
e2e_tecla Return
e2e_espera "$E2E_LIMITE" "focus back in the main window" e2e_ativa "$E2E_JANELA"
e2e_encerra

#!/usr/bin/env bash
# A bare X server, with no window manager and so no notification area and no task bar: there
# is nothing to hide the window into, nor anything to bring it back from. The dash leaves the
# window where it is, and so does the MINIMIZE switch; the program always stays in reach and
# ends the normal way, writing its settings.
E2E_GERENTE=nenhum
source "$(dirname "$0")/harness.sh" "$@"

# Clicks the dash; the question that the close image asks next comes only once the program
# has read the click before it. No, the default button, keeps the program running.
e2e_traco_e_pergunta() {
    local antes
    e2e_clica "$E2E_JANELA" "${E2E_MINIMIZAR[@]}"
    antes=$(e2e_janelas_visiveis "$E2E_PID")
    e2e_clica "$E2E_JANELA" "${E2E_FECHAR[@]}"
    e2e_espera "$E2E_LIMITE" "question box after the close image" e2e_caixa_ou_oculta "$antes"
    E2E_CAIXA=$E2E_NOVA
    e2e_espera "$E2E_LIMITE" "focus in the question box" e2e_ativa "$E2E_CAIXA"
    e2e_tecla Return
    e2e_espera "$E2E_LIMITE" "question box closed" e2e_oculta "$E2E_CAIXA"
    e2e_mapeada "$E2E_JANELA" || e2e_falha "the dash hid the window with no notification area to bring it back"
}

e2e_caixa_ou_oculta() {
    e2e_mapeada "$E2E_JANELA" || e2e_falha "the dash hid the window with no notification area to bring it back"
    e2e_janela_nova "$1"
}

e2e_prepara
e2e_inicia
e2e_espera_janela
e2e_traco_e_pergunta
e2e_encerra
e2e_confere_ini 0 4

e2e_inicia MINIMIZE
e2e_espera_janela
e2e_traco_e_pergunta
e2e_encerra

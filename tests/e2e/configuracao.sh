#!/usr/bin/env bash
# The language pair survives the program: quitting through the close image asks first (Enter
# answers No and nothing happens; Yes ends the program), the settings file beside the
# program then holds the two choices, and the next start selects them again, which the
# next translation shows.
source "$(dirname "$0")/harness.sh" "$@"

e2e_prepara

# First round: the defaults (Portuguese into every language), changed to English into French.
e2e_inicia
e2e_espera_janela
e2e_escolhe E2E_ORIGEM Down
e2e_escolhe E2E_DESTINO Up Up

# Enter answers the question with No, its default button: the program goes on.
e2e_pergunta_fechar
e2e_tecla Return
e2e_espera "$E2E_LIMITE" "question box closed" e2e_oculta "$E2E_CAIXA"
e2e_rodando "$E2E_I" || e2e_falha "the program ended although the question was answered No"
[[ ! -e "$E2E_INI" ]] || e2e_falha "the settings file was written although the program goes on"
e2e_espera "$E2E_LIMITE" "focus back in the main window" e2e_ativa "$E2E_JANELA"

e2e_encerra
e2e_confere_ini 1 2

# Second round: English into French again, as the page of an English word shows.
e2e_inicia
e2e_espera_janela
e2e_traduz cat
e2e_texto "$E2E_TMP/cat" \
    '' \
    'Tradução da palavra: cat' \
    '' \
    'Francês: ' \
    'chat'
e2e_copia_e_confere "$E2E_TMP/cat"
e2e_escolhe E2E_ORIGEM Down
e2e_escolhe E2E_DESTINO Up Up
e2e_encerra
e2e_confere_ini 2 0

# Third round: French into Portuguese.
e2e_inicia
e2e_espera_janela
e2e_traduz chat
e2e_texto "$E2E_TMP/chat" \
    '' \
    'Tradução da palavra: chat' \
    '' \
    'Português: ' \
    'gato'
e2e_copia_e_confere "$E2E_TMP/chat"
e2e_encerra
e2e_confere_ini 2 0

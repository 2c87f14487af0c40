#!/usr/bin/env bash
# Phrase mode as a person uses it: after a word, a click on the phrase-mode label resets the
# window; a phrase typed and sent with Enter comes back word by word in every other
# language, its punctuation kept around each word, and the copy button hands over the page.
source "$(dirname "$0")/harness.sh" "$@"

e2e_prepara
e2e_inicia
e2e_espera_janela
e2e_traduz gato

# The change of mode collapses the window and empties the input box, so the phrase typed
# next is all the input holds.
e2e_clica "$E2E_JANELA" "${E2E_LFRASE[@]}"
e2e_espera_altura "$E2E_JANELA" 172
e2e_espera "$E2E_LIMITE" "focus back in the main window" e2e_ativa "$E2E_JANELA"
e2e_traduz '(Gato) casa, ônibus? xyz.'

# Each word takes the first translation of its first meaning found in the language; the
# word without one stays as typed (red on the page, plain on the clipboard); Esperanto
# words come as the dictionary stores them.
e2e_texto "$E2E_TMP/frase" \
    '' \
    'Frase' \
    '' \
    'As palavras sem tradução aparecem em vermelho.' \
    'Frase em Português:' \
    '(Gato) casa, ônibus? xyz.' \
    'Frase em Inglês:' \
    '(cat) house, bus? xyz.' \
    'Frase em Francês:' \
    '(chat) maison, autobus? xyz.' \
    'Frase em Esperanto:' \
    '(kato) domo, awtobuso? xyz.'
e2e_copia_e_confere "$E2E_TMP/frase"

e2e_encerra

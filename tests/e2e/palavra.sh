#!/usr/bin/env bash
# Word mode as a person uses it: type a word into the input box, press Enter, click the copy
# button and paste. The pasted text is the whole page: the title with the word, its
# synonyms, and for every other language its words with their complements, sorted.
source "$(dirname "$0")/harness.sh" "$@"

e2e_prepara
e2e_inicia
e2e_espera_janela
# No settings file yet: the source is Portuguese and the target is every language.
e2e_traduz casa

# The page's tables and paragraphs each give a line; a list that the page ends with a line
# break keeps the blank it turns into.
e2e_texto "$E2E_TMP/casa" \
    '' \
    'Tradução da palavra: casa' \
    '' \
    'Sinônimos: botoeira, lar ' \
    'Inglês: ' \
    'buttonhole, home (dwelling), house ' \
    'Francês: ' \
    'boutonnière, maison ' \
    'Esperanto: ' \
    'domo'
e2e_copia_e_confere "$E2E_TMP/casa"

# A second word over the first, typed with an accent: it reaches the dictionary as the
# same 8-bit word, and the Esperanto placeholder comes back as its letter.
e2e_clica "$E2E_JANELA" "${E2E_ENTRADA[@]}"
e2e_tecla ctrl+a
e2e_traduz 'ônibus'
e2e_texto "$E2E_TMP/onibus" \
    '' \
    'Tradução da palavra: ônibus' \
    '' \
    'Inglês: ' \
    'bus ' \
    'Francês: ' \
    'autobus ' \
    'Esperanto: ' \
    'aŭtobuso'
e2e_copia_e_confere "$E2E_TMP/onibus"

e2e_encerra

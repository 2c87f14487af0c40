# The harness of the end-to-end checks: a private X server with a window manager that has a
# notification area, a copy of the real program beside a data folder made here, and bounded
# waits for everything a person would wait for. Everything it starts is stopped on the way
# out, however the check ends.
#
# A check starts with:   source harness.sh PROGRAM DICWRITER
# and then calls e2e_prepara (server, window manager, program folder) before its steps.
# Much of what is set here is read only by the checks that source it.
# shellcheck disable=SC2034

set -euo pipefail

E2E_PROGRAMA_ORIGINAL=${1:?the built program}
E2E_DICWRITER=${2:?the dictionary writer}
E2E_ARGUMENTOS=("$@")
E2E_NOME=$(basename "$0" .sh)
# The window manager a check runs under: icewm (a notification area and a task bar),
# icewm-sem-bandeja (a task bar only) or nenhum.
E2E_GERENTE=${E2E_GERENTE:-icewm}

# Generous bounds: a sanitizer build starts several times slower than a normal one.
E2E_LIMITE_INICIO=30
E2E_LIMITE=15

E2E_TMP=""
E2E_XVFB_PID=""
E2E_WM_PID=""
E2E_INSTANCIAS=0
E2E_FALHOU=0

# The tools run in a UTF-8 locale that every system has: xdotool reads the text to type as
# multibyte characters of its own locale. The program and the writer get the user's locale.
E2E_LOCALE_USUARIO=pt_BR.UTF-8
export LC_ALL=C.UTF-8

e2e_log() { printf '%s: %s\n' "$E2E_NOME" "$*" >&2; }

e2e_falha() {
    E2E_FALHOU=1
    e2e_log "FAILED: $*"
    local arquivo
    for arquivo in "$E2E_TMP"/inst*/log "$E2E_TMP"/xvfb.log "$E2E_TMP"/xkbcomp.log "$E2E_TMP"/icewm.log; do
        [[ -s "$arquivo" ]] || continue
        e2e_log "--- ${arquivo#"$E2E_TMP"/}"
        tail -n 40 "$arquivo" >&2
    done
    exit 1
}

# Whether a process still runs: one that has ended but was not yet collected does not.
e2e_vivo() {
    local estado
    estado=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    estado=${estado##*) }
    [[ ${estado%% *} != Z ]]
}

# Stops a process that this check started, by its id: politely, then for good.
e2e_para() {
    local pid=$1 i
    [[ -n "$pid" ]] || return 0
    kill -TERM "$pid" 2>/dev/null || return 0
    # A program a check left stopped takes the signal only once it goes on.
    kill -CONT "$pid" 2>/dev/null || true
    for ((i = 0; i < 30; i++)); do
        e2e_vivo "$pid" || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

e2e_limpa() {
    local rc=$?
    set +e
    local pasta
    for pasta in "$E2E_TMP"/inst*; do
        [[ -f "$pasta/pid" && ! -f "$pasta/rc" ]] && e2e_para "$(cat "$pasta/pid")"
        [[ -f "$pasta/tracador" && ! -f "$pasta/rc" ]] && e2e_para "$(cat "$pasta/tracador")"
        [[ -f "$pasta/vigia" ]] && e2e_para "$(cat "$pasta/vigia")"
    done
    e2e_para "$E2E_WM_PID"
    e2e_para "$E2E_XVFB_PID"
    if [[ -n "$E2E_TMP" ]]; then
        if [[ $rc -ne 0 || $E2E_FALHOU -ne 0 ]] && [[ -n "${E2E_GUARDA:-}" ]]; then
            e2e_log "kept $E2E_TMP"
        else
            rm -rf "$E2E_TMP"
        fi
    fi
    exit "$rc"
}

# e2e_espera LIMIT WHAT COMMAND...: runs COMMAND every tenth of a second until it succeeds;
# fails the check after LIMIT seconds.
e2e_espera() {
    local limite=$1 oque=$2
    shift 2
    local fim=$(($(date +%s%N) + limite * 1000000000))
    until "$@"; do
        (($(date +%s%N) < fim)) || e2e_falha "no $oque after ${limite}s"
        sleep 0.1
    done
}

e2e_ferramentas() {
    local falta=() f
    for f in Xvfb xkbcomp icewm xdotool xclip xprop xwininfo iconv timeout strace import convert compare; do
        command -v "$f" >/dev/null 2>&1 || falta+=("$f")
    done
    [[ ${#falta[@]} -eq 0 ]] || e2e_falha "missing tools: ${falta[*]} (scripts/setup installs them)"
}

# ---------------------------------------------------------------------------------------
# The X server and the window manager.

e2e_display_pronto() {
    e2e_vivo "$E2E_XVFB_PID" || e2e_falha "Xvfb ended before it was ready"
    [[ -s "$E2E_TMP/display" ]] && [[ $(tail -c 1 "$E2E_TMP/display" | od -An -c) == *'\n'* ]]
}

e2e_wm_pronto() {
    e2e_vivo "$E2E_WM_PID" || e2e_falha "icewm ended before it was ready"
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# The server's keyboard is a plain US one. xdotool types a letter that the keyboard lacks by
# mapping a spare key for the moment of the keystroke, and a slow program may read the
# keyboard's map again only after it was put back, and lose the letter. So the letters of
# Portuguese get keys of their own, as on a Brazilian keyboard, before the program starts.
e2e_teclado() {
    xkbcomp -w 0 - "$DISPLAY" >"$E2E_TMP/xkbcomp.log" 2>&1 <<'EOF' || e2e_falha "xkbcomp could not set the keyboard"
xkb_keymap {
    xkb_keycodes { include "evdev+aliases(qwerty)" };
    xkb_types { include "complete" };
    xkb_compat { include "complete" };
    xkb_symbols {
        include "pc+us+inet(evdev)"
        key <FK13> { [ aacute, Aacute ] };
        key <FK14> { [ agrave, Agrave ] };
        key <FK15> { [ acircumflex, Acircumflex ] };
        key <FK16> { [ atilde, Atilde ] };
        key <FK17> { [ ccedilla, Ccedilla ] };
        key <FK18> { [ eacute, Eacute ] };
        key <FK19> { [ ecircumflex, Ecircumflex ] };
        key <FK20> { [ iacute, Iacute ] };
        key <FK21> { [ oacute, Oacute ] };
        key <FK22> { [ ocircumflex, Ocircumflex ] };
        key <FK23> { [ otilde, Otilde ] };
        key <FK24> { [ uacute, Uacute ] };
    };
    xkb_geometry { include "pc(pc105)" };
};
EOF
}

e2e_inicia_x() {
    # The server picks a free display number itself and tells it once it accepts clients.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
        3>"$E2E_TMP/display" >"$E2E_TMP/xvfb.log" 2>&1 </dev/null &
    E2E_XVFB_PID=$!
    e2e_espera "$E2E_LIMITE" "display from Xvfb" e2e_display_pronto
    DISPLAY=":$(tr -d '[:space:]' <"$E2E_TMP/display")"
    export DISPLAY
    e2e_teclado

    # E2E_GERENTE=nenhum: a bare server, with no window manager and so no notification area
    # and no task bar. E2E_GERENTE=icewm-sem-bandeja: a task bar without a notification area.
    [[ $E2E_GERENTE == nenhum ]] && return 0
    mkdir -p "$HOME/.icewm"
    # Only what keeps the screen quiet; focus and placement stay as the window manager has them.
    printf '%s\n' 'TaskBarShowMailboxStatus=0' 'TaskBarShowCPUStatus=0' 'TaskBarShowNetStatus=0' \
        'TaskBarShowMEMStatus=0' 'ShowThemesMenu=0' >"$HOME/.icewm/preferences"
    [[ $E2E_GERENTE == icewm-sem-bandeja ]] && echo 'TaskBarEnableSystemTray=0' >>"$HOME/.icewm/preferences"
    icewm >"$E2E_TMP/icewm.log" 2>&1 </dev/null &
    E2E_WM_PID=$!
    e2e_espera "$E2E_LIMITE" "window manager on $DISPLAY" e2e_wm_pronto
}

# ---------------------------------------------------------------------------------------
# The program folder: a copy of the program and its data folder, so the settings file lands
# here beside it.

# Four bytes of a little-endian integer, as printf escapes.
e2e_le32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)) $((($1 >> 16) & 255)) $((($1 >> 24) & 255)); }

# A small Windows bitmap, 16 x 11 pixels of one colour, 24 bits a pixel.
e2e_bandeira() {
    local arquivo=$1 r=$2 g=$3 b=$4
    local largura=16 altura=11
    local linha=$((largura * 3))  # already a multiple of 4
    local imagem=$((linha * altura))
    local pixel linha_bytes="" i
    pixel=$(printf '\\x%02x\\x%02x\\x%02x' "$b" "$g" "$r")
    for ((i = 0; i < largura; i++)); do linha_bytes+=$pixel; done
    {
        printf 'BM'
        printf "$(e2e_le32 $((54 + imagem)))$(e2e_le32 0)$(e2e_le32 54)"
        printf "$(e2e_le32 40)$(e2e_le32 $largura)$(e2e_le32 $altura)\\x01\\x00\\x18\\x00"
        printf "$(e2e_le32 0)$(e2e_le32 $imagem)$(e2e_le32 2835)$(e2e_le32 2835)$(e2e_le32 0)$(e2e_le32 0)"
        for ((i = 0; i < altura; i++)); do printf "$linha_bytes"; done
    } >"$arquivo"
}

# Data files are windows-1252; the fixtures are written here in UTF-8 and converted.
e2e_ansi() { iconv -f UTF-8 -t WINDOWS-1252 >"$1"; }

e2e_dicionario() {
    local codigo=$1
    e2e_ansi "$E2E_TMP/fontes/$codigo.txt"
    LC_ALL=$E2E_LOCALE_USUARIO "$E2E_DICWRITER" "$E2E_TMP/fontes/$codigo.txt" "$E2E_DADOS/$codigo" ||
        e2e_falha "the dictionary writer failed for $codigo"
}

# Four languages; words chosen so that one word has synonyms, complements and translations
# in several languages, one Esperanto word carries a placeholder letter, and accented
# letters travel both ways.
e2e_dados() {
    E2E_DADOS="$E2E_PASTA/dados"
    mkdir -p "$E2E_DADOS/flags" "$E2E_TMP/fontes"

    e2e_ansi "$E2E_DADOS/dics.txt" <<'EOF'
prt=Português
ing=Inglês
fra=Francês
epr=Esperanto
EOF
    e2e_ansi "$E2E_DADOS/msg.txt" <<'EOF'
tradpalavra=Palavra
tradfrase=Frase
todaslinguas=Todas as línguas
bcopiar=Copiar
bimprimir=Imprimir
btraduzir=Traduzir
palavratraduzir=Tradução da palavra
sinonimos=Sinônimos
naoencontrada=Nenhuma tradução foi encontrada.
palavrasnaotraduzidas=As palavras sem tradução aparecem em <font color="#FF0000">vermelho</font>.
fraseem=Frase em
desejafechar=Deseja realmente encerrar o programa?
semimpressora=Não foi possível imprimir.
EOF
    e2e_bandeira "$E2E_DADOS/flags/prt.bmp" 0 153 0
    e2e_bandeira "$E2E_DADOS/flags/ing.bmp" 0 0 153
    e2e_bandeira "$E2E_DADOS/flags/fra.bmp" 255 255 255
    e2e_bandeira "$E2E_DADOS/flags/epr.bmp" 0 204 0
    e2e_bandeira "$E2E_DADOS/flags/wld.bmp" 51 102 204

    e2e_dicionario prt <<'EOF'
10	casa	moradia
10	lar
11	casa	de botão
11	botoeira
20	gato
30	ônibus
EOF
    e2e_dicionario ing <<'EOF'
10	house
10	home	dwelling
11	buttonhole
20	cat
30	bus
EOF
    e2e_dicionario fra <<'EOF'
10	maison
11	boutonnière
20	chat
30	autobus
EOF
    e2e_dicionario epr <<'EOF'
10	domo
20	kato
30	awtobuso
EOF
}

# The program takes its single-instance lock in the user's session folder, /run/user/UID,
# before the XDG_RUNTIME_DIR it is given: checks that run side by side, and a copy the person
# running them has open, would all meet there. So each check runs again in a mount namespace
# of its own, with an empty /run/user of its own: as root directly, as another user inside a
# user namespace (mapped to root to mount, then back to the user's own id). Where neither
# can be made the check runs as it is, as long as nothing stands at /run/user/UID.
# E2E_SESSAO is "propria" once the check has its own /run/user.
e2e_sessao_propria() {
    [[ -z ${E2E_SESSAO:-} ]] || return 0
    local monta='{ if [ -d /run/user ]; then mount -t tmpfs -o mode=755 lumbrisa-e2e /run/user;
        else mount -t tmpfs -o mode=755 lumbrisa-e2e /run && mkdir /run/user; fi; } ||
        { echo "could not give the check a /run/user of its own" >&2; exit 1; }'
    export E2E_SESSAO=propria
    if [[ $(id -u) == 0 ]] && unshare --mount true 2>/dev/null; then
        exec unshare --mount --propagation private \
            sh -c "$monta; exec bash \"\$0\" \"\$@\"" "$0" "${E2E_ARGUMENTOS[@]}"
    elif unshare --user --map-root-user --mount true 2>/dev/null; then
        exec unshare --user --map-root-user --mount --propagation private \
            sh -c "$monta; exec unshare --user --map-user=$(id -u) --map-group=$(id -g) bash \"\$0\" \"\$@\"" \
            "$0" "${E2E_ARGUMENTOS[@]}"
    fi
    E2E_SESSAO=compartilhada
    [[ ! -e /run/user/$(id -u) ]] ||
        e2e_falha "no mount namespace of its own for the check, and /run/user/$(id -u) exists"
}

# Makes the user's session folder, /run/user/UID, as the system makes it at login; fails
# where the check has no /run/user of its own.
e2e_pasta_de_sessao() {
    [[ $E2E_SESSAO == propria ]] || return 1
    mkdir -m 700 "/run/user/$(id -u)"
}

e2e_prepara() {
    e2e_ferramentas
    e2e_sessao_propria
    E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/lumbrisa-e2e.XXXXXX")
    trap e2e_limpa EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM

    # Nothing of the person running the tests takes part: settings, the single-instance
    # lock and the window manager's preferences all live in this check's own folder.
    export HOME="$E2E_TMP/home"
    export XDG_RUNTIME_DIR="$E2E_TMP/run"
    export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache" XDG_DATA_HOME="$HOME/.local/share"
    mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
    unset SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS \
        QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI QT_STYLE_OVERRIDE
    export QT_QPA_PLATFORM=xcb
    # Qt and the font libraries keep caches for the life of the process: no leak report
    # for them. Every other sanitizer check stays as the build asks.
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

    E2E_PASTA="$E2E_TMP/lumbrisa"
    mkdir -p "$E2E_PASTA"
    cp "$E2E_PROGRAMA_ORIGINAL" "$E2E_PASTA/lumbrisa"
    E2E_PROGRAMA="$E2E_PASTA/lumbrisa"
    E2E_INI="$E2E_PASTA/lumbrisa.ini"
    e2e_dados
    e2e_inicia_x
}

# ---------------------------------------------------------------------------------------
# Starting and ending the program.

# e2e_inicia [ARGUMENTS...]: starts a copy of the program; sets E2E_I (the start's number)
# and E2E_PID. The start's exit code lands in inst<N>/rc when it ends. With E2E_PREFIXO set
# (an array: a command that runs the program as its child, as strace does), E2E_PID is the
# program, the child, and the command's own id is in inst<N>/tracador.
E2E_PREFIXO=()
# E2E_AMBIENTE holds what env is to change in the program's environment for a start ("-u NAME",
# NAME=VALUE).
E2E_AMBIENTE=()
e2e_inicia() {
    E2E_INSTANCIAS=$((E2E_INSTANCIAS + 1))
    E2E_I=$E2E_INSTANCIAS
    local pasta="$E2E_TMP/inst$E2E_I" primeiro=pid
    [[ ${#E2E_PREFIXO[@]} -eq 0 ]] || primeiro=tracador
    mkdir "$pasta"
    (
        cd "$E2E_TMP"
        LC_ALL=$E2E_LOCALE_USUARIO env "${E2E_AMBIENTE[@]}" "${E2E_PREFIXO[@]}" "$E2E_PROGRAMA" "$@" >"$pasta/log" 2>&1 </dev/null &
        echo $! >"$pasta/$primeiro"
        rc=0
        wait $! || rc=$?
        echo "$rc" >"$pasta/rc.tmp" && mv "$pasta/rc.tmp" "$pasta/rc"
    ) &
    echo $! >"$pasta/vigia"
    if [[ ${#E2E_PREFIXO[@]} -gt 0 ]]; then
        e2e_espera "$E2E_LIMITE" "tracer for start $E2E_I" test -s "$pasta/tracador"
        e2e_espera "$E2E_LIMITE" "process for start $E2E_I" e2e_filho "$pasta"
    fi
    e2e_espera "$E2E_LIMITE" "process for start $E2E_I" test -s "$pasta/pid"
    E2E_PID=$(cat "$pasta/pid")
}

# The one child of the tracer of a start, once it has one, into the start's pid file.
e2e_filho() {
    local tracador filhos
    tracador=$(cat "$1/tracador")
    filhos=$(cat "/proc/$tracador/task/$tracador/children" 2>/dev/null) || return 1
    [[ -n "${filhos// /}" ]] || return 1
    echo "${filhos%% *}" >"$1/pid"
}

# e2e_inicia_parando_em PATH [ARGUMENTS...]: starts the program under strace, which stops
# it (SIGSTOP) at its first open of PATH: frozen there, for as long as the check needs,
# until e2e_continua. Which open stops it is fixed, not a matter of timing.
e2e_inicia_parando_em() {
    local caminho=$1
    shift
    E2E_PREFIXO=(strace -f -qq -o "$E2E_TMP/strace$((E2E_INSTANCIAS + 1)).log" -e trace=openat
        -e inject=openat:signal=SIGSTOP:when=1 -P "$caminho")
    e2e_inicia "$@"
    E2E_PREFIXO=()
}

e2e_parado() {
    local estado
    estado=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    estado=${estado##*) }
    [[ ${estado%% *} == [Tt] ]]
}

e2e_continua() { kill -CONT "$1"; }

e2e_terminou() { [[ -f "$E2E_TMP/inst$1/rc" ]]; }
e2e_rodando() { ! e2e_terminou "$1"; }

# e2e_fim N LIMIT: waits until start N has ended and checks that it ended with exit code 0.
e2e_fim() {
    local n=$1 limite=${2:-$E2E_LIMITE}
    e2e_espera "$limite" "end of start $n" e2e_terminou "$n"
    local rc
    rc=$(cat "$E2E_TMP/inst$n/rc")
    [[ "$rc" == 0 ]] || e2e_falha "start $n ended with exit code $rc"
}

# ---------------------------------------------------------------------------------------
# Windows.

# Prints WIDTH HEIGHT X Y of a window, or fails when it is gone.
e2e_geometria() {
    local saida
    saida=$(timeout 5 xdotool getwindowgeometry --shell "$1" 2>/dev/null) || return 1
    local WIDTH="" HEIGHT="" X="" Y="" nome valor
    while IFS='=' read -r nome valor; do
        case $nome in
        WIDTH) WIDTH=$valor ;; HEIGHT) HEIGHT=$valor ;; X) X=$valor ;; Y) Y=$valor ;;
        esac
    done <<<"$saida"
    echo "$WIDTH $HEIGHT $X $Y"
}

# The visible windows of a process, one id a line.
e2e_janelas_visiveis() { timeout 5 xdotool search --onlyvisible --pid "$1" 2>/dev/null || true; }

# The visible main windows of the program on the display, whatever process shows them: the
# window without a frame that is as wide as its background picture.
e2e_janelas_principais() {
    local w g
    for w in $(timeout 5 xdotool search --onlyvisible --name '^Lumbrisa$' 2>/dev/null || true); do
        g=$(e2e_geometria "$w") || continue
        [[ ${g%% *} == 450 ]] && echo "$w"
    done
    return 0
}

e2e_acha_principal() {
    local w g
    for w in $(e2e_janelas_visiveis "$E2E_PID"); do
        g=$(e2e_geometria "$w") || continue
        if [[ ${g%% *} == 450 ]]; then
            E2E_JANELA=$w
            return 0
        fi
    done
    e2e_terminou "$E2E_I" && e2e_falha "start $E2E_I ended before it showed its window"
    return 1
}

# Whether a window has the focus: the window manager's active window, or with none, the
# server's input focus.
e2e_ativa() {
    if [[ $E2E_GERENTE == nenhum ]]; then
        [[ $(timeout 5 xdotool getwindowfocus 2>/dev/null) == "$1" ]]
    else
        [[ $(timeout 5 xdotool getactivewindow 2>/dev/null) == "$1" ]]
    fi
}

# Waits for the main window of the latest start and for the focus in it; sets E2E_JANELA.
# With no window manager nobody gives the window the focus at its start.
e2e_espera_janela() {
    E2E_JANELA=""
    e2e_espera "$E2E_LIMITE_INICIO" "main window of start $E2E_I" e2e_acha_principal
    [[ $E2E_GERENTE == nenhum ]] && return 0
    e2e_espera "$E2E_LIMITE" "focus in the main window" e2e_ativa "$E2E_JANELA"
}

# The main window of the latest start, shown or not; sets E2E_JANELA.
e2e_acha_principal_oculta() {
    local w g
    for w in $(timeout 5 xdotool search --pid "$E2E_PID" 2>/dev/null || true); do
        g=$(e2e_geometria "$w") || continue
        [[ ${g%% *} == 450 ]] && timeout 5 xprop -id "$w" WM_NAME 2>/dev/null | grep -q '"Lumbrisa"' || continue
        E2E_JANELA=$w
        return 0
    done
    return 1
}

# Whether the window manager holds a window minimised (iconic).
e2e_minimizada() { timeout 5 xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'; }

e2e_altura_e() {
    local g
    g=$(e2e_geometria "$1") || return 1
    g=${g#* }
    [[ ${g%% *} == "$2" ]]
}

e2e_espera_altura() {
    e2e_espera "$E2E_LIMITE" "window height of $2" e2e_altura_e "$1" "$2"
}

e2e_mapeada() { timeout 5 xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
e2e_oculta() { ! e2e_mapeada "$1"; }

# A visible window of the process that was not in the list given (one id a line).
e2e_janela_nova() {
    local antes=$1 w
    for w in $(e2e_janelas_visiveis "$E2E_PID"); do
        grep -qx "$w" <<<"$antes" || { E2E_NOVA=$w; return 0; }
    done
    return 1
}

# The notification-area icon of a process: a small window of it that the window manager's
# tray holds and shows; sets E2E_ICONE.
e2e_acha_icone() {
    local w g
    for w in $(e2e_janelas_visiveis "$1"); do
        g=$(e2e_geometria "$w") || continue
        local largura=${g%% *} resto=${g#* }
        if ((largura <= 64 && ${resto%% *} <= 64)); then
            E2E_ICONE=$w
            return 0
        fi
    done
    return 1
}

# The status window of the latest start, while it shows; sets E2E_STATUS.
e2e_acha_status() {
    local w g largura altura
    for w in $(e2e_janelas_visiveis "$E2E_PID"); do
        g=$(e2e_geometria "$w") || continue
        read -r largura altura _ <<<"$g"
        if [[ "$largura $altura" == "301 51" ]]; then
            E2E_STATUS=$w
            return 0
        fi
    done
    return 1
}

# ---------------------------------------------------------------------------------------
# Mouse and keyboard, as a person uses them.

# e2e_clica WINDOW X Y: a left click at a point of the window, in its own coordinates.
e2e_clica() { timeout 5 xdotool mousemove --window "$1" "$2" "$3" click 1; }
e2e_digita() { timeout 30 xdotool type --delay 40 -- "$1"; }
e2e_tecla() { timeout 5 xdotool key --delay 60 "$@"; }

# Places of the window's controls, in window coordinates, for the checks to click.
E2E_COPIAR=(79 429)     # the copy button, 6,416 147 x 27
E2E_FECHAR=(427 19)     # the close image, 419,10 16 x 18
E2E_MINIMIZAR=(407 19)  # the minimise image, 399,10 16 x 18
E2E_LFRASE=(180 98)     # the phrase-mode label, 171,91
E2E_ORIGEM=(280 36)     # the source list, 200,25 162 x 22
E2E_DESTINO=(280 72)    # the target list, 200,61 162 x 22
E2E_ENTRADA=(180 129)   # the input box, 8,109 353 x 41

# ---------------------------------------------------------------------------------------
# The clipboard.

e2e_area_de_transferencia() {
    timeout 5 xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null
}

e2e_area_igual() {
    e2e_area_de_transferencia >"$E2E_TMP/clip" && cmp -s "$E2E_TMP/clip" "$1"
}

# e2e_espera_area EXPECTED_FILE: waits until the clipboard holds exactly that text.
e2e_espera_area() {
    local esperado=$1 fim=$(($(date +%s%N) + E2E_LIMITE * 1000000000))
    until e2e_area_igual "$esperado"; do
        if (($(date +%s%N) >= fim)); then
            e2e_log "expected clipboard (cat -A):"
            cat -A "$esperado" >&2
            e2e_log "actual clipboard (cat -A):"
            cat -A "$E2E_TMP/clip" >&2 || true
            e2e_falha "the clipboard does not hold the expected text"
        fi
        sleep 0.1
    done
}

# e2e_texto FILE LINE...: writes the lines, each ended by a line break, as UTF-8.
e2e_texto() {
    local arquivo=$1
    shift
    printf '%s\n' "$@" >"$arquivo"
}

# ---------------------------------------------------------------------------------------
# Steps that several checks share.

# Types a word or phrase into the input box, presses Enter and waits for the grown window.
e2e_traduz() {
    e2e_digita "$1"
    e2e_tecla Return
    e2e_espera_altura "$E2E_JANELA" 450
}

# The page of the word "gato" from Portuguese into every language, as the clipboard has it.
e2e_pagina_gato() {
    e2e_texto "$1" \
        '' \
        'Tradução da palavra: gato' \
        '' \
        'Inglês: ' \
        'cat ' \
        'Francês: ' \
        'chat ' \
        'Esperanto: ' \
        'kato'
}

# Clicks the copy button and waits for exactly the expected text on the clipboard.
e2e_copia_e_confere() {
    e2e_clica "$E2E_JANELA" "${E2E_COPIAR[@]}"
    e2e_espera_area "$1"
}

# e2e_escolhe LIST KEYS...: opens a language list with a click and moves through it.
e2e_escolhe() {
    local lugar=$1 antes
    shift
    local -n ponto=$lugar
    antes=$(e2e_janelas_visiveis "$E2E_PID")
    e2e_clica "$E2E_JANELA" "${ponto[@]}"
    e2e_espera "$E2E_LIMITE" "open language list" e2e_janela_nova "$antes"
    local lista=$E2E_NOVA
    e2e_tecla "$@" Return
    e2e_espera "$E2E_LIMITE" "language list closed" e2e_oculta "$lista"
}

# Clicks the close image and waits for the question; sets E2E_CAIXA.
e2e_pergunta_fechar() {
    local antes
    antes=$(e2e_janelas_visiveis "$E2E_PID")
    e2e_clica "$E2E_JANELA" "${E2E_FECHAR[@]}"
    e2e_espera "$E2E_LIMITE" "question box after the close image" e2e_janela_nova "$antes"
    E2E_CAIXA=$E2E_NOVA
    e2e_espera "$E2E_LIMITE" "focus in the question box" e2e_ativa "$E2E_CAIXA"
}

# Quits through the close image, answering Yes; waits for the end with exit code 0. The focus
# starts on No, the default button; Tab takes it to Yes, whose Return then answers. This
# holds whatever language the buttons speak, where their access letters do not.
e2e_encerra() {
    e2e_pergunta_fechar
    e2e_tecla Tab Return
    e2e_fim "$E2E_I"
}

# Reads a key of section [principal] of the settings file; empty when absent.
e2e_ini() {
    [[ -f "$E2E_INI" ]] || return 0
    tr -d '\r' <"$E2E_INI" | awk -F= -v chave="$1" '
        /^\[/ { secao = $0; next }
        secao == "[principal]" && $1 == chave { print substr($0, length($1) + 2); exit }'
}

e2e_confere_ini() {
    local origem destino
    origem=$(e2e_ini origem)
    destino=$(e2e_ini destino)
    [[ "$origem" == "$1" && "$destino" == "$2" ]] ||
        e2e_falha "settings file holds origem=$origem destino=$destino, expected $1 and $2"
}

# ---------------------------------------------------------------------------------------
# Pictures of the screen, for the checks that look at it.

# e2e_foto FILE: the whole screen as it is now.
e2e_foto() { timeout 10 import -window root "$1" 2>/dev/null || e2e_falha "no screenshot"; }

# e2e_recorta FILE X Y W H OUT [X0,Y0,X1,Y1...]: a part of a screenshot, in screen pixels,
# with the rectangles given (in the part's own pixels) painted over in black.
e2e_recorta() {
    local foto=$1 x=$2 y=$3 w=$4 h=$5 saida=$6
    shift 6
    local tapa=() r
    for r in "$@"; do tapa+=(-draw "rectangle $r"); done
    convert "$foto" -crop "${w}x${h}+${x}+${y}" +repage -fill black "${tapa[@]}" "$saida" ||
        e2e_falha "could not cut $foto"
}

# The number of pixels in which two pictures of the same size differ.
e2e_diferenca() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

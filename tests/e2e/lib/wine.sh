# Headless Wine for the end-to-end tests: sourced by tests/e2e/run.sh and ./kestro.
#
#   wine_env_start   own Xvfb display, window manager, 32-bit prefix, warm wineserver
#   wine_env_stop    stops what wine_env_start started, by process id
#   wine_run SECONDS PROGRAM ARGS...   runs a Windows program with a time limit;
#                    exit code 124 when the limit was reached
#
# Everything lives under KESTRO_WINE_DIR (default: build/wine of the checkout).

KESTRO_ROOT=${KESTRO_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)}
KESTRO_WINE_DIR=${KESTRO_WINE_DIR:-$KESTRO_ROOT/build/wine}

# The product is 32-bit. A kernel without 32-bit support (some virtual
# machines) cannot run 32-bit Wine at all; there the tests run the 64-bit
# build of the same sources under 64-bit Wine.
if [ -z "${KESTRO_WINE_BITS:-}" ]; then
    if /usr/lib/wine/wine --version >/dev/null 2>&1; then KESTRO_WINE_BITS=32; else KESTRO_WINE_BITS=64; fi
fi
export KESTRO_WINE_BITS
if [ "$KESTRO_WINE_BITS" = 32 ]; then
    export WINEARCH=win32
    KESTRO_WINE=/usr/lib/wine/wine
    KESTRO_EXE_DIR=$KESTRO_ROOT/dist
else
    export WINEARCH=win64
    KESTRO_WINE=/usr/lib/wine/wine64
    KESTRO_EXE_DIR=$KESTRO_ROOT/build/win64/dist
fi
export KESTRO_EXE_DIR
export WINEPREFIX=$KESTRO_WINE_DIR/prefix$KESTRO_WINE_BITS
export WINEDEBUG=-all
# No Mono or Gecko prompts; a crash ends the process (exit code 5) instead of
# opening a debugger dialog that blocks forever. No sound drivers: the
# machines have no sound card, and the ALSA library would write its
# complaints to standard error of every program that opens a sound.
export WINEDLLOVERRIDES="mscoree=;mshtml=;winedbg.exe=d;winealsa.drv=d;winepulse.drv=d;wineoss.drv=d"

_wine_xvfb_pid=
_wine_wm_pid=

wine_env_prefix() {
    mkdir -p "$KESTRO_WINE_DIR"
    if [ ! -f "$WINEPREFIX/.kestro-ready" ]; then
        rm -rf "$WINEPREFIX"
        "$KESTRO_WINE" wineboot -i >/dev/null 2>&1 || return 1
        wineserver -w
        # Caption buttons need the Marlett font of Wine's own set.
        cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null
        touch "$WINEPREFIX/.kestro-ready"
    fi
}

wine_env_start() {
    wine_env_prefix || { echo "wine: cannot create the prefix $WINEPREFIX" >&2; return 1; }
    if [ -z "${KESTRO_USE_DISPLAY:-}" ]; then
        local fdfile=$KESTRO_WINE_DIR/display.$$
        rm -f "$fdfile"
        Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp >"$fdfile" 2>/dev/null &
        _wine_xvfb_pid=$!
        local i
        for i in $(seq 1 100); do
            [ -s "$fdfile" ] && break
            sleep 0.05
        done
        [ -s "$fdfile" ] || { echo "wine: Xvfb did not start" >&2; return 1; }
        export DISPLAY=:$(head -n1 "$fdfile")
        rm -f "$fdfile"
        # Without a window manager every hide of a shown window costs 2 s.
        # focusNew=no: a window shown without activation stays inactive.
        sed 's|<focusNew>yes</focusNew>|<focusNew>no</focusNew>|' /etc/xdg/openbox/rc.xml >"$KESTRO_WINE_DIR/openbox-rc.xml"
        openbox --config-file "$KESTRO_WINE_DIR/openbox-rc.xml" >/dev/null 2>&1 &
        _wine_wm_pid=$!
    else
        export DISPLAY=$KESTRO_USE_DISPLAY
    fi
    # Keep the wineserver warm for the whole session. On a display of the
    # user's an earlier run has left one warm: it answers 2, and is kept.
    wineserver -p || [ $? = 2 ]
}

wine_env_stop() {
    wineserver -k 2>/dev/null
    [ -n "$_wine_wm_pid" ] && kill "$_wine_wm_pid" 2>/dev/null
    [ -n "$_wine_xvfb_pid" ] && kill "$_wine_xvfb_pid" 2>/dev/null
    [ -n "$_wine_wm_pid" ] && wait "$_wine_wm_pid" 2>/dev/null
    [ -n "$_wine_xvfb_pid" ] && wait "$_wine_xvfb_pid" 2>/dev/null
    _wine_wm_pid=
    _wine_xvfb_pid=
}

wine_run() {
    local limit=$1
    shift
    timeout --kill-after=5 "$limit" "$KESTRO_WINE" "$@"
}

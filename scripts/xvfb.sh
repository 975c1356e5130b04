# Sourced by the scripts that show windows: starts a private Xvfb screen
# (1920x1080x24) on a free display number and exports DISPLAY. On exit the
# screen ends, and so does the program whose pid is in $running.
# Xvfb picks a free number and writes it to the fd.
displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$displayfile" 2>/dev/null &
xvfb=$!
running=""
cleanup() {
    [ -n "$running" ] && kill "$running" 2>/dev/null
    kill "$xvfb" 2>/dev/null || true
    rm -f "$displayfile"
}
trap cleanup EXIT
for _ in $(seq 1 100); do
    [ -s "$displayfile" ] && break
    sleep 0.05
done
export DISPLAY=":$(head -n1 "$displayfile")"

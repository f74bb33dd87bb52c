#!/usr/bin/env bash
# Makes the Debian package of the build, starts the program in a real X server and under a Wayland
# compositor, and checks that every shared object it has loaded (Qt's plugins included) comes from a
# package that the .deb's Depends bring in, Recommends left out: what `apt-get install
# --no-install-recommends` gives a user.
set -euo pipefail
build=$1
work=$(mktemp -d)
pid=""
# What was started is stopped and waited for before the folder it writes in goes.
trap 'kill $pid 2>/dev/null || true; wait; rm -rf "$work"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/package/corvane_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
# "a (>= 1) | b, c" names a, b and c.
mapfile -t roots < <(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/:any//; s/ //g' | grep -v '^$')
apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts --no-breaks \
    --no-replaces --no-enhances "${roots[@]}" | grep -v '^ ' | tr -d '<>' | sort -u >"$work/reached"

export HOME=$work/home XDG_DATA_HOME=$work/home/.local/share XDG_CONFIG_HOME=$work/home/.config
export XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# The shared objects a running program has mapped, once its window-system plugin is loaded and their
# list has then stood still for 3 s (its window shown, its icons and plugins loaded).
loaded_objects() {
    local before="" now stable=0
    for _ in $(seq 1 120); do
        kill -0 "$pid" 2>/dev/null || { echo "the program ended at start" >&2; return 1; }
        now=$(grep -o '/[^ ]*\.so[.0-9]*$' "/proc/$pid/maps" | sort -u || true)
        if grep -q '/plugins/platforms/' <<<"$now" && [ "$now" = "$before" ]; then
            stable=$((stable + 1))
            [ $stable -ge 6 ] && break
        else
            stable=0
        fi
        before=$now
        sleep 0.5
    done
    echo "$now"
}

# The X11 session, on a virtual X server of its own.
Xvfb -displayfd 3 -screen 0 1280x900x24 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $pid $xvfb ${weston:-} 2>/dev/null || true; wait; rm -rf "$work"' EXIT
for _ in $(seq 1 50); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=:$(cat "$work/display") QT_QPA_PLATFORM=xcb "$build/corvane" --data-dir "$work/x11" >"$work/x11.log" 2>&1 &
pid=$!
loaded_objects >"$work/objects" || { cat "$work/x11.log"; exit 1; }
kill $pid

# The Wayland session, under weston's headless backend.
weston --backend=headless-backend.so --socket=corvane-check --idle-time=0 >"$work/weston.log" 2>&1 &
weston=$!
for _ in $(seq 1 50); do [ -S "$XDG_RUNTIME_DIR/corvane-check" ] && break; sleep 0.1; done
WAYLAND_DISPLAY=corvane-check QT_QPA_PLATFORM=wayland "$build/corvane" --data-dir "$work/wayland" \
    >"$work/wayland.log" 2>&1 &
pid=$!
loaded_objects >>"$work/objects" || { cat "$work/wayland.log" "$work/weston.log"; exit 1; }
grep -q 'libqwayland' "$work/objects" || { echo "no Wayland platform plugin loaded"; exit 1; }

# Which package holds each object, asked of dpkg once. Debian 12 registers some libraries under /lib,
# which is /usr/lib, so both names are asked.
sort -u "$work/objects" >"$work/wanted"
sed 's|^/usr/|/|' "$work/wanted" | cat - "$work/wanted" | xargs dpkg -S 2>/dev/null |
    sed -E 's|^([^:,]+)(:[^:,]*)?(, [^:]+)?: |\1 |' >"$work/owners" || true
missing=0
while read -r object; do
    package=$(awk -v a="$object" -v b="${object#/usr}" '$2 == a || $2 == b { print $1; exit }' "$work/owners")
    if [ -z "$package" ]; then
        echo "no package holds $object"
        missing=1
    elif ! grep -qx "$package" "$work/reached"; then
        echo "$object comes from $package, which the package's Depends do not bring"
        missing=1
    fi
done <"$work/wanted"
[ $missing -eq 0 ] || { echo "Depends: $depends"; exit 1; }
echo "every loaded object ($(wc -l <"$work/wanted")) comes with the package's Depends"

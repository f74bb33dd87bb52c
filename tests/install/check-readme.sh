#!/usr/bin/env bash
# Runs the README's sync and quick-add examples as a newcomer would after `scripts/run`, in a scratch
# home: the commands of the first block under "## Sync", each as written, except that Radicale listens on a free port instead
# of 5232 so that runs side by side do not meet. The account must then belong to the data folder the
# window uses. Then the first block under "## Quick add", whose task must land in that folder. scripts/run is
# pointed at the build folder given, which is built already.
set -euo pipefail
source_dir=$1
build=$2
work=$(mktemp -d)
pid=""
trap 'if [ -n "$pid" ]; then kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; fi; rm -rf "$work"' EXIT

# A newcomer's shell on Debian: the system's Python, which holds Debian's radicale, comes first.
export PATH=/usr/bin:/bin:$PATH
export HOME=$work/home XDG_RUNTIME_DIR=$work/run CORVANE_BUILD_DIR=$build
unset XDG_DATA_HOME XDG_CONFIG_HOME DISPLAY WAYLAND_DISPLAY
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')

# The first indented block after the heading.
first_block() {
    awk -v heading="## $1" '$0 == heading { inside = 1; next } /^## / { inside = 0 }
        inside && /^    / { sub(/^    /, ""); print; seen = 1; next } seen { exit }' "$source_dir/README.md"
}
mapfile -t commands < <(first_block Sync)
[ ${#commands[@]} -gt 0 ] || { echo "no commands under ## Sync in the README"; exit 1; }

cd "$source_dir"
for command in "${commands[@]}"; do
    command=${command//5232/$port}
    case $command in
    "sudo apt-get install "*)
        for package in ${command#sudo apt-get install }; do
            dpkg-query -W -f='${Status}' "$package" | grep -q "install ok installed" ||
                { echo "$package is not installed"; exit 1; }
        done
        ;;
    *"&")
        # A server started in the background: wait until it listens.
        bash -c "exec ${command%&} --server-hosts localhost:$port" >"$work/server.log" 2>&1 &
        pid=$!
        for _ in $(seq 1 100); do
            (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
            sleep 0.1
        done
        (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || { echo "$command: nothing listens"; cat "$work/server.log"; exit 1; }
        ;;
    *)
        echo "\$ $command"
        bash -c "$command" || { echo "the README's command failed: $command"; exit 1; }
        ;;
    esac
done

# The window started by scripts/run keeps its tasks here: the sync must have been set up for this folder.
data=$HOME/.local/share/Corvane
[ -f "$data/sync.state" ] || { echo "no sync.state in $data:"; ls -la "$data" 2>&1; exit 1; }
grep -qxF "Folder=$data" "$HOME/.config/Halvering Corporation/Task.conf" ||
    { echo "the account is not kept for $data:"; cat "$HOME/.config/Halvering Corporation/Task.conf"; exit 1; }
echo "the README's sync example works as written"

mapfile -t commands < <(first_block "Quick add")
[ ${#commands[@]} -gt 0 ] || { echo "no commands under ## Quick add in the README"; exit 1; }
for command in "${commands[@]}"; do
    echo "\$ $command"
    said=$(bash -c "$command") || { echo "the README's command failed: $command"; exit 1; }
    echo "$said"
    case $said in Added:*) ;; *) echo "the README's command added nothing: $command"; exit 1 ;; esac
done
grep -q Dentist "$data/grid.grd" || { echo "the README's quick add did not reach $data"; exit 1; }
echo "the README's quick-add example works as written"

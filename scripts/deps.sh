# Sourced by the scripts: installs the Debian packages they need. `install_missing_packages` installs what
# building and running Corvane needs (scripts/run); the scripts that build or run the tests, benchmarks or
# fuzz targets pass "${corvane_test_packages[@]}" as well.
corvane_packages=(
    build-essential cmake ninja-build pkg-config ccache
    qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-qpa-plugins qt6-wayland
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    libgl-dev libhunspell-dev hunspell-en-us libical-dev qtkeychain-qt6-dev
    xvfb xauth fonts-dejavu-core adwaita-icon-theme
)
corvane_test_packages=(
    clang libfuzzer-14-dev desktop-file-utils appstream
    libbenchmark-dev clang-format python3-recurring-ical-events python3-icalendar
    x11-utils xdotool trayer imagemagick poppler-utils openbox chromium
    dunst dbus-daemon dbus-bin weston dpkg-dev file libsm-dev libice-dev
    radicale xandikos vdirsyncer git python3-caldav at-spi2-core python3-pyatspi
)

# Installs corvane_packages and the packages given, those that are missing.
install_missing_packages() {
    local missing=()
    for p in "${corvane_packages[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    # Standard input stays for the program: `echo secret | scripts/run --password-stdin ...`.
    $sudo apt-get update -q </dev/null
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
}

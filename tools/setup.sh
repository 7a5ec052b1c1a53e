# Shared set-up for run.sh and test.sh: installs the Debian packages the
# project needs (only those missing) and configures and builds a tree.
# Sourced, not run.

VESK_PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-webengine-dev qt6-webengine-dev-tools qt6-pdf-dev qt6-tools-dev qt6-l10n-tools libgl-dev
  libclucene-dev libstemmer-dev libexpat1-dev libpugixml-dev libsqlite3-dev sqlite3 zlib1g-dev
  libgtest-dev googletest libbenchmark-dev
  flex bison clang libclang-rt-14-dev
  qt6-translations-l10n
  xvfb xauth fonts-hosny-amiri fonts-noto-core
  ripgrep librsvg2-bin libqpdf-dev poppler-utils python3
  # The validators packaging/check.sh runs (a test of ./test.sh).
  desktop-file-utils appstream shared-mime-info libglib2.0-bin libxml2-utils groff-base man-db dpkg-dev
)
# What making the Debian package needs besides ("./run.sh --package").
VESK_PACKAGING_PACKAGES=(file lintian)
# The search engines bench/side_by_side.sh measures the program against
# (not needed to build, test or run it).
VESK_CONTENDER_PACKAGES=(libxapian-dev liblucene4.10-java default-jdk-headless)

vesk_install_packages() {
  local missing=()
  local pkg
  for pkg in "${VESK_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  # npm comes with the machine's Node.js where there is one.
  command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)
  if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}" >&2
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
  fi
}

# vesk_build DIR CMAKE-ARGS...: configures DIR when it is new or the
# arguments changed, then builds it.
vesk_build() {
  local dir="$1"; shift
  local stamp="$dir/.vesk-configure-args"
  if [ ! -f "$dir/build.ninja" ] || [ "$(cat "$stamp" 2>/dev/null)" != "$*" ]; then
    cmake -S . -B "$dir" -G Ninja "$@"
    echo "$*" > "$stamp"
  fi
  cmake --build "$dir" --parallel "$(nproc)"
}

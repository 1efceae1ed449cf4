#!/usr/bin/env bash
# Installs what is missing, builds, then starts Pictavo (`start`) or runs every test (`test`).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${PICTAVO_BUILD_DIR:-$ROOT/build}"
JOBS="${PICTAVO_JOBS:-2}"

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  desktop-file-utils appstream dpkg-dev file lintian help2man man-db
  qt6-base-dev qt6-image-formats-plugins libgl-dev
  libgif-dev libjpeg62-turbo-dev libimagequant-dev libpugixml-dev
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev libavfilter-dev
  libsdl2-dev libxcb1-dev zlib1g-dev libcurl4-openssl-dev libzip-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  ffmpeg libjpeg-turbo-progs python3-aiosmtpd xvfb xauth openbox xdotool x11-utils chromium chromium-driver nodejs node-typescript
  clang libclang-rt-dev
  libheif-dev libheif-examples libexiv2-dev exiv2 libimage-exiftool-perl qtkeychain-qt6-dev
  openssh-server openssh-client apache2 default-jre-headless
  libssl-dev
  python3-pyftpdlib
)

install_missing() {
  local missing=()
  for pkg in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
  local launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    # Paths relative to the checkout, so every clone on this machine shares the cache.
    export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=1
  fi
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}"
  cmake --build "$BUILD" -j "$JOBS"
}

case "${1:-}" in
  deps) install_missing ;;
  build) install_missing; build ;;
  start)
    install_missing; build
    shift
    exec "$BUILD/dist/pictavo" "$@"
    ;;
  test)
    install_missing; build
    # The page audit's tools (Lighthouse, axe-core, the Nu checker), as locked.
    if command -v npm >/dev/null; then
      (cd "$ROOT/bench/lighthouse" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
    else
      echo "npm was not found: the page audit is skipped" >&2
    fi
    cd "$BUILD"
    ctest --output-on-failure -j "$JOBS" --timeout 600
    ;;
  *)
    echo "Usage: $0 start|test|build|deps" >&2
    exit 2
    ;;
esac

#!/usr/bin/env bash
# Installs the Debian 12 packages the project builds and tests with. Run as root.
#   --cross  also the Arm cross toolchains, qemu and the target (armhf, arm64) libraries
# Idempotent: packages already installed are left alone, and nothing runs when all are there.
set -euo pipefail

CROSS_ARCHES=(armhf arm64)

native=(
  g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libpugixml-dev libsdbus-c++-dev libsystemd-dev
  qt6-base-dev libgl-dev
  python3-dbusmock python3-xlib dbus
  xvfb xauth x11-utils
  at-spi2-core python3-pyatspi gir1.2-atspi-2.0
  fonts-dejavu-core fonts-lohit-deva fonts-wqy-microhei
)
optional=(dbus-daemon) # split out of dbus only in some releases

cross=false
for arg in "$@"; do
  case "$arg" in
  --cross) cross=true ;;
  *)
    echo "usage: $0 [--cross]" >&2
    exit 2
    ;;
  esac
done

wanted=("${native[@]}")
if $cross; then
  wanted+=(g++-arm-linux-gnueabihf g++-aarch64-linux-gnu qemu-user)
  for arch in "${CROSS_ARCHES[@]}"; do
    for pkg in libpugixml-dev libsdbus-c++-dev libsystemd-dev qt6-base-dev libgl-dev; do
      wanted+=("$pkg:$arch")
    done
  done
fi

# A name without ":arch" means the host's package (or an "all" one); other architectures'
# copies of it don't count.
is_installed() {
  local name="${1%%:*}" arch="${1#*:}"
  [[ "$1" == *:* ]] || arch="$(dpkg --print-architecture)"
  dpkg-query -W -f='${Architecture} ${Status}\n' "$name" 2>/dev/null |
    grep -Eq "^($arch|all) install ok installed$"
}

missing_from() {
  local pkg
  for pkg in "$@"; do
    is_installed "$pkg" || echo "$pkg"
  done
}

need_update=false
if $cross; then
  known="$(dpkg --print-foreign-architectures)"
  for arch in "${CROSS_ARCHES[@]}"; do
    if ! grep -qx "$arch" <<<"$known"; then
      dpkg --add-architecture "$arch"
      need_update=true
    fi
  done
fi

mapfile -t missing < <(missing_from "${wanted[@]}" "${optional[@]}")
if ((${#missing[@]} == 0)) && ! $need_update; then
  exit 0
fi

echo "install-deps: installing ${missing[*]:-nothing (new architectures only)}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq

# Optional names the archive doesn't have are dropped; the rest must all install.
install=()
for pkg in "${missing[@]}"; do
  if [[ " ${optional[*]} " == *" $pkg "* ]] &&
    ! apt-cache show "$pkg" >/dev/null 2>&1; then
    continue
  fi
  install+=("$pkg")
done
if ((${#install[@]} > 0)); then
  # Multiarch packages pull the host's copies of the same libraries up to the same version.
  apt-get install -y -qq "${install[@]}" >/dev/null
fi

# Shared by scripts/demo and scripts/test: installs the Debian packages that are
# missing (as root), or prints the one apt-get line a user needs to run.
ensure_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y --no-install-recommends "${missing[@]}" ||
      { apt-get update && apt-get install -y --no-install-recommends "${missing[@]}"; }
  else
    echo "These packages are needed; install them with:"
    echo "  sudo apt-get install -y ${missing[*]}"
    return 1
  fi
}

BUILD_PACKAGES=(cmake g++ make zlib1g-dev libx11-dev libgl-dev)

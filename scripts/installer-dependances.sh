#!/usr/bin/env bash
# Installs what the build, the program and the tests need (Debian packages). Idempotent and
# quiet when everything is already there.
set -euo pipefail
paquets=(cmake ninja-build g++ qt6-base-dev qt6-multimedia-dev zlib1g-dev libgtest-dev libbenchmark-dev
         fonts-liberation2 fonts-dejavu-core)
manquants=()
for p in "${paquets[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || manquants+=("$p")
done
[ ${#manquants[@]} -eq 0 ] && exit 0
echo "Installation de : ${manquants[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${manquants[@]}" >/dev/null

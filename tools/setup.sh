#!/usr/bin/env bash
# Shared by ./play and ./check: installs missing Debian packages (the game's for release, the tests' too
# for test and fuzz), then configures and builds one configuration, or only its TARGET.
# Usage: tools/setup.sh release|test|fuzz [TARGET]
#   fuzz: the libFuzzer programs, built with clang (AddressSanitizer + UBSan) into build/fuzz
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
config="${1:?release, test or fuzz}"
targets=()

# The game's packages; the tests' too for the test and fuzz builds.
lists=("$root/tools/packages.txt")
[[ "$config" == release ]] || lists+=("$root/tools/test-packages.txt")
missing=()
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done < <(cat "${lists[@]}")

if ((${#missing[@]})); then
  if [[ $(id -u) -eq 0 ]]; then
    echo "Installing: ${missing[*]}" >&2
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >&2
  else
    echo "Missing packages. Run:" >&2
    echo "sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

case "$config" in
  release) dir="$root/build/release"; flags=(-DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF) ;;
  test)    dir="$root/build/test";    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DMERGEFALL_SANITIZE=ON) ;;
  fuzz)    dir="$root/build/fuzz";    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DMERGEFALL_SANITIZE=ON -DMERGEFALL_FUZZ=ON
                                             -DBUILD_TESTING=OFF -DCMAKE_CXX_COMPILER=clang++
                                             -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link)
           targets=(--target fuzz_programs) ;;
  *) echo "unknown configuration: $config" >&2; exit 2 ;;
esac
if [[ -n "${2:-}" ]]; then targets=(--target "$2"); fi

if [[ ! -f "$dir/build.ninja" ]]; then
  cmake -S "$root" -B "$dir" -G Ninja "${flags[@]}" >&2
fi
cmake --build "$dir" "${targets[@]}" >&2

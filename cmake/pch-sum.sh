#!/bin/bash
# The compiler launcher of the targets that make a precompiled header with
# clang (see corvane_pch_host):
#   pch-sum.sh SOURCE_DIR BINARY_DIR command...
# Runs the command (the compiler cache and the compiler). When it made a
# .pch, it writes beside it "<pch>.sum": a checksum of what the header was
# made from that names neither folder, namely the command's arguments and
# the name and contents of every file the compiler read (its dependency
# file), with the source and build folders written as fixed words.
#
# clang writes the absolute paths of its inputs into the .pch and checks
# them whenever the .pch is used, so a .pch made in one clone must not serve
# another: its own command names the header by an absolute path that ccache
# leaves alone, and every clone makes its own .pch. The files that use it
# are the bulk of the work: with ccache's pch_external_checksum they hash
# the .sum in place of the .pch, so a clone of the same commit in another
# folder takes their objects from the cache. The .sum is removed before the
# compiler runs and written only when everything went well; without it
# ccache hashes the .pch itself (a miss, never a wrong hit).
set -u -o pipefail
src=$1 bin=$2
shift 2

out='' dep=''
args=("$@")
for ((i = 0; i + 1 < ${#args[@]}; i++)); do
  case ${args[i]} in
    -o) out=${args[i + 1]} ;;
    -MF) dep=${args[i + 1]} ;;
  esac
done
[[ $out == *.pch && -n $dep ]] || exec "$@"

rm -f -- "$out.sum"
"$@" || exit

# The dependency file: "target: file file \" lines; the files hold no spaces.
mapfile -t files < <(sed -e 's/\\$//' -e 's/^[^ ]*: *//' -- "$dep" | tr -s ' \t' '\n\n' | grep -v '^$')
[ ${#files[@]} -gt 0 ] || exit 0

clean() {
  local line
  while IFS= read -r line; do
    line=${line//"$bin"/"<build>"}
    printf '%s\n' "${line//"$src"/"<source>"}"
  done
}
sum=$({ printf '%s\n' "$@"; sha256sum -- "${files[@]}"; } | clean | sha256sum) || exit 0
printf '%s\n' "${sum%% *}" >"$out.sum.tmp" && mv -f -- "$out.sum.tmp" "$out.sum"
exit 0

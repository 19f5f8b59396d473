#!/usr/bin/env bash
# The set-up commands: running the program installs no test tool, every name is version-free,
# and the installed program is stripped.
set -euo pipefail
source_dir=$1 binary_dir=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
run=$("$source_dir/scripts/deps.sh" run --list)
for tool in clang valgrind tmux libgtest-dev libbenchmark-dev python3-ephem; do
  ! grep -qx "$tool" <<<"$run" || fail "running the program installs $tool"
done
for use in run test bench; do
  ! "$source_dir/scripts/deps.sh" "$use" --list | grep -E -- '-[0-9]+(\.[0-9]+)*(-dev)?$' \
    || fail "$use installs a versioned package name"
done
test_list=$("$source_dir/scripts/deps.sh" test --list)
for tool in clang libclang-rt-dev valgrind tmux libgtest-dev python3-ephem; do
  grep -qx "$tool" <<<"$test_list" || fail "the tests need $tool"
done
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$binary_dir" --prefix "$prefix" >/dev/null
[ -x "$prefix/bin/tunk3" ] || fail "no installed program"
! readelf -S "$prefix/bin/tunk3" | grep -q '\.symtab' || fail "the installed program is not stripped"
for file in share/tunk3/TUNKHELP.FIL share/man/man1/tunk3.1 share/bash-completion/completions/tunk3; do
  [ -s "$prefix/$file" ] || fail "cmake --install puts no $file"
done
# The completion script loads in bash and offers the options.
words=$(bash -c 'source "$1"; COMP_WORDS=(tunk3 --for); COMP_CWORD=1; _tunk3 2>/dev/null || true
  complete -p tunk3 >/dev/null && printf "%s\n" "${COMPREPLY[@]}"' _ "$prefix/share/bash-completion/completions/tunk3")
grep -qx -- --format <<<"$words" || fail "the completion does not offer --format: $words"
echo "set-up scripts: ok"

# shellcheck shell=bash
# What the scripts share. Sourcing it moves to the project's root.

cd "$(dirname "${BASH_SOURCE[0]}")/.." || exit
jobs=${JOBS:-$(nproc)}

fail() {
    echo "$*" >&2
    exit 1
}

# build <preset> <target>...
build() {
    local preset=$1
    shift
    scripts/setup
    [[ -f build/$preset/build.ninja ]] ||
        cmake --preset "$preset" --log-level=WARNING -DBRINDLEMOOR_PCH="${BRINDLEMOOR_PCH:-OFF}" >/dev/null
    # A new program is no target until the build files have been brought up to date.
    ninja -C "build/$preset" --quiet build.ninja >/dev/null
    # In a terminal, ninja's status line shows how far a long first build has come; elsewhere it would print a line
    # for each file.
    local quiet=(--quiet)
    [[ ! -t 1 ]] || quiet=()
    ninja -C "build/$preset" "${quiet[@]}" -j "$jobs" "$@"
}

# The project's files that match the patterns, new ones included.
project_files() {
    git ls-files --cached --others --exclude-standard -- "$@" | while read -r file; do
        [[ ! -f $file ]] || echo "$file"
    done
}

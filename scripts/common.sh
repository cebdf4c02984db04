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
    # for each file, so a caller that sets build_progress gets a line at every tenth of the build instead.
    if [[ -t 1 ]]; then
        ninja -C "build/$preset" -j "$jobs" "$@"
    elif [[ -n ${build_progress:-} ]]; then
        NINJA_STATUS="[%f/%t] " ninja -C "build/$preset" -j "$jobs" "$@" | steps_in_tenths
    else
        ninja -C "build/$preset" --quiet -j "$jobs" "$@"
    fi
}

# Passes ninja's output on, but of its status lines only one at each tenth of the build, and says when a build had
# nothing to do.
steps_in_tenths() {
    awk '
        /^\[[0-9]+\/[0-9]+\] / {
            split(substr($1, 2, length($1) - 2), steps, "/")
            tenth = int(10 * steps[1] / steps[2])
            # The share is of the steps as ninja counts them at that moment: it drops those that it finds it may
            # skip, so the count of all steps may shrink from one line to the next.
            if (tenth > shown) { printf "Building: %d of %d steps done (%d%%)\n", steps[1], steps[2], int(100 * steps[1] / steps[2]); shown = tenth; fflush() }
            next
        }
        /^ninja: no work to do/ { next }
        { print; fflush() }
    '
}

# The project's files that match the patterns, new ones included.
project_files() {
    git ls-files --cached --others --exclude-standard -- "$@" | while read -r file; do
        [[ ! -f $file ]] || echo "$file"
    done
}

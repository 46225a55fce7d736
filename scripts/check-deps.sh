#!/usr/bin/env bash
# Checks that everything a configure used comes from scripts/debian-packages.txt.
#
#   scripts/check-deps.sh BUILD_DIR [--without PACKAGE]...
#
# A package installed by hand on a developer's machine hides a missing install
# step until the project meets a bare machine. So, after a configure, every
# file the CMake cache points at (the *_DIR package folders, the libraries and
# tools it found) and every pkg-config module it asked for must belong to a
# Debian package of the list or to one of their dependencies (without
# recommends, as install-deps.sh installs them), or be one that every Debian
# system has (priority required or important). Prints each file that does not
# with the package to add, and exits with 1. --without drops a package from
# the list first, to see what would go missing without it.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build="${1:?usage: check-deps.sh BUILD_DIR [--without PACKAGE]...}"
shift
cache="$build/CMakeCache.txt"
[ -f "$cache" ] || { echo "check-deps: $cache is missing: configure first" >&2; exit 2; }

declare -A without=()
while [ $# -gt 0 ]; do
    case "$1" in
        --without) without["${2:?--without needs a package}"]=1; shift 2 ;;
        *) echo "check-deps: unknown option $1" >&2; exit 2 ;;
    esac
done

listed=()
for p in $(sed 's/#.*//' "$here/debian-packages.txt"); do
    [ -n "${without[$p]:-}" ] || listed+=("$p")
done

# Every package the list brings in: the packages and their dependencies.
declare -A allowed=()
while read -r p; do
    allowed["${p%%:*}"]=1
done < <(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts \
             --no-breaks --no-replaces --no-enhances "${listed[@]}" 2>/dev/null |
         grep -v '^ ' | tr -d '<>')

# The files the configure used, each with the cache entry that named it.
used=()
while IFS= read -r line; do
    key="${line%%:*}"
    value="${line#*=}"
    case "$value" in *-NOTFOUND | "") continue ;; esac
    case "$value" in "$build"* | "$(cd "$build" && pwd)"*) continue ;; esac
    if [ -d "$value" ]; then
        # A package folder holds its config file; a bare include folder such
        # as /usr/include belongs to everybody and says nothing.
        base="$(basename "$value")"
        for config in "$value/${base}Config.cmake" "$value/${base,,}-config.cmake"; do
            [ -f "$config" ] && { used+=("$key|$config"); break; }
        done
    elif [ -e "$value" ]; then
        used+=("$key|$value")
    fi
done < <(grep -E '^[A-Za-z0-9_.+-]+:(PATH|FILEPATH)=' "$cache")

# The pkg-config modules that pkg_check_modules asked for.
while IFS= read -r line; do
    name="${line%%:*}"
    name="${name#__pkg_config_arguments_}"
    IFS=';' read -ra words <<< "${line#*=}"
    for m in "${words[@]}"; do
        case "$m" in REQUIRED | QUIET | IMPORTED_TARGET | GLOBAL | NO_CMAKE_PATH | NO_CMAKE_ENVIRONMENT_PATH) continue ;; esac
        module="${m%%[<>=]*}"
        pc=$(pkg-config --path "$module" 2>/dev/null || true)
        [ -n "$pc" ] && used+=("pkg-config $module ($name)|$pc")
    done
done < <(grep -E '^__pkg_config_arguments_[A-Za-z0-9_]+:INTERNAL=' "$cache")

# The package that owns a file: the path as named (a library's .so link
# belongs to its -dev package), else the file it leads to (a tool reached
# through /etc/alternatives), else the same path outside /usr (merged /usr).
declare -A owners=()
while IFS= read -r line; do
    owners["${line#*: }"]="${line%%: *}"
done < <(for entry in "${used[@]}"; do
             f="${entry#*|}"
             printf '%s\n%s\n' "$f" "$(realpath "$f")"
             case "$f" in /usr/*) echo "${f#/usr}" ;; esac
         done | sort -u | xargs -r -d '\n' dpkg -S 2>/dev/null | grep -v '^diversion ' || true)

owner() {
    local p
    for p in "$1" "$(realpath "$1")" "${1#/usr}"; do
        if [ -n "${owners[$p]:-}" ]; then
            echo "${owners[$p]}" | cut -d, -f1
            return 0
        fi
    done
    return 1
}

declare -A missing=()
unowned=0
for entry in "${used[@]}"; do
    key="${entry%%|*}"
    file="${entry#*|}"
    if ! package=$(owner "$file"); then
        echo "check-deps: $key ($file) belongs to no Debian package: install it from the list instead" >&2
        unowned=1
        continue
    fi
    package="${package%%:*}"
    # Every Debian system has its required and important packages (dpkg, apt).
    priority=$(dpkg-query -W -f='${Priority}' "$package" 2>/dev/null || true)
    if [ -z "${allowed[$package]:-}" ] && [ "$priority" != required ] && [ "$priority" != important ]; then
        echo "check-deps: $key ($file) comes from $package, which scripts/debian-packages.txt does not bring in" >&2
        missing["$package"]=1
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "check-deps: add to scripts/debian-packages.txt: ${!missing[*]}" >&2
    exit 1
fi
[ $unowned -eq 0 ] || exit 1
echo "check-deps: ${#used[@]} files of the configure, all from the listed packages"

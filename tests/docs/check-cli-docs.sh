#!/usr/bin/env bash
# Checks the manual pages and the bash completion against the program itself:
#
#   check-cli-docs.sh man FILE...            each page renders without a warning
#   check-cli-docs.sh options CLI MANPAGE    every option of CLI's help is in the page
#   check-cli-docs.sh completion CLI FILE    the file loads, and offers every command and
#                                            option of CLI's help
#
# The pages are English and ASCII, so they render in every locale, the C locale included.
# The help is the one description of the interface that the program itself prints, so
# an option added there and forgotten here fails the build's tests.
set -euo pipefail
export LC_ALL=C

commands=(generate show register-sdk register-hew)

# The options that head the option lines of `CLI [COMMAND] --help`, one a line: "-y",
# "--yes", "--vc", "--no-vc", ...
help_options() {
  "$1" ${2:+"$2"} --help |
    sed -nE 's/^ {2}((-[A-Za-z], )?--[a-z][a-z-]*(, --no-[a-z-]+)?).*/\1/p;
             s/^ {6}(--[a-z][a-z-]*(, --no-[a-z-]+)?).*/\1/p' |
    tr ',' '\n' | tr -d ' '
}

fail=0
case $1 in
  man)
    shift
    for page in "$@"; do
      errors=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || true
      if [ -n "$errors" ]; then
        echo "$page: man reports:" >&2
        printf '%s\n' "$errors" >&2
        fail=1
      fi
    done
    ;;
  options)
    cli=$2 page=$3
    for command in "" "${commands[@]}"; do
      while read -r option; do
        # The heading of a tagged paragraph: ".TP", then ".B \-\-yes" or the like.
        roff=${option//-/\\-}
        WANT=$roff awk 'prev == ".TP" && /^\.B/ && index($0 " ", ENVIRON["WANT"] " ") { found = 1 }
                        { prev = $0 } END { exit !found }' "$page" ||
          { echo "$page: ${command:-the program}'s option $option is missing" >&2; fail=1; }
      done < <(help_options "$cli" "$command")
      [ -z "$command" ] || grep -q "^\.B $command\$" "$page" ||
        { echo "$page: the command $command is not described" >&2; fail=1; }
    done
    ;;
  completion)
    cli=$2 file=$3
    # Loads on its own, as bash-completion loads it.
    bash -c 'source "$1" && complete -p tessel2-cli' _ "$file" >/dev/null ||
      { echo "$file: does not load" >&2; exit 1; }
    offered() {  # the words offered for the command line "$@" (the last word is completed)
      bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
               _tessel2_cli; printf "%s\n" "${COMPREPLY[@]}"' _ "$file" tessel2-cli "$@"
    }
    for command in "" "${commands[@]}"; do
      offers=$(offered ${command:+"$command"} -)
      while read -r option; do
        grep -qxF -- "$option" <<<"$offers" ||
          { echo "$file: ${command:-the program}'s option $option is not offered" >&2; fail=1; }
      done < <(help_options "$cli" "$command")
    done
    offers=$(offered "")
    for command in "${commands[@]}" help; do
      grep -qx "$command" <<<"$offers" ||
        { echo "$file: the command $command is not offered" >&2; fail=1; }
    done
    # Values: on|off, folders for --output-dir, files for --settings.
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    mkdir "$scratch/folder" && touch "$scratch/file.ini"
    cd "$scratch"
    expect() {
      local got
      got=$(offered "${@:2}" | sort | tr '\n' ' ')
      [ "$got" = "$1" ] || { echo "$file: '${*:2}' offers '$got', not '$1'" >&2; fail=1; }
    }
    expect "off on " generate --net-lib ""
    expect "off " generate --usb-lib = of   # "--usb-lib=of", as bash splits it
    expect "folder " generate --output-dir ""
    expect "file.ini folder " show --settings ""
    expect "generate " help gen
    ;;
  *)
    echo "check-cli-docs: unknown check '$1'" >&2
    exit 2
    ;;
esac
exit $fail

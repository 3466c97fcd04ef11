# bash completion for tessel2-cli                                    -*- shell-script -*-
#
# Completes the commands, their options, on|off values, folders for --output-dir and files
# for --settings. Installed as bash-completion/completions/tessel2-cli, where
# bash-completion loads it on first use; it needs nothing from bash-completion itself.
# Keep it in step with `tessel2-cli COMMAND --help` (the ctest completion-tessel2-cli
# checks that every option of the help is offered).

_tessel2_cli_options() {
  case $1 in
    generate)
      echo "--settings --output-dir --project-name --vc --no-vc --hew --no-hew --cmake --no-cmake
            --sln --no-sln --main --no-main --device-id --net-lib --usb-lib --yes -y --dry-run --save
            --wait --help -h" ;;
    show) echo "--settings --help -h" ;;
    register-sdk) echo "--product --path --wait --help -h" ;;
    register-hew) echo "--location --wait --help -h" ;;
    *) echo "--help -h --version -V" ;;
  esac
}

_tessel2_cli() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=
  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
  # bash splits "--output-dir=DIR" at the '=' (COMP_WORDBREAKS) into three words.
  if [[ $cur == = ]]; then
    cur=
  elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then
    prev=${COMP_WORDS[COMP_CWORD - 2]}
  fi

  # The command: the first word after the program that is not an option.
  local command= i
  for ((i = 1; i < COMP_CWORD; i++)); do
    case ${COMP_WORDS[i]} in
      --) ((i++)); command=${COMP_WORDS[i]}; break ;;
      -*|=) ;;
      *) command=${COMP_WORDS[i]}; break ;;
    esac
  done

  COMPREPLY=()
  case $prev in
    --output-dir)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -d -- "$cur")
      return ;;
    --settings)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      return ;;
    --device-id|--net-lib|--usb-lib)
      mapfile -t COMPREPLY < <(compgen -W "on off" -- "$cur")
      return ;;
    --wait)
      mapfile -t COMPREPLY < <(compgen -W "0 60" -- "$cur")
      return ;;
    --project-name|--product|--path|--location)
      # A name, or a path that may be a Windows path: nothing to offer but host paths.
      [[ $prev == --path || $prev == --location ]] &&
        { compopt -o filenames 2>/dev/null; mapfile -t COMPREPLY < <(compgen -d -- "$cur"); }
      return ;;
  esac

  if [[ -z $command ]]; then
    if [[ $cur == -* ]]; then
      mapfile -t COMPREPLY < <(compgen -W "$(_tessel2_cli_options '')" -- "$cur")
    else
      mapfile -t COMPREPLY < <(compgen -W "generate show register-sdk register-hew help" -- "$cur")
    fi
  elif [[ $command == help ]]; then
    ((COMP_CWORD == i + 1)) &&
      mapfile -t COMPREPLY < <(compgen -W "generate show register-sdk register-hew" -- "$cur")
  else
    mapfile -t COMPREPLY < <(compgen -W "$(_tessel2_cli_options "$command")" -- "$cur")
  fi
}

complete -F _tessel2_cli tessel2-cli

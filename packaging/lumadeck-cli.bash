# bash completion for lumadeck-cli
_lumadeck_cli()
{
    local cur prev kommando i
    COMPREPLY=()
    cur="${COMP_WORDS[COMP_CWORD]}"
    prev="${COMP_WORDS[COMP_CWORD-1]}"
    kommando=""
    for ((i = 1; i < COMP_CWORD; i++)); do
        case "${COMP_WORDS[i]}" in
            --home) ((i++)) ;;
            -*) ;;
            *) kommando="${COMP_WORDS[i]}"; break ;;
        esac
    done

    case "$prev" in
        --home) COMPREPLY=($(compgen -d -- "$cur")); return ;;
        --bilder) COMPREPLY=($(compgen -f -X '!*.@(jpg|JPG|ftv)' -- "$cur")); return ;;
        --schluessel|--filiale|--ziel|--datum|--parallel) return ;;
    esac

    if [ -z "$kommando" ]; then
        COMPREPLY=($(compgen -W "render dump import send status schluessel signiere pruefe-signatur --home --help --version" -- "$cur"))
        return
    fi
    case "$kommando" in
        render|dump) COMPREPLY=($(compgen -f -X '!*.ftv' -- "$cur")); compopt -o plusdirs 2>/dev/null ;;
        import) COMPREPLY=($(compgen -f -X '!*.@(dat|ftv)' -- "$cur")); compopt -o plusdirs 2>/dev/null ;;
        send) COMPREPLY=($(compgen -W "--filiale --ziel --bilder --alle --datum --nur-geaendert --parallel --home --help" -- "$cur")) ;;
        signiere) COMPREPLY=($(compgen -f -- "$cur")) ;;
        pruefe-signatur) COMPREPLY=($(compgen -W "--schluessel" -f -- "$cur")) ;;
        *) COMPREPLY=($(compgen -W "--help" -- "$cur")) ;;
    esac
}
complete -F _lumadeck_cli lumadeck-cli

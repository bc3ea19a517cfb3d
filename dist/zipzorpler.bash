# bash completion for zipzorpler

_zipzorpler() {
    local cur prev words cword split
    _init_completion -s || return

    case $prev in
    --password-file)
        _filedir
        return
        ;;
    --name-encoding)
        COMPREPLY=($(compgen -W 'CP437 CP850 CP852 CP866 CP932 CP936 CP949 CP950
            CP1250 CP1251 CP1252 GBK Shift_JIS EUC-KR Big5 ISO-8859-1 KOI8-R' -- "$cur"))
        return
        ;;
    --new-folder)
        # --new-folder=auto
        if $split; then
            COMPREPLY=($(compgen -W 'auto' -- "$cur"))
            return
        fi
        ;;
    --help | --version)
        return
        ;;
    esac
    $split && return

    # The two folders after --extract.
    local i
    for ((i = cword - 1; i > 0 && i >= cword - 2; i--)); do
        if [[ ${words[i]} == --extract ]]; then
            _filedir -d
            return
        fi
    done

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '--extract --subdirs --no-subdirs --new-folder
            --new-folder=auto --no-new-folder --keep-paths --junk-paths --overwrite
            --skip-existing --ask --password-file --test --trash --no-trash
            --name-encoding --quiet --help --version' -- "$cur"))
        return
    fi

    # Without --extract, the program takes the folder to open the window on.
    _filedir -d
} &&
    complete -F _zipzorpler zipzorpler

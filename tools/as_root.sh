# Sourced by the tools that install packages or system files: runs a
# command as root, through sudo unless it already runs as root.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

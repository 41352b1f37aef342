# The Wine settings of every test here, sourced by their scripts: the test
# run's own prefix, no debug output unless asked for, and neither .NET,
# Gecko nor menu entries on this machine, which nothing here uses.
#   . wine_env.sh PREFIX
export WINEPREFIX=$1 WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"

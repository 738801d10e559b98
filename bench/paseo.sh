#!/bin/sh
# paseo.sh [SEMILLAS] [PASOS] [PRIMERA]
# The long random walk through the main window's views on a real X display:
# SEMILLAS walks (default 20) of PASOS steps each (default 40) from seed
# PRIMERA on, with openbox and with no window manager. Each walk prints its
# seed and steps ("PASEO seed=..."), a failing one its trace; the last line
# of each run gives the figures (walks, steps, checks, shifts deleted, cells
# found already emptied, shifts typed back, failed walks). A failing walk is
# walked again with KAVRELO_PASEO_RECORRER set to its steps, comma-separated.
# Run from the build folder (build/default), once x11_tests is built.
set -u
SEMILLAS=${1:-20}
PASOS=${2:-40}
PRIMERA=${3:-1000}
BIN=${BIN:-bin/x11_tests}
[ -x "$BIN" ] || { echo "paseo.sh: $BIN no existe (ejecútalo desde build/default)" >&2; exit 1; }
estado=0
for pantalla in Openbox SinGestor; do
    KAVRELO_PASEO_SEMILLAS=$SEMILLAS KAVRELO_PASEO_PASOS=$PASOS KAVRELO_PASEO_SEMILLA=$PRIMERA \
        "$BIN" --gtest_filter="Pantallas/PaseoGestor.ARandomWalkKeepsOneActiveViewWithTheKeyboard/$pantalla" \
        || estado=1
done
exit $estado

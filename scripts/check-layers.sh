#!/usr/bin/env bash
# Checks that Kavrelo's layers depend one way only:
#   platform, outside (0) < core (1) < database (2) < companyfiles (3)
#   < mainwindow (4) < every other folder: the view subsystems (5)
# and that Abacorvinex (src/calculator) uses nothing of Kavrelo.
#  1. No file under src/ includes a header of a higher layer.
#  2. The link graph that `cmake --graphviz` draws between the project's
#     libraries has no cycle, and every link points to the same or a lower layer.
# Usage: scripts/check-layers.sh [--solo-includes] [source folder]
set -euo pipefail

solo_includes=0
if [[ "${1:-}" == "--solo-includes" ]]; then
  solo_includes=1
  shift
fi
raiz="$(cd "${1:-$(dirname "$0")/..}" && pwd)"

fallos=0

# 1. Includes. The first folder of a path names its layer; src/main.cpp sits
# above every layer.
if ! salida=$(cd "$raiz" && { grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z]+/' \
  --include='*.h' --include='*.cpp' src || true; } | awk '
  function nivel(c) {
    if (c == "platform" || c == "outside") return 0
    if (c == "core") return 1
    if (c == "database") return 2
    if (c == "companyfiles") return 3
    if (c == "mainwindow") return 4
    return 5
  }
  {
    split($0, campos, ":")
    archivo = campos[1]; linea = campos[2]
    n = split(archivo, partes, "/")
    if (n < 3) next
    carpeta = partes[2]
    match($0, /"[^"]+"/)
    destino = substr($0, RSTART + 1, RLENGTH - 2)
    split(destino, d, "/")
    otra = d[1]
    if (carpeta == "calculator" || otra == "calculator") {
      if (carpeta != otra) {
        print archivo ":" linea ": Abacorvinex and Kavrelo share nothing: includes \"" destino "\""
        malos++
      }
    } else if (nivel(otra) > nivel(carpeta)) {
      print archivo ":" linea ": layer " carpeta " includes the higher layer " otra ": \"" destino "\""
      malos++
    }
  }
  END { exit malos > 0 }'); then
  echo "$salida"
  fallos=$((fallos + 1))
fi

# 2. The link graph of the project's libraries.
if ((solo_includes == 0)); then
  tmp="$(mktemp -d)"
  trap 'rm -rf "$tmp"' EXIT
  if ! cmake -S "$raiz" -B "$tmp/build" -G Ninja -DKAVRELO_TESTS=OFF \
    --graphviz="$tmp/grafo.dot" > "$tmp/cmake.log" 2>&1; then
    cat "$tmp/cmake.log"
    echo "cmake could not draw the link graph"
    exit 1
  fi
  python3 - "$tmp/grafo.dot" <<'PY' || fallos=$((fallos + 1))
import re, sys

texto = open(sys.argv[1], encoding="utf-8").read()
nombres = dict(re.findall(r'"(node\d+)"\s*\[\s*label\s*=\s*"([^"]+)"', texto))
aristas = {(nombres[a], nombres[b]) for a, b in re.findall(r'"(node\d+)"\s*->\s*"(node\d+)"', texto)}

def propia(n):
    return n.startswith("kv_") or n.startswith("abx_")

def nivel(n):
    return {"kv_platform": 0, "kv_outside": 0, "kv_autogen": 0, "kv_core": 1, "kv_database": 2,
            "kv_companyfiles": 3, "kv_mainwindow": 4}.get(n, 5)

bibliotecas = {n for n in nombres.values() if propia(n)}
grafo = {n: set() for n in bibliotecas}
for a, b in aristas:
    if a in bibliotecas and b in bibliotecas:
        grafo[a].add(b)
fallos = []
for a, destinos in sorted(grafo.items()):
    for b in sorted(destinos):
        if a.startswith("abx_") != b.startswith("abx_"):
            fallos.append(f"{a} links {b}: Abacorvinex and Kavrelo share nothing")
        elif nivel(b) > nivel(a):
            fallos.append(f"{a} links the higher layer {b}")

# A cycle: a depth-first walk that meets a library still on its path.
estado = {}
def recorrer(n, camino):
    estado[n] = 1
    for m in sorted(grafo.get(n, ())):
        if estado.get(m) == 1:
            fallos.append("cycle: " + " -> ".join(camino[camino.index(m):] + [m]))
        elif m not in estado:
            recorrer(m, camino + [m])
    estado[n] = 2
for n in sorted(grafo):
    if n not in estado:
        recorrer(n, [n])

if "kv_core" not in grafo:
    fallos.append("the project's libraries are missing from the graph")
for f in fallos:
    print(f)
print(f"{len(grafo)} libraries, {sum(len(v) for v in grafo.values())} links between them")
sys.exit(1 if fallos else 0)
PY
fi

if ((fallos > 0)); then
  echo "layer check failed"
  exit 1
fi
echo "layers depend one way only"

#!/usr/bin/env python3
"""Times the large company's steps through the real program's window, two
builds side by side in one run: the start to the titled main window, the
first department list after the start (type "t" Enter in a cell of the
monthly grid, Enter for the shift entry window, press its department box,
Alt+Down 20 ms later, until the list's window is mapped), Archivo > Combinar
con... of two companies and Archivo > Dividir > por departamentos, each until
"Operación finalizada" (with the longest time the main window left the
window manager's ping unanswered meanwhile: SondaPing), and Archivo >
Establecer contraseña on a plain
company (step "contrasena"), from the dialog's Return until neither it nor
the wait window is shown (the company, now encrypted, is kept with
--conservar).

    bench/ventana_empresas.py --programa NUEVO=build/default/bin/kavrelo \
        --programa ANTES=/work/wt/prev/build/default/bin/kavrelo \
        --empresa /tmp/Grande.kvn --empresa /tmp/Disperso.kvn \
        --otra /tmp/Otra.kvn --pasos abrir,dptos,dividir,combinar --rondas 3

Each run has a fresh home folder and a fresh copy of the company (synced to
disk first); the windows are polled every 20 ms with xdotool under Xvfb with
openbox, except the department list: its press and keys go through XTEST
from an X connection of the script's own, which takes the time the list's
window is mapped (no polling in that figure). The load average (1 min) at
the start of each run is printed beside it. The merged companies are kept
(--conservar FOLDER) to compare builds.
"""
import argparse
import ctypes
import select
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

POLL = 0.02


def sh(args, env=None, check=False):
    r = subprocess.run(args, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    if check and r.returncode != 0:
        raise RuntimeError(" ".join(args))
    return r.stdout


class Pantalla:
    def __init__(self):
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1600x1000x24", "-nolisten", "tcp"],
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.display = ":" + self.xvfb.stdout.readline().strip()
        self.env = dict(os.environ, DISPLAY=self.display)
        self.wm = subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.0)

    def xdo(self, *args):
        return sh(["xdotool", *args], env=self.env)

    def ventanas(self, nombre, pid=None):
        a = ["search", "--all", "--onlyvisible"]
        if pid:
            a += ["--pid", str(pid)]
        a += ["--name", nombre]
        return [w for w in self.xdo(*a).split() if w]

    def todas(self, pid):
        return set(w for w in self.xdo("search", "--onlyvisible", "--pid", str(pid)).split() if w)

    def esperar(self, cond, limite):
        t0 = time.monotonic()
        while time.monotonic() - t0 < limite:
            r = cond()
            if r:
                return r
            time.sleep(POLL)
        return None

    def captura(self):
        raw = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], env=self.env,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
        return raw, 1600, 1000

    def cerrar(self):
        for p in (self.wm, self.xvfb):
            p.terminate()
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()


class XLatencia:
    """Sends input through XTEST and times, from its own connection, the
    first window mapped afterwards (MapNotify on the root window)."""
    MAP_NOTIFY = 19
    SUBSTRUCTURE_NOTIFY = 1 << 19

    def __init__(self, display):
        x = ctypes.CDLL("libX11.so.6")
        t = ctypes.CDLL("libXtst.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XKeysymToKeycode.restype = ctypes.c_ubyte
        x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x.XStringToKeysym.restype = ctypes.c_ulong
        x.XStringToKeysym.argtypes = [ctypes.c_char_p]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        t.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        t.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.x, self.t = x, t
        self.dpy = x.XOpenDisplay(display.encode())
        if not self.dpy:
            raise RuntimeError("no display")
        x.XSelectInput(self.dpy, x.XDefaultRootWindow(self.dpy), self.SUBSTRUCTURE_NOTIFY)
        x.XSync(self.dpy, 0)

    def tecla(self, nombre, pulsada):
        code = self.x.XKeysymToKeycode(self.dpy, self.x.XStringToKeysym(nombre.encode()))
        self.t.XTestFakeKeyEvent(self.dpy, code, 1 if pulsada else 0, 0)

    def vaciar(self):
        ev = ctypes.create_string_buffer(192)
        while self.x.XPending(self.dpy):
            self.x.XNextEvent(self.dpy, ev)

    def medir(self, clic=True, limite=20.0):
        """Seconds from a click (if asked) and Alt+Down 20 ms later to the
        next window mapped."""
        self.x.XSync(self.dpy, 0)
        self.vaciar()
        t0 = time.monotonic()
        if clic:
            self.t.XTestFakeButtonEvent(self.dpy, 1, 1, 0)
            self.t.XTestFakeButtonEvent(self.dpy, 1, 0, 0)
            # Keys sent in the same instant as the click are not taken as
            # meant for the box: a short pause, counted in the figure.
            self.x.XSync(self.dpy, 0)
            time.sleep(0.02)
        self.tecla("Alt_L", True)
        self.tecla("Down", True)
        self.tecla("Down", False)
        self.tecla("Alt_L", False)
        self.x.XFlush(self.dpy)
        ev = ctypes.create_string_buffer(192)
        fd = self.x.XConnectionNumber(self.dpy)
        while time.monotonic() - t0 < limite:
            while self.x.XPending(self.dpy):
                self.x.XNextEvent(self.dpy, ev)
                if ctypes.c_int.from_buffer(ev).value == self.MAP_NOTIFY:
                    return time.monotonic() - t0
            select.select([fd], [], [], 0.05)
        return None

    def cerrar(self):
        self.x.XCloseDisplay(self.dpy)


class SondaPing:
    """Sends the window manager's ping (_NET_WM_PING) to a window every 20 ms
    from an X connection of its own, on a thread, and keeps the longest time a
    ping waited for its answer: the longest stretch the window did not answer."""
    CLIENT_MESSAGE = 33
    # Qt answers to the root window with the structure mask.
    STRUCTURE_NOTIFY = 1 << 17

    class Mensaje(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("l", ctypes.c_long * 5), ("relleno", ctypes.c_char * 96)]

    def __init__(self, display, ventana):
        import threading
        x = ctypes.CDLL("libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.x = x
        self.dpy = x.XOpenDisplay(display.encode())
        self.raiz = x.XDefaultRootWindow(self.dpy)
        self.protocolos = x.XInternAtom(self.dpy, b"WM_PROTOCOLS", 0)
        self.ping = x.XInternAtom(self.dpy, b"_NET_WM_PING", 0)
        x.XSelectInput(self.dpy, self.raiz, self.STRUCTURE_NOTIFY)
        self.ventana = int(ventana)
        self.maximo = 0.0
        self.pings = 0
        self.parar = False
        self.hilo = threading.Thread(target=self._bucle, daemon=True)
        self.hilo.start()

    def _bucle(self):
        x = self.x
        fd = x.XConnectionNumber(self.dpy)
        n, enviado, pendiente = 0, 0.0, None
        m = self.Mensaje()
        while not self.parar:
            ahora = time.monotonic()
            if pendiente is None and ahora - enviado >= POLL:
                n += 1
                ctypes.memset(ctypes.byref(m), 0, ctypes.sizeof(m))
                m.type, m.window, m.message_type, m.format = self.CLIENT_MESSAGE, self.ventana, self.protocolos, 32
                m.l[0], m.l[1], m.l[2] = self.ping, n, self.ventana
                x.XSendEvent(self.dpy, self.ventana, 0, 0, ctypes.byref(m))
                x.XFlush(self.dpy)
                pendiente, enviado = n, ahora
                self.pings += 1
            while x.XPending(self.dpy):
                x.XNextEvent(self.dpy, ctypes.byref(m))
                if m.type == self.CLIENT_MESSAGE and m.l[0] == self.ping and m.l[1] == pendiente:
                    self.maximo = max(self.maximo, time.monotonic() - enviado)
                    pendiente = None
            if pendiente is not None:
                self.maximo = max(self.maximo, time.monotonic() - enviado)
            select.select([fd], [], [], 0.005)

    def cerrar(self):
        self.parar = True
        self.hilo.join()
        self.x.XCloseDisplay(self.dpy)
        return self.maximo


MAGENTA = (255, 0, 255)


def caja_color(raw, ancho, alto, color=(255, 0, 255)):
    """The bounding box of the pixels of that colour."""
    xs, ys = [], []
    paso = 2
    for y in range(0, alto, paso):
        fila = y * ancho * 3
        for x in range(0, ancho, paso):
            i = fila + x * 3
            if raw[i] == color[0] and raw[i + 1] == color[1] and raw[i + 2] == color[2]:
                xs.append(x)
                ys.append(y)
    if not xs:
        return None
    return min(xs), min(ys), max(xs), max(ys)


def carga():
    return os.getloadavg()[0]


class Programa:
    def __init__(self, pantalla, binario, empresa):
        self.p = pantalla
        self.dir = tempfile.mkdtemp(prefix="kvventana")
        home = os.path.join(self.dir, "home")
        for d in (".config/Kavrelo", ".local/share", ".cache", "Documentos", "runtime"):
            os.makedirs(os.path.join(home, d), exist_ok=True)
        os.chmod(os.path.join(home, "runtime"), 0o700)
        self.empresa = os.path.join(self.dir, os.path.basename(empresa))
        shutil.copyfile(empresa, self.empresa)
        fd = os.open(self.empresa, os.O_RDONLY)
        os.fsync(fd)
        os.close(fd)
        with open(os.path.join(home, ".config/Kavrelo/Kavrelo.ini"), "w") as f:
            # QSettings keeps the group "General" as "%General".
            f.write("[General]\ncontExe=1\n\n[%%General]\nEmpresa=%s\n\n[Opciones]\nMostrarTips=0\n" % self.empresa)
        with open(os.path.join(self.dir, "estilo.qss"), "w") as f:
            f.write("#IntroducirHorarios QComboBox { background-color: #ff00ff; }\n"
                    "#Reglas QToolButton[text=\"Revisar\"] { background-color: #ff00ff; }\n"
                    "#CmdDetener { background-color: #00ffff; border: 1px solid black; }\n"
                    "QTableView { selection-background-color: #00ff00; }\n")
        self.env = dict(pantalla.env, QT_QPA_PLATFORM="xcb", HOME=home, XDG_CONFIG_HOME=home + "/.config",
                        XDG_DATA_HOME=home + "/.local/share", XDG_CACHE_HOME=home + "/.cache",
                        XDG_DOCUMENTS_DIR=home + "/Documentos", XDG_RUNTIME_DIR=home + "/runtime")
        self.env.pop("QT_SCALE_FACTOR", None)
        self.binario = binario
        self.nombre = os.path.splitext(os.path.basename(empresa))[0]
        self.sonda = None
        self.sin_respuesta = float("nan")

    def arrancar(self):
        """Seconds from the launch to the main window titled with the company."""
        t0 = time.monotonic()
        self.proc = subprocess.Popen([self.binario, "-stylesheet", os.path.join(self.dir, "estilo.qss")],
                                     env=self.env, cwd=self.dir, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # The main window titled with the company, and no wait window (titled
        # "Kavrelo" alone) over it.
        w = self.p.esperar(lambda: not self.p.ventanas(r"^Kavrelo$", self.proc.pid) and
                           self.p.ventanas(r"^Kavrelo \(%s\)$" % re.escape(self.nombre), self.proc.pid), 60)
        if not w:
            raise RuntimeError("no window")
        self.principal = w[0]
        return time.monotonic() - t0

    def teclas(self, *k):
        self.p.xdo("key", "--delay", "40", *k)

    def activa(self):
        return self.p.xdo("getactivewindow").strip()

    def dptos(self):
        """The first department list: seconds from the press on the box to the list shown."""
        # The grid's current cell (painted green) is clicked, then typed in.
        # The view is centred again once the main window has its final size:
        # the cell is clicked once it stays where it is.
        def quieta():
            a = caja_color(*self.p.captura(), color=(0, 255, 0))
            time.sleep(0.3)
            return a if a and a == caja_color(*self.p.captura(), color=(0, 255, 0)) else None
        celda = self.p.esperar(quieta, 30)
        if not celda:
            raise RuntimeError("no grid")
        self.p.xdo("mousemove", str((celda[0] + celda[2]) // 2), str((celda[1] + celda[3]) // 2))
        self.p.xdo("click", "1")
        time.sleep(0.3)
        self.teclas("t", "Return")
        time.sleep(0.3)
        self.teclas("Return")
        w = self.p.esperar(lambda: self.p.ventanas("Introducir horarios|: ", self.proc.pid), 20)
        caja = self.p.esperar(lambda: caja_color(*self.p.captura()), 20)
        if not caja:
            raise RuntimeError("no department box")
        x0, y0, x1, y1 = caja
        # The press on the box's field gives it the focus (the list is filled
        # then); Alt+Down opens the list. Both go through XTEST from a
        # connection of the bench's own, which takes the time at which the
        # list's window is mapped: no polling in the figure.
        self.p.xdo("mousemove", str((x0 + x1) // 2), str((y0 + y1) // 2))
        time.sleep(0.3)
        x = XLatencia(self.p.display)
        try:
            t = x.medir(clic=True)
            if t is None:
                raise RuntimeError("no list")
            self.teclas("Escape")
            time.sleep(0.5)
            # The same list again, already read and its window made.
            t2 = x.medir(clic=False)
            self.teclas("Escape")
        finally:
            x.cerrar()
        return t, t2 if t2 is not None else float("nan")

    def dialogo_ruta(self, ruta):
        time.sleep(0.4)
        self.p.xdo("key", "ctrl+a")
        self.p.xdo("type", "--delay", "5", ruta)
        time.sleep(0.2)
        self.p.xdo("key", "Return")

    def fin(self, t0, limite=300):
        w = self.p.esperar(lambda: self.p.ventanas("Operación finalizada", self.proc.pid), limite)
        t = time.monotonic() - t0
        if self.sonda:
            self.sin_respuesta = self.sonda.cerrar()
            self.sonda = None
        if not w:
            raise RuntimeError("no end window")
        return t

    def sondear(self):
        """From now on, the main window is pinged (see SondaPing)."""
        self.sonda = SondaPing(self.p.display, self.principal)

    def dividir(self):
        time.sleep(1.0)
        self.teclas("Escape")
        self.teclas("alt+a", "v")
        t0 = time.monotonic()
        self.sondear()
        self.p.xdo("key", "d")
        return self.fin(t0)

    def combinar(self, otra, destino):
        time.sleep(1.0)
        self.teclas("Escape")
        self.teclas("alt+a", "b")
        self.dialogo_ruta(otra)
        self.sondear()
        self.dialogo_ruta(destino)
        # The clock starts at the Return of the second dialog, or of the
        # password of the merged company when a build asks for it (left blank).
        t0 = time.monotonic()
        fin = time.monotonic() + 3
        while time.monotonic() < fin:
            if self.p.ventanas("Solicitud de contraseña", self.proc.pid):
                time.sleep(0.3)
                self.p.xdo("key", "Return")
                t0 = time.monotonic()
                fin = time.monotonic() + 2
            time.sleep(POLL)
        return self.fin(t0, 900)

    def contrasena(self, clave="Clave-2026"):
        """Archivo > Establecer contraseña on a plain company: from the Return
        of the dialog until neither the dialog nor the wait window is shown."""
        time.sleep(1.0)
        self.teclas("Escape")
        self.teclas("alt+a")
        time.sleep(0.3)
        self.p.xdo("key", "ntilde")
        time.sleep(0.6)
        if not self.p.ventanas("Establecer contraseña", self.proc.pid):
            raise RuntimeError("no password dialog")
        self.p.xdo("type", "--delay", "20", clave)
        self.teclas("Tab")
        self.p.xdo("type", "--delay", "20", clave)
        t0 = time.monotonic()
        self.p.xdo("key", "Return")
        time.sleep(0.2)
        w = self.p.esperar(lambda: not self.p.ventanas("Establecer contraseña", self.proc.pid) and
                           not self.p.ventanas(r"^Kavrelo$", self.proc.pid) or
                           self.p.ventanas("Excepción", self.proc.pid), 900)
        t = time.monotonic() - t0
        if self.p.ventanas("Establecer contraseña", self.proc.pid):
            raise RuntimeError("the password was not set")
        return t

    def reglas(self):
        """Before the start: the rules file that the company remembers."""
        import sqlite3
        ruta = os.path.join(self.dir, "dos.rgl")
        with open(ruta, "wb") as f:
            f.write(b"2;;1;;;;\r\n3;;20;;;;\r\n")
        con = sqlite3.connect(self.empresa)
        con.execute("UPDATE Opciones SET Valor = ? WHERE IdOpcion = 5", (ruta,))
        con.commit()
        con.close()

    def revisar(self):
        """The review of the whole span: seconds from the period dialog's
        "&Revisar" until the dialog is gone."""
        boton = None
        # The pointer away from the button (hovered, it is drawn in other colours).
        self.p.xdo("mousemove", "5", "995")
        # The menu keys are tried again when the window was still settling.
        for _ in range(4):
            time.sleep(1.0)
            self.teclas("Escape", "Escape")
            self.teclas("alt+n")
            time.sleep(0.5)
            self.teclas("r")
            time.sleep(0.5)
            self.teclas("g")
            boton = self.p.esperar(lambda: caja_color(*self.p.captura()), 6)
            if boton:
                break
        if not boton:
            raise RuntimeError("no rules window")
        x0, y0, x1, y1 = boton
        self.p.xdo("mousemove", str((x0 + x1) // 2), str((y0 + y1) // 2))
        self.p.xdo("click", "1")
        if not self.p.esperar(lambda: self.p.ventanas("Revisión: Introducir Fechas", self.proc.pid), 20):
            raise RuntimeError("no period dialog")
        time.sleep(0.5)
        self.teclas("alt+t")
        time.sleep(0.3)
        self.sondear()
        t0 = time.monotonic()
        self.p.xdo("key", "alt+r")
        w = self.p.esperar(lambda: not self.p.ventanas("Revisión: Introducir Fechas", self.proc.pid), 300)
        t = time.monotonic() - t0
        self.sin_respuesta = self.sonda.cerrar()
        self.sonda = None
        if not w:
            raise RuntimeError("the review did not end")
        return t

    def pulsar_detener(self, espera, limite=600):
        """Once the wait window is up, waits `espera` seconds and clicks its
        "Detener" (bottom right); returns the seconds from the click until
        that window is gone, or None when the work ended first."""
        w = self.p.esperar(lambda: self.p.ventanas(r"^Kavrelo$", self.proc.pid), 60)
        if not w:
            raise RuntimeError("no wait window")
        # A step before the work (the cleaning of the open company) may show a
        # wait window of its own first: the one up at the press is the one.
        fin = time.monotonic() + espera
        while time.monotonic() < fin:
            w = self.p.ventanas(r"^Kavrelo$", self.proc.pid) or self.p.esperar(
                lambda: self.p.ventanas(r"^Kavrelo$", self.proc.pid), 0.5)
            if not w:
                return None
            time.sleep(POLL)
        espera_id = w[0]
        # The button (painted cyan by the bench's style sheet), found on the
        # screen: the window manager may have moved the window since it was
        # mapped.
        caja = caja_color(*self.p.captura(), color=(0, 255, 255))
        if caja is None:
            return None if espera_id not in self.p.ventanas(r"^Kavrelo$", self.proc.pid) else \
                self.pulsar_detener(0, limite)
        x0, y0, x1, y1 = caja
        self.p.xdo("mousemove", "--sync", str((x0 + x1) // 2), str((y0 + y1) // 2))
        t0 = time.monotonic()
        self.p.xdo("click", "1")
        gone = self.p.esperar(lambda: espera_id not in self.p.ventanas(r"^Kavrelo$", self.proc.pid), limite)
        t = time.monotonic() - t0
        if self.sonda:
            self.sin_respuesta = self.sonda.cerrar()
            self.sonda = None
        if gone is None:
            raise RuntimeError("the wait window stayed")
        return t

    def detener(self, orden, espera, otra=None, destino=None, clave_otra=None, clave_nueva=None):
        """A split ("dptos", "anyos") or a merge ("combinar"), with "Detener"
        pressed `espera` seconds after the wait window showed."""
        time.sleep(1.0)
        self.teclas("Escape")
        if orden in ("dptos", "anyos"):
            self.teclas("alt+a", "v")
            self.sondear()
            self.p.xdo("key", "d" if orden == "dptos" else "a")
        else:
            self.teclas("alt+a", "b")
            self.dialogo_ruta(otra)
            if clave_otra:
                if not self.p.esperar(lambda: self.p.ventanas("Solicitud de contraseña", self.proc.pid), 10):
                    raise RuntimeError("no password asked for the other company")
                time.sleep(0.3)
                self.p.xdo("type", "--delay", "10", clave_otra)
                self.p.xdo("key", "Return")
            self.dialogo_ruta(destino)
            if clave_nueva:
                for _ in range(2):
                    if not self.p.esperar(lambda: self.p.ventanas("Contraseña de la empresa combinada", self.proc.pid), 10):
                        raise RuntimeError("no password asked for the merged company")
                    time.sleep(0.3)
                    self.p.xdo("type", "--delay", "10", clave_nueva)
                    self.p.xdo("key", "Return")
                    time.sleep(0.3)
            self.sondear()
        return self.pulsar_detener(espera)

    def terminar_programa(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()

    def terminar(self):
        if self.sonda:
            self.sonda.cerrar()
            self.sonda = None
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        shutil.rmtree(self.dir, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--programa", action="append", required=True, help="NAME=binary")
    ap.add_argument("--empresa", action="append", required=True)
    ap.add_argument("--pasos", default="abrir,dptos")
    ap.add_argument("--rondas", type=int, default=3)
    ap.add_argument("--otra", help="the company merged with the open one")
    ap.add_argument("--conservar", help="folder where the merged companies are kept")
    ap.add_argument("--esperas", default="1,3,6,10",
                    help="seconds after the wait window shows at which the detener-* steps press Detener")
    ap.add_argument("--clave-otra", help="password of --otra (detener-combinar-clave)")
    a = ap.parse_args()
    programas = [(n, os.path.abspath(b)) for n, b in (p.split("=", 1) for p in a.programa)]
    pasos = a.pasos.split(",")
    pantalla = Pantalla()
    try:
        for ronda in range(a.rondas):
            for empresa in a.empresa:
                for nombre, binario in programas:
                    for paso in pasos:
                        if paso == "dptos" and "abrir" in pasos:
                            continue  # measured in the run of "abrir"
                        c = carga()
                        prog = Programa(pantalla, binario, empresa)
                        if paso == "revisar":
                            prog.reglas()
                        try:
                            t_abrir = prog.arrancar()
                            linea = "%s %s ronda %d: abrir %.2f s" % (nombre, os.path.basename(empresa), ronda + 1, t_abrir)
                            if paso == "dptos" or (paso == "abrir" and "dptos" in pasos):
                                linea += ", lista de dptos %.3f s (con la lista ya leída %.3f s)" % prog.dptos()
                            elif paso == "dividir":
                                linea += ", dividir por dptos %.2f s" % prog.dividir()
                                linea += ", sin responder al ping %.2f s como mucho" % prog.sin_respuesta
                            elif paso == "revisar":
                                linea += ", revisión de todo %.2f s" % prog.revisar()
                                linea += ", sin responder al ping %.2f s como mucho" % prog.sin_respuesta
                            elif paso == "contrasena":
                                linea += ", establecer contraseña %.2f s" % prog.contrasena()
                                if a.conservar:
                                    prog.terminar_programa()
                                    shutil.copyfile(prog.empresa, os.path.join(a.conservar, "%s-%s" % (nombre, os.path.basename(empresa))))
                            elif paso.startswith("detener-"):
                                orden = paso[len("detener-"):]
                                tiempos = []
                                for n, espera in enumerate(float(e) for e in a.esperas.split(",")):
                                    if n > 0:
                                        prog.terminar()
                                        prog = Programa(pantalla, binario, empresa)
                                        prog.arrancar()
                                    if orden.startswith("combinar"):
                                        destino = os.path.join(prog.dir, "Combinada.kvn")
                                        con_clave = orden == "combinar-clave"
                                        t = prog.detener("combinar", espera, a.otra, destino,
                                                         a.clave_otra if con_clave else None,
                                                         "Nueva-2026" if con_clave else None)
                                        # A stopped merge leaves no merged company.
                                        time.sleep(1.0)
                                        if t is not None and os.path.exists(destino):
                                            t = None
                                    else:
                                        t = prog.detener(orden, espera)
                                        # A stopped split ends without the end window.
                                        time.sleep(1.0)
                                        if t is not None and prog.p.ventanas("Operación finalizada", prog.proc.pid):
                                            t = None
                                    tiempos.append("%.2f" % t if t is not None else "acabada")
                                linea += ", %s: de Detener al cierre de la espera %s s (pulsado a %s s)" % (
                                    orden, " / ".join(tiempos), a.esperas)
                            elif paso == "combinar":
                                destino = os.path.join(prog.dir, "Combinada.kvn")
                                linea += ", combinar %.2f s" % prog.combinar(a.otra, destino)
                                linea += ", sin responder al ping %.2f s como mucho" % prog.sin_respuesta
                                if a.conservar:
                                    time.sleep(0.5)
                                    shutil.copyfile(destino, os.path.join(a.conservar, "%s-%s.kvn" % (nombre, os.path.basename(empresa))))
                            print(linea + " (carga %.1f)" % c, flush=True)
                        except Exception as e:
                            if os.environ.get("VENTANA_CAPTURA"):
                                subprocess.run(["import", "-window", "root", os.environ["VENTANA_CAPTURA"]], env=pantalla.env)
                            print("%s %s ronda %d %s: fallo %s (carga %.1f)" % (nombre, empresa, ronda + 1, paso, e, c), flush=True)
                        finally:
                            prog.terminar()
                        time.sleep(1.0)
    finally:
        pantalla.cerrar()


if __name__ == "__main__":
    main()

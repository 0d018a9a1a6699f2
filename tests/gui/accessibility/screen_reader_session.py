"""A private desktop for listening to Plumaro as a blind pupil does: an X server (Xvfb) with a window
manager, the AT-SPI bus of the D-Bus session this runs in, optionally Orca with its speech going to its
debug log, and plumaro_screen_reader_app, driven by real key presses (xdotool).

A test calls run_in_private_session(main): main then runs under a D-Bus session of its own
(dbus-run-session), whose AT-SPI bus is its own too. The bus daemons run with a home and runtime folder
of their own: the AT-SPI bus launcher puts its socket there, under a name that is the same for every
session of the user, so two tests sharing a folder would take each other's bus.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

# Orca writes each utterance as SPEECH OUTPUT: 'text' followed by the voice's settings; a text may run
# over several lines.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'\s*\{'established'[^}]*\}", re.DOTALL)


class Session:
    SPEECH = SPEECH

    def __init__(self, app, with_orca=False, orca_settings=""):
        self.folder = tempfile.mkdtemp(prefix="plumaro-screen-reader-")
        self.home = os.path.join(self.folder, "home")
        self.runtime = os.path.join(self.folder, "run")
        os.makedirs(self.home)
        os.makedirs(self.runtime, mode=0o700)
        self.log_path = os.path.join(self.folder, "orca.log")
        self.processes = []
        self.env = dict(os.environ, HOME=self.home, XDG_RUNTIME_DIR=self.runtime,
                        XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                        XDG_DATA_HOME=os.path.join(self.home, ".local", "share"),
                        XDG_CACHE_HOME=os.path.join(self.home, ".cache"),
                        LANG="C.UTF-8", LC_ALL="C.UTF-8")
        self.env.pop("QT_QPA_PLATFORM", None)
        self.app = None
        try:
            self._start_x()
            if with_orca:
                self._start_orca(orca_settings)
            self.app = self._spawn([app], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1,
                                   env=dict(self.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                                            QT_ACCESSIBILITY="1", NO_AT_BRIDGE="0"))
            self._expect_line("READY", 30)
            time.sleep(0.5)
        except BaseException:
            self.close()
            raise

    # ---- start and stop ---------------------------------------------------------------------------
    def _spawn(self, command, **options):
        options.setdefault("env", self.env)
        process = subprocess.Popen(command, **options)
        self.processes.append(process)
        return process

    def _start_x(self):
        read_end, write_end = os.pipe()
        self._spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1366x768x24", "-nolisten", "tcp"],
                    pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise SystemExit("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number
        self._spawn(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.5)

    def _start_orca(self, settings):
        prefs = os.path.join(self.folder, "orca")
        os.makedirs(prefs)
        with open(os.path.join(prefs, "orca-customizations.py"), "w") as customizations:
            customizations.write("import orca.debug\nimport orca.settings\n"
                                 "orca.debug.debugLevel = orca.debug.LEVEL_INFO\n"
                                 # Each line on disk at once, to be read while Orca runs.
                                 "orca.debug.debugFile.reconfigure(line_buffering=True)\n" + settings)
        self._spawn(["orca", "-u", prefs, "--debug-file", self.log_path],
                    env=dict(self.env, SPEECHD_CMD="/bin/false", SPEECHD_ADDRESS="unix_socket:/missing"),
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Orca takes a few seconds to start, many more on a busy machine.
        deadline = time.time() + 90
        while time.time() < deadline:
            if "ORCA: Starting registry" in self.log():
                return
            time.sleep(0.2)
        raise SystemExit("Orca did not start:\n" + self.log()[-3000:])

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                if process is self.app and process.stdin:
                    try:
                        process.stdin.close()
                        process.wait(timeout=5)
                        continue
                    except (subprocess.TimeoutExpired, BrokenPipeError):
                        pass
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        if os.environ.get("PLUMARO_KEEP_SCREEN_READER_LOG"):
            print(f"(log kept in {self.folder})")
        else:
            shutil.rmtree(self.folder, ignore_errors=True)

    # ---- the application ----------------------------------------------------------------------------
    def _expect_line(self, prefix, timeout):
        deadline = time.time() + timeout
        while time.time() < deadline:
            line = self.app.stdout.readline()
            if not line:
                raise SystemExit("the application ended early")
            if line.startswith(prefix):
                return line[len(prefix):].strip()
        raise SystemExit(f"no {prefix} from the application")

    def expect(self, line, timeout=30):
        """Waits for a line the application prints (HELD when its import is held half way)."""
        return self._expect_line(line, timeout)

    def tell(self, command):
        self.app.stdin.write(command + "\n")
        self.app.stdin.flush()

    def focus(self):
        self.app.stdin.write("focus\n")
        self.app.stdin.flush()
        return self._expect_line("FOCUS", 10)

    # ---- keys ---------------------------------------------------------------------------------------
    def keys(self, *names):
        for name in names:
            subprocess.run(["xdotool", "key", "--clearmodifiers", name], env=self.env, check=True)
            time.sleep(0.25)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "120", text], env=self.env, check=True)
        time.sleep(0.3)

    # ---- what Orca said ------------------------------------------------------------------------------
    def log(self):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as log:
                return log.read()
        except FileNotFoundError:
            return ""

    def mark(self):
        return len(self.log())

    def spoken_since(self, mark):
        return SPEECH.findall(self.log()[mark:])

    def wait_for_words(self, mark, words, timeout=15.0):
        """Waits until every one of `words` was spoken since `mark`; returns the missing ones."""
        deadline = time.time() + timeout
        while True:
            spoken = "\n".join(self.spoken_since(mark)).casefold()
            missing = [word for word in words if word.casefold() not in spoken]
            if not missing or time.time() > deadline:
                return missing
            time.sleep(0.2)


def run_in_private_session(main):
    if os.environ.get("PLUMARO_PRIVATE_SESSION") == "1":
        sys.exit(main())
    folder = tempfile.mkdtemp(prefix="plumaro-session-")
    try:
        runtime = os.path.join(folder, "run")
        os.makedirs(runtime, mode=0o700)
        env = dict(os.environ, PLUMARO_PRIVATE_SESSION="1", HOME=folder, XDG_RUNTIME_DIR=runtime,
                   XDG_CACHE_HOME=os.path.join(folder, ".cache"), XDG_CONFIG_HOME=os.path.join(folder, ".config"))
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        env.pop("AT_SPI_BUS_ADDRESS", None)
        code = subprocess.run(["dbus-run-session", "--", sys.executable] + sys.argv, env=env).returncode
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    sys.exit(code)


def log_line(text):
    print(text)
    sys.stdout.flush()

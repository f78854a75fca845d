"""ZEP's engine for Python benches: the editor's shapes, edits, files and
generator links, with the same results and bytes as zep-cli.

    import zep
    w = zep.sine(1000, 3, 4).set_dc(0, 10, 0)
    w.save("sine.wav")
    with zep.connect("serial:/dev/ttyUSB0?baud=9600") as g:
        g.send(w)
"""

import contextlib
import os
import shutil
import subprocess
import tempfile

from ._zep import (
    LinkError,
    Refused,
    Waveform,
    damped_sine,
    exponential,
    formula,
    import_csv,
    load,
    pulse_train,
    saw,
    sine,
    square,
    triangle,
)
from . import _zep

__all__ = [
    "Generator",
    "LinkError",
    "Refused",
    "Simulator",
    "Waveform",
    "connect",
    "damped_sine",
    "exponential",
    "formula",
    "import_csv",
    "load",
    "pulse_train",
    "saw",
    "simulator",
    "sine",
    "square",
    "triangle",
]

# The keyword arguments of connect() and the link switches of zep-cli they
# stand for.
_ROUTE_KEYWORDS = {
    "serial": "serial",
    "baud": "baud",
    "gpib_ni": "gpib-ni",
    "gpib_cec": "gpib-cec",
    "gpib_library": "gpib-library",
    "prologix": "prologix",
    "address": "address",
    "visa": "visa",
    "visa_library": "visa-library",
    "trace": "trace",
}


class Generator:
    """A generator on one route, set up as the RS232/GPIB form sets it up.

    Every command blocks until it is done, without holding the GIL; a
    failure raises LinkError with the editor's messages and its trace
    lines. Use it as a context manager, or call close()."""

    def __init__(self, route):
        self._link = _zep._Generator(route)

    def identify(self):
        """The generator's identification reply (Identify), one line."""
        return self._link.identify()

    def send(self, waveform, progress=None):
        """Downloads the waveform (Send Data / Waveform). progress, when
        given, is called with each percentage reached. Ctrl-C stops the
        download as zep-cli does (the block is ended with padding, so the
        generator takes the next command) and then raises KeyboardInterrupt;
        so does an exception of progress, which is raised instead."""
        self._link.send(waveform, progress)

    def trigger(self, source, rate=None, fire=0):
        """Sets the trigger source: 'line', 'mouse', 'internal',
        'ext-positive', 'ext-negative', 'keypad' or 'none'; rate in Hz for
        the internal trigger (0.001 .. 10000); fire: presses of TRIGGER! for
        the mouse source."""
        self._link.trigger(source, rate, fire)

    def local(self):
        """Returns the generator to local control (Enable Local)."""
        self._link.local()

    def send_commands(self, path):
        """Sends a file of generator commands, one a word, unchecked (the
        ASCII file transfer)."""
        self._link.send_commands(os.fspath(path))

    def close(self):
        """Lets go of the route; the generator object takes no more commands."""
        self._link.close()

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()
        return False


def connect(resource=None, **route):
    """A Generator on the route the resource names: serial:DEVICE?baud=N,
    tcp://HOST:PORT?baud=N (a serial device server), prologix:DEVICE?address=N,
    visa:RESOURCE?baud=N&library=PATH, ni:NAME?library=PATH,
    cec:ADDRESS?library=PATH or rfc2217://HOST:PORT?baud=N (a telnet serial
    server); or keyword arguments naming it (serial=,
    baud=, gpib_ni=, gpib_cec=, gpib_library=, prologix=, address=, visa=,
    visa_library=), and trace=PATH to write every exchange to a file."""
    switches = list(_zep._route(resource)) if resource is not None else []
    for keyword, value in route.items():
        if keyword not in _ROUTE_KEYWORDS:
            raise TypeError(f"connect() got an unexpected keyword argument '{keyword}'")
        switches.append((_ROUTE_KEYWORDS[keyword], os.fspath(value) if keyword == "trace" else str(value)))
    return Generator(switches)


def _simulator_program():
    """fg81x-sim: as ZEP_SIM names it, beside this build tree, or on the PATH."""
    if os.environ.get("ZEP_SIM"):
        return os.environ["ZEP_SIM"]
    built = os.path.join(os.path.dirname(__file__), os.pardir, os.pardir, "sim", "fg81x-sim")
    if os.path.exists(built):
        return os.path.abspath(built)
    return shutil.which("fg81x-sim") or "fg81x-sim"


class Simulator:
    """A running fg81x-sim: resource is what connect() takes to reach it,
    log the path of the commands it received, saved the path of the last
    waveform it received (a waveform file), once there is one."""

    def __init__(self, process, resource, directory):
        self.process = process
        self.resource = resource
        self.log = os.path.join(directory, "commands.log")
        self.saved = os.path.join(directory, "received.wav")

    def commands(self):
        """The commands received so far, one a line."""
        with open(self.log, encoding="latin-1") as log:
            return log.read().splitlines()


@contextlib.contextmanager
def simulator(tcp=False, prologix=False, fault=None, baud=None, model=None):
    """Starts the simulated generator for a test: on a new pseudo-terminal,
    or on a free TCP port with tcp=True; behind a Prologix-compatible
    adapter with prologix=True; fault one of fg81x-sim's --fault modes;
    baud limits its speed. Yields a Simulator and stops it on exit."""
    with tempfile.TemporaryDirectory(prefix="zep-sim-") as directory:
        arguments = [_simulator_program(), "--tcp", "0"] if tcp else [_simulator_program(), "--pty"]
        if prologix:
            arguments.append("--prologix")
        for switch, value in (("--fault", fault), ("--baud", baud), ("--model", model)):
            if value is not None:
                arguments += [switch, str(value)]
        arguments += ["--log", os.path.join(directory, "commands.log"),
                      "--save", os.path.join(directory, "received.wav")]
        process = subprocess.Popen(arguments, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, text=True)
        try:
            device = process.stdout.readline().strip()
            if not device:
                raise RuntimeError(f"{arguments[0]} did not start (exit code {process.wait()})")
            if prologix:
                resource = "prologix:" + device
            else:
                resource = device if device.startswith("tcp://") else "serial:" + device
            yield Simulator(process, resource, directory)
        finally:
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
            process.stdout.close()

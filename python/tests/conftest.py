import os
import pathlib
import subprocess

import pytest

ZEP_CLI = os.environ.get("ZEP_CLI", "zep-cli")
ZEP_SIM = os.environ.get("ZEP_SIM", "fg81x-sim")


@pytest.fixture
def cli(tmp_path):
    """Runs zep-cli with these arguments and returns the bytes it wrote to
    the file named by the last (an -o path in tmp_path)."""

    def run(*arguments):
        output = tmp_path / "cli.out"
        subprocess.run([ZEP_CLI, *map(str, arguments), "-q", "-o", str(output)], check=True,
                       stdin=subprocess.DEVNULL, timeout=60)
        return output.read_bytes()

    return run


@pytest.fixture
def saved(tmp_path):
    """The bytes of the waveform saved with w.save."""

    def save(waveform):
        path = tmp_path / "py.wav"
        waveform.save(str(path))
        return path.read_bytes()

    return save


@pytest.fixture(autouse=True)
def private_records(tmp_path, monkeypatch):
    """The records of blocks owed to a device, kept per user between
    programs, are the test's own: other programs on the machine use the
    same pseudo-terminal names."""
    records = tmp_path / "runtime"
    records.mkdir(mode=0o700)
    monkeypatch.setenv("XDG_RUNTIME_DIR", str(records))

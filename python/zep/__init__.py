"""ZEP's engine for Python benches: the editor's shapes, edits, files and
generator links, with the same results and bytes as zep-cli."""

from ._zep import (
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

__all__ = [
    "Refused",
    "Waveform",
    "damped_sine",
    "exponential",
    "formula",
    "import_csv",
    "load",
    "pulse_train",
    "saw",
    "sine",
    "square",
    "triangle",
]

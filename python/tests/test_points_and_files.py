import numpy as np
import pytest

import zep


def test_points_are_a_read_only_view_that_follows_edits():
    waveform = zep.sine(1000, 3, 4)
    view = waveform.points
    assert view.dtype == np.float32 and view.shape == (1000,)
    assert not view.flags.owndata and not view.flags.writeable
    assert np.shares_memory(view, waveform.points)
    waveform.mirror()
    assert view[250] == pytest.approx(-waveform.vpp / 2 * np.sin(2 * np.pi * 3 * 250 / 1000), abs=1e-3)
    with pytest.raises(ValueError):
        view[0] = 1


def test_a_view_outlives_its_waveform_and_a_new_length():
    waveform = zep.saw(100, 1, 2)
    view = waveform.points
    expected = view.copy()
    waveform.points = np.zeros(50)
    del waveform
    assert (view == expected).all()


@pytest.mark.parametrize(
    "values",
    [
        np.linspace(-1, 1, 20),  # float64, converted
        np.arange(-5, 5, dtype=np.int16),  # integers, converted
        np.linspace(-2, 2, 40, dtype=np.float32)[::2],  # every second: not contiguous
        [0.5, -0.5] * 8,  # a list
    ],
    ids=["float64", "int16", "strided", "list"],
)
def test_assigned_points_are_kept_at_the_files_precision(values, tmp_path):
    waveform = zep.sine(100, 2, 1)
    waveform.points = values
    expected = np.round(np.asarray(values, dtype=np.float32), 4)
    assert np.allclose(waveform.points, expected, atol=1e-6)
    assert len(waveform) == len(expected)
    assert waveform.vpp == pytest.approx(float(expected.max() - expected.min()), abs=1e-4)
    path = tmp_path / "w.wav"
    waveform.save(str(path))
    assert (zep.load(str(path)).points == waveform.points).all()


@pytest.mark.parametrize(
    "values, message",
    [
        (np.full(20, np.nan), "points: Error... Load Aborted: Invalid file format."),
        (np.full(20, 10.5), "points: Error... Load Aborted! An invalid data voltage"),
        (np.zeros(7), "points: Error... Load Aborted! Invalid Number of Points value. Min= 8, Max= 16300."),
        (np.zeros(16301), "points: Error... Load Aborted! Invalid Number of Points value."),
        (np.zeros((4, 4)), "points: one row of numbers is needed, not 2 dimensions"),
        (np.array(["1"] * 10), "points: numbers are needed, not <U1"),
        (np.zeros(10, dtype=complex), "points: numbers are needed, not complex128"),
    ],
    ids=["nan", "beyond 10 V", "7 points", "16301 points", "2-d", "text", "complex"],
)
def test_bad_points_are_refused_and_change_nothing(values, message):
    waveform = zep.sine(100, 2, 1)
    before = waveform.points.copy()
    with pytest.raises(zep.Refused) as raised:
        waveform.points = values
    assert str(raised.value).startswith(message)
    assert (waveform.points == before).all()


def test_load_and_save_round_trip_the_bytes(tmp_path, cli, saved):
    original = cli("make", "damped-sine", "--points", 3000, "--periods", 9, "--vpp", 8, "--b", -2, "--rate", 2500)
    path = tmp_path / "original.wav"
    path.write_bytes(original)
    waveform = zep.load(str(path))
    assert len(waveform) == 3000 and waveform.rate == 2500
    assert saved(waveform) == original


def test_save_replaces_an_existing_file(tmp_path):
    path = tmp_path / "w.wav"
    path.write_text("old")
    zep.sine(8, 1, 1).save(str(path))
    assert path.read_bytes().startswith(b"8\r\n")


@pytest.mark.parametrize(
    "make_file, error",
    [
        (lambda p: p, "Note: No files found that match"),
        (lambda p: (p.write_text("12\r\nnot a file\r\n"), p)[1], "Invalid file format"),
    ],
    ids=["missing", "garbage"],
)
def test_load_refuses_what_open_refuses(tmp_path, make_file, error):
    path = make_file(tmp_path / "bad.wav")
    with pytest.raises(zep.Refused, match=error):
        zep.load(str(path))


def test_save_into_a_missing_directory_is_refused(tmp_path):
    with pytest.raises(zep.Refused, match="was not saved"):
        zep.sine(8, 1, 1).save(str(tmp_path / "no" / "w.wav"))


CSV = "time,volts\n0,0.5\n1e-3,1\n2e-3,-1\n3e-3,2\n4e-3,0\n5e-3,0.25\n6e-3,-0.25\n7e-3,3\n8e-3,4\n"


@pytest.mark.parametrize(
    "options, switches",
    [
        ({}, []),
        ({"points": 20}, ["--points", 20]),
        ({"value_column": 2, "time_column": 1}, ["--value-column", 2, "--time-column", 1]),
    ],
    ids=["plain", "resampled", "columns"],
)
def test_import_csv_saves_the_bytes_of_zep_cli_import(tmp_path, cli, saved, options, switches):
    source = tmp_path / "capture.csv"
    source.write_text(CSV)
    assert saved(zep.import_csv(str(source), **options)) == cli("import", source, *switches)


def test_import_csv_clips_only_when_asked(tmp_path, cli, saved):
    source = tmp_path / "loud.csv"
    source.write_text("\n".join(["0", "7", "-6", "1"] * 3) + "\n")
    with pytest.raises(zep.Refused, match="loud.csv"):
        zep.import_csv(str(source))
    assert saved(zep.import_csv(str(source), clip=True)) == cli("import", source, "--clip")


def test_import_csv_with_decimal_commas(tmp_path, cli, saved):
    source = tmp_path / "comma.csv"
    source.write_text("".join(f"0,{i}5\n" for i in range(10)))
    assert saved(zep.import_csv(str(source), decimal_comma=True)) == cli("import", source, "--decimal-comma")


def test_export_csv_writes_the_bytes_of_zep_cli_export(tmp_path, cli):
    path = tmp_path / "w.wav"
    waveform = zep.exponential(300, 2, 3)
    waveform.rate = 1000
    waveform.save(str(path))
    exported = tmp_path / "py.csv"
    waveform.export_csv(str(exported))
    assert exported.read_bytes() == cli("export", path)

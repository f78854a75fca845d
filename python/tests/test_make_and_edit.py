import pytest

import zep

MAKERS = [
    (lambda: zep.sine(1000, 3, 4), ["sine", "--points", 1000, "--periods", 3, "--vpp", 4]),
    (lambda: zep.square(16300, 7, 9.5), ["square", "--points", 16300, "--periods", 7, "--vpp", 9.5]),
    (lambda: zep.saw(8, 2, 0.01), ["saw", "--points", 8, "--periods", 2, "--vpp", 0.01]),
    (lambda: zep.triangle(999, 5, 2.5), ["triangle", "--points", 999, "--periods", 5, "--vpp", 2.5]),
    (lambda: zep.exponential(500, 3, -4.5), ["exponential", "--points", 500, "--vpp", 3, "--b", -4.5]),
    (lambda: zep.damped_sine(2000, 10, 6, -3),
     ["damped-sine", "--points", 2000, "--periods", 10, "--vpp", 6, "--b", -3]),
    (lambda: zep.pulse_train(400, 5, [10, 100, 250]),
     ["pulse", "--points", 400, "--vpp", 5, "--transitions", "10,100,250"]),
    (lambda: zep.formula("sin(2*pi*x) + 0.3*x", 700, 3),
     ["formula", "--points", 700, "--expr", "sin(2*pi*x) + 0.3*x", "--vpp", 3]),
    (lambda: zep.formula("2*x - 1", 64), ["formula", "--points", 64, "--expr", "2*x - 1"]),
]


@pytest.mark.parametrize("make, arguments", MAKERS, ids=[a[0] for _, a in MAKERS])
def test_makers_save_the_bytes_of_zep_cli_make(make, arguments, cli, saved):
    assert saved(make()) == cli("make", *arguments)


def test_makers_in_a_row_each_start_from_a_fresh_editor(cli, saved):
    """The forms and the menu bar each call starts from are built once; what
    one call types into its forms or makes must not reach the next."""
    expected = [cli("make", *arguments) for _, arguments in MAKERS]
    for order in (range(len(MAKERS)), reversed(range(len(MAKERS)))):
        for i in order:
            zep.sine(1000, 3, 4).formula("v*x", 20, 300).math("mul", "exp", 2, mirror=True, b=-2)
            assert saved(MAKERS[i][0]()) == expected[i], MAKERS[i][1]


EDITS = [
    (lambda w: w.set_dc(10, 50, 1.25), ["--dc", "10:50:1.25"]),
    (lambda w: w.mirror(), ["--mirror"]),
    (lambda w: w.amplitude(7.5), ["--amplitude", 7.5]),
    (lambda w: w.math("add", "square", 1.5, 100, 200), ["--math", "add:square:1.5:100:200"]),
    (lambda w: w.math("mul", "exp", 2, mirror=True, b=-2), ["--math", "mul:exp:2:mirror:b=-2"]),
    (lambda w: w.formula("v*x", 20, 300), ["--formula", "v*x:20:300"]),
    (lambda w: w.formula("v > 0 ? 1 : -1"), ["--formula", "v > 0 ? 1 : -1"]),
    (lambda w: w.mirror().set_dc(0, 8, -2).amplitude(3), ["--mirror", "--dc", "0:8:-2", "--amplitude", 3]),
    (lambda w: w.resample(600), ["--resample", "600:keep-duration"]),
    (lambda w: w.resample(300, keep_rate=True, periodic=False), ["--resample", "300:keep-rate:one-shot"]),
    (lambda w: w.filter("lowpass", "2M", 4), ["--filter", "lowpass:2M:4"]),
    (lambda w: w.filter("smooth", "1M", 3), ["--filter", "smooth:1M:3"]),
    (lambda w: w.add_noise("gauss", 0.1, 7), ["--noise", "gauss:0.1:7"]),
    (lambda w: w.repeat(3), ["--repeat", 3]),
    (lambda w: w.normalise().remove_dc().invert(), ["--normalise", "--remove-dc", "--invert"]),
]


@pytest.mark.parametrize("edit, switches", EDITS, ids=[" ".join(map(str, s)) for _, s in EDITS])
def test_edits_save_the_bytes_of_the_same_switches(edit, switches, cli, saved):
    waveform = zep.sine(1000, 3, 4)
    assert edit(waveform) is waveform
    assert saved(waveform) == cli("make", "sine", "--points", 1000, "--periods", 3, "--vpp", 4, *switches)


def test_rate_is_kept_and_saved_as_zep_cli_sets_it(cli, saved):
    waveform = zep.triangle(100, 2, 1)
    waveform.rate = 12345.5
    assert waveform.rate == 12345.5
    assert saved(waveform) == cli("make", "triangle", "--points", 100, "--periods", 2, "--vpp", 1, "--rate", 12345.5)


REFUSALS = [
    (lambda: zep.sine(7, 1, 4), "points=7: Note: Values outside permited range."),
    (lambda: zep.sine(100, 26, 4), "periods=26: Note: Values outside permited range."),
    (lambda: zep.square(100, 2, 11), "vpp=11: Note: Value outside permited range."),
    (lambda: zep.sine(100.5, 2, 1), "points=100.5: "),
    (lambda: zep.pulse_train(100, 1, [5]), "transitions"),
    (lambda: zep.formula("sin(", 100, 2), "expr=sin(: Note: The formula was refused:"),
    (lambda: zep.formula("x", 5, 2), "points=5: "),
    (lambda: zep.sine(100, 2, 1).set_dc(90, 20, 1), "set_dc(90, 20, 1): "),
    (lambda: zep.sine(100, 2, 1).math("pow", "sine", 1), "math(pow:sine:1): unknown operation pow"),
    (lambda: zep.sine(100, 2, 1).amplitude(0), "amplitude(0): "),
    (lambda: zep.sine(1000, 2, 1).resample(1500), "resample(1500:keep-duration): Note: The sampling frequency"),
]


@pytest.mark.parametrize("call, message", REFUSALS, ids=[m for _, m in REFUSALS])
def test_refusals_raise_refused_with_the_editors_message(call, message):
    with pytest.raises(zep.Refused) as raised:
        call()
    assert isinstance(raised.value, ValueError)
    assert str(raised.value).startswith(message)


def test_a_refused_edit_leaves_the_waveform_as_it_was():
    waveform = zep.sine(100, 2, 1)
    before = waveform.points.copy()
    with pytest.raises(zep.Refused):
        waveform.set_dc(0, 200, 1)
    assert (waveform.points == before).all()


def test_insert_file_saves_the_bytes_of_zep_cli_insert(tmp_path, cli, saved):
    inserted = tmp_path / "inserted.wav"
    zep.square(40, 2, 1).save(inserted)
    waveform = zep.sine(1000, 3, 4).insert(inserted, 10)
    assert len(waveform) == 1040
    assert saved(waveform) == cli("make", "sine", "--points", 1000, "--periods", 3, "--vpp", 4,
                                  "--insert", f"{inserted}:10")

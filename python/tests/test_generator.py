import os
import pathlib
import signal
import subprocess
import threading
import time

import pytest

import zep
from conftest import ZEP_CLI

ROUTES = [
    pytest.param({}, id="pty"),
    pytest.param({"tcp": True}, id="tcp"),
    pytest.param({"prologix": True}, id="prologix"),
]


def cli_route(resource):
    """zep-cli's link switches for a simulator's resource."""
    kind, _, device = resource.partition(":")
    if kind == "tcp":
        return ["--serial", resource]
    return ["--" + kind, device]


def wire(trace):
    """The trace's lines without their times: the bytes as they went."""
    return [line.split(" ", 1)[1] for line in trace.read_text().splitlines()]


@pytest.mark.parametrize("route", ROUTES)
def test_a_send_goes_out_as_zep_cli_sends_it(route, tmp_path):
    made = zep.damped_sine(600, 6, 3, -2)
    made.rate = 250000
    path = tmp_path / "w.wav"
    made.save(str(path))
    seen = []
    with zep.simulator(**route) as sim:
        with zep.connect(sim.resource, trace=tmp_path / "python.trace") as generator:
            generator.send(zep.load(path), progress=seen.append)
    with zep.simulator(**route) as sim:
        subprocess.run([ZEP_CLI, "send", path, *cli_route(sim.resource), "-q", "--trace", tmp_path / "cli.trace"],
                       check=True, timeout=60)
    assert wire(tmp_path / "python.trace") == wire(tmp_path / "cli.trace")
    assert seen == sorted(seen) and seen[-1] == 100


def test_keyword_arguments_name_the_same_route(tmp_path):
    trace = tmp_path / "trace.txt"
    with zep.simulator() as sim:
        device = sim.resource.partition(":")[2]
        with zep.connect(serial=device, baud=19200, trace=trace) as generator:
            assert generator.identify().startswith("FG81X,")
            generator.trigger("internal", rate=250)
            generator.local()
    sent = trace.read_text()
    assert '"*IDN?"' in sent and "TRAT250.000000" in sent


def test_commands_from_a_file_go_out_unchecked(tmp_path):
    commands = tmp_path / "commands.txt"
    commands.write_text("FUNC5 MTYP2\n")
    trace = tmp_path / "trace.txt"
    with zep.simulator(tcp=True) as sim:
        with zep.connect(sim.resource, trace=trace) as generator:
            generator.send_commands(commands)
    assert [line for line in wire(trace) if "FUNC5" in line or "MTYP2" in line][-2:] == [
        'to serial "FUNC5"', 'to serial "MTYP2"']


@pytest.mark.parametrize("fault", ["no-reply", "reply-0", "hangup-mid-block"])
def test_a_failing_route_raises_link_error_with_its_trace(fault):
    started = time.monotonic()
    with zep.simulator(fault=fault) as sim:
        with pytest.raises(zep.LinkError) as raised:
            with zep.connect(sim.resource) as generator:
                generator.send(zep.sine(4000, 2, 1))
    assert time.monotonic() - started < 60
    assert str(raised.value).startswith("--serial /dev/")
    assert raised.value.trace and all(" to " in line or " from " in line for line in raised.value.trace)


SER2NET = "/usr/sbin/ser2net"


def listening_port(pid):
    """The TCP port of 127.0.0.1 the process listens on; 0 while none."""
    fds = pathlib.Path(f"/proc/{pid}/fd")
    inodes = set()
    for fd in fds.iterdir() if fds.exists() else []:
        try:
            target = os.readlink(fd)
        except OSError:
            continue
        if target.startswith("socket:["):
            inodes.add(target[8:-1])
    for line in pathlib.Path(f"/proc/{pid}/net/tcp").read_text().splitlines()[1:]:
        fields = line.split()
        if fields[3] == "0A" and fields[9] in inodes and fields[1].startswith("0100007F:"):
            return int(fields[1][9:], 16)
    return 0


@pytest.mark.skipif(not os.access(SER2NET, os.X_OK) and "ZEP_REQUIRE_TEST_PROGRAMS" not in os.environ,
                    reason="ser2net is not installed (apt-get install ser2net)")
def test_a_telnet_serial_server_is_reached_by_its_resource(tmp_path):
    with zep.simulator() as sim:
        config = tmp_path / "ser2net.yaml"
        config.write_text("connection: &generator\n  accepter: telnet(rfc2217),tcp,127.0.0.1,0\n"
                          f"  connector: serialdev,{sim.resource.partition(':')[2]},9600n82,local\n")
        server = subprocess.Popen([SER2NET, "-n", "-u", "-c", str(config), "-P", str(tmp_path / "pid")],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            deadline = time.monotonic() + 5
            while (port := listening_port(server.pid)) == 0 and time.monotonic() < deadline:
                time.sleep(0.01)
            with zep.connect(f"rfc2217://127.0.0.1:{port}?baud=19200") as generator:
                assert generator.identify().startswith("FG81X,")
                generator.trigger("internal", rate=250)
        finally:
            server.terminate()
            server.wait()
        assert "*IDN?" in sim.commands() and "TRAT250.000000" in sim.commands()


@pytest.mark.parametrize(
    "resource, message",
    [
        ("gpib0::19", "not a resource"),
        ("serial:", "names no device"),
        ("cec:31", "--gpib-cec must be 0 .. 30"),
        ("serial:/dev/null?baud=1234", "--baud must be 19200, 9600 or 2400"),
    ],
)
def test_bad_resources_are_refused(resource, message):
    with pytest.raises(zep.Refused, match=message):
        zep.connect(resource)


def test_a_closed_generator_takes_no_command():
    with zep.simulator() as sim:
        with zep.connect(sim.resource) as generator:
            pass
        with pytest.raises(zep.Refused, match="closed"):
            generator.identify()


def slow_send(generator, progress):
    # The link paces the block at its 19200 baud: 4000 points take about 5 s,
    # long enough to stop; the padding that ends the block takes the rest.
    generator.send(zep.sine(4000, 5, 4), progress=progress)


def test_ctrl_c_cancels_a_send_and_leaves_the_generator_usable():
    with zep.simulator() as sim:
        with zep.connect(sim.resource + "?baud=19200") as generator:
            started = time.monotonic()

            seen = []

            def progress(percent):
                seen.append(percent)
                if percent == 3:
                    os.kill(os.getpid(), signal.SIGINT)

            with pytest.raises(KeyboardInterrupt):
                slow_send(generator, progress)
            assert time.monotonic() - started < 30
            assert max(seen) < 100
            assert generator.identify().startswith("FG81X,")
            generator.send(zep.sine(100, 1, 1))


def test_an_exception_of_progress_cancels_the_send_and_is_raised():
    with zep.simulator() as sim:
        with zep.connect(sim.resource + "?baud=19200") as generator:

            def progress(percent):
                if percent == 2:
                    raise RuntimeError("stop here")

            with pytest.raises(RuntimeError, match="stop here"):
                slow_send(generator, progress)
            assert generator.identify().startswith("FG81X,")


def test_other_threads_run_while_bytes_go_out():
    ticks = []
    done = threading.Event()

    def count():
        while not done.is_set():
            ticks.append(1)
            time.sleep(0.01)

    with zep.simulator() as sim:
        with zep.connect(sim.resource) as generator:
            counter = threading.Thread(target=count)
            counter.start()
            try:
                generator.send(zep.sine(1000, 5, 4))
            finally:
                done.set()
                counter.join()
    # The link paces 1000 points at 9600 baud: over two seconds.
    assert len(ticks) > 20

import os
import pathlib
import re
import subprocess
import sys

README = pathlib.Path(__file__).resolve().parents[2] / "README.md"


def test_the_readme_bench_script_runs_as_written(tmp_path):
    script = re.search(r"```python\n(.*?)```", README.read_text(), re.S).group(1)
    done = subprocess.run([sys.executable, "-c", script], cwd=tmp_path, capture_output=True, text=True,
                          timeout=120, env=os.environ)
    assert done.returncode == 0, done.stderr
    assert "refused: points: Error... Load Aborted" in done.stdout
    assert "FG81X," in done.stdout and "100%" in done.stdout
    assert (tmp_path / "bench.wav").read_bytes().startswith(b"1000\r\n100000.0000\r\n")

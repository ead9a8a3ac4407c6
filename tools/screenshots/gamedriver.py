"""A small client of the game's automation driver, shared by the screenshot scripts.

The game runs headless under `--drive`; each command is one JSON line and each answer one JSON
line, so a failed command raises at once with the driver's own error text.
"""
import json
import shutil
import subprocess
import tempfile


class Driver:
    def __init__(self, game, data_dir, scene="GamePlay", screen="1080x1920", extra_args=()):
        self.proc = subprocess.Popen(
            [game, "--headless", "--drive", "--data-dir", data_dir, "--screen", screen, "--scene", scene,
             *extra_args],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.owned_data = None  # a data folder made for this run alone, removed when it closes

    def send(self, **command):
        self.proc.stdin.write(json.dumps(command) + "\n")
        self.proc.stdin.flush()
        answer = json.loads(self.proc.stdout.readline())
        if not answer.get("ok"):
            raise RuntimeError(f"{command}: {answer}")
        return answer

    def step(self, frames):
        self.send(cmd="step", frames=frames)

    def shot(self, path):
        self.send(cmd="screenshot", path=path)

    def state(self):
        return self.send(cmd="state")

    def press(self, target, settle=30):
        self.send(cmd="press", target=target)
        self.step(settle)

    def tile(self, letter, used):
        for i, t in enumerate(self.state()["wheel"]):
            if t["letter"] == letter and i not in used:
                used.add(i)
                return t["screen"]
        raise RuntimeError(f"no tile {letter}")

    def trace(self, word):
        used = set()
        points = [self.tile(c, used) for c in word]
        self.send(cmd="pointer", phase="down", x=points[0][0], y=points[0][1], space="screen")
        self.step(1)
        for p in points[1:]:
            self.send(cmd="pointer", phase="move", x=p[0], y=p[1], space="screen")
            self.step(1)
        self.send(cmd="pointer", phase="up", x=points[-1][0], y=points[-1][1], space="screen")
        self.step(1)

    def close(self):
        self.send(cmd="quit")
        self.proc.wait()
        if self.owned_data:
            shutil.rmtree(self.owned_data, ignore_errors=True)


def position_prefs(chapter, level, coins):
    """The store keys of a player who has reached this chapter and level."""
    prefs = {"Chapter ": chapter, " Level ": level, "Coins": coins, "ProceduralId": (chapter - 1) * 5 + level,
             f"Chapter {chapter}": 1}
    for c in range(1, chapter + 1):
        prefs[f"Chapter {c}"] = 1
    for l in range(1, level + 1):
        prefs[f"Chapter {chapter} Level {l}"] = 1
    for c in range(1, chapter):  # the completion counters of the chapters behind
        for l in range(1, 6):
            prefs[f"ChapterPlayed{c}LevelPlayed{l}"] = 1
    for l in range(1, level):
        prefs[f"ChapterPlayed{chapter}LevelPlayed{l}"] = 1
    return prefs


def prepare(game, data_dir, prefs, screen="1080x1920"):
    d = Driver(game, data_dir, scene="MenuScene", screen=screen, extra_args=("--ads", "off"))  # nothing writes back
    for key, value in prefs.items():
        kind = "float" if isinstance(value, float) else "int"
        d.send(cmd="setpref", key=key, **{kind: value})
    d.close()


def start(game, scene, prefs, screen="1080x1920", settle=70, extra_args=()):
    """A fresh data folder holding `prefs`, and the game driven from `scene`."""
    data = tempfile.mkdtemp(prefix="lexo-shots-")
    prepare(game, data, prefs, screen)
    d = Driver(game, data, scene=scene, screen=screen, extra_args=extra_args)
    d.owned_data = data
    d.step(settle)
    return d


def play(game, chapter, level, coins=500, extra=None, screen="1080x1920"):
    prefs = position_prefs(chapter, level, coins)
    prefs.update(extra or {})
    return start(game, "GamePlay", prefs, screen)  # 70 frames: the wheel settles

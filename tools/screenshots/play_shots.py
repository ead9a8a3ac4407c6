#!/usr/bin/env python3
"""Offscreen screenshots of the play screen's layout, through the automation driver.

    tools/screenshots/play_shots.py build/lexorama OUT_DIR [WxH ...]

Writes, for each screen size (1080x1920, 1080x2400 and 1536x2048 unless given): the play scene at
levels of 2, 4 and 6 rows, the first level's guide a moment into its trace, a bonus word flying
to its button (and the button's count after it lands) and the skip button. With LEXO_LEVELS set to
a folder holding Levels/, the fixtures there are played as well (chapter 5, level 2: eight letters,
seven rows).
"""
import json
import os
import subprocess
import sys
import tempfile


class Driver:
    def __init__(self, game, data_dir, screen, scene="GamePlay"):
        self.proc = subprocess.Popen(
            [game, "--headless", "--drive", "--data-dir", data_dir, "--screen", screen, "--scene", scene],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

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

    def trace(self, word):
        used, points = set(), []
        wheel = self.state()["wheel"]
        for c in word:
            i = next(i for i, t in enumerate(wheel) if t["letter"] == c and i not in used)
            used.add(i)
            points.append(wheel[i]["screen"])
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


def play(game, screen, chapter, level, guide_done=True):
    data = tempfile.mkdtemp(prefix="lexo-play-shots-")
    prefs = {"Chapter ": chapter, " Level ": level, "Coins": 500, "ProceduralId": (chapter - 1) * 5 + level,
             "FirstLevelGuideDone": 1 if guide_done else 0}
    setup = Driver(game, data, screen, scene="MenuScene")
    for key, value in prefs.items():
        setup.send(cmd="setpref", key=key, int=value)
    setup.close()
    d = Driver(game, data, screen)
    d.step(70)  # the wheel settles
    return d


def main():
    game, out = sys.argv[1], sys.argv[2]
    screens = sys.argv[3:] or ["1080x1920", "1080x2400", "1536x2048"]
    os.makedirs(out, exist_ok=True)
    for screen in screens:
        shot = lambda d, name: d.shot(os.path.join(out, f"{screen}_{name}.png"))
        for rows, (chapter, level) in [(2, (1, 2)), (4, (41, 1)), (6, (123, 5))]:
            d = play(game, screen, chapter, level)
            shot(d, f"rows{rows}")
            d.close()
        if os.environ.get("LEXO_LEVELS"):
            for chapter, level in [(5, 1), (5, 2), (5, 3), (5, 4), (5, 5)]:
                d = play(game, screen, chapter, level)
                shot(d, f"fixture_{chapter}_{level}")
                d.close()
        d = play(game, screen, 1, 1, guide_done=False)
        d.step(50)
        shot(d, "guide")
        d.close()
        d = play(game, screen, 41, 1)
        st = d.state()["GameController"]
        extra = st["myExtraWordsList"][0].upper()
        d.trace(extra)
        d.step(12)
        shot(d, "bonus_flight")
        d.step(60)
        shot(d, "bonus_badge")
        d.close()


if __name__ == "__main__":
    main()

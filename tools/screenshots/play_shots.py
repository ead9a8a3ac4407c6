#!/usr/bin/env python3
"""Offscreen screenshots of the play screen's layout, through the automation driver.

    tools/screenshots/play_shots.py build/lexorama OUT_DIR [WxH ...]

Writes, for each screen size (1080x1920, 1080x2400 and 1536x2048 unless given): the play scene at
levels of 2, 4 and 6 rows, the first level's guide a moment into its trace, a bonus word flying
to its button (and the button's count after it lands) and the skip button. With FIXTURES=1 the
game is one whose Levels folder holds the play tests' records (tests/data/play): their chapter 5
is shot too (5/2: eight letters, seven rows).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import feel_shots  # noqa: E402  (the driver and the level set-up are shared)


def main():
    game, out = sys.argv[1], sys.argv[2]
    screens = sys.argv[3:] or ["1080x1920", "1080x2400", "1536x2048"]
    os.makedirs(out, exist_ok=True)
    done = {"FirstLevelGuideDone": 1}
    for screen in screens:
        feel_shots.SCREEN = screen
        shot = lambda d, name: d.shot(os.path.join(out, f"{screen}_{name}.png"))
        levels = [("fixture_5_%d" % l, 5, l) for l in range(1, 6)] if os.environ.get("FIXTURES") else \
            [("rows2", 1, 2), ("rows4", 41, 1), ("rows6", 123, 5)]
        for name, chapter, level in levels:
            d = feel_shots.play(game, chapter, level, extra=done)
            shot(d, name)
            d.close()
        if os.environ.get("FIXTURES"):
            continue
        d = feel_shots.play(game, 1, 1, extra={"FirstLevelGuideDone": 0})
        d.step(50)
        shot(d, "guide")
        d.close()
        d = feel_shots.play(game, 41, 1, extra=done)
        d.trace(d.state()["GameController"]["myExtraWordsList"][0].upper())
        d.step(12)
        shot(d, "bonus_flight")
        d.step(60)
        shot(d, "bonus_badge")
        d.close()


if __name__ == "__main__":
    main()

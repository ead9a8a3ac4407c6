#!/usr/bin/env python3
"""Offscreen screenshot series of the play scene's feedback, through the automation driver.

    tools/screenshots/feel_shots.py build/lexorama OUT_DIR
    SCREEN=1080x2400 tools/screenshots/feel_shots.py build/lexorama OUT_DIR   (another screen size)

Writes, at 1080x1920 unless SCREEN says otherwise: a rejected word, a word found again, a bonus
word flying (and the bonus dialogue's list), a hint bought, a hint refused, the level-complete
celebration, a cleared chapter's moment (within a band and at a band's change), a level skipped
with a video (each a few frames apart), the share card, and one play screen per scenery band.
"""
import functools
import itertools
import os
import sys

import gamedriver

SCREEN = os.environ.get("SCREEN", "1080x1920")
play = functools.partial(gamedriver.play, screen=SCREEN)


def series(d, out, name, frames):
    for i, gap in enumerate(frames):
        d.step(gap)
        d.shot(os.path.join(out, f"{name}_{i + 1}.png"))


def not_a_word(d):
    st = d.state()
    words = {w.upper() for w in st["GameController"]["myAnswersList"] + st["GameController"]["myExtraWordsList"]}
    letters = [t["letter"] for t in st["wheel"]]
    for word in itertools.permutations(letters, 3):
        if "".join(word) not in words:
            return "".join(word)
    raise RuntimeError("every trace is a word")


def main():
    game, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)

    d = play(game, 4, 5)
    st = d.state()["GameController"]
    answers, extras = [w.upper() for w in st["myAnswersList"]], [w.upper() for w in st["myExtraWordsList"]]
    d.trace(not_a_word(d))
    series(d, out, "rejected", [2, 6, 8, 12])
    d.trace(answers[0])
    d.step(90)
    d.trace(answers[0])
    series(d, out, "found_again", [4, 12, 12, 30])
    if len(extras) >= 3:
        d.trace(extras[0])
        d.step(60)
        d.trace(extras[1])
        d.step(60)
        d.trace(extras[2])
        series(d, out, "bonus_flying", [3, 6, 8, 10, 12, 20])
        d.step(60)
        d.send(cmd="press", target="ShowExtraWordsDialogue")
        d.step(30)
        d.shot(os.path.join(out, "bonus_dialogue.png"))
        d.send(cmd="press", target="HideExtraWordsDialogue")
        d.step(30)
    d.send(cmd="press", target="ShowHint")
    series(d, out, "hint", [1, 5, 10, 30])
    d.close()

    d = play(game, 1, 3, coins=10)
    d.send(cmd="press", target="ShowHint")
    series(d, out, "hint_refused", [1, 5, 8, 12])
    d.close()

    # A level, a chapter cleared within its band, and one whose next chapter starts a new band: the
    # chapter's moment runs about four seconds, the band's reveal a second more.
    for name, chapter, level, frames in [("celebration", 2, 2, [6, 12, 18, 24, 40]),
                                         ("chapter_cleared", 3, 5, [10, 30, 50, 40, 60, 80]),
                                         ("band_change", 10, 5, [10, 30, 50, 40, 60, 60, 60])]:
        d = play(game, chapter, level)
        for word in d.state()["GameController"]["myAnswersList"]:
            d.trace(word.upper())
            d.step(8)
        d.step(90)  # the last reveal, then the dialogue opens a second later
        series(d, out, name, frames)
        d.close()

    # A level skipped with a video: the skip dialogue closes with its banner, the grid keeps its top
    # bar, and a second later the level-complete card says "Skipped" where coins would be.
    d = play(game, 2, 3)
    d.send(cmd="device", network=True)
    d.send(cmd="ads", set={"kind": "RewardedVideo", "load": 0.1, "fill": 1})
    d.step(30)
    d.send(cmd="press", target="SkipButton")
    d.step(30)
    d.send(cmd="press", target="WatchButton")
    d.step(10)
    d.send(cmd="ads", action="finish")
    series(d, out, "skipped", [1, 20, 45, 30, 40])
    d.close()

    # The share card over the play scene, asked for from the top bar.
    d = play(game, 2, 2)
    d.send(cmd="press", target="ShareScore")
    series(d, out, "share_card", [4, 30])
    d.close()

    for band, chapter in enumerate(range(1, 71, 10)):
        d = play(game, chapter + 4, 1)
        d.shot(os.path.join(out, f"scenery_{band + 1}_chapter{chapter + 4}.png"))
        d.close()


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""The whole tour of the game offscreen, at every screen shape the game is laid out for.

    tools/screenshots/tour.py build/lexorama OUT_DIR [--shapes 1080x1920,1080x2400,1536x2048]
                              [--windows 1600x900,2400x1080,600x1500] [--window]

Writes OUT_DIR/<shape>/<nn>_<name>.png for every scene, every dialogue, every advert card, the
first-level guide, the celebrations and the daily puzzle, through the automation driver on fresh
data folders. Then OUT_DIR/<window>/ holds the menu, the play scene, a dialogue over each and the
map in wide and narrow windows offscreen, the game in its part of the window and bars beside or
above it, as a window shows them. With --window it also opens the real window under a virtual X
server (Xvfb, xdotool, xwd and ImageMagick's convert) and shoots it wide and narrow.
After each picture every label it shows must fit its rect as drawn; a clipped one fails the stop
with its path and text. A stop that fails is named at the end and the tour goes on; the exit
status counts the failures.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

import gamedriver

SHAPES = "1080x1920,1080x2400,1536x2048"
WINDOWS = "1600x900,2400x1080,600x1500"  # wider than 3:4 and taller than 9:20: the game's part and its bars


class Tour:
    def __init__(self, game, out, screen):
        self.game, self.out, self.screen = game, os.path.join(out, screen), screen
        self.count, self.failures, self.at = 0, [], ""
        os.makedirs(self.out, exist_ok=True)

    def shot(self, d, name):
        self.count += 1
        d.shot(os.path.join(self.out, f"{self.count:02d}_{name}.png"))
        self.check_labels(d, name)

    def check_labels(self, d, name):
        """Every label the picture shows must fit its rect as drawn: each clipped one fails the stop."""
        for label in d.send(cmd="labels")["labels"]:
            if not label["fits"]:
                (width, height), (box_w, box_h) = label["drawn"], label["box"]
                self.failures.append(f"{self.screen} {self.at} ({name}): clipped label {label['path']}"
                                     f" \"{label['text']}\" takes {width}x{height} in {label['lines']} lines"
                                     f" in {box_w:.0f}x{box_h:.0f}")

    def start(self, scene, prefs=None, settle=70, extra_args=()):
        return gamedriver.start(self.game, scene, prefs or {}, self.screen, settle, extra_args)

    def play(self, chapter, level, coins=500, extra=None):
        d = gamedriver.play(self.game, chapter, level, coins, extra, self.screen)
        d.send(cmd="device", network=False)  # adverts have stops of their own; here none may cover a dialogue
        return d

    def stop(self, name, walk):
        """One stop of the tour: a failure is kept and the tour goes on."""
        self.at = name
        try:
            walk()
        except Exception as error:  # noqa: BLE001 - every stop's failure is reported the same way
            self.failures.append(f"{self.screen} {name}: {error}")


def solve(d, pause=8):
    for word in d.state()["GameController"]["myAnswersList"]:
        d.trace(word.upper())
        d.step(pause)


def screen_and_dialogue(t, d, name, opener, dialogue):
    """A screen, then the dialogue its button opens over it; the run ends."""
    t.shot(d, name)
    d.press(opener)
    t.shot(d, dialogue)
    d.close()


def splash_and_menu(t):
    d = t.start("Splash", settle=20)
    t.shot(d, "splash")
    d.close()
    screen_and_dialogue(t, t.start("MenuScene", settle=90), "menu_fresh", "OpenSettings", "menu_settings")
    screen_and_dialogue(t, t.start("MenuScene", gamedriver.position_prefs(37, 2, 1250), settle=90),
                        "menu_chapter37", "OpenVideoShop", "menu_video_offers")


def daily_reward(t):
    d = t.start("MenuScene", settle=90)
    d.press("OpenRewardQuest", settle=40)
    t.shot(d, "daily_gift_panel")
    d.send(cmd="press", target="SpinButton")
    d.step(90)
    t.shot(d, "daily_wheel_spinning")
    d.step(400)
    t.shot(d, "daily_wheel_prize")
    d.close()
    d = t.start("MenuScene", {"IsFirstTimeGame": 1, "CanSpin": 0}, settle=90)
    d.press("OpenRewardQuest", settle=40)
    t.shot(d, "reward_offer_early")
    d.close()


def daily_puzzle(t):
    solved = {"DailySolved-2027-01-01": 1, "DailySolved-2027-01-02": 1, "DailyStreak": 2,
              "DailyStreakDay": 20270102}  # the two days before solved: marks and a streak
    d = t.start("MenuScene", solved, settle=1)
    d.send(cmd="clock", set="2027-01-03T10:00:00")
    d.step(90)
    t.shot(d, "menu_daily_button")
    d.press("OpenDailyCalendar", settle=40)
    t.shot(d, "daily_calendar")
    d.press("PlayTodayButton", settle=120)
    t.shot(d, "daily_level")
    solve(d)
    d.step(150)
    t.shot(d, "daily_complete")
    d.press("ContinueButton", settle=150)
    t.shot(d, "menu_daily_solved")
    d.close()


def chapter_map(t):
    d = t.start("LevelSelection", gamedriver.position_prefs(23, 3, 800), settle=120)
    t.shot(d, "map_opened")
    d.press("Chapter 24", settle=20)
    t.shot(d, "map_locked_tap")
    d.press("Chapter 23", settle=40)
    t.shot(d, "map_chapter_expanded")
    d.step(200)
    t.shot(d, "map_banner_arrived")
    d.close()


def first_level(t):
    d = t.start("GamePlay", {}, settle=40)
    for frames in (20, 40, 60):
        d.step(frames)
        t.shot(d, f"guide_{frames}")
    first = d.state()["GameController"]["myAnswersList"][0]
    d.trace(first.upper())
    d.step(60)
    t.shot(d, "guide_left_after_first_word")
    d.close()


def play_screens(t):
    for chapter, level in ((4, 2), (60, 3), (150, 4), (248, 5)):
        d = t.play(chapter, level)
        t.shot(d, f"play_chapter{chapter}_level{level}")
        d.close()
    d = t.play(40, 2)
    state = d.state()["GameController"]
    d.trace(state["myAnswersList"][0].upper())
    d.step(4)
    t.shot(d, "play_word_found")
    d.step(80)
    if state["myExtraWordsList"]:
        d.trace(state["myExtraWordsList"][0].upper())
        d.step(8)
        t.shot(d, "play_bonus_flight")
        d.step(80)
        t.shot(d, "play_bonus_count")
    d.press("ShowExtraWordsDialogue")
    t.shot(d, "play_bonus_dialogue")
    d.press("HideExtraWordsDialogue")
    d.press("ShowHint", settle=20)
    t.shot(d, "play_hint_bought")
    d.press("ShowPausedDialogue")
    t.shot(d, "play_pause")
    d.press("DialogueCanvas/PauseDialogue/Panel/Card/SettingsButton")
    t.shot(d, "play_pause_settings")
    d.close()
    d = t.play(40, 2)
    d.press("OpenVideoToGetCoinsDialogue")
    t.shot(d, "play_video_coins_offer")
    d.close()
    d = t.play(40, 2)
    d.press("SkipButton")
    t.shot(d, "play_skip_offer")
    d.close()


def meaning_card(t):
    d = t.play(12, 2)
    word = d.state()["GameController"]["myAnswersList"][0].upper()
    d.trace(word)
    d.step(90)
    cell = next(o for o in d.send(cmd="scene")["objects"] if o["path"].startswith(f"WordsGrid/{word}/"))
    d.send(cmd="pointer", phase="down", x=cell["screen"][0], y=cell["screen"][1], space="screen")
    d.send(cmd="pointer", phase="up", x=cell["screen"][0], y=cell["screen"][1], space="screen")
    d.step(40)
    t.shot(d, "play_meaning_card")
    d.close()


def celebrations(t):
    for name, chapter, level in (("level_complete", 2, 2), ("chapter_complete", 3, 5),
                                 ("chapter_complete_new_band", 10, 5)):
        d = t.play(chapter, level)
        solve(d)
        d.step(90)
        for frames in (10, 30, 60):
            d.step(frames)
            t.shot(d, f"{name}_{frames}")
        d.close()


def share_card(t):
    d = t.play(30, 1)
    d.press("ShareScore", settle=40)
    t.shot(d, "share_card")
    d.close()


def advert_cards(t):
    for kind in ("Interstitial", "RewardedVideo", "AppOpen"):
        d = t.play(40, 2, extra={"AdsPlaySeconds": 900.0})  # past a fresh install's quiet start
        d.send(cmd="device", network=True)
        d.send(cmd="ads", set={"kind": kind, "load": 0.1, "fill": 1})
        d.step(30)
        d.send(cmd="ads", action="show", kind=kind)
        for frames in (10, 50):
            d.step(frames)
            t.shot(d, f"advert_{kind}_{frames}")
        d.close()
    d = t.start("LevelSelection", gamedriver.position_prefs(23, 3, 800), settle=1)
    d.send(cmd="device", network=True)
    t.shot(d, "map_first_frame")
    d.step(240)
    t.shot(d, "map_top_banner")
    d.close()


def windows(t):
    """A window of a shape the game is not laid out for: its screens and dialogues in their part."""
    screen_and_dialogue(t, t.start("MenuScene", settle=90), "window_menu", "OpenSettings",
                        "window_menu_settings")
    screen_and_dialogue(t, t.play(40, 2), "window_play", "ShowPausedDialogue", "window_play_pause")
    d = t.start("LevelSelection", gamedriver.position_prefs(23, 3, 800), settle=120)
    t.shot(d, "window_map")
    d.close()


STOPS = [splash_and_menu, daily_reward, daily_puzzle, chapter_map, first_level, play_screens, meaning_card,
         celebrations, share_card, advert_cards]
WINDOW_STOPS = [windows]


def window_shots(game, out):
    """The real window, wide and narrow, under a virtual X server of its own."""
    for tool in ("Xvfb", "xdotool", "xwd", "convert"):
        if not shutil.which(tool):
            return [f"window: {tool} is missing"]
    display = ":97"
    server = subprocess.Popen(["Xvfb", display, "-screen", "0", "2000x2000x24"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env = dict(os.environ, DISPLAY=display)
    data = tempfile.mkdtemp(prefix="lexo-window-")
    failures = []
    try:
        time.sleep(1)
        game_proc = subprocess.Popen([game, "--data-dir", data], env=env)
        time.sleep(4)
        window = subprocess.run(["xdotool", "search", "--sync", "--pid", str(game_proc.pid)], env=env,
                                capture_output=True, text=True, timeout=20).stdout.split()[-1]
        os.makedirs(os.path.join(out, "window"), exist_ok=True)
        for name, width, height in (("wide", 1600, 900), ("narrow", 600, 1500), ("portrait", 720, 1280)):
            subprocess.run(["xdotool", "windowmove", window, "0", "0", "windowsize", window, str(width), str(height)],
                           env=env, check=True)
            time.sleep(2)
            path = os.path.join(out, "window", f"{name}_{width}x{height}.png")
            grab = subprocess.run(["xwd", "-root", "-silent"], env=env, capture_output=True, check=True)
            subprocess.run(["convert", "xwd:-", "-crop", f"{width}x{height}+0+0", path], input=grab.stdout,
                           check=True)
        game_proc.terminate()
        game_proc.wait(timeout=20)
    except Exception as error:  # noqa: BLE001
        failures.append(f"window: {error}")
    finally:
        server.terminate()
        shutil.rmtree(data, ignore_errors=True)
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    parser.add_argument("out")
    parser.add_argument("--shapes", default=SHAPES)
    parser.add_argument("--windows", default=WINDOWS, help="offscreen window shapes; empty for none")
    parser.add_argument("--window", action="store_true")
    args = parser.parse_args()
    failures = []
    for shapes, stops in ((args.shapes, STOPS), (args.windows, WINDOW_STOPS)):
        for screen in filter(None, shapes.split(",")):
            t = Tour(args.game, args.out, screen)
            for walk in stops:
                t.stop(walk.__name__, lambda: walk(t))
            failures += t.failures
            print(f"{screen}: {t.count} pictures in {t.out}")
    if args.window:
        failures += window_shots(args.game, args.out)
    for failure in failures:
        print("FAILED", failure, file=sys.stderr)
    sys.exit(len(failures))


if __name__ == "__main__":
    main()

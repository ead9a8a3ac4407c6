#!/usr/bin/env python3
"""Offscreen screenshots of the daily puzzle, through the automation driver.

    tools/screenshots/daily_shots.py build/lexorama OUT_DIR

Writes, at 1080x1920 unless SCREEN says otherwise, on 3 January 2027 with the two days before
solved: the main menu with its daily button, the calendar with the solved days and the streak,
the day's level in play, its completion, and the menu with the day solved.
"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))
from feel_shots import SCREEN, Driver  # noqa: E402


class QuietDriver(Driver):
    """The driven game without adverts, so none covers the screens shot after a level."""

    def __init__(self, game, data_dir):
        self.proc = subprocess.Popen(
            [game, "--headless", "--drive", "--ads", "off", "--data-dir", data_dir, "--screen", SCREEN,
             "--scene", "MenuScene"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)


def main():
    game, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as data:
        d = QuietDriver(game, data)
        d.send(cmd="clock", set="2027-01-03T10:00:00")
        for day in ("2027-01-01", "2027-01-02"):
            d.send(cmd="setpref", key="DailySolved-" + day, int=1)
        d.send(cmd="setpref", key="DailyStreak", int=2)
        d.send(cmd="setpref", key="DailyStreakDay", int=20270102)
        d.send(cmd="setpref", key="AnalyticsConsent", int=0)
        d.step(90)
        d.shot(os.path.join(out, "daily_menu.png"))
        d.send(cmd="press", target="DailyCalendarButton")
        d.step(30)
        d.shot(os.path.join(out, "daily_calendar.png"))
        d.send(cmd="press", target="PlayTodayButton")
        d.step(150)
        d.shot(os.path.join(out, "daily_play.png"))
        for word in d.state()["GameController"]["myAnswersList"]:
            d.trace(word)
            d.step(40)
        d.step(150)
        d.shot(os.path.join(out, "daily_complete.png"))
        d.send(cmd="press", target="ContinueButton")
        d.step(150)
        d.shot(os.path.join(out, "daily_menu_solved.png"))
        d.close()


if __name__ == "__main__":
    main()

"""What a screen reader finds in the running window, and a keyboard-only week through it: pick a day, add a
task, edit it, complete it, open every menu, answer an alarm. What the keys did is checked as a screen
reader hears it and in the task files.

Run by check-accessibility.sh with the window already starting on its own X server and buses; the task
files are in the folder CORVANE_DATA names."""
import datetime
import json
import os
import re
import subprocess
import sys
import threading
import time

import pyatspi

failures = []
INTERACTIVE = {"push button", "toggle button", "check box", "radio button", "combo box", "menu item", "menu",
               "text", "table", "spin button", "slider", "page tab", "list", "tree", "alert"}
DAY_NAME = re.compile(r"^(Today, )?\w+, \d{1,2} \w+ \d{4}(, \d+ tasks?)?(, \d+ not done)?(, holiday: .+)?$")


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message, flush=True)
    return condition


def wait_for(find, what, seconds=15):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            found = find()
        except Exception:  # objects come and go while the window changes
            found = None
        if found:
            return found
        time.sleep(0.2)
    check(False, "timed out waiting for " + what)
    return None


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Corvane":
            return app
    return None


def walk(node):
    stack = [node]
    while stack:
        current = stack.pop()
        yield current
        stack.extend(current[i] for i in reversed(range(current.childCount)))


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def find(predicate):
    for node in walk(application()):
        if predicate(node):
            return node
    return None


def named(role, name):
    return lambda node: node.getRoleName() == role and node.name == name


def focused():
    """The object with the keyboard. A list's current cell always says it is focused, so a cell counts
    only while its table has the focus too."""
    def has_keys(node):
        if node.getRoleName() == "frame" or not node.getState().contains(pyatspi.STATE_FOCUSED):
            return False
        return node.getRoleName() != "table cell" or node.parent.getState().contains(pyatspi.STATE_FOCUSED)
    return find(has_keys)


def inside(node, ancestor_name):
    while node is not None:
        if node.name == ancestor_name and node.getRoleName() == "table":
            return True
        node = node.parent
    return False


def key(*keys, settle=0.4):
    subprocess.run(["xdotool", "key", "--delay", "80", *keys], check=True)
    time.sleep(settle)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "40", text], check=True)


def calendar_day(prefix):
    def day():
        for table in walk(application()):
            if table.getRoleName() == "table" and table.childCount == 42:
                for cell in table:
                    if cell.name.startswith(prefix) or cell.name.startswith("Today, " + prefix):
                        return cell
        return None
    return day


def check_tree():
    calendars = 0
    for node in walk(application()):
        role = node.getRoleName()
        check(role not in ("", "unknown") or not node.getState().contains(pyatspi.STATE_FOCUSABLE),
              "a focusable object without a role: %r" % node.name)
        if role in INTERACTIVE and showing(node) and role != "alert":
            check(node.name != "", "a %s without a name under %r" % (role, node.parent.name))
        if role == "table" and node.childCount == 42:
            calendars += 1
            for cell in node:
                check(cell.getRoleName() == "table cell" and DAY_NAME.match(cell.name),
                      "a calendar day named %r" % cell.name)
    check(calendars == 4, "%d calendars exposed as tables of days, not 4" % calendars)
    alert = find(lambda node: node.getRoleName() == "alert")
    check(alert is not None, "no alarm panel with the alert role")


def tab_to(table_name):
    for _ in range(12):
        now = focused()
        if now is not None and inside(now, table_name):
            return True
        key("Tab")
    return check(False, "Tab never reached " + table_name)


def focus_after(keys, table_name):
    """The focus events a screen reader hears while the keys are pressed all lie inside the table."""
    listener = subprocess.Popen([sys.executable, "-c", LISTENER], stdout=subprocess.PIPE, text=True)
    time.sleep(1.5)
    key(*keys)
    time.sleep(1)
    listener.terminate()
    heard = listener.communicate(timeout=10)[0].split("\n")
    for line in filter(None, heard):
        check(line == table_name, "focus reported in %r after %s in %r" % (line, " ".join(keys), table_name))


LISTENER = """
import signal, sys, pyatspi
def heard(event):
    node = event.source
    while node is not None and node.getRoleName() != "table":
        node = node.parent
    print(node.name if node is not None else "(outside any table)", flush=True)
signal.signal(signal.SIGTERM, lambda *_: pyatspi.Registry.stop())
pyatspi.Registry.registerEventListener(heard, "focus:")
pyatspi.Registry.start()
"""


def stored(name, text):
    """Whether the data folder's file holds the text."""
    def holds():
        try:
            with open(os.path.join(os.environ["CORVANE_DATA"], name), encoding="utf-8", errors="replace") as f:
                return text in f.read()
        except OSError:
            return False
    return holds


def dialog(name):
    return lambda: find(lambda node: node.getRoleName() == "dialog" and node.name == name and showing(node))


def day_list_cell(name):
    return lambda: find(lambda node: node.getRoleName() == "table cell" and node.name == name and
                        inside(node, "Date Oriented Tasks"))


def pick_a_day():
    """Ctrl+Home goes to today; Right in the non-date list picks tomorrow and the screen reader stays there."""
    key("ctrl+Home")
    today = time.strftime("%A, %-d %B %Y")
    check(calendar_day(today)().getState().contains(pyatspi.STATE_SELECTED), "today is not the selected day")
    if tab_to("Non-Date Oriented Tasks"):
        focus_after(["Right"], "Non-Date Oriented Tasks")
    tomorrow = time.strftime("%A, %-d %B %Y", time.localtime(time.time() + 86400))
    check(calendar_day(tomorrow)().getState().contains(pyatspi.STATE_SELECTED), "Right did not pick tomorrow")
    return tomorrow


def add_task(day):
    """Insert in the day list opens the editor; the typed notes become the day's task."""
    if not tab_to("Date Oriented Tasks"):
        return False
    key("Insert")
    if not wait_for(dialog("Edit Task"), "the editor after Insert"):
        return False
    type_text("Call the bank")
    key("alt+o")
    wait_for(lambda: "1 task, 1 not done" in calendar_day(day)().name, "the added task on its day")
    wait_for(day_list_cell("Call the bank"), "the added task in the day list")
    return wait_for(stored("grid.grd", "Call the bank"), "the added task in grid.grd")


def edit_task():
    """Ctrl+Enter in the day list opens the editor on the selected task, its notes ready for typing."""
    key("ctrl+Return")
    if not wait_for(dialog("Task: Call the bank"), "the editor on the task after Ctrl+Enter"):
        return False
    type_text(" about the loan")
    key("alt+o")
    wait_for(day_list_cell("Call the bank about the loan"), "the edited task in the day list")
    return wait_for(stored("grid.grd", "Call the bank about the loan"), "the edited task in grid.grd")


class Heard:
    """What a screen reader hears from the window: each object that takes the focus, and each pop-up menu
    that shows, as (event, role, name) from the moment it starts listening."""
    SCRIPT = """
import signal, pyatspi
def heard(event):
    try:
        node = event.source
        if event.type.startswith("focus") or node.getRoleName() == "popup menu" and event.detail1:
            print(event.type.split(":")[0], node.getRoleName(), node.name, sep="\\t", flush=True)
    except Exception:
        pass
signal.signal(signal.SIGTERM, lambda *_: pyatspi.Registry.stop())
pyatspi.Registry.registerEventListener(heard, "focus:", "object:state-changed:showing")
pyatspi.Registry.start()
"""

    def __init__(self):
        self.lines = []
        self.listener = subprocess.Popen([sys.executable, "-c", self.SCRIPT], stdout=subprocess.PIPE, text=True)
        self.reader = threading.Thread(target=self.read, daemon=True)
        self.reader.start()
        time.sleep(1.5)

    def read(self):
        for line in self.listener.stdout:
            self.lines.append(tuple(line.rstrip("\n").split("\t")))

    def since(self, mark):
        """What was heard after `mark`, a count of what was heard before."""
        time.sleep(0.2)
        return self.lines[mark:]

    def mark(self):
        return len(self.lines)

    def stop(self):
        self.listener.terminate()
        self.listener.wait(timeout=10)


def complete_task(heard, day):
    """Shift+F10 opens the list's menu, M marks the task completed with a note."""
    mark = heard.mark()
    key("shift+F10")
    if not wait_for(lambda: ("object", "popup menu", "") in heard.since(mark), "the day list's menu after Shift+F10"):
        return
    key("m")
    if not wait_for(dialog("Task: Call the bank about the loan"), "the completion notes after M"):
        return
    type_text("Paid in person")
    key("alt+o")
    wait_for(lambda: calendar_day(day)().name.endswith(", 1 task"), "the day without a task not done")
    wait_for(stored("gridComp.grd", "Paid in person"), "the completion note in gridComp.grd")


# The menus by their keys, each with the start of an item it holds.
MENUS = [("F10", "File", "Exit"), ("alt+e", "Edit", "Undo"), ("alt+n", "Navigate", "Today"),
         ("alt+r", "Resize", "4-month Calendars Width"), ("alt+l", "Help", "About")]


def open_menu(title):
    """The menu bar's menu of that title while its pop-up shows."""
    def menu():
        bar = find(lambda node: node.getRoleName() == "menu bar")
        for item in bar:
            if item.name == title:
                for popup in item:
                    if showing(popup):
                        return popup
        return None
    return menu


def open_every_menu(heard):
    """Each menu opens by its key and Down walks every item it has; the screen reader hears each item. The
    menu bar's Filters command opens its window by Alt+I. Escape gives the keyboard back to the day list."""
    for keys, title, holds in MENUS:
        mark = heard.mark()
        key(keys)
        popup = wait_for(open_menu(title), "the %s menu after %s" % (title, keys), 5)
        if popup is not None:
            items = [item.name for item in popup
                     if item.name and item.getState().contains(pyatspi.STATE_ENABLED)]
            check(any(item.startswith(holds) for item in items), "the %s menu holds %r" % (title, items))
            key(*["Down"] * len(items))
            walked = {name for event, role, name in heard.since(mark) if event == "focus" and role == "menu item"}
            missing = set(items) - walked
            check(not missing, "Down in the %s menu never reached %r" % (title, sorted(missing)))
        key("Escape", "Escape")
        wait_for(lambda: not open_menu(title)(), "the %s menu to close" % title, 5)
        wait_for(lambda: inside(focused(), "Date Oriented Tasks"), "the keyboard in the day list after " + title, 5)
    key("alt+i")
    if wait_for(dialog("Task Filters"), "the filters after Alt+I"):
        key("Escape")
        wait_for(lambda: not dialog("Task Filters")(), "the filters to close after Escape")


def next_minute():
    """The first minute that begins at least 8 seconds from now: time enough to type its task."""
    moment = datetime.datetime.now() + datetime.timedelta(seconds=68)
    return moment.replace(second=0, microsecond=0)


def answer_an_alarm():
    """A task of today with its alarm on, due at the next minute: the alarm panel comes up as an alert with
    the keyboard, and Return clears it."""
    key("ctrl+Home")
    if not tab_to("Date Oriented Tasks"):
        return
    key("Insert")
    if not wait_for(dialog("Edit Task"), "the editor after Insert"):
        return
    type_text("Feed the cat")
    due = next_minute()
    key("alt+t", "ctrl+a")
    type_text(due.strftime("%H:%M"))
    key("alt+a", "alt+o")
    wait_for(stored("grid.grd", "Feed the cat"), "the task with the alarm in grid.grd")
    seconds = (due - datetime.datetime.now()).total_seconds() + 15
    alert = wait_for(lambda: find(lambda node: node.getRoleName() == "alert" and showing(node)),
                     "the alarm panel at " + due.strftime("%H:%M"), seconds)
    if alert is None:
        return
    check("Feed the cat" in alert.name, "the alarm panel says %r" % alert.name)
    check(alert.getState().contains(pyatspi.STATE_FOCUSED), "the alarm panel does not have the keyboard")
    key("Return")
    wait_for(lambda: not showing(alert), "the alarm panel to go after Return")

    def none_waiting():
        with open(os.path.join(os.environ["CORVANE_DATA"], "alarms.json"), encoding="utf-8") as f:
            return json.load(f)["pending"] == []
    wait_for(none_waiting, "no alarm waiting in alarms.json")


def keyboard_week():
    subprocess.run(["xdotool", "search", "--sync", "--name", "^Corvane$", "windowactivate", "--sync"], check=True)
    time.sleep(0.5)
    day = pick_a_day()
    heard = Heard()
    if add_task(day) and edit_task():
        complete_task(heard, day)
    open_every_menu(heard)
    heard.stop()
    answer_an_alarm()


wait_for(application, "the window on the accessibility bus", 60)
wait_for(lambda: calendar_day("")(), "the calendars")
check_tree()
keyboard_week()
print("%d failures" % len(failures))
sys.exit(1 if failures else 0)

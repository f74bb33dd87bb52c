"""What a screen reader finds in the running window, and a keyboard-only flow through it.

Run by check-accessibility.sh with the window already starting on its own X server and buses."""
import re
import subprocess
import sys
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


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "80", *keys], check=True)
    time.sleep(0.4)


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


def keyboard_flow():
    subprocess.run(["xdotool", "search", "--sync", "--name", "^Corvane$", "windowactivate", "--sync"], check=True)
    time.sleep(0.5)
    key("ctrl+Home")
    today = time.strftime("%A, %-d %B %Y")
    check(calendar_day(today)().getState().contains(pyatspi.STATE_SELECTED), "today is not the selected day")
    # The arrows in the other list move the day, and the screen reader stays in that list.
    if tab_to("Non-Date Oriented Tasks"):
        focus_after(["Right"], "Non-Date Oriented Tasks")
    tomorrow = time.strftime("%A, %-d %B %Y", time.localtime(time.time() + 86400))
    check(calendar_day(tomorrow)().getState().contains(pyatspi.STATE_SELECTED), "Right did not pick tomorrow")

    # Add a task from the day list.
    if not tab_to("Date Oriented Tasks"):
        return
    key("Insert")
    wait_for(lambda: find(named("dialog", "Edit Task")), "the editor")
    type_text("Call the bank")
    key("alt+o")
    wait_for(lambda: "1 task, 1 not done" in calendar_day(tomorrow)().name, "the added task on its day")
    wait_for(lambda: find(lambda node: node.getRoleName() == "table cell" and node.name == "Call the bank"),
             "the added task in the day list")


wait_for(application, "the window on the accessibility bus", 60)
wait_for(lambda: calendar_day("")(), "the calendars")
check_tree()
keyboard_flow()
print("%d failures" % len(failures))
sys.exit(1 if failures else 0)

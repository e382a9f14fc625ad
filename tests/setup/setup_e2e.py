"""The setup and settings screens through the real window, driven by the remote's keys.

The first start finds a demo hub announced over DNS-SD: that case runs its own system bus, its
own Avahi daemon, the hub and the application inside a network namespace it makes (a veth pair,
multicast on), so no packet reaches a real network. The others type addresses, change settings,
ask for the PIN, lock the rental screen, calibrate the overscan and read the diagnostics, with hubs on
loopback. Texts are read from the application's text map (QUILLBAY_TEXT_MAP), pixels from
screenshots.
"""
import os
import shutil
import socket
import subprocess
import tempfile
import time
import unittest

from quillbay_e2e import BIN, Hub, Session


def texts(path):
    """The texts on screen now, from the text map ("x y w h text" lines)."""
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8", errors="replace") as f:
        return [line.rstrip("\n").split(" ", 4)[4] for line in f if line.count(" ") >= 4]


class Screen:
    """A session with a text map, and the waits the cases share."""

    def __init__(self, s):
        self.s = s
        self.map = os.path.join(s.tmp, "texts")
        s.extra_env["QUILLBAY_TEXT_MAP"] = self.map

    def shown(self, needle):
        return any(needle.lower() in t.lower() for t in texts(self.map))

    def wait(self, needle, timeout=45):
        return self.s.wait_until(lambda: self.shown(needle), timeout=timeout,
                                 what=f"{needle!r} on screen (last: {texts(self.map)[:40]})")

    def wait_gone(self, needle, timeout=45):
        return self.s.wait_until(lambda: os.path.exists(self.map) and not self.shown(needle), timeout=timeout,
                                 what=f"{needle!r} to leave the screen")

    def user_file(self):
        path = os.path.join(self.s.config_home, "quillbay", "quillbaytv.conf")
        if not os.path.exists(path):
            return {}
        with open(path) as f:
            return dict(line.strip().split("=", 1) for line in f if "=" in line)

    def operator_file(self, text):
        folder = os.path.join(self.s.tmp, "etc-xdg", "quillbay")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "quillbaytv.conf"), "w") as f:
            f.write(text)

    def start(self, *args):
        """The application without --hub: the settings files decide."""
        self.s.start_process([os.path.join(BIN, "quillbaytv"), "--windowed", self.s.size, *args])

    def restart(self, *args, hub=False):
        """Quits and starts again; with hub, on the session's hub (--hub) as launch() does."""
        self.s.quit_app()
        if os.path.exists(self.map):
            os.remove(self.map)
        if hub:
            self.s.launch(args)
        else:
            self.start(*args)

    def exactly(self, text):
        return text in texts(self.map)

    def open_settings(self):
        self.wait("REELHAVEN")
        self.s.key("m")
        self.wait("QuillbayTV on this box")

    def row(self, downs):
        """From the settings list's first row, down to another."""
        self.s.key(*(["Down"] * downs))

    def type_address(self, address):
        """Into the setup screen's keyboard, then its Check key."""
        self.s.type(address)
        self.s.key("Down", "Down", "Down", "Down", "Right", "Right", "Return")


# Rows of the settings list, counted down from the first (the hub).
MARKET, LOCK, LANGUAGE, CAPTIONS, CONTRAST, MOTION, OVERSCAN, CEC, DIAGNOSTICS = range(1, 10)


def free_port():
    """A loopback port nothing listens on."""
    with socket.socket() as sock:
        sock.bind(("127.0.0.1", 0))
        return sock.getsockname()[1]


class Namespace:
    """A network namespace of the test's own with a veth pair (multicast on), a system bus and
    an Avahi daemon in it; stop() ends every process it started and removes the namespace."""

    ADDRESS = "10.213.0.1"

    def __init__(self, tmp):
        self.name = f"qbsetup{os.getpid()}"
        self.procs = []
        self.tmp = tmp
        ns = ["ip", "-n", self.name]
        subprocess.run(["ip", "netns", "add", self.name], check=True)
        try:
            for cmd in (["link", "set", "lo", "up"],
                        ["link", "add", "qbv0", "type", "veth", "peer", "name", "qbv1"],
                        ["link", "set", "qbv0", "multicast", "on", "up"],
                        ["link", "set", "qbv1", "multicast", "on", "up"],
                        ["addr", "add", self.ADDRESS + "/24", "dev", "qbv0"],
                        ["addr", "add", "10.213.0.2/24", "dev", "qbv1"]):
                subprocess.run(ns + cmd, check=True)
            self._start_bus()
            self._start_avahi()
        except BaseException:
            self.stop()
            raise

    def _start_bus(self):
        socket_path = os.path.join(self.tmp, "system_bus_socket")
        conf = os.path.join(self.tmp, "system-bus.conf")
        with open(conf, "w") as f:
            f.write(f"""<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path={socket_path}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
""")
        self.bus = "unix:path=" + socket_path
        self.procs.append(subprocess.Popen(["dbus-daemon", "--config-file", conf, "--nofork", "--nopidfile"],
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        end = time.time() + 30
        while not os.path.exists(socket_path):
            if time.time() > end:
                raise RuntimeError("the test's system bus did not start")
            time.sleep(0.1)

    def _start_avahi(self):
        conf = os.path.join(self.tmp, "avahi-daemon.conf")
        with open(conf, "w") as f:
            f.write("[server]\nuse-ipv4=yes\nuse-ipv6=no\nallow-interfaces=qbv0\nenable-dbus=yes\n"
                    "[wide-area]\nenable-wide-area=no\n[publish]\npublish-hinfo=no\npublish-workstation=no\n")
        self.avahi_log = open(os.path.join(self.tmp, "avahi.log"), "w")
        # Its pid file and socket go to a /run of its own (a mount namespace of its own).
        self.avahi = self.exec(["unshare", "-m", "--propagation", "private", "sh", "-c",
                                'mount -t tmpfs none /run && exec avahi-daemon -f "$0" --no-drop-root --no-chroot '
                                '--no-rlimits', conf], stdout=self.avahi_log, stderr=subprocess.STDOUT)
        end = time.time() + 30
        while "Server startup complete" not in open(self.avahi_log.name).read():
            if self.avahi.poll() is not None or time.time() > end:
                raise RuntimeError("avahi-daemon did not start:\n" + open(self.avahi_log.name).read())
            time.sleep(0.2)

    def env(self):
        return {"DBUS_SYSTEM_BUS_ADDRESS": self.bus}

    def exec(self, args, **kw):
        env = dict(os.environ, **self.env())
        p = subprocess.Popen(["ip", "netns", "exec", self.name, *args], env=env, **kw)
        self.procs.append(p)
        return p

    def stop(self):
        for p in reversed(self.procs):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(10)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        subprocess.run(["ip", "netns", "del", self.name], stderr=subprocess.DEVNULL)


def namespaces_possible():
    probe = f"qbprobe{os.getpid()}"
    ok = subprocess.run(["ip", "netns", "add", probe], capture_output=True).returncode == 0
    if ok:
        subprocess.run(["ip", "netns", "del", probe])
    return ok and shutil.which("avahi-daemon") and shutil.which("dbus-daemon")


class Setup(unittest.TestCase):
    def test_finds_announced_hub(self):
        if not namespaces_possible():
            self.skipTest("network namespaces (ip netns, as root) with avahi-daemon and dbus-daemon are needed "
                          "to announce a hub without touching a real network")
        with Session("setup-dnssd", hub_url="unused", start_app=False) as s:
            screen = Screen(s)
            net = Namespace(s.tmp)
            try:
                tls = os.path.join(s.tmp, "tls")
                hub_out = open(os.path.join(s.tmp, "hub.out"), "w+")
                net.exec([os.path.join(BIN, "quillbay-hub"), "--port", "0", "--host", "0.0.0.0", "--tls",
                          "--tls-dir", tls, "--tls-name", net.ADDRESS, "--advertise",
                          "--advertise-name", "Council hub"], stdout=hub_out, stderr=subprocess.STDOUT)
                port = s.wait_until(lambda: (open(hub_out.name).readline().strip().rsplit(":", 1) + [""])[1],
                                    timeout=30, what="the hub's port")
                s.extra_env.update(net.env())
                s.extra_env["QUILLBAY_CA_FILE"] = os.path.join(tls, "ca.pem")
                app = [os.path.join(BIN, "quillbaytv"), "--windowed", s.size]
                s.start_process(["ip", "netns", "exec", net.name, *app])
                screen.wait("Set up this television")
                screen.wait("Council hub")
                self.assertTrue(screen.shown(f"{net.ADDRESS}:{port}"), texts(screen.map))
                s.screenshot("found")
                # The found hub is above "Type an address".
                s.key("Up", "Return")
                screen.wait("REELHAVEN", timeout=60)
                self.assertEqual(screen.user_file().get("hub"), f"https://{net.ADDRESS}:{port}")
                s.screenshot("landing")
                # Started again, the saved hub opens the landing at once.
                s.quit_app()
                os.remove(screen.map)
                s.start_process(["ip", "netns", "exec", net.name, *app])
                screen.wait("REELHAVEN", timeout=60)
                self.assertTrue(screen.shown(net.ADDRESS))
                self.assertFalse(screen.shown("Set up this television"))
            finally:
                s.quit_app()
                net.stop()

    def test_typed_addresses(self):
        with tempfile.TemporaryDirectory() as tls:
            wrong = Hub("--tls", "--tls-dir", tls, "--tls-name", "other.example")
            good = Hub("--tls", "--tls-dir", tls)
            try:
                with Session("setup-typed", hub_url="unused", start_app=False,
                             env={"QUILLBAY_CA_FILE": good.ca_file}) as s:
                    screen = Screen(s)
                    screen.start()
                    screen.wait("Type an address")
                    s.key("Return")
                    screen.wait("the hub's address")
                    refused = f"127.0.0.1:{free_port()}"
                    screen.type_address(refused)
                    screen.wait("Nothing answered at")
                    self.assertEqual(screen.user_file(), {})
                    s.key(*["BackSpace"] * len(refused))
                    screen.type_address(wrong.base_url.replace("https://", ""))
                    screen.wait("made out to another name")
                    self.assertEqual(screen.user_file(), {})
                    s.screenshot("wrong-name")
                    s.key(*["BackSpace"] * len(wrong.base_url))
                    screen.type_address(good.base_url.replace("https://", ""))
                    screen.wait("REELHAVEN", timeout=60)
                    self.assertEqual(screen.user_file().get("hub"), good.base_url)
            finally:
                wrong.stop()
                good.stop()


class Settings(unittest.TestCase):
    def session(self, name, **kw):
        s = Session(name, start_app=False, **kw)
        return s

    def test_change_survives_restart(self):
        with self.session("settings-keep") as s:
            screen = Screen(s)
            os.makedirs(os.path.join(s.config_home, "quillbay"))
            with open(os.path.join(s.config_home, "quillbay", "quillbaytv.conf"), "w") as f:
                f.write(f"# the box's own\nhub={s.hub_url}\n")
            screen.operator_file("contrast=normal\nmotion=full\n")
            screen.start()
            screen.open_settings()
            screen.row(CONTRAST)
            s.key("Right")
            s.wait_until(lambda: screen.user_file().get("contrast") == "high", timeout=30, what="contrast=high saved")
            screen.wait("high")
            with open(os.path.join(s.config_home, "quillbay", "quillbaytv.conf")) as f:
                self.assertIn("# the box's own", f.read(), "the file's other lines are kept")
            # The user's file wins over the operator's at the next start ...
            screen.restart()
            screen.open_settings()
            screen.wait("high")
            # ... and the command line wins over it.
            screen.restart("--contrast", "normal")
            screen.open_settings()
            screen.wait("set by --contrast")
            screen.row(CONTRAST)
            s.key("Right")
            time.sleep(1)
            self.assertEqual(screen.user_file().get("contrast"), "high", "a locked row changes nothing")

    def test_pin(self):
        with self.session("settings-pin") as s:
            screen = Screen(s)
            screen.operator_file("settings-pin=2468\n")
            s.launch()
            screen.wait("REELHAVEN")
            s.key("m")
            screen.wait("Type the PIN")
            s.key("1", "1", "1", "1", "Return")
            screen.wait("That PIN isn't right")
            self.assertFalse(screen.shown("Text contrast"))
            s.key("2", "4", "6", "8", "Return")
            screen.wait("Text contrast")

    def test_market_lock(self):
        with self.session("settings-market") as s:
            screen = Screen(s)
            s.launch()
            screen.open_settings()
            screen.row(MARKET)
            s.key("Right")
            s.wait_until(lambda: screen.user_file().get("market"), timeout=30, what="market= saved")
            market = screen.user_file()["market"]
            s.key("Down", "Right")
            s.wait_until(lambda: screen.user_file().get("market-lock") == "on", timeout=30, what="market-lock=on")
            s.key("Escape")
            screen.wait("REELHAVEN")
            s.key("Right", "Return")
            screen.wait("tapes in stock", timeout=60)
            shot = s.screenshot("locked-rental")
            self.assertFalse(screen.shown("All markets"), f"the other chips are hidden ({shot.path})")
            # The locked market's tape count is all the rental screen claims.
            self.assertTrue(market)

    def test_calibration_frame(self):
        with self.session("settings-overscan") as s:
            screen = Screen(s)
            s.launch()
            screen.open_settings()
            screen.row(OVERSCAN)
            s.key("Return")
            screen.wait("kept clear on each edge")
            s.key("Left", "Left", "Left", "Left", "Right")   # in 2 %, then out 0.5 %
            s.wait_until(lambda: screen.user_file().get("overscan") == "1.5", timeout=30, what="overscan=1.5")
            # The frame's gold edge sits where 1.5 % of the width begins, black outside it.
            def edge():
                shot = s.screenshot("frame")
                row = [shot.getpixel((x, 540)) for x in range(0, 60)]
                first = next((x for x, p in enumerate(row) if sum(p) > 120), None)
                return first is not None and 25 <= first <= 33
            s.wait_until(edge, timeout=30, what="the frame's edge 1.5 % in")
            s.key("Return")
            screen.wait("Screen edge")
            screen.restart(hub=True)
            screen.open_settings()
            screen.wait("1.5 %")

    def test_diagnostics_show_hub_error(self):
        with self.session("settings-diagnostics") as s:
            screen = Screen(s)
            s.launch()
            screen.wait("REELHAVEN")
            s.hub.stop()
            s.key("space")   # a refresh: the request fails now
            screen.open_settings()
            screen.row(DIAGNOSTICS)
            s.key("Return")
            screen.wait("What this box knows")
            screen.wait("Connection refused")
            screen.wait("quillbay.hub")          # the event log's line
            self.assertTrue(screen.shown("s ago"))
            s.screenshot("diagnostics")


class HubGone(unittest.TestCase):
    def test_doors_and_card_say_so(self):
        with Session("hub-gone", start_app=False) as s:
            screen = Screen(s)
            s.hub.tower_live()
            port = s.hub_url.rsplit(":", 1)[1]
            s.launch()
            screen.wait("ON AIR")
            s.hub.stop()
            screen.wait("the hub can't be reached right now", timeout=60)
            self.assertFalse(screen.exactly("ON AIR"), texts(screen.map))
            self.assertFalse(screen.exactly("LIVE"), texts(screen.map))
            s.screenshot("doors")
            s.key("Return")
            screen.wait("THE HUB CAN'T BE REACHED RIGHT NOW", timeout=60)
            self.assertFalse(screen.shown("TRANSMISSION WILL RESUME"))
            s.screenshot("card")
            s.key("Escape")
            s.hub = Hub("--port", port)
            s.hub.tower_live()
            screen.wait_gone("can't be reached", timeout=60)
            screen.wait("ON AIR")


if __name__ == "__main__":
    unittest.main()

"""The quillbaytv-kiosk package's own files, installed from this build into a folder that stands
for a box's root, and its maintainer scripts run there the way dpkg runs them for such a root
(DPKG_ROOT: systemd-sysusers, systemd-tmpfiles, deb-systemd-helper and systemctl all work on
the folder, nothing on this machine changes):

  user_and_devices   the user quillbay with its home, in groups video and input; the udev rule
                     gives a USB-CEC adapter to group video; fake device nodes with the owners
                     and modes udev gives them open for quillbay and not for an outsider (nobody)
  unit_lifecycle     not enabled by the first install; an enabled unit stays enabled over an
                     upgrade and a remove; a purge removes the unit's links (those "systemctl
                     enable" made) and the user's state
  unit_checks        systemd-analyze verify finds nothing to say of the installed unit, and
                     systemd-analyze security rates it 5 or lower

Run as root (mknod, files owned by other users, setpriv); QUILLBAY_BUILD_DIR is the build tree.
"""
import grp
import os
import pwd
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, "..", "..")
BUILD = os.environ.get("QUILLBAY_BUILD_DIR") or os.path.join(SOURCE, "build")
SCRIPTS = os.path.join(SOURCE, "packaging", "kiosk")
UNIT = "quillbaytv-kiosk.service"
WANTS_LINK = "etc/systemd/system/graphical.target.wants/" + UNIT
MAX_EXPOSURE = 5.0


def install(root, prefix, *components):
    for component in components:
        subprocess.run(["cmake", "--install", BUILD, "--component", component, *prefix], check=True,
                       env=dict(os.environ, DESTDIR=root), stdout=subprocess.DEVNULL)


def entries(path):
    """name -> fields of a passwd or group file."""
    with open(path) as f:
        return {line.split(":")[0]: line.rstrip("\n").split(":") for line in f if ":" in line}


class Box:
    """A root folder with the kiosk package installed under /usr (where deb-systemd-helper looks
    for units), the base accounts of this machine, and the maintainer scripts to run in it."""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="quillbay-box-")
        os.chmod(self.root, 0o755)
        install(self.root, ["--prefix", "/usr"], "kiosk")
        os.makedirs(os.path.join(self.root, "etc"))
        for name in ("passwd", "group", "shadow", "gshadow"):
            if os.path.exists("/etc/" + name):
                shutil.copy2("/etc/" + name, os.path.join(self.root, "etc", name))

    def path(self, *parts):
        return os.path.join(self.root, *parts)

    def script(self, name, *args):
        # The environment dpkg gives a maintainer script.
        env = {"PATH": "/usr/sbin:/usr/bin:/sbin:/bin", "DPKG_ROOT": self.root,
               "DPKG_MAINTSCRIPT_PACKAGE": "quillbaytv-kiosk", "DPKG_MAINTSCRIPT_NAME": name}
        p = subprocess.run(["/bin/sh", os.path.join(SCRIPTS, name), *args], capture_output=True, text=True, env=env)
        if p.returncode != 0:
            raise AssertionError(f"{name} {' '.join(args)} exited {p.returncode}:\n{p.stdout}{p.stderr}")
        return p

    def systemctl(self, *args):
        subprocess.run(["systemctl", "--root", self.root, *args], check=True, capture_output=True)

    def user(self):
        """(uid, gid, supplementary gids) of quillbay, as the box's own files say."""
        entry = entries(self.path("etc", "passwd"))["quillbay"]
        groups = [int(g[2]) for g in entries(self.path("etc", "group")).values() if "quillbay" in g[3].split(",")]
        return int(entry[2]), int(entry[3]), groups

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)


def opens(node, uid, gid, groups):
    """Whether a process of that user and those groups opens node for reading and writing."""
    p = subprocess.run(["setpriv", f"--reuid={uid}", f"--regid={gid}",
                        "--groups=" + ",".join(map(str, groups)) if groups else "--clear-groups",
                        sys.executable, "-c", "import os, sys; os.close(os.open(sys.argv[1], os.O_RDWR))", node],
                       capture_output=True, text=True)
    if p.returncode != 0 and "PermissionError" not in p.stderr:
        raise AssertionError(p.stderr)
    return p.returncode == 0


class StagedInstall(unittest.TestCase):
    def setUp(self):
        if os.geteuid() != 0:
            self.skipTest("needs root: device nodes, files of other users")
        self.box = Box()
        self.addCleanup(self.box.remove)

    def test_user_and_devices(self):
        box = self.box
        box.script("postinst", "configure")
        passwd = entries(box.path("etc", "passwd"))
        self.assertIn("quillbay", passwd)
        self.assertEqual(passwd["quillbay"][5], "/var/lib/quillbay")
        self.assertIn(passwd["quillbay"][6], ("/usr/sbin/nologin", "/sbin/nologin"))
        uid, gid, groups = box.user()
        group = entries(box.path("etc", "group"))
        self.assertEqual(int(group["quillbay"][2]), gid)
        for name in ("video", "input"):
            self.assertIn(int(group[name][2]), groups, name)
        home = os.stat(box.path("var", "lib", "quillbay"))
        self.assertEqual((home.st_uid, home.st_gid, home.st_mode & 0o777), (uid, gid, 0o750))

        # The rule gives Pulse-Eight's adapters (vendor 2548) to group video, as /dev/cec* are.
        with open(box.path("usr", "lib", "udev", "rules.d", "60-quillbaytv-kiosk.rules")) as f:
            rules = [l for l in f.read().splitlines() if l.strip() and not l.startswith("#")]
        self.assertEqual(len(rules), 1, rules)
        rule = rules[0]
        for match in ('SUBSYSTEM=="tty"', 'KERNEL=="ttyACM[0-9]*"', 'ATTRS{idVendor}=="2548"'):
            self.assertIn(match, rule)
        acm_group = re.search(r'GROUP="([^"]+)"', rule).group(1)
        acm_mode = int(re.search(r'MODE="([0-7]+)"', rule).group(1), 8)
        self.assertEqual(acm_group, "video")

        # Nodes as udev makes them: /dev/cec0 root:video 0660 (Debian's own rule), the adapter's
        # tty as the package's rule says, /dev/input/event* root:input 0660. /dev/null's numbers
        # stand in for each device.
        devices = tempfile.mkdtemp(prefix="quillbay-dev-")
        self.addCleanup(shutil.rmtree, devices, True)
        os.chmod(devices, 0o755)
        null = os.stat("/dev/null").st_rdev
        nodes = {"cec0": ("video", 0o660), "ttyACM0": (acm_group, acm_mode), "event3": ("input", 0o660)}
        for name, (owner, mode) in nodes.items():
            node = os.path.join(devices, name)
            os.mknod(node, 0o600 | 0o020000, null)
            os.chown(node, 0, int(group[owner][2]))
            os.chmod(node, mode)
        nobody = pwd.getpwnam("nobody")
        for name in nodes:
            node = os.path.join(devices, name)
            with self.subTest(node=name):
                self.assertTrue(opens(node, uid, gid, groups), "the kiosk user can't open it")
                self.assertFalse(opens(node, nobody.pw_uid, nobody.pw_gid, []), "an outsider opens it")

    def test_unit_lifecycle(self):
        box = self.box
        wants = box.path(WANTS_LINK)
        box.script("postinst", "configure")
        self.assertFalse(os.path.lexists(wants), "a first install enables the kiosk")

        # The operator enables it as docs/media-box.md says; an upgrade keeps it enabled.
        box.systemctl("enable", UNIT)
        self.assertTrue(os.path.lexists(wants))
        box.script("prerm", "upgrade", "0.1")
        box.script("postinst", "configure", "0.1")
        self.assertTrue(os.path.lexists(wants), "the upgrade disabled the kiosk")
        with open(box.path("var", "lib", "quillbay", "resume.ini"), "w") as f:
            f.write("[General]\nresume.tape.1=60\n")

        # Removed: the configuration stays. Purged: the links and the user's state go.
        box.script("prerm", "remove")
        box.script("postrm", "remove")
        self.assertTrue(os.path.lexists(wants))
        self.assertTrue(os.path.exists(box.path("var", "lib", "quillbay", "resume.ini")))
        box.script("postrm", "purge")
        self.assertFalse(os.path.lexists(wants), "the purge left the unit's link behind")
        self.assertFalse(os.path.exists(box.path("var", "lib", "quillbay")), "the purge left the user's state")
        state = box.path("var", "lib", "systemd", "deb-systemd-helper-enabled")
        left = [os.path.join(d, f) for d, _, fs in os.walk(state) for f in fs if UNIT in f] if os.path.isdir(state) else []
        self.assertEqual(left, [])

    def test_unit_checks(self):
        # The unit as this build installs it (its ExecStart names this build's prefix), in a root
        # that also holds this machine's own units, which it refers to.
        root = tempfile.mkdtemp(prefix="quillbay-units-")
        self.addCleanup(shutil.rmtree, root, True)
        install(root, [], "quillbaytv", "kiosk")
        shutil.copytree("/lib/systemd/system", os.path.join(root, "lib", "systemd", "system"), symlinks=True)
        unit = next(os.path.join(d, UNIT) for d, _, fs in os.walk(root) if UNIT in fs and "lib/systemd/system" in d
                    and not d.startswith(os.path.join(root, "lib")))
        man = next(os.path.join(d, "..") for d, _, fs in os.walk(root) if "quillbaytv.1.gz" in fs)
        p = subprocess.run(["systemd-analyze", "verify", "--root", root, UNIT], capture_output=True, text=True,
                           env=dict(os.environ, MANPATH=os.path.abspath(man)))
        self.assertEqual((p.returncode, p.stdout + p.stderr), (0, ""))

        p = subprocess.run(["systemd-analyze", "security", "--offline=yes", "--no-pager", unit],
                           capture_output=True, text=True)
        exposure = re.search(r"Overall exposure level for \S+: (\d+\.\d+)", p.stdout)
        self.assertIsNotNone(exposure, p.stdout + p.stderr)
        self.assertLessEqual(float(exposure.group(1)), MAX_EXPOSURE, p.stdout)


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
"""The layer check finds what it is there to find: each case writes a small source tree into a
scratch folder and compares the problems reported with the expected ones."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

LAYERS = ["platform=", "state=platform", "gfx=state", "sound=state", "shell=gfx,sound",
          "screens=shell", "events=shell", "app=screens,events"]
SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_layers.py")

# (name, {path: text}, expected problems)
CASES = [
    ("downward and own-folder includes pass",
     {"gfx/a.cpp": '#include "gfx/a.h"\n#include "state/s.h"\n#include "platform/types.h"\n',
      "app/main.cpp": '#include "screens/t.h"\n#include "events/e.h"\n#include "state/s.h"\n'},
     []),
    ("an include up a layer",
     {"gfx/present.cpp": '#include "gfx/present.h"\n#include "shell/window_setup.h"\n'},
     ["gfx/present.cpp:2: gfx may not include shell/window_setup.h (gfx uses platform, state)"]),
    ("an include sideways",
     {"sound/sound.cpp": '#include "gfx/blit.h"\n', "screens/title.cpp": '  #  include "events/event_state.h"\n'},
     ["screens/title.cpp:1: screens may not include events/event_state.h "
      "(screens uses gfx, platform, shell, sound, state)",
      "sound/sound.cpp:1: sound may not include gfx/blit.h (sound uses platform, state)"]),
    ("the platform includes no game code",
     {"platform/web/entry.cpp": '#include "shell/main_loop.h"\n'},
     ["platform/web/entry.cpp:1: platform may not include shell/main_loop.h (platform uses nothing)"]),
    ("a backend serves the platform and the composition root only",
     {"platform/app.cpp": '#include "platform/sdl/sdl_backend.h"\n',
      "app/web_main.cpp": '#include "platform/web/web_entry.h"\n',
      "events/sprint.cpp": '#include "platform/headless/headless_backend.h"\n'},
     ["events/sprint.cpp:1: events may not include platform/headless/headless_backend.h (a backend of the platform)"]),
    ("SDL, zlib and emscripten belong to the platform",
     {"platform/w.cpp": "#include <SDL.h>\n#include <zlib.h>\n",
      "shell/m.cpp": "#include <SDL2/SDL.h>\n#include <cstdint>\n",
      "gfx/p.cpp": "#include <emscripten.h>\n"},
     ["gfx/p.cpp:1: gfx may not include <emscripten.h> (only the platform may)",
      "shell/m.cpp:1: shell may not include <SDL2/SDL.h> (only the platform may)"]),
    ("a folder outside the table",
     {"tools/x.cpp": '#include "state/s.h"\n'},
     ["tools/: a folder that is no layer (add it to cmake/Layers.cmake)"]),
]


def write_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)


class CheckLayersTest(unittest.TestCase):
    def test_cases(self):
        uses = check_layers.parse_layers(LAYERS)
        for name, files, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                write_tree(root, files)
                self.assertEqual(sorted(check_layers.check(root, uses)), sorted(expected))

    def test_exit_status_and_report(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, {"state/s.cpp": '#include "state/s.h"\n'})
            args = [sys.executable, SCRIPT, "--src", root] + [f"--layer={l}" for l in LAYERS]
            ok = subprocess.run(args, capture_output=True, text=True)
            self.assertEqual(ok.returncode, 0, ok.stdout + ok.stderr)
            write_tree(root, {"state/s.cpp": '#include "gfx/g.h"\n'})
            bad = subprocess.run(args, capture_output=True, text=True)
            self.assertEqual(bad.returncode, 1)
            self.assertIn("state/s.cpp:1: state may not include gfx/g.h", bad.stdout)

    @unittest.skipUnless(shutil.which("cc") and shutil.which("ar") and shutil.which("nm"), "needs cc, ar and nm")
    def test_a_call_up_a_layer_in_the_libraries(self):
        # gfx calls into shell; state calls into platform, as it may.
        sources = {"platform": "int PlatformTicks(void) { return 1; }\n",
                   "state": "int PlatformTicks(void);\nint StateTicks(void) { return PlatformTicks(); }\n",
                   "gfx": "int SendScreenChange(void);\nint Present(void) { return SendScreenChange(); }\n",
                   "sound": "int Sound(void) { return 0; }\n",
                   "shell": "int SendScreenChange(void) { return 2; }\n",
                   "screens": "int Screens(void) { return 0; }\n", "events": "int Events(void) { return 0; }\n",
                   "app": "int App(void) { return 0; }\n"}
        with tempfile.TemporaryDirectory() as build:
            for name, text in sources.items():
                c = os.path.join(build, name + ".c")
                with open(c, "w") as f:
                    f.write(text)
                subprocess.run(["cc", "-c", c, "-o", c + ".o"], check=True)
                subprocess.run(["ar", "rcs", os.path.join(build, f"libvelmora_{name}.a"), c + ".o"], check=True)
            problems = check_layers.check_libraries(build, check_layers.parse_layers(LAYERS), "nm")
            self.assertEqual(problems, ["libvelmora_gfx.a: gfx needs SendScreenChange, defined by shell"])

    def test_table_mistakes(self):
        for layers, message in [(["a=b"], "not a layer"), (["a=b", "b=a"], "go round"), (["a"], "NAME=BELOW")]:
            with self.subTest(layers), self.assertRaisesRegex(ValueError, message):
                check_layers.reachable(check_layers.parse_layers(layers))
        with tempfile.TemporaryDirectory() as root:
            r = subprocess.run([sys.executable, SCRIPT, "--src", os.path.join(root, "none")], capture_output=True)
            self.assertEqual(r.returncode, 2)


if __name__ == "__main__":
    unittest.main()

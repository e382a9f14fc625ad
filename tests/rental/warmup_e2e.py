"""The landing screen draws the rental screen's pieces once, out of sight, soon after start, so the rental screen's
first opening builds no shader of its own (on a software renderer each one held the first frame
for tens of milliseconds). Counted in the graphics driver's shader cache, which gains an entry
for every shader it builds: opening the rental screen and walking its first shelf adds none.
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import quillbay_e2e as e2e  # noqa: E402

HEADER = (0, 130, 1920, 230)


def cache_entries(folder):
    return sorted(os.path.relpath(os.path.join(d, f), folder)
                  for d, _, files in os.walk(folder) for f in files if f != "index")


def main():
    with e2e.Session("rental-warmup", start_app=False) as s:
        cache = os.path.join(s.tmp, "shaders")
        s.extra_env.update({"MESA_SHADER_CACHE_DIR": cache, "MESA_SHADER_CACHE_DISABLE": "false"})
        s.log_app_info()
        s.launch()
        s.wait_for_text("REELHAVEN", timeout=60)
        s.wait_warmed_up()
        before = cache_entries(cache)
        if not before:
            print("SKIP: the graphics driver keeps no shader cache here")
            return
        s.key("Right", "Right", "Return", delay=0.4)
        s.wait_for_text("tapes in stock", timeout=60, box=HEADER)
        s.key("Down", delay=0.6)
        s.key("Right", "Right", delay=0.6)
        s.still_screenshot("walked", still_for=1.0)   # what the walk drew is drawn
        after = cache_entries(cache)
        new = sorted(set(after) - set(before))
        assert not new, (f"the rental screen built {len(new)} shaders the landing's warm-up had not "
                         f"({len(before)} before): add what it draws to RentalWarmup")
        print(f"rental opened and walked: no new shaders ({len(before)} built ahead)")


if __name__ == "__main__":
    main()

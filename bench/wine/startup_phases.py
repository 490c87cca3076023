# Runs a Windows program that writes start-up marks (win32/startup_trace.h)
# under Wine, and prints each mark's median time since launch and since the
# mark before it; bench/wine-startup-phases runs it inside a prefix.
#
#   startup_phases.py PROGRAM RUNS
import statistics, subprocess, sys, time

program, runs = sys.argv[1], int(sys.argv[2])
clock = time.CLOCK_MONOTONIC_RAW
order, samples = [], {}
for run in range(runs + 2):  # two warm-up runs, not counted
    start = time.clock_gettime_ns(clock) // 1000
    child = subprocess.Popen(["wine", program], stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, text=True)
    child.stdout.readline()
    arrival = time.clock_gettime_ns(clock) // 1000
    marks = [line.split() for line in child.stderr if line.startswith("mark ")]
    child.wait()
    if run < 2:
        continue
    for _, name, at in marks + [["", "first-frame", str(arrival)]]:
        if name not in samples:
            order.append(name)
            samples[name] = []
        samples[name].append((int(at) - start) / 1000)
print(f"{'mark':<14}{'since launch, ms':>18}{'since the last, ms':>20}")
last = 0.0
for name in order:
    at = statistics.median(samples[name])
    print(f"{name:<14}{at:>18.1f}{at - last:>20.1f}")
    last = at

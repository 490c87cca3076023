// Runs programs that end at their first frame (see first_frame.cpp) in turn,
// and compares each with the last one, the floor: time from fork() to the
// first frame, time from fork() to the end of the process, peak resident
// memory, and the CPU time the process used.
//
//   startup_runner [--runs N] [--warm-up N] [--samples] [--stderr]
//                  [--via LAUNCHER] [--arrival] PROGRAM... FLOOR
//
// --via runs each program through a launcher (wine for Windows programs);
// --arrival takes the first frame's moment as the time its line reaches the
// runner, for programs whose clock is not the runner's (Windows programs).
//
// What the programs write on standard error (Qt's notes about the platform)
// is dropped unless --stderr is given.
//
// The runs interleave (a round of one run of each, in an order that turns
// every round) so that a burst of load from elsewhere on the machine falls on
// all alike; the warm-up runs of each, discarded, fill the page cache.
// Medians, as the machine is shared. More than one program compares versions
// of the program with each other in one sitting.
// Plain POSIX and the standard library: the runner itself must stay small,
// since the kernel counts its memory in a child's peak until the exec.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

struct Sample {
    double firstFrameMs;
    double wholeRunMs;
    double peakRssMiB;
    double cpuMs;  // user and system time of the process (not of a wineserver)
    int paints;
};

struct Series {
    const char* path;
    std::vector<Sample> samples;
};

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "startup_runner: %s\n", what.c_str());
    std::exit(EXIT_FAILURE);
}

bool keepStderr = false;
const char* launcher = nullptr;
bool byArrival = false;

// One run of the program at `path`, from fork() to its exit.
Sample runOnce(const char* path) {
    int out[2];
    if (pipe(out) != 0) {
        fail(std::string("pipe: ") + std::strerror(errno));
    }
    const long long start = monotonicNs();
    const pid_t pid = fork();
    if (pid < 0) {
        fail(std::string("fork: ") + std::strerror(errno));
    }
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        if (!keepStderr) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDERR_FILENO);
            close(null);
        }
        if (launcher != nullptr) {
            char* const argv[] = {const_cast<char*>(launcher), const_cast<char*>(path), nullptr};
            execvp(launcher, argv);
        } else {
            char* const argv[] = {const_cast<char*>(path), nullptr};
            execv(path, argv);
        }
        std::fprintf(stderr, "startup_runner: cannot run %s: %s\n", path, std::strerror(errno));
        std::_Exit(127);
    }
    close(out[1]);
    std::string output;
    char buffer[256];
    long long arrivedAt = 0;
    for (;;) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n > 0) {
            output.append(buffer, static_cast<std::size_t>(n));
            const std::size_t line = output.find("first-frame ");
            if (arrivedAt == 0 && line != std::string::npos &&
                output.find('\n', line) != std::string::npos) {
                arrivedAt = monotonicNs();
            }
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) {
        fail(std::string("wait4: ") + std::strerror(errno));
    }
    const long long end = monotonicNs();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fail(std::string(path) + " did not end with status 0 (--stderr shows what it said)");
    }
    long long frameAt = 0;
    int paints = 0;
    const std::size_t line = output.find("first-frame ");
    if (line == std::string::npos ||
        std::sscanf(output.c_str() + line, "first-frame %lld paints %d", &frameAt, &paints) != 2) {
        fail(std::string(path) + " reported no first frame");
    }
    if (byArrival) {
        frameAt = arrivedAt;
    }
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return {static_cast<double>(frameAt - start) / 1e6, static_cast<double>(end - start) / 1e6,
            static_cast<double>(usage.ru_maxrss) / 1024.0, ms(usage.ru_utime) + ms(usage.ru_stime),
            paints};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

template <typename Field>
std::vector<double> column(const Series& series, Field field) {
    std::vector<double> values;
    for (const Sample& s : series.samples) {
        values.push_back(static_cast<double>(s.*field));
    }
    return values;
}

template <typename Field>
void row(const char* name, const std::vector<Series>& all, Field field, const char* format) {
    const double floorMedian = median(column(all.back(), field));
    std::printf("| %s |", name);
    for (const Series& series : all) {
        const std::vector<double> values = column(series, field);
        std::printf(" ");
        std::printf(format, median(values));
        std::printf(" (");
        std::printf(format, *std::min_element(values.begin(), values.end()));
        std::printf(") |");
    }
    for (std::size_t i = 0; i + 1 < all.size(); ++i) {
        std::printf(" %.2f |", median(column(all[i], field)) / floorMedian);
    }
    std::printf("\n");
}

int number(const char* text) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (*end != '\0' || n < 0 || n > 100000) {
        fail(std::string("not a count: ") + text);
    }
    return static_cast<int>(n);
}

}  // namespace

int main(int argc, char* argv[]) {
    int runs = 30;
    int warmUp = 2;
    bool printSamples = false;
    std::vector<const char*> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            runs = number(argv[++i]);
        } else if (arg == "--warm-up" && i + 1 < argc) {
            warmUp = number(argv[++i]);
        } else if (arg == "--samples") {
            printSamples = true;
        } else if (arg == "--stderr") {
            keepStderr = true;
        } else if (arg == "--via" && i + 1 < argc) {
            launcher = argv[++i];
        } else if (arg == "--arrival") {
            byArrival = true;
        } else {
            paths.push_back(argv[i]);
        }
    }
    if (paths.size() < 2 || runs < 1) {
        std::fprintf(stderr,
                     "usage: startup_runner [--runs N] [--warm-up N] [--samples] [--stderr] "
                     "[--via LAUNCHER] [--arrival] PROGRAM... FLOOR\n");
        return 2;
    }
    std::vector<Series> all;
    for (const char* path : paths) {
        all.push_back({path, {}});
    }
    const std::size_t n = all.size();
    for (int i = 0; i < warmUp; ++i) {
        for (Series& series : all) {
            runOnce(series.path);
        }
    }
    for (int i = 0; i < runs; ++i) {
        // Each round starts one further along, so no program always runs
        // right after the same other one.
        for (std::size_t k = 0; k < n; ++k) {
            Series& series = all[(k + static_cast<std::size_t>(i)) % n];
            series.samples.push_back(runOnce(series.path));
        }
    }

    if (printSamples) {
        for (const Series& s : all) {
            for (const Sample& x : s.samples) {
                std::printf("sample %s first-frame %.2f ms whole-run %.2f ms peak %.1f MiB\n",
                            s.path, x.firstFrameMs, x.wholeRunMs, x.peakRssMiB);
            }
        }
    }
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    std::printf("platform %s, %d runs of each, interleaved, after %d warm-up runs of each\n",
                launcher   ? launcher
                : platform ? platform
                           : "(Qt's default)",
                runs, warmUp);
    std::printf(
        "median (fastest) of each; the ratios are of medians, against the last (the "
        "floor)\n\n");
    std::printf("| |");
    for (const Series& series : all) {
        std::printf(" %s |", series.path);
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        std::printf(" %s / floor |", all[i].path);
    }
    std::printf("\n|---|");
    for (std::size_t i = 0; i + 1 < 2 * n; ++i) {
        std::printf("---:|");
    }
    std::printf("\n");
    row("start to first frame, ms", all, &Sample::firstFrameMs, "%.1f");
    row("start to exit, ms", all, &Sample::wholeRunMs, "%.1f");
    row("peak RSS, MiB", all, &Sample::peakRssMiB, "%.1f");
    row("CPU time to exit, ms", all, &Sample::cpuMs, "%.1f");
    row("widgets painted in the first frame", all, &Sample::paints, "%.0f");
    return 0;
}

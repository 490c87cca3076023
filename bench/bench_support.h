#pragma once

// What every benchmark program's main() does around its own set-up: Google
// Benchmark's options first, then the program's application and
// registrations, then the run.

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace bench {

// Takes Google Benchmark's options off the command line; false, once it has
// said which, when an option is left that nobody reads.
inline bool takeOptions(int& argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    return !benchmark::ReportUnrecognizedArguments(argc, argv);
}

// Runs every benchmark the options ask for and reports it.
inline int runAll() {
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}

}  // namespace bench

/*
 * Starts the program under test and ties its life to the driver's. A failure prints its reason,
 * kills the process registered through killOnFailure and exits with 1; otherwise the destructor
 * ends whatever still runs.
 */
#include "planner_process.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "deadline.h"
#include "utf8.h"

namespace wine_driver {
namespace {

PlannerProcess* current = nullptr;

}  // namespace

void fail(const std::string& what) {
    std::fprintf(stderr, "FAIL: %s\n", what.c_str());
    std::fflush(stderr);
    // std::exit does not destroy local objects, so ~PlannerProcess cannot be relied on to end the
    // program here.
    if (current != nullptr) {
        current->kill();
    }
    std::exit(1);
}

void killOnFailure(PlannerProcess* process) {
    current = process;
}

PlannerProcess::PlannerProcess(const std::string& path) {
    const std::wstring file = windowsPath(path);
    // CreateProcessW may write to its command line, hence a mutable buffer; the quotes keep a path
    // with spaces one argument.
    std::vector<wchar_t> commandLine;
    commandLine.push_back(L'"');
    commandLine.insert(commandLine.end(), file.begin(), file.end());
    commandLine.push_back(L'"');
    commandLine.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessW(file.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &info_)) {
        fail("cannot start " + path + " (error " + std::to_string(GetLastError()) + ")");
    }
}

PlannerProcess::~PlannerProcess() {
    if (running()) {
        kill();
    }
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
}

bool PlannerProcess::running() const {
    return WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
}

DWORD PlannerProcess::waitForExit(DWORD ms) {
    waitFor([this] { return !running(); }, ms, "the program to end");
    DWORD code = 0;
    GetExitCodeProcess(info_.hProcess, &code);
    return code;
}

void PlannerProcess::kill() {
    // Termination is asynchronous: the wait gives the process up to 5 s to be gone.
    TerminateProcess(info_.hProcess, 99);
    WaitForSingleObject(info_.hProcess, 5000);
}

}  // namespace wine_driver

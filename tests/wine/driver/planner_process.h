#pragma once

#include <windows.h>

#include <string>

namespace wine_driver {

// The program under test, started by the driver so that its exit code can be
// read; killed if the driver fails first.
class PlannerProcess {
public:
    // `path` is a Windows path, or under Wine a Unix one ("/…").
    explicit PlannerProcess(const std::string& path);
    ~PlannerProcess();
    PlannerProcess(const PlannerProcess&) = delete;
    PlannerProcess& operator=(const PlannerProcess&) = delete;

    DWORD id() const { return info_.dwProcessId; }
    DWORD threadId() const { return info_.dwThreadId; }
    bool running() const;
    // Waits for the process to end; its exit code.
    DWORD waitForExit(DWORD ms);
    // Ends it at once (after a failure).
    void kill();

private:
    PROCESS_INFORMATION info_{};
};

// Ends any running program when the driver fails.
void killOnFailure(PlannerProcess* process);

}  // namespace wine_driver

#include "RunTarla.h"
#include <spawn.h>
#include <sys/wait.h>
#include <signal.h>
#include <fcntl.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <thread>
#include "TempDir.h"

extern char** environ;

namespace tarla::testing {
namespace {
// stderr beyond this is cut to its last lines in describe(): a sanitizer report ends with the cause.
constexpr size_t shownErrBytes = 6000;
// Starting a process can fail for a moment when the machine is short of memory or processes.
constexpr int spawnTries = 3;

bool startsWithName(const std::string& entry, const std::string& assignment) {
    return entry.rfind(assignment.substr(0, assignment.find('=') + 1), 0) == 0;
}

// The test's environment, with the game's settings and data folders moved into `dir` (so a run never
// reads or writes the player's own) and no sound card. The software rasterizer gets two threads
// unless the test run says otherwise: many games run at once here, each would start one a core.
// A game in a window quits SDL at its end, which unloads the X libraries SDL opened; the leak checker
// then reports what they still held with no module to tell it from ours, so window runs (`inWindow`)
// are not leak-checked. Headless runs of the same game code are.
std::vector<std::string> childEnvironment(const TempDir& dir, bool inWindow) {
    const std::string overridden[] = {"XDG_CONFIG_HOME=" + dir.file("config"), "XDG_DATA_HOME=" + dir.file("data"),
                                      "ALSOFT_DRIVERS=null"};
    const std::string defaulted = "LP_NUM_THREADS=2";
    std::vector<std::string> env;
    bool threadsGiven = false;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        bool replaced = false;
        for (const std::string& o : overridden) replaced |= startsWithName(entry, o);
        threadsGiven |= startsWithName(entry, defaulted);
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), std::begin(overridden), std::end(overridden));
    if (!threadsGiven) env.push_back(defaulted);
    if (inWindow) {
        auto asan = std::find_if(env.begin(), env.end(), [](const std::string& e) { return e.rfind("ASAN_OPTIONS=", 0) == 0; });
        if (asan == env.end()) env.push_back("ASAN_OPTIONS=detect_leaks=0");
        else *asan += ":detect_leaks=0";
    }
    return env;
}

std::string joined(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& a : args) text += " " + a;
    return text;
}
}  // namespace

std::string Finished::describe() const {
    std::string text = exited ? "exit code " + std::to_string(exitCode)
                              : "killed by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
    if (err.empty()) return text + ", nothing on stderr";
    if (err.size() <= shownErrBytes) return text + ", stderr:\n" + err;
    const size_t from = err.find('\n', err.size() - shownErrBytes);
    return text + ", stderr (last lines of " + std::to_string(err.size()) + " bytes):\n" +
           err.substr(from == std::string::npos ? err.size() - shownErrBytes : from + 1);
}

void PrintTo(const Finished& run, std::ostream* os) { *os << run.describe(); }

Finished runTarla(const std::vector<std::string>& args) { return runTarlaUnder({}, args); }

namespace {
// Starts the game (through `wrapper`, if any) with its stdout and stderr into files in `dir`.
pid_t startTarla(const TempDir& dir, const std::vector<std::string>& wrapper, const std::vector<std::string>& args) {
    const std::string out = dir.file("stdout"), err = dir.file("stderr");
    std::vector<std::string> env = childEnvironment(dir, !wrapper.empty());
    std::vector<char*> cenv;
    for (std::string& e : env) cenv.push_back(e.data());
    cenv.push_back(nullptr);
    std::vector<std::string> argv = wrapper;
    argv.push_back(TARLA_EXE);
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (std::string& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    int failed = 0;
    for (int attempt = 1; attempt <= spawnTries; ++attempt) {
        failed = wrapper.empty() ? posix_spawn(&pid, cargv[0], &files, nullptr, cargv.data(), cenv.data())
                                 : posix_spawnp(&pid, cargv[0], &files, nullptr, cargv.data(), cenv.data());
        if (failed != EAGAIN && failed != ENOMEM) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(200 * attempt));
    }
    posix_spawn_file_actions_destroy(&files);
    if (failed)
        throw std::runtime_error("cannot start" + joined(argv) + ": " + std::strerror(failed));
    return pid;
}

Finished waitForTarla(const TempDir& dir, pid_t pid, const std::vector<std::string>& args) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            throw std::runtime_error(std::string("cannot wait for ") + TARLA_EXE + joined(args) + ": " +
                                     std::strerror(errno));
    }
    Finished f;
    f.exited = WIFEXITED(status);
    f.exitCode = f.exited ? WEXITSTATUS(status) : -1;
    f.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    f.out = readFile(dir.file("stdout"));
    f.err = readFile(dir.file("stderr"));
    return f;
}
}  // namespace

Finished runTarlaUnder(const std::vector<std::string>& wrapper, const std::vector<std::string>& args) {
    TempDir dir;
    return waitForTarla(dir, startTarla(dir, wrapper, args), args);
}

RunningTarla::RunningTarla(const std::vector<std::string>& args, const std::vector<std::string>& wrapper)
    : dir_(std::make_unique<TempDir>()) {
    if (wrapper.empty()) {
        pid_ = gamePid_ = startTarla(*dir_, {}, args);
        return;
    }
    // A shell between the wrapper and the game notes the game's process id, then becomes the game.
    const std::string pidFile = dir_->file("game.pid");
    std::vector<std::string> through = wrapper;
    through.insert(through.end(), {"sh", "-c", "echo $$ > '" + pidFile + "'; exec \"$@\"", "sh"});
    pid_ = startTarla(*dir_, through, args);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (gamePid_ <= 0 && std::chrono::steady_clock::now() < end) {
        const std::string text = readFile(pidFile);
        if (!text.empty() && text.back() == '\n') gamePid_ = std::atoi(text.c_str());
        else std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

RunningTarla::~RunningTarla() {
    if (pid_ < 0) return;
    if (gamePid_ > 0 && gamePid_ != pid_) ::kill(gamePid_, SIGKILL);
    ::kill(pid_, SIGKILL);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
}

std::string RunningTarla::errSoFar() const { return readFile(dir_->file("stderr")); }

bool RunningTarla::waitForErr(const std::string& part, double seconds) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (errSoFar().find(part) != std::string::npos) return true;
        siginfo_t ended{};
        // Looks without reaping: wait() still gets the status.
        if (pid_ < 0 || waitid(P_PID, id_t(pid_), &ended, WEXITED | WNOHANG | WNOWAIT) != 0 || ended.si_pid != 0)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

void RunningTarla::signal(int signal) {
    if (pid_ >= 0 && gamePid_ > 0) ::kill(gamePid_, signal);
}

Finished RunningTarla::wait() {
    const Finished f = waitForTarla(*dir_, pid_, {});
    pid_ = -1;
    return f;
}
}  // namespace tarla::testing

#include "RunTarla.h"
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <cerrno>
#include <stdexcept>
#include "TempDir.h"

extern char** environ;

namespace tarla::testing {
Finished runTarla(const std::vector<std::string>& args) {
    TempDir dir;
    const std::string out = dir.file("stdout"), err = dir.file("stderr");
    std::vector<std::string> argv{TARLA_EXE};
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
    const int failed = posix_spawn(&pid, cargv[0], &files, nullptr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (failed) throw std::runtime_error(std::string("cannot start ") + TARLA_EXE);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    Finished f;
    f.exited = WIFEXITED(status);
    f.exitCode = f.exited ? WEXITSTATUS(status) : -1;
    f.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    f.out = readFile(out);
    f.err = readFile(err);
    return f;
}
}  // namespace tarla::testing

#include "run_tool.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace sbpage_test {

namespace {

// Reads errno, so it must be called straight after the call that failed.
[[noreturn]] void fail(const std::string &what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

// Collects bytes until end of file, which on a pipe comes only when every copy of the write end is
// closed. The caller still owns `fd` and closes it.
std::string read_fd(int fd)
{
    std::string bytes;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n > 0) {
            bytes.append(chunk, static_cast<std::size_t>(n));
        } else if (n == 0) {
            return bytes;
        } else if (errno != EINTR) {
            fail("read");
        }
    }
}

// Where `marker` stands, once, in `text`; the fixture is chosen so that each
// value stands exactly once.
std::size_t find_once(const std::string &text, const std::string &marker)
{
    const auto at = text.find(marker);
    // The second search starts one byte after the first match, so a repeat that overlaps it counts
    // too.
    if (at == std::string::npos || text.find(marker, at + 1) != std::string::npos) {
        throw std::logic_error("fixture does not hold exactly one " + marker);
    }
    return at;
}

// The user that a case resting on file permissions runs the tool as where
// the suite runs as root; `why_not` says why there is none.
struct Unprivileged {
    uid_t uid = 0;
    gid_t gid = 0;
    std::string why_not;
};

// Only async-signal-safe calls: it runs between fork and exec.
bool drop_privileges(const Unprivileged &user)
{
    return ::setgroups(1, &user.gid) == 0 && ::setgid(user.gid) == 0 && ::setuid(user.uid) == 0;
}

// The tool as the unprivileged user runs it: a copy in a folder open to
// everyone, since the tree it was built in may lie in one closed to others
// (a clone in root's home).
const std::string &reachable_binary()
{
    static const TempDir dir;
    static const std::string copy = [] {
        const fs::path binary = config::tested().binary;
        const fs::path path = dir.path() / binary.filename();
        fs::copy_file(binary, path);
        const auto open_to_all = fs::perms::owner_all | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read |
                                 fs::perms::others_exec;
        fs::permissions(dir.path(), open_to_all);
        fs::permissions(path, open_to_all);
        return path.string();
    }();
    return copy;
}

// The command that runs the tool: its wrapper, its emulator and itself, or
// the copy of itself that an unprivileged user can reach.
std::vector<std::string> tool_command(const std::vector<std::string> &wrapper, bool unprivileged)
{
    std::vector<std::string> command = wrapper;
    const config::Tested &tested = config::tested();
    command.insert(command.end(), tested.emulator.begin(), tested.emulator.end());
    command.emplace_back(unprivileged ? reachable_binary() : tested.binary);
    return command;
}

const Unprivileged &unprivileged_user()
{
    static const Unprivileged user = [] {
        Unprivileged found;
        const char *const name = "nobody";
        const passwd *entry = ::getpwnam(name);
        if (entry == nullptr) {
            found.why_not = std::string("permissions do not stop root, and there is no user ") +
                            name + " to run the tool as";
            return found;
        }
        found.uid = entry->pw_uid;
        found.gid = entry->pw_gid;
        // The emulator that runs the tool must be within the user's reach,
        // and the folder that the copy of the tool is in.
        const std::vector<std::string> command = tool_command({}, true);
        const pid_t pid = ::fork();
        if (pid < 0) {
            fail("fork");
        }
        if (pid == 0) {
            const bool reached = drop_privileges(found) &&
                                 ::access(command.front().c_str(), X_OK) == 0 &&
                                 ::access(command.back().c_str(), R_OK | X_OK) == 0;
            ::_exit(reached ? 0 : 1);
        }
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0) {
            if (errno != EINTR) {
                fail("waitpid");
            }
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            found.why_not = std::string("permissions do not stop root, and the user ") + name +
                            " can't run " + command.front() +
                            ": a folder above it is closed to others";
        }
        return found;
    }();
    return user;
}

} // namespace

std::string permissions_unmade()
{
    return ::geteuid() == 0 && target_is_windows()
               ? "permissions do not stop root, and Wine runs sbpage.exe as another user only "
                 "in a prefix of that user's own: the suite's prefix is root's"
               : std::string();
}

std::string permissions_unjudged()
{
    return ::geteuid() == 0 ? unprivileged_user().why_not : std::string();
}

Outcome run_tool(const std::vector<std::string> &argv, const fs::path &dir,
                 const RunOptions &options)
{
    const bool unprivileged = options.unprivileged && ::geteuid() == 0;
    std::vector<std::string> command = tool_command(options.wrapper, unprivileged);
    command.insert(command.end(), argv.begin() + 1, argv.end());
    return run_program(command.front(), command, dir, options);
}

fs::path find_on_path(const std::string &name)
{
    const char *path = std::getenv("PATH");
    std::istringstream dirs(path != nullptr ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        // An empty entry in PATH means the current directory: "/bin::/usr/bin" tries /bin, then
        // ".", then /usr/bin.
        const fs::path candidate = fs::path(dir.empty() ? "." : dir) / name;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

Outcome run_program(const fs::path &program, const std::vector<std::string> &argv,
                    const fs::path &dir, const RunOptions &options)
{
    const Output output = options.output;
    // The user the tool runs as, or none to run it as the suite's own.
    const Unprivileged *user = nullptr;
    if (options.unprivileged && ::geteuid() == 0) {
        if (const std::string why = permissions_unjudged(); !why.empty()) {
            throw std::logic_error(why);
        }
        user = &unprivileged_user();
        // What the case prepared becomes the user's own, as if they had made it.
        std::vector<fs::path> paths{dir};
        for (const auto &entry : fs::recursive_directory_iterator(dir)) {
            paths.push_back(entry.path());
        }
        for (const fs::path &path : paths) {
            if (::lchown(path.c_str(), user->uid, user->gid) != 0) {
                fail("lchown " + path.string());
            }
        }
    }
    // The captured streams live outside `dir`, so that `dir` holds only what
    // the tool itself made.
    const TempDir capture;
    const fs::path out_path = capture.path() / "stdout";
    const fs::path err_path = capture.path() / "stderr";

    int out_pipe[2] = {-1, -1};
    if (output == Output::pipe && ::pipe(out_pipe) != 0) {
        fail("pipe");
    }

    std::vector<char *> args;
    for (const auto &arg : argv) {
        args.push_back(const_cast<char *>(arg.c_str()));
    }
    args.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid < 0) {
        fail("fork");
    }
    if (pid == 0) {
        // Only async-signal-safe calls from here to the exec.
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = output == Output::pipe ? out_pipe[1]
                        : output == Output::full
                            ? ::open("/dev/full", O_WRONLY)
                            : ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 ||
            ::dup2(err, 2) < 0 || ::chdir(dir.c_str()) != 0) {
            ::_exit(126);
        }
        if (output == Output::pipe) {
            ::close(out_pipe[0]);
        }
        if (options.file_size_limit != UINTMAX_MAX) {
            // Over the limit a write fails with EFBIG, as on a full disk,
            // once SIGXFSZ no longer kills the writer.
            const rlimit limit{options.file_size_limit, options.file_size_limit};
            if (::signal(SIGXFSZ, SIG_IGN) == SIG_ERR || ::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                ::_exit(126);
            }
        }
        if (options.umask >= 0) {
            ::umask(static_cast<mode_t>(options.umask));
        }
        if (user != nullptr && !drop_privileges(*user)) {
            ::_exit(126);
        }
        ::execv(program.c_str(), args.data());
        ::_exit(127);
    }

    Outcome outcome;
    if (output == Output::pipe) {
        ::close(out_pipe[1]);
        outcome.out = read_fd(out_pipe[0]);
        ::close(out_pipe[0]);
    }
    int wait_status = 0;
    while (::waitpid(pid, &wait_status, 0) < 0) {
        if (errno != EINTR) {
            fail("waitpid");
        }
    }
    if (WIFEXITED(wait_status)) {
        outcome.status = WEXITSTATUS(wait_status);
    }
    if (output == Output::file) {
        outcome.out = read_file(out_path);
    }
    outcome.err = read_file(err_path);
    return outcome;
}

std::string read_file(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const fs::path &path, const std::string &bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
    // Flushed here because the destructor would swallow a failed write.
    if (!file.flush()) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

std::vector<std::string> listing(const fs::path &dir)
{
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(dir)) {
        // is_directory follows symbolic links, so the second check keeps a link to a directory
        // from getting the slash.
        names.push_back(entry.path().filename().string() +
                        (entry.is_directory() && !entry.is_symlink() ? "/" : ""));
    }
    std::sort(names.begin(), names.end());
    return names;
}

TempDir::TempDir()
{
    std::string pattern = (fs::temp_directory_path() / "sbpage-test-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so `pattern` then holds the real name.
    if (::mkdtemp(pattern.data()) == nullptr) {
        fail("mkdtemp");
    }
    path_ = pattern;
}

TempDir::~TempDir()
{
    // A test may have taken write permission away; give it back so that
    // everything can be removed.
    std::error_code ignored;
    for (auto it = fs::recursive_directory_iterator(path_, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        // Permission is restored before the increment, which is what descends into the directory.
        // Links are passed over so that nothing outside the tree changes mode.
        if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
    }
    fs::remove_all(path_, ignored);
}

const config::Tested &config::tested()
{
    // One line a value, "NAME VALUE", the emulator's words a line each.
    static const Tested tested = [] {
        std::ifstream in(tested_file);
        if (!in) {
            std::cerr << "sbpage_test: can't read " << tested_file
                      << ", which configuring the tree writes: configure it again\n";
            std::exit(EXIT_FAILURE);
        }
        Tested read;
        for (std::string line; std::getline(in, line);) {
            // Splits at the first space only, so "binary /a b/sbpage" keeps the path "/a
            // b/sbpage". A line without a space is all name, with an empty value.
            const std::size_t space = line.find(' ');
            const std::string name = line.substr(0, space);
            std::string value = space == std::string::npos ? "" : line.substr(space + 1);
            if (name == "binary") {
                read.binary = std::move(value);
            } else if (name == "emulator") {
                read.emulator.push_back(std::move(value));
            } else if (name == "system") {
                read.target_system = std::move(value);
            } else if (name == "version") {
                read.version = std::move(value);
            }
        }
        return read;
    }();
    return tested;
}

std::string golden_page() { return read_file(fs::path(config::fixtures) / "game-387x482.html"); }

std::string expected_page(const std::string &name, const std::string &height,
                          const std::string &width)
{
    return with_values(golden_page(), name, height, width);
}

std::string with_values(std::string page, const std::string &name, const std::string &height,
                        const std::string &width)
{
    // Every place is found in the fixture before any value goes in, so that
    // a value cannot be mistaken for a place; the last place is filled first.
    struct Place {
        std::size_t at;
        std::size_t length;
        const std::string *value;
    };
    const auto place = [&page](const std::string &before, const std::string &old_value,
                               const std::string &after, const std::string &value) {
        return Place{find_once(page, before + old_value + after) + before.size(), old_value.size(),
                     &value};
    };
    std::vector<Place> places{place("height=\"", "387", "\"", height),
                              place("width=\"", "482", "\"", width),
                              place("value=\"", "game", ".sb\"", name)};
    std::sort(places.begin(), places.end(),
              [](const Place &a, const Place &b) { return a.at > b.at; });
    for (const Place &p : places) {
        page.replace(p.at, p.length, *p.value);
    }
    return page;
}

} // namespace sbpage_test

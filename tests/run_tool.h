// Runs the built sbpage, or another program, the way a user's shell or
// script does: a fresh process with an exact argument vector, no shell in
// between.
#pragma once

#include "test_config.h"

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace sbpage_test {

// How the tool's standard output is connected. stdio buffers a file and a
// pipe alike, so a message that is not flushed before exit is lost on both;
// /dev/full refuses every write, as a full disk does.
enum class Output { file, pipe, full };

inline std::ostream &operator<<(std::ostream &os, Output output)
{
    return os << (output == Output::pipe   ? "ToPipe"
                  : output == Output::full ? "ToFullDisk"
                                           : "ToFile");
}

struct Outcome {
    int status = -1; // exit status, or -1 when the tool did not exit normally
    std::string out;
    std::string err;
};

struct RunOptions {
    Output output = Output::file;
    // Bytes the tool may write to any one file: stands in for a full disk.
    std::uintmax_t file_size_limit = UINTMAX_MAX;
    // A program that runs the tool, such as strace, with its arguments.
    std::vector<std::string> wrapper = {};
    // The file mode creation mask the tool starts with; -1 keeps the suite's.
    int umask = -1;
    // For a case that rests on file permissions, which do not stop root:
    // where the suite runs as root, the tool runs as the user nobody, and
    // the run's folder and everything in it are made theirs first. Ask
    // permissions_unjudged() before such a run.
    bool unprivileged = false;
};

// Names the cases of a parameterised test after what their parameters
// print, the parts of a combined parameter one after the other, so that a
// failure names its case (Arguments/PercentWidth, not Arguments/0).
struct CaseName {
    template <class Info> std::string operator()(const Info &info) const
    {
        std::ostringstream name;
        print_parts(name, info.param);
        return name.str();
    }

private:
    template <class Param> static void print_parts(std::ostream &os, const Param &param)
    {
        os << param;
    }
    template <class... Parts>
    static void print_parts(std::ostream &os, const std::tuple<Parts...> &parts)
    {
        std::apply([&os](const auto &...part) { (print_parts(os, part), ...); }, parts);
    }
};

// Runs `program` with `argv` (argv[0] included) in `dir`, standard input
// from /dev/null.
Outcome run_program(const std::filesystem::path &program, const std::vector<std::string> &argv,
                    const std::filesystem::path &dir, const RunOptions &options = {});

// The sbpage under test may be built for another platform: then it runs
// through SBPAGE_TEST_EMULATOR, and what Windows lacks is skipped.
inline bool target_is_windows() { return config::tested().target_system == "Windows"; }

// An argument larger than any stream buffer: 100 KB, or on Windows, which
// limits a whole command line to 32,767 characters, 30,000 bytes.
inline std::string large_argument()
{
    return std::string(target_is_windows() ? 30000 : std::size_t{100} * 1024, '7');
}

// Runs the sbpage under test; argv[0] is not passed on, since the tool
// never reads it.
Outcome run_tool(const std::vector<std::string> &argv, const std::filesystem::path &dir,
                 const RunOptions &options = {});

// Why a case that rests on file permissions can't be judged here, or empty
// where it can: as root, it must run the tool as nobody, who must exist and
// be able to reach the tool.
std::string permissions_unjudged();

// Why a case that rests on file permissions can't be made at all for this
// binary as the suite runs, whatever is installed, or empty where it can.
std::string permissions_unmade();

// Skips a case that rests on file permissions where it can't be made or
// judged, or fails it where every test is required to run
// (SBPAGE_REQUIRE_TOOLS), as a release's suite is, and only something
// missing stands in its way: a skip there would leave a package unproven.
#define SBPAGE_NEEDS_PERMISSIONS()                                                                 \
    if (const std::string why = ::sbpage_test::permissions_unmade(); !why.empty()) {               \
        GTEST_SKIP() << why;                                                                       \
    }                                                                                              \
    if (const std::string why = ::sbpage_test::permissions_unjudged(); !why.empty()) {             \
        if (::sbpage_test::config::require_tools) {                                                \
            FAIL() << why << " (and SBPAGE_REQUIRE_TOOLS requires every case)";                    \
        }                                                                                          \
        GTEST_SKIP() << why;                                                                       \
    }

// The program's full path, found on PATH, or empty.
std::filesystem::path find_on_path(const std::string &name);

// Skips the test, or fails it where tools are required, when `found` is empty.
#define SBPAGE_NEEDS(found, name)                                                                  \
    if ((found).empty()) {                                                                         \
        if (::sbpage_test::config::require_tools) {                                                \
            FAIL() << (name) << " is required (SBPAGE_REQUIRE_TOOLS) but was not found";           \
        }                                                                                          \
        GTEST_SKIP() << (name) << " was not found";                                                \
    }

std::string read_file(const std::filesystem::path &path);
void write_file(const std::filesystem::path &path, const std::string &bytes);

// The names in `dir`, sorted, each with a trailing slash when it is a
// directory; shows at a glance what a run left behind.
std::vector<std::string> listing(const std::filesystem::path &dir);

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    const std::filesystem::path &path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The page the tool must write, made from the golden fixture by putting the
// three values in place of the fixture's own.
std::string expected_page(const std::string &name, const std::string &height,
                          const std::string &width);

// `document`, which holds the golden page's three values once each (the
// golden page, or what a browser makes of it), with these in their places.
std::string with_values(std::string document, const std::string &name, const std::string &height,
                        const std::string &width);

std::string golden_page();

} // namespace sbpage_test

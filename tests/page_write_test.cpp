// How the page reaches its file: in one write(2) when it fits the stream's
// buffer, and with status 255 when any write or the close fails, even once.
//
// strace counts and fails the tool's system calls on the page file alone
// (-P), with no code of ours in the tool's process. An LD_PRELOAD shim would
// be the other way, but it can't reach a tool run under qemu or Wine, and it
// would change the very process whose calls it counts.
#include "run_tool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace sbpage_test;

namespace {

const std::string large_width = large_argument();

// The smallest buffer the tool may use: a small page fits it whole.
constexpr std::size_t least_buffer = 512;

class PageWrites : public ::testing::Test {
protected:
    void SetUp() override
    {
        strace = find_on_path("strace");
        SBPAGE_NEEDS(strace, "strace");
        // -P follows a path that exists when strace starts; the tool
        // replaces the file whole, so an empty one changes nothing.
        write_file(page_path, "");
    }

    // Runs the tool on game.html under strace with `options`, and keeps the
    // calls strace saw on the page in `calls`.
    Outcome run(const std::string &width, const std::vector<std::string> &options)
    {
        // LeakSanitizer can't work under ptrace; in a sanitizer build the
        // other checks still run. With -o, strace blocks the signals that
        // end a process, and a Windows suite interrupted by a Ctrl-C left
        // it running after the rest had gone: -I1 lets the signal end it.
        std::vector<std::string> wrapper{strace.string(),
                                         "-I1",
                                         "-f",
                                         "-qq",
                                         "-E",
                                         "ASAN_OPTIONS=detect_leaks=0",
                                         "-e",
                                         "signal=none",
                                         "-o",
                                         log.string(),
                                         "-P",
                                         page_path.string(),
                                         "-e",
                                         "trace=write,writev,pwrite64,pwritev,close"};
        wrapper.insert(wrapper.end(), options.begin(), options.end());
        const Outcome result = run_tool({"sbpage", "game", "387", width}, work.path(),
                                        {Output::file, UINTMAX_MAX, wrapper});
        std::ifstream lines(log);
        calls.clear();
        for (std::string line; std::getline(lines, line);) {
            // strace -f puts the thread's id before each call.
            calls.push_back(line.substr(line.find_first_not_of("0123456789 ")));
        }
        return result;
    }

    std::size_t writes() const
    {
        std::size_t count = 0;
        for (const std::string &call : calls) {
            count += call.rfind("write", 0) == 0 || call.rfind("pwrite", 0) == 0;
        }
        return count;
    }

    TempDir work;
    const TempDir trace;
    const fs::path page_path = work.path() / "game.html";
    const fs::path log = trace.path() / "strace.log";
    fs::path strace;
    std::vector<std::string> calls;
};

TEST_F(PageWrites, ASmallPageReachesTheFileInOneWrite)
{
    const Outcome result = run("482", {});

    ASSERT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_EQ(read_file(page_path), golden_page());
    EXPECT_EQ(writes(), 1u) << ::testing::PrintToString(calls);
}

TEST_F(PageWrites, ALargePageTakesNoMoreWritesThanItsBufferDemands)
{
    const Outcome result = run(large_width, {});

    ASSERT_EQ(result.status, 0) << result.out << result.err;
    const std::string page = read_file(page_path);
    EXPECT_EQ(page, expected_page("game", "387", large_width));
    EXPECT_LE(writes(), page.size() / least_buffer + 1) << ::testing::PrintToString(calls);
}

// --- a write or the close that fails once ------------------------------------

struct Fault {
    const char *label;
    std::string width;
    std::string inject;
    bool page_reaches_the_file; // all the writes succeed; only the close fails
};

std::ostream &operator<<(std::ostream &os, const Fault &f) { return os << f.label; }

class FailingOnce : public PageWrites, public ::testing::WithParamInterface<Fault> {};

// glibc writes a stream's buffer with write(2), musl with writev(2); strace
// counts each call separately, so the first of either fails.
const std::string first_write_fails = "inject=write,writev:error=ENOSPC:when=1";

// A disk full for a moment, a quota hit and released: the later writes and
// the close succeed, and only the stream's error flag still knows.
TEST_P(FailingOnce, ExitsWith255SaysNothingAndLeavesTheFile)
{
    const Fault &f = GetParam();
    if (f.page_reaches_the_file && target_is_windows()) {
        GTEST_SKIP() << "under Wine, a close(2) that fails is not reported to sbpage.exe, "
                        "whose page was written whole before it";
    }

    const Outcome result = run(f.width, {"-e", f.inject});

    EXPECT_EQ(result.status, 255) << ::testing::PrintToString(calls);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    ASSERT_TRUE(fs::exists(page_path));
    const std::string whole = expected_page("game", "387", f.width);
    if (f.page_reaches_the_file) {
        EXPECT_EQ(read_file(page_path), whole);
    } else {
        EXPECT_LT(read_file(page_path).size(), whole.size());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sbpage, FailingOnce,
    ::testing::Values(Fault{"FirstWriteSmallPage", "482", first_write_fails, false},
                      Fault{"FirstWriteLargePage", large_width, first_write_fails, false},
                      Fault{"CloseSmallPage", "482", "inject=close:error=EIO:when=1", true},
                      Fault{"CloseLargePage", large_width, "inject=close:error=EIO:when=1", true}),
    CaseName());

} // namespace

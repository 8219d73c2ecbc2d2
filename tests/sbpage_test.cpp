#include "run_tool.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace sbpage_test;

namespace {

// Standard output and standard error are text streams, so on Windows their
// lines end CR LF.
std::string text_line(const std::string &text)
{
    return text + (target_is_windows() ? "\r\n" : "\n");
}

const std::string usage_line = text_line("usage: sbpage project height width");

// 325 bytes of fixed text and line ends around the three values.
constexpr std::size_t fixed_bytes = 325;

class Sbpage : public ::testing::Test {
protected:
    TempDir work;

    Outcome run(const std::vector<std::string> &args, const RunOptions &options = {})
    {
        std::vector<std::string> argv{"sbpage"};
        argv.insert(argv.end(), args.begin(), args.end());
        return run_tool(argv, work.path(), options);
    }

    std::string page(const std::string &name) { return read_file(work.path() / (name + ".html")); }
};

TEST_F(Sbpage, WritesTheGoldenPageAndNothingElse)
{
    const Outcome result = run({"game", "387", "482"});

    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(listing(work.path()), std::vector<std::string>{"game.html"});
    EXPECT_EQ(page("game"), golden_page());
}

TEST_F(Sbpage, EveryLineEndsInLineFeedThenCarriageReturn)
{
    ASSERT_EQ(run({"game", "387", "482"}).status, 0);
    const std::string bytes = page("game");

    ASSERT_EQ(bytes.size(), fixed_bytes + 4 + 3 + 3);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\n\r");
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 15);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            EXPECT_TRUE(i > 0 && bytes[i - 1] == '\n') << "CR at " << i << " not after LF";
        }
        if (bytes[i] == '\n') {
            EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\r') << "LF at " << i;
        }
    }
}

TEST_F(Sbpage, ArgumentsAfterTheThirdChangeNothing)
{
    const Outcome result = run({"game", "387", "482", "extra", "--verbose", ""});

    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out + result.err, "");
    EXPECT_EQ(listing(work.path()), std::vector<std::string>{"game.html"});
    EXPECT_EQ(page("game"), golden_page());
}

TEST_F(Sbpage, ReplacesALongerExistingPageWhole)
{
    write_file(work.path() / "game.html", std::string(10000, 'x'));

    ASSERT_EQ(run({"game", "387", "482"}).status, 0);
    EXPECT_EQ(page("game"), golden_page());
}

TEST_F(Sbpage, LeavesTheProjectAndTheArchiveAlone)
{
    // A project file and an archive beside the page are only named by it.
    write_file(work.path() / "game.sb", "project");
    write_file(work.path() / "ScratchApplet.jar", "archive");

    ASSERT_EQ(run({"game", "387", "482"}).status, 0);
    EXPECT_EQ(listing(work.path()),
              (std::vector<std::string>{"ScratchApplet.jar", "game.html", "game.sb"}));
    EXPECT_EQ(read_file(work.path() / "game.sb"), "project");
    EXPECT_EQ(read_file(work.path() / "ScratchApplet.jar"), "archive");
}

// --- the three values, copied byte for byte ---------------------------------

struct ArgumentCase {
    const char *label;
    std::string name;
    std::string height;
    std::string width;
    const char *windows_lacks = nullptr; // why the case can't run on Windows
};

std::ostream &operator<<(std::ostream &os, const ArgumentCase &c) { return os << c.label; }

class Arguments : public Sbpage, public ::testing::WithParamInterface<ArgumentCase> {};

TEST_P(Arguments, AreCopiedIntoThePageUnchanged)
{
    const ArgumentCase &c = GetParam();
    if (target_is_windows() && c.windows_lacks != nullptr) {
        GTEST_SKIP() << "Windows " << c.windows_lacks;
    }
    const fs::path page_path = work.path() / (c.name + ".html");
    fs::create_directories(page_path.parent_path());

    const Outcome result = run({c.name, c.height, c.width});

    ASSERT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    const std::string bytes = read_file(page_path);
    EXPECT_EQ(bytes.size(), fixed_bytes + c.name.size() + c.height.size() + c.width.size());
    EXPECT_EQ(bytes, expected_page(c.name, c.height, c.width));
}

std::string long_path()
{
    // Three directories of 100 bytes each: well past any 256-byte buffer,
    // while each component stays under the file system's limit.
    const std::string dir(100, 'd');
    return dir + "/" + dir + "/" + dir + "/game";
}

const std::string large_value = large_argument();

const char *const no_markup = "file names cannot hold \" < > | * ? : or control characters";

INSTANTIATE_TEST_SUITE_P(
    Sbpage, Arguments,
    ::testing::Values(ArgumentCase{"PercentWidth", "game", "387", "100%"},
                      ArgumentCase{"EmptyHeightAndWidth", "game", "", ""},
                      ArgumentCase{"QuotesAndBrackets", "game", "\"><b>", "<i>'&amp;"},
                      ArgumentCase{"MarkupInTheName", "say \"hi\" <b>&", "387", "482", no_markup},
                      ArgumentCase{"FormatDirectives", "%s%n%d", "%s", "%n"},
                      ArgumentCase{"BytesAbove7F", "spiel-\xc3\xa4\xff", "\xe2\x80\x94", "\x80\xfe",
                                   "arguments are text, not bytes: not valid UTF-8"},
                      ArgumentCase{"ControlBytes", "tab\there", "\r", "\n", no_markup},
                      ArgumentCase{"Greek", "ελληνικά", "ύψος", "πλάτος"},
                      ArgumentCase{"Cyrillic", "проект", "высота", "ширина"},
                      ArgumentCase{"Cjk", "我的游戏", "高度", "幅"},
                      ArgumentCase{"Emoji", "\xf0\x9f\x8e\xae game", "\xf0\x9f\x93\x8f",
                                   "\xe2\x86\x94\xef\xb8\x8f"},
                      ArgumentCase{"ScriptsInADirectoryPart", "проекты/ελληνικά/游戏", "387",
                                   "482"},
                      ArgumentCase{"SpacesEverywhere", "my game", " 387 ", "  "},
                      ArgumentCase{"NameAlreadyEndingInSb", "game.sb", "387", "482"},
                      ArgumentCase{"NameWithDirectoryPart", "projects/2024/game", "387", "482"},
                      ArgumentCase{"NameOver300BytesThroughDirectories", long_path(), "387", "482"},
                      ArgumentCase{"OptionLikeName", "-h", "387", "482"},
                      ArgumentCase{"LongOptionLikeName", "--help", "--height", "--width"},
                      ArgumentCase{"VersionAsName", "--version", "1", "2"},
                      ArgumentCase{"EmptyName", "", "387", "482"},
                      ArgumentCase{"LargeHeight", "game", large_value, "482"},
                      ArgumentCase{"LargeWidth", "game", "387", large_value}),
    CaseName());

// --- a page file that can't be created --------------------------------------

struct CreateFailure {
    const char *label;
    std::string name;
    void (*prepare)(const fs::path &dir);
    // Rests on file permissions: run unprivileged, since they do not stop
    // root.
    bool needs_permissions;
};

std::ostream &operator<<(std::ostream &os, const CreateFailure &c) { return os << c.label; }

void nothing(const fs::path &) {}
void directory_with_page_name(const fs::path &dir) { fs::create_directory(dir / "game.html"); }
void read_only_page(const fs::path &dir)
{
    write_file(dir / "game.html", "old page");
    fs::permissions(dir / "game.html", fs::perms::owner_read);
}
void read_only_directory(const fs::path &dir)
{
    fs::create_directory(dir / "locked");
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
}

std::string path_too_long()
{
    std::string name;
    while (name.size() <= 4096) {
        name += "d/";
    }
    return name + "game";
}

class CannotCreate : public Sbpage,
                     public ::testing::WithParamInterface<std::tuple<CreateFailure, Output>> {};

TEST_P(CannotCreate, SaysSoOnStandardOutputAndExitsOne)
{
    const auto &[c, output] = GetParam();
    if (c.needs_permissions) {
        SBPAGE_NEEDS_PERMISSIONS();
    }
    c.prepare(work.path());
    const auto before = listing(work.path());

    RunOptions options;
    options.output = output;
    options.unprivileged = c.needs_permissions;
    const Outcome result = run({c.name, "387", "482"}, options);

    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "creat error " + c.name + ".html");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(listing(work.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Sbpage, CannotCreate,
    ::testing::Combine(
        ::testing::Values(
            CreateFailure{"MissingDirectory", "nodir/game", nothing, false},
            CreateFailure{"MissingDirectoryInScripts", "нет/ελληνικά 游戏\xf0\x9f\x8e\xae", nothing,
                          false},
            CreateFailure{"DirectoryWithPageName", "game", directory_with_page_name, false},
            // Printed with the name as its format, these would print other
            // bytes, read past the arguments, or write through a pointer.
            CreateFailure{"PercentInName", "no%dir/100%", nothing, false},
            CreateFailure{"ReadDirectivesInName", "nodir/%s%s%s%s%s%s", nothing, false},
            CreateFailure{"WriteDirectiveInName", "nodir/%n%n%n", nothing, false},
            CreateFailure{"ComponentTooLong", std::string(300, 'n'), nothing, false},
            CreateFailure{"PathTooLong", path_too_long(), nothing, false},
            CreateFailure{"ReadOnlyPage", "game", read_only_page, true},
            CreateFailure{"ReadOnlyDirectory", "locked/game", read_only_directory, true}),
        ::testing::Values(Output::file, Output::pipe)),
    CaseName());

// --- Windows' device names ---------------------------------------------------

// Windows opens NUL, CON and the like, in any case, in any folder, with an
// extension or trailing spaces, as devices: a page there would vanish with
// status 0. Other systems take them as file names. A name that only looks
// like one is a file everywhere, and so is a full \\?\ path, which Windows
// opens as written. AUX, PRN, COM and LPT are left out: under Wine they
// reach the machine's own serial and parallel ports.
struct DeviceCase {
    const char *label;
    std::string name;       // below the run's folder; a \\?\ path is made of it
    bool windows_device;    // refused on Windows, a page elsewhere
    bool full_path = false; // named as \\?\ and the run's folder in full
};

std::ostream &operator<<(std::ostream &os, const DeviceCase &c) { return os << c.label; }

class DeviceNames : public Sbpage, public ::testing::WithParamInterface<DeviceCase> {};

// A path of this machine as a Windows program under Wine names it: Wine maps
// / to Z:.
std::string windows_path(const fs::path &unix_path)
{
    std::string path = "Z:" + unix_path.string();
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

TEST_P(DeviceNames, AreRefusedOnlyWhereTheyOpenADevice)
{
    const DeviceCase &c = GetParam();
    if (c.full_path && !target_is_windows()) {
        GTEST_SKIP() << "a \\\\?\\ path is Windows' own";
    }
    const std::string name = c.full_path ? "\\\\?\\" + windows_path(work.path() / c.name) : c.name;
    const fs::path page_path = work.path() / (c.name + ".html");
    fs::create_directories(page_path.parent_path());
    const auto before = listing(page_path.parent_path());

    const Outcome result = run({name, "387", "482"});

    EXPECT_EQ(result.err, "");
    if (c.windows_device && target_is_windows()) {
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "creat error " + name + ".html");
        EXPECT_EQ(listing(page_path.parent_path()), before);
    } else {
        ASSERT_EQ(result.status, 0) << result.out;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(read_file(page_path), expected_page(name, "387", "482"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sbpage, DeviceNames,
    ::testing::Values(DeviceCase{"Nul", "NUL", true}, DeviceCase{"NulInLowerCase", "nul", true},
                      DeviceCase{"NulWithATrailingSpace", "NUL ", true},
                      DeviceCase{"NulWithAnExtension", "nul.x", true},
                      DeviceCase{"NulInAFolder", "sub/nul", true}, DeviceCase{"Con", "CON", true},
                      DeviceCase{"NullsLooksLikeNul", "nulls", false},
                      DeviceCase{"Aux2LooksLikeAux", "aux2", false},
                      DeviceCase{"ConUnderscoreLooksLikeCon", "con_", false},
                      DeviceCase{"FullPathEndingInNul", "sub/nul", false, true}),
    CaseName());

// Not a disk file is not only a character device: a page that is a FIFO
// opens a pipe, which Windows refuses as it refuses NUL. A refused device
// must get no byte, which a FIFO shows, since what was sent through it
// waits there to be read. Elsewhere the page goes through, as to any file.
// The reader is there before the run, so that opening the FIFO does not
// wait for one.
TEST_F(Sbpage, APageThatIsAFifoIsRefusedOnWindowsWithNoByteSent)
{
    const fs::path page_path = work.path() / "game.html";
    ASSERT_EQ(::mkfifo(page_path.c_str(), 0600), 0);
    const int reader = ::open(page_path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);

    const Outcome result = run({"game", "387", "482"});

    std::string received;
    char chunk[4096];
    for (ssize_t n; (n = ::read(reader, chunk, sizeof chunk)) > 0;) {
        received.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(reader);
    EXPECT_EQ(result.err, "");
    if (target_is_windows()) {
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "creat error game.html");
        EXPECT_EQ(received, "");
    } else {
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(received, golden_page());
    }
}

// --- a name at the end of the tool's buffer -----------------------------------

// The tool copies NAME and ".html" with its NUL into a buffer of 128 KiB,
// after checking that they fit. No system opens a path that long, so the
// longest name the buffer takes and one byte more both end in creat error;
// the second must be refused before it is copied, which the sanitizers see.
struct NameAtTheLimit {
    const char *label;
    std::size_t length;
};

std::ostream &operator<<(std::ostream &os, const NameAtTheLimit &c) { return os << c.label; }

class NameBuffer : public Sbpage, public ::testing::WithParamInterface<NameAtTheLimit> {};

constexpr std::size_t longest_name = 128 * 1024 - sizeof ".html";

TEST_P(NameBuffer, ANameAtItsEndIsRefusedWithCreatError)
{
    const NameAtTheLimit &c = GetParam();
    if (target_is_windows()) {
        GTEST_SKIP() << "Windows takes a command line of at most 32,767 characters, not a "
                     << c.length << "-byte name";
    }
    // Linux takes an argument of up to 131,071 bytes; a system that takes
    // fewer bytes of arguments in all can't pass this one.
    const long argument_room = ::sysconf(_SC_ARG_MAX);
    if (argument_room > 0 && static_cast<std::size_t>(argument_room) < c.length + 4096) {
        GTEST_SKIP() << "this system passes at most " << argument_room
                     << " bytes of arguments, not a " << c.length << "-byte name";
    }
    const std::string name(c.length, 'n');

    const Outcome result = run({name, "387", "482"});

    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.out == "creat error " + name + ".html")
        << "standard output: " << result.out.substr(0, 200) << "...";
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(listing(work.path()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Sbpage, NameBuffer,
                         ::testing::Values(NameAtTheLimit{"LongestThatFits", longest_name},
                                           NameAtTheLimit{"OneByteOver", longest_name + 1}),
                         CaseName());

// --- the new page's mode ------------------------------------------------------

// A new page is made as any file a program creates, 0666 less the umask; an
// existing one is truncated, so it keeps the mode it had, whatever the umask.
struct ModeCase {
    const char *label;
    int umask;
    int existing_mode; // the page's mode before the run, or -1 for no page
    int mode;          // the page's mode after it
    // Rests on POSIX permissions: run unprivileged, since they do not stop
    // root.
    bool needs_permissions = false;
};

std::ostream &operator<<(std::ostream &os, const ModeCase &c) { return os << c.label; }

class PageMode : public Sbpage, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(PageMode, IsTheSystemsForANewFileOrTheOneItHad)
{
    const ModeCase &c = GetParam();
    if (c.existing_mode < 0 && target_is_windows()) {
        GTEST_SKIP() << "under Wine, wineserver creates sbpage.exe's files, under its own umask, "
                        "not the one this case gives sbpage.exe";
    }
    if (c.needs_permissions) {
        SBPAGE_NEEDS_PERMISSIONS();
    }
    const fs::path page_path = work.path() / "game.html";
    if (c.existing_mode >= 0) {
        write_file(page_path, "old page");
        fs::permissions(page_path, static_cast<fs::perms>(c.existing_mode));
    }

    RunOptions options;
    options.umask = c.umask;
    options.unprivileged = c.needs_permissions;
    const Outcome result = run({"game", "387", "482"}, options);

    ASSERT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_EQ(result.out + result.err, "");
    const auto mode = static_cast<int>(fs::status(page_path).permissions() & fs::perms::mask);
    EXPECT_EQ(mode, c.mode) << std::oct << "mode 0" << mode << ", not 0" << c.mode;
    // A write-only page is read by its owner once they may.
    fs::permissions(page_path, fs::perms::owner_read, fs::perm_options::add);
    EXPECT_EQ(page("game"), golden_page());
}

// A page that is writable but not readable is still replaced: the tool
// only writes it, and must not open it for reading too.
INSTANTIATE_TEST_SUITE_P(Sbpage, PageMode,
                         ::testing::Values(ModeCase{"NewUnderUmask022", 022, -1, 0644},
                                           ModeCase{"NewUnderUmask002", 002, -1, 0664},
                                           ModeCase{"NewUnderUmask077", 077, -1, 0600},
                                           ModeCase{"Existing0640UnderUmask077", 077, 0640, 0640},
                                           ModeCase{"ExistingWriteOnly0200", 022, 0200, 0200,
                                                    true}),
                         CaseName());

// --- a page that can't be written out ---------------------------------------

struct WriteFailure {
    const char *label;
    std::string width;
};

std::ostream &operator<<(std::ostream &os, const WriteFailure &c) { return os << c.label; }

class WriteFails : public Sbpage, public ::testing::WithParamInterface<WriteFailure> {};

// Wine hands Linux only the low byte of a Windows exit status, so a status
// of -1 (0xFFFFFFFF) would pass for 255; cmd.exe reads it whole. Its
// standard output is a pipe, which the file-size limit does not reach.
std::string status_as_windows_reports_it(const fs::path &dir, const std::vector<std::string> &args,
                                         std::uintmax_t file_size_limit)
{
    const TempDir batch;
    std::string line = "@\"" + windows_path(config::tested().binary) + "\"";
    for (const std::string &arg : args) {
        line += " \"" + arg + "\"";
    }
    write_file(batch.path() / "run.bat", line + "\r\n@echo %ERRORLEVEL%\r\n");
    std::vector<std::string> command = config::tested().emulator;
    command.insert(command.end(), {"cmd", "/c", windows_path(batch.path() / "run.bat")});
    RunOptions options;
    options.output = Output::pipe;
    options.file_size_limit = file_size_limit;
    const Outcome result = run_program(command.front(), command, dir, options);
    return result.out.substr(0, result.out.find("\r\n")) + result.err;
}

TEST_P(WriteFails, ExitsWith255AndSaysNothing)
{
    if (target_is_windows()) {
        GTEST_SKIP() << "under Wine a page linked to /dev/full opens a character device, which "
                        "sbpage.exe refuses before it writes, as it does NUL; the file-size "
                        "limit below makes its write fail";
    }
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full on this system";
    }
    fs::create_symlink("/dev/full", work.path() / "game.html");

    const Outcome result = run({"game", "387", GetParam().width});

    EXPECT_EQ(result.status, 255);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
}

// A small page fails only at the close; a large one fails while it is being
// written, and later writes must not hide that.
INSTANTIATE_TEST_SUITE_P(Sbpage, WriteFails,
                         ::testing::Values(WriteFailure{"SmallPage", "482"},
                                           WriteFailure{"LargePage", large_value}),
                         CaseName());

// A full disk: the part of the page that fitted stays behind, and the
// status says the page is not whole.
TEST_P(WriteFails, OnAFullDiskLeavesWhatFittedAndExitsWith255)
{
    const std::string width = GetParam().width;
    const std::uintmax_t room = 200;

    const Outcome result = run({"game", "387", width}, {Output::file, room});

    EXPECT_EQ(result.status, 255);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    const std::string left = page("game");
    EXPECT_EQ(left, expected_page("game", "387", width).substr(0, room));
    // A batch file's line holds at most 8,191 characters: the small page's
    // arguments fit one.
    if (target_is_windows() && width.size() < 1000) {
        EXPECT_EQ(status_as_windows_reports_it(work.path(), {"game", "387", width}, room), "255");
    }
}

// A small file system of the case's own, filled up, for as long as the
// case lasts. Mounting takes root, and a run as another user couldn't.
class FullFileSystem {
public:
    explicit FullFileSystem(const fs::path &dir) : dir_(dir)
    {
        fs::create_directory(dir_);
        if (::geteuid() != 0) {
            why_not_ = "mounting a file system of the case's own takes root";
        } else if (::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=8k") != 0) {
            why_not_ = std::string("root can't mount a tmpfs here: ") + std::strerror(errno);
        } else {
            mounted_ = true;
            const int fd = ::open((dir_ / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
            const std::string block(512, 'x');
            while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {
            }
            ::close(fd);
        }
    }
    ~FullFileSystem()
    {
        if (mounted_) {
            ::umount(dir_.c_str());
        }
    }
    FullFileSystem(const FullFileSystem &) = delete;
    FullFileSystem &operator=(const FullFileSystem &) = delete;
    const std::string &why_not() const { return why_not_; }

private:
    fs::path dir_;
    bool mounted_ = false;
    std::string why_not_;
};

TEST_P(WriteFails, OnAFullFileSystemLeavesAnEmptyPageAndExitsWith255)
{
    const FullFileSystem disk(work.path() / "disk");
    if (!disk.why_not().empty()) {
        GTEST_SKIP() << disk.why_not();
    }

    const Outcome result = run({"disk/game", "387", GetParam().width});

    EXPECT_EQ(result.status, 255);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(page("disk/game"), "");
}

// --- too few arguments ------------------------------------------------------

struct TooFew {
    const char *label;
    std::vector<std::string> args;
};

std::ostream &operator<<(std::ostream &os, const TooFew &c) { return os << c.label; }

class TooFewArguments : public Sbpage, public ::testing::WithParamInterface<TooFew> {};

TEST_P(TooFewArguments, PrintUsageOnStandardErrorAndExitTwo)
{
    const Outcome result = run(GetParam().args);

    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, usage_line);
    EXPECT_EQ(listing(work.path()), std::vector<std::string>{});
}

// No option parsing: only a lone --help or --version is a question; any
// other call short of three arguments is one too few. The two are matched
// whole, byte for byte: a word that only starts like one, abbreviates one,
// or spells one in another case or with other dashes is a project name.
INSTANTIATE_TEST_SUITE_P(
    Sbpage, TooFewArguments,
    ::testing::Values(
        TooFew{"None", {}}, TooFew{"One", {"game"}}, TooFew{"Two", {"game", "387"}},
        TooFew{"ShortHelp", {"-h"}}, TooFew{"HelpWithAName", {"--help", "game"}},
        TooFew{"NameThenHelp", {"game", "--help"}},
        TooFew{"VersionWithAName", {"--version", "game"}},
        TooFew{"SingleDashVersion", {"-version"}}, TooFew{"HelpWithMore", {"--helpx"}},
        TooFew{"HelpWithAnEmptyValue", {"--help="}}, TooFew{"HelpAbbreviated", {"--he"}},
        TooFew{"HelpInCapitals", {"--HELP"}}, TooFew{"SingleDashHelp", {"-help"}},
        TooFew{"HelpWithoutDashes", {"help"}}, TooFew{"SpaceThenHelp", {" --help"}},
        TooFew{"DoubleDashAlone", {"--"}}, TooFew{"EmptyName", {""}},
        TooFew{"VersionWithMore", {"--versionx"}}, TooFew{"VersionAbbreviated", {"--v"}},
        TooFew{"VersionInCapitals", {"--VERSION"}}, TooFew{"CapitalShortVersion", {"-V"}}),
    CaseName());

// --- a lone --help or --version ----------------------------------------------

TEST_F(Sbpage, VersionAloneSaysWhichReleaseThisIs)
{
    const Outcome result = run({"--version"});

    EXPECT_EQ(result.status, 0);
    if (const std::string &version = config::tested().version; !version.empty()) {
        EXPECT_EQ(result.out, text_line("sbpage " + version));
    } else {
        // With no release named to compare with, the line must still be the
        // name and one word, whichever release that is.
        const std::string name = "sbpage ", end = text_line("");
        const std::string &out = result.out;
        const bool framed = out.size() > name.size() + end.size() &&
                            out.compare(0, name.size(), name) == 0 &&
                            out.compare(out.size() - end.size(), end.size(), end) == 0;
        const std::string release =
            framed ? out.substr(name.size(), out.size() - name.size() - end.size()) : std::string();
        EXPECT_TRUE(framed && std::all_of(release.begin(), release.end(),
                                          [](unsigned char c) { return std::isgraph(c) != 0; }))
            << "sbpage --version printed: " << out;
        std::cout << "sbpage --version names the release \"" << release
                  << "\"; SBPAGE_TEST_VERSION named none to compare it with\n";
    }
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(listing(work.path()), std::vector<std::string>{});
}

// The help is read by people, so its every byte is the interface: the
// usage, then what the tool does and where to read more, which on Windows,
// whose zip has no man page, is the README beside sbpage.exe.
TEST_F(Sbpage, HelpAloneGivesTheUsageAndWhatTheToolDoesOnStandardOutput)
{
    const std::string see_more =
        target_is_windows() ? "More in README.md, beside sbpage.exe, and at"
                            : "More in the man page, sbpage(1), where it is installed, and at";
    const std::string help =
        usage_line +
        text_line("Writes project.html, a page that embeds the Scratch applet at that") +
        text_line("height and width and hands it project.sb; sbpage --version prints") +
        text_line("its version. " + see_more) + text_line("https://sbpage.example/");

    const Outcome result = run({"--help"});

    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, help);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(listing(work.path()), std::vector<std::string>{});
}

// An answer that did not reach its reader is no answer: a script that asks
// for the version and gets status 0 may rely on what it read.
TEST_F(Sbpage, AnAnswerThatCannotBeWrittenExitsWith255)
{
    for (const char *question : {"--help", "--version"}) {
        const Outcome result = run({question}, {Output::full});

        EXPECT_EQ(result.status, 255) << question;
        EXPECT_EQ(result.err, "") << question;
    }
}

} // namespace

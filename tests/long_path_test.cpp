// Pages at long paths. The first: a full path longer than 260 characters,
// Windows' MAX_PATH, which a Windows program may open only where its
// manifest declares it longPathAware (and the system allows it). Each
// folder's name stays short, so that only the length of the whole path is
// at stake. A long relative name is a case of the Arguments tests; this one
// is absolute, as a script that names its output folder in full gives it.
// The second: a path as long as the system opens, which holds the tool's
// name buffer to that length; a page that fits a shorter buffer passes every
// other case.
//
// Wine opens long paths whatever the manifest says: under Wine this proves
// that neither the tool nor the C runtime linked into it cuts a path at
// MAX_PATH; that sbpage.exe asks Windows for long paths is checked in its
// manifest by scripts/release's check of the zip. (Wine 8 does not start a
// program in a folder whose path is that long, with status 5, so the tool
// runs above the folder.)
#include "run_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace sbpage_test;

namespace {

// Windows' limit on a path, NUL included, without longPathAware.
constexpr std::size_t max_path = 260;

TEST(LongPath, AnAbsoluteNameLongerThanMaxPathGetsThePageWhole)
{
    const TempDir work;
    // Eight folders of 60 characters: about 500 characters below the
    // temporary folder, twice MAX_PATH.
    fs::path deep = work.path();
    for (char letter = 'a'; letter < 'a' + 8; ++letter) {
        deep /= std::string(60, letter);
    }
    fs::create_directories(deep);
    const std::string name = (deep / "game").string();
    ASSERT_GT(name.size() + sizeof ".html", max_path);

    const Outcome result = run_tool({"sbpage", name, "387", "482"}, work.path());

    ASSERT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(listing(deep), std::vector<std::string>{"game.html"});
    EXPECT_EQ(read_file(deep / "game.html"), expected_page(name, "387", "482"));
}

// Linux's limit on a component of a path.
constexpr std::size_t name_max = 255;

// The longest path, NUL included, that the system opens: Linux's 4,096
// bytes, or under Wine, which opens a Windows path through its prefix's
// dosdevices/z: link, that less the link's own path.
std::size_t longest_path()
{
    std::size_t longest = 4096;
    const std::string prefix = "WINEPREFIX=";
    for (const std::string &word : config::tested().emulator) {
        if (word.rfind(prefix, 0) == 0) {
            longest -= word.size() - prefix.size() + std::string("/dosdevices/z:").size();
        }
    }
    return longest;
}

TEST(LongPath, ANameAsLongAsThePathsTheSystemOpensGetsThePageWhole)
{
    const TempDir work;
    // Folders of the longest name a component may have, then the page's
    // own, so that its full path is as long as the system opens: about
    // 4,000 bytes through folders, named relative to the run's folder.
    const std::size_t path_max = longest_path();
    const std::size_t room = path_max - sizeof ".html" - (work.path().string().size() + 1);
    ASSERT_GT(room, 3000u) << "the temporary folder's path is too long for this case";
    const std::size_t last_most = name_max - (sizeof ".html" - 1);
    std::string name;
    while (room - name.size() > last_most) {
        name += std::string(std::min(name_max, room - name.size() - 2), 'd') + "/";
    }
    fs::create_directories(work.path() / name);
    name += std::string(room - name.size(), 'g');
    ASSERT_EQ((work.path() / name).string().size() + sizeof ".html", path_max);

    const Outcome result = run_tool({"sbpage", name, "387", "482"}, work.path());

    ASSERT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(read_file(work.path() / (name + ".html")), expected_page(name, "387", "482"));
}

} // namespace

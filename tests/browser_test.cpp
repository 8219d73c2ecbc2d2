// Opens pages in headless Chromium and judges the whole document its
// parser made of each, as --dump-dom serialises it, against what it makes
// of the golden page with the case's values in their places: an element
// left open or an attribute cut short moves or changes something in it.
//
// Chromium is the one configure found, or the one SBPAGE_CHROMIUM names.
// Where there is none the tests are skipped, or fail under
// SBPAGE_REQUIRE_TOOLS.
#include "run_tool.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace sbpage_test;

namespace {

// What Chromium makes of the golden page, with these values in their
// places, each written as Chromium serialises it.
std::string expected_document(const std::string &name, const std::string &height,
                              const std::string &width)
{
    return with_values(read_file(fs::path(config::fixtures) / "game-387x482.dom.html"), name,
                       height, width);
}

// The judgement: the document the browser made is the expected one, whole.
::testing::AssertionResult same_document(const std::string &made, const std::string &expected)
{
    if (made == expected) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the browser made\n"
                                         << made << "\nwhere the page should make\n"
                                         << expected;
}

class Browser : public ::testing::Test {
protected:
    void SetUp() override
    {
        chromium = config::chromium;
        SBPAGE_NEEDS(chromium, "chromium (SBPAGE_CHROMIUM)");
    }

    // Chromium's run on the page: its standard output is the document.
    Outcome open(const fs::path &page) const
    {
        std::vector<std::string> argv{"chromium",
                                      "--headless",
                                      "--disable-gpu",
                                      "--no-first-run",
                                      "--disable-background-networking",
                                      "--disable-component-update",
                                      "--disable-sync",
                                      "--user-data-dir=" + (work.path() / "profile").string()};
        // Chromium refuses to run as root with its sandbox. The page is the
        // test's own and the browser is kept offline, so it then runs
        // without one.
        if (::geteuid() == 0) {
            argv.emplace_back("--no-sandbox");
        }
        argv.insert(argv.end(), {"--dump-dom", page.string()});
        return run_program(chromium, argv, work.path());
    }

    TempDir work;
    fs::path chromium;
};

struct PageCase {
    const char *label;
    std::string name;
    std::string height;
    std::string width;
    // The same three as the browser's document shows them in their places.
    std::string shown_name;
    std::string shown_height;
    std::string shown_width;
};

std::ostream &operator<<(std::ostream &os, const PageCase &c) { return os << c.label; }

class BrowserPage : public Browser, public ::testing::WithParamInterface<PageCase> {};

TEST_P(BrowserPage, MakesTheGoldenDocument)
{
    const PageCase &c = GetParam();
    const fs::path page = work.path() / (c.name + ".html");
    fs::create_directories(page.parent_path());
    const Outcome written = run_tool({"sbpage", c.name, c.height, c.width}, work.path());
    ASSERT_EQ(written.status, 0) << written.out << written.err;

    const Outcome opened = open(page);
    ASSERT_EQ(opened.status, 0) << opened.err;
    EXPECT_TRUE(
        same_document(opened.out, expected_document(c.shown_name, c.shown_height, c.shown_width)));
}

INSTANTIATE_TEST_SUITE_P(
    Sbpage, BrowserPage,
    ::testing::Values(PageCase{"Plain", "game", "387", "482", "game", "387", "482"},
                      PageCase{"PercentWidth", "game", "387", "100%", "game", "387", "100%"},
                      PageCase{"SpaceAndDirectoryInName", "my projects/my game", "387", "482",
                               "my projects/my game", "387", "482"},
                      PageCase{"EmptyWidth", "game", "387", "", "game", "387", ""},
                      PageCase{"AmpersandInName", "tom&jerry", "387", "482", "tom&amp;jerry", "387",
                               "482"},
                      // The page is written verbatim, so a double quote in
                      // the height ends the attribute early: the browser
                      // sees height="38" and a stray empty attribute named
                      // 7" before the width.
                      PageCase{"QuoteInHeightBreaksTheAttribute", "game", "38\"7", "482", "game",
                               "38\" 7\"=\"", "482"}),
    CaseName());

// The golden page with one piece of it cut, which the judgement must refuse.
struct DoctoredCase {
    const char *label;
    std::string cut;
    std::string left; // what stands in its place
};

std::ostream &operator<<(std::ostream &os, const DoctoredCase &c) { return os << c.label; }

class BrowserDoctoredPage : public Browser, public ::testing::WithParamInterface<DoctoredCase> {};

TEST_P(BrowserDoctoredPage, IsRefused)
{
    const DoctoredCase &c = GetParam();
    std::string doctored = golden_page();
    const std::size_t at = doctored.find(c.cut);
    ASSERT_NE(at, std::string::npos) << "the golden page has no " << c.cut;
    doctored.replace(at, c.cut.size(), c.left);
    const fs::path page = work.path() / "game.html";
    write_file(page, doctored);

    const Outcome opened = open(page);
    ASSERT_EQ(opened.status, 0) << opened.err;
    EXPECT_FALSE(same_document(opened.out, expected_document("game", "387", "482")));
}

INSTANTIATE_TEST_SUITE_P(Sbpage, BrowserDoctoredPage,
                         ::testing::Values(DoctoredCase{"MissingQuote", "\"387\"", "\"387"},
                                           DoctoredCase{"MissingAppletEnd", "</applet>", ""},
                                           DoctoredCase{"MissingDivEnd", "</div>", ""}),
                         CaseName());

} // namespace

// Opens pages written by the built sbpage in headless Chromium and checks
// what the browser's parser makes of them: one applet with its attributes
// in order, and the project parameter inside it.
//
// Chromium is the one configure found, or the one SBPAGE_CHROMIUM names.
// Where there is none the tests are skipped, or fail under
// SBPAGE_REQUIRE_TOOLS.
#include "run_tool.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using namespace sbpage_test;

namespace {

using Attributes = std::vector<std::pair<std::string, std::string>>;

struct Applet {
    Attributes attributes;
    std::vector<Attributes> params; // the param elements inside it
};

// A file URL for an absolute path: every byte but the unreserved ones and
// the slashes is percent-encoded, so that spaces, '#' and '%' survive.
std::string file_url(const fs::path &path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const unsigned char c : path.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 0xF];
        }
    }
    return url;
}

// Attribute values as the browser serialises them, with its escapes undone.
std::string unescape(const std::string &value)
{
    static const std::pair<std::string_view, std::string_view> escapes[] = {
        {"&amp;", "&"}, {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&nbsp;", "\xc2\xa0"}};
    std::string plain;
    for (std::size_t i = 0; i < value.size();) {
        bool replaced = false;
        for (const auto &[escaped, character] : escapes) {
            if (value.compare(i, escaped.size(), escaped) == 0) {
                plain += character;
                i += escaped.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            plain += value[i++];
        }
    }
    return plain;
}

// Reads the applets out of the DOM as Chromium serialises it: text and
// attribute values are escaped there, so every '<' outside a comment opens
// a tag and every attribute value is a double-quoted string.
std::vector<Applet> applets_in(const std::string &dom)
{
    std::vector<Applet> applets;
    bool inside_applet = false;
    for (std::size_t at = dom.find('<'); at != std::string::npos; at = dom.find('<', at)) {
        if (dom.compare(at, 4, "<!--") == 0) {
            at = dom.find("-->", at);
            continue;
        }
        const bool end_tag = dom.compare(at, 2, "</") == 0;
        std::size_t i = at + (end_tag ? 2 : 1);
        const std::size_t name_end = dom.find_first_of(" />", i);
        const std::string tag = dom.substr(i, name_end - i);
        i = name_end;
        Attributes attributes;
        while (i < dom.size() && dom[i] != '>') {
            if (dom[i] == ' ' || dom[i] == '/') {
                ++i;
                continue;
            }
            const std::size_t attribute_end = dom.find_first_of("= >", i);
            std::string name = dom.substr(i, attribute_end - i);
            i = attribute_end;
            std::string value;
            if (dom[i] == '=') {
                const std::size_t close = dom.find('"', i + 2);
                value = unescape(dom.substr(i + 2, close - (i + 2)));
                i = close + 1;
            }
            attributes.emplace_back(std::move(name), std::move(value));
        }
        at = i;
        if (tag == "applet") {
            inside_applet = !end_tag;
            if (!end_tag) {
                applets.push_back({std::move(attributes), {}});
            }
        } else if (tag == "param" && inside_applet) {
            applets.back().params.push_back(std::move(attributes));
        }
    }
    return applets;
}

Attributes applet_attributes(const std::string &height, const std::string &width)
{
    return {{"id", "ProjectApplet"}, {"style", "display:block"},       {"code", "ScratchApplet"},
            {"codebase", "./"},      {"archive", "ScratchApplet.jar"}, {"height", height},
            {"width", width}};
}

struct BrowserCase {
    const char *label;
    std::string name;
    std::string height;
    std::string width;
    Attributes applet; // what the browser must see on the applet
};

std::ostream &operator<<(std::ostream &os, const BrowserCase &c) { return os << c.label; }

class Browser : public ::testing::TestWithParam<BrowserCase> {
protected:
    void SetUp() override
    {
        chromium = config::chromium;
        SBPAGE_NEEDS(chromium, "chromium (SBPAGE_CHROMIUM)");
    }

    // The document as Chromium parsed it.
    std::string dump_dom(const fs::path &page) const
    {
        // Chromium will not run its sandbox as root, and can't have it where no
        // user namespace can be made (a build chroot, an autopkgtest
        // container). The page is the test's own and the browser is kept
        // offline, so it then runs without one rather than failing for a
        // reason outside the tool; the test's output says so.
        const bool root = ::geteuid() == 0;
        Outcome result = run_chromium(page, root);
        if (!root && result.status != 0 &&
            result.err.find("No usable sandbox!") != std::string::npos) {
            std::cout << "Chromium has no usable sandbox here (it needs a user namespace or "
                         "chromium-sandbox): running it again with --no-sandbox\n";
            result = run_chromium(page, true);
        }
        EXPECT_EQ(result.status, 0) << result.err;
        return result.out;
    }

    Outcome run_chromium(const fs::path &page, bool without_sandbox) const
    {
        const TempDir profile;
        std::vector<std::string> argv{"chromium",
                                      "--headless",
                                      "--disable-gpu",
                                      "--disable-quic",
                                      "--no-first-run",
                                      "--disable-background-networking",
                                      "--disable-component-update",
                                      "--disable-sync",
                                      "--user-data-dir=" + profile.path().string()};
        if (without_sandbox) {
            argv.emplace_back("--no-sandbox");
        }
        argv.emplace_back("--dump-dom");
        argv.push_back(file_url(page));
        return run_program(chromium, argv, profile.path());
    }

    TempDir work;
    fs::path chromium;
};

TEST_P(Browser, SeesOneAppletWithItsAttributesAndTheProjectInside)
{
    const BrowserCase &c = GetParam();
    const fs::path page = work.path() / (c.name + ".html");
    fs::create_directories(page.parent_path());
    const Outcome written = run_tool({"sbpage", c.name, c.height, c.width}, work.path());
    ASSERT_EQ(written.status, 0) << written.out << written.err;

    const std::string dom = dump_dom(page);
    const std::vector<Applet> applets = applets_in(dom);

    ASSERT_EQ(applets.size(), 1u) << dom;
    EXPECT_EQ(applets[0].attributes, c.applet) << dom;
    const std::vector<Attributes> project_param{{{"name", "project"}, {"value", c.name + ".sb"}}};
    EXPECT_EQ(applets[0].params, project_param) << dom;
}

INSTANTIATE_TEST_SUITE_P(
    Sbpage, Browser,
    ::testing::Values(
        BrowserCase{"Plain", "game", "387", "482", applet_attributes("387", "482")},
        BrowserCase{"PercentWidth", "game", "387", "100%", applet_attributes("387", "100%")},
        BrowserCase{"SpaceAndDirectoryInName", "my projects/my game", "387", "482",
                    applet_attributes("387", "482")},
        BrowserCase{"EmptyWidth", "game", "387", "", applet_attributes("387", "")},
        BrowserCase{"AmpersandInName", "tom&jerry", "387", "482", applet_attributes("387", "482")},
        // The page is written verbatim, so a double quote in the height ends
        // the attribute early: the browser sees height="38" and a stray
        // attribute named 7" before the width.
        BrowserCase{"QuoteInHeightBreaksTheAttribute", "game", "38\"7", "482",
                    Attributes{{"id", "ProjectApplet"},
                               {"style", "display:block"},
                               {"code", "ScratchApplet"},
                               {"codebase", "./"},
                               {"archive", "ScratchApplet.jar"},
                               {"height", "38"},
                               {"7\"", ""},
                               {"width", "482"}}}),
    CaseName());

} // namespace

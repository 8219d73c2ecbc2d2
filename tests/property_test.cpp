// Random arguments, any byte but NUL: the page must always be the golden
// page with the three values put in, whatever the bytes. On Windows the
// command line is text, so there the arguments are random valid UTF-8
// instead, and the names keep to what a Windows file name may hold.
#include "run_tool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <utility>

using namespace sbpage_test;

namespace {

constexpr int cases = 300;

std::uint32_t seed()
{
    if (const char *given = std::getenv("SBPAGE_PROPERTY_SEED")) {
        return static_cast<std::uint32_t>(std::strtoul(given, nullptr, 10));
    }
    return std::random_device{}();
}

// Bytes 1 to 255; `allow_slash` false keeps a name within the directory.
std::string random_bytes(std::mt19937 &random, std::size_t max_length, bool allow_slash)
{
    std::uniform_int_distribution<std::size_t> length(0, max_length);
    std::uniform_int_distribution<int> byte(1, 255);
    std::string bytes(length(random), '\0');
    for (char &c : bytes) {
        do {
            c = static_cast<char>(byte(random));
        } while (!allow_slash && c == '/');
    }
    return bytes;
}

void append_utf8(std::string &text, char32_t c)
{
    if (c < 0x80) {
        text += static_cast<char>(c);
        return;
    }
    static const unsigned char lead[] = {0, 0xC0, 0xE0, 0xF0};
    const int continuations = c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
    text += static_cast<char>(lead[continuations] | (c >> (6 * continuations)));
    for (int i = continuations - 1; i >= 0; --i) {
        text += static_cast<char>(0x80 | ((c >> (6 * i)) & 0x3F));
    }
}

// Code points of every UTF-8 length alike, none a surrogate and none NUL;
// for a name, none that Windows refuses in a file name, and no trailing
// space or dot, which Windows drops.
std::string random_text(std::mt19937 &random, std::size_t max_length, bool for_name)
{
    static const std::pair<char32_t, char32_t> ranges[] = {
        {0x1, 0x7F}, {0x80, 0x7FF}, {0x800, 0xFFFF}, {0x10000, 0x10FFFF}};
    std::uniform_int_distribution<std::size_t> length(0, max_length);
    std::uniform_int_distribution<std::size_t> which(0, std::size(ranges) - 1);
    const std::size_t wanted = length(random);
    std::string text;
    while (text.size() < wanted) {
        const auto [low, high] = ranges[which(random)];
        const char32_t c = std::uniform_int_distribution<char32_t>(low, high)(random);
        const bool refused_in_name =
            c < 0x20 || (c < 0x80 && std::strchr("\"*/:<>?\\|", static_cast<int>(c)) != nullptr);
        if ((c >= 0xD800 && c <= 0xDFFF) || (for_name && refused_in_name)) {
            continue;
        }
        std::string longer = text;
        append_utf8(longer, c);
        if (longer.size() > max_length) {
            break;
        }
        text = std::move(longer);
    }
    while (for_name && !text.empty() && (text.back() == ' ' || text.back() == '.')) {
        text.pop_back();
    }
    return text;
}

// Arguments the target takes: any bytes but NUL, or text on Windows.
std::string random_argument(std::mt19937 &random, std::size_t max_length, bool for_name)
{
    return target_is_windows() ? random_text(random, max_length, for_name)
                               : random_bytes(random, max_length, !for_name);
}

// The cases are dealt into shards, each a test of its own, so that ctest
// runs them side by side: 300 runs one after another are the longest test
// of a suite under an emulator. One seed gives every shard its cases.
constexpr int shards = 4;

class RandomArguments : public ::testing::TestWithParam<int> {};

TEST_P(RandomArguments, GiveTheGoldenPageWithThoseValues)
{
    const int shard = GetParam();
    const std::uint32_t chosen = seed();
    std::cout << "seed " << chosen << " (set SBPAGE_PROPERTY_SEED=" << chosen << " to repeat)\n";
    RecordProperty("seed", std::to_string(chosen));
    std::seed_seq shard_seed{chosen, static_cast<std::uint32_t>(shard)};
    std::mt19937 random(shard_seed);

    for (int i = shard; i < cases; i += shards) {
        // A name of up to 250 bytes, so that NAME.html fits any file system.
        const std::string name = random_argument(random, 250, true);
        const std::string height = random_argument(random, 64, false);
        const std::string width = random_argument(random, 64, false);
        SCOPED_TRACE("seed " + std::to_string(chosen) + ", case " + std::to_string(i));
        const TempDir work;

        const Outcome result = run_tool({"sbpage", name, height, width}, work.path());

        ASSERT_EQ(result.status, 0) << result.out << result.err;
        ASSERT_EQ(result.out, "");
        ASSERT_EQ(result.err, "");
        ASSERT_EQ(read_file(work.path() / (name + ".html")), expected_page(name, height, width));
    }
}

INSTANTIATE_TEST_SUITE_P(Property, RandomArguments, ::testing::Range(0, shards),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return "Shard" + std::to_string(info.param);
                         });

} // namespace

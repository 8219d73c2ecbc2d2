// Random arguments, any byte but NUL: the page must always be the golden
// page with the three values put in, whatever the bytes.
#include "run_tool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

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

TEST(Property, RandomArgumentsGiveTheGoldenPageWithThoseValues)
{
    const std::uint32_t chosen = seed();
    std::cout << "seed " << chosen << " (set SBPAGE_PROPERTY_SEED=" << chosen << " to repeat)\n";
    RecordProperty("seed", std::to_string(chosen));
    std::mt19937 random(chosen);

    for (int i = 0; i < cases; ++i) {
        // A name of up to 250 bytes, so that NAME.html fits any file system.
        const std::string name = random_bytes(random, 250, false);
        const std::string height = random_bytes(random, 64, true);
        const std::string width = random_bytes(random, 64, true);
        SCOPED_TRACE("seed " + std::to_string(chosen) + ", case " + std::to_string(i));
        const TempDir work;

        const Outcome result = run_tool({"sbpage", name, height, width}, work.path());

        ASSERT_EQ(result.status, 0) << result.out << result.err;
        ASSERT_EQ(result.out, "");
        ASSERT_EQ(result.err, "");
        ASSERT_EQ(read_file(work.path() / (name + ".html")), expected_page(name, height, width));
    }
}

} // namespace

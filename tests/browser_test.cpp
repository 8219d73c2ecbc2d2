// Opens pages written by the built sbpage in headless Chromium and checks
// what the browser's parser makes of them: one applet with its attributes
// in order, and the project parameter inside it.
//
// Chromium is the one configure found, or the one SBPAGE_CHROMIUM names.
// Where there is none the tests are skipped, or fail under
// SBPAGE_REQUIRE_TOOLS.
//
// One Chromium serves every case of a run. Starting it costs far more than
// opening a page in it, and the suite runs once for every binary a release
// builds. Headless Chromium opens only one URL from its command line, so
// the pages are opened over the DevTools protocol instead, on the
// descriptors --remote-debugging-pipe gives it rather than on a port that
// anyone on the machine could reach.
#include "run_tool.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <variant>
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

// A reply or an event from Chromium, read from its JSON text. Commands are
// written as text: they hold nothing but names, strings and flags.
struct Json;
struct JsonMember;
using JsonArray = std::vector<Json>;
using JsonObject = std::vector<JsonMember>;

struct Json {
    Json() = default;
    Json(bool b) : value(b) {}
    Json(double n) : value(n) {}
    Json(std::string s) : value(std::move(s)) {}
    Json(JsonArray a) : value(std::move(a)) {}
    Json(JsonObject o) : value(std::move(o)) {}

    // The member called `name`, or null where there is none or this is no
    // object, so that a reply's parts can be looked for in one expression.
    const Json &operator[](std::string_view name) const;
    const std::string *string() const { return std::get_if<std::string>(&value); }
    bool is_null() const { return std::holds_alternative<std::nullptr_t>(value); }

    std::variant<std::nullptr_t, bool, double, std::string, JsonArray, JsonObject> value;
};

struct JsonMember {
    std::string name;
    Json value;
};

const Json &Json::operator[](std::string_view name) const
{
    static const Json null;
    if (const auto *members = std::get_if<JsonObject>(&value)) {
        for (const JsonMember &member : *members) {
            if (member.name == name) {
                return member.value;
            }
        }
    }
    return null;
}

// A JSON string of `s`, for a command.
std::string json_string(const std::string &s)
{
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[7];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            out += escape;
        } else {
            out += c;
        }
    }
    return out + '"';
}

// Reads one JSON text; anything else in `text` is an error that quotes it.
class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    Json read()
    {
        Json json = value();
        skip_space();
        if (at_ != text_.size()) {
            fail("text after the value");
        }
        return json;
    }

private:
    [[noreturn]] void fail(const std::string &what) const
    {
        throw std::runtime_error("unreadable JSON from Chromium, " + what + " at byte " +
                                 std::to_string(at_) + ": " + std::string(text_));
    }

    void skip_space()
    {
        while (at_ < text_.size() && std::string_view(" \t\n\r").find(text_[at_]) != text_.npos) {
            ++at_;
        }
    }

    bool take(std::string_view word)
    {
        if (text_.substr(at_, word.size()) != word) {
            return false;
        }
        at_ += word.size();
        return true;
    }

    void expect(char c)
    {
        if (!take(std::string_view(&c, 1))) {
            fail(std::string("no '") + c + "'");
        }
    }

    Json value()
    {
        skip_space();
        if (take("null")) {
            return {};
        }
        if (take("true")) {
            return true;
        }
        if (take("false")) {
            return false;
        }
        if (at_ == text_.size()) {
            fail("no value");
        }
        if (text_[at_] == '"') {
            return string();
        }
        if (take("[")) {
            JsonArray items;
            skip_space();
            if (!take("]")) {
                do {
                    items.push_back(value());
                    skip_space();
                } while (take(","));
                expect(']');
            }
            return items;
        }
        if (take("{")) {
            JsonObject members;
            skip_space();
            if (!take("}")) {
                do {
                    skip_space();
                    std::string name = string();
                    skip_space();
                    expect(':');
                    members.push_back({std::move(name), value()});
                    skip_space();
                } while (take(","));
                expect('}');
            }
            return members;
        }
        return number();
    }

    Json number()
    {
        const std::size_t end = text_.find_first_not_of("+-0123456789.eE", at_);
        const std::string digits(text_.substr(at_, end - at_));
        char *parsed = nullptr;
        const double n = std::strtod(digits.c_str(), &parsed);
        if (digits.empty() || parsed != digits.c_str() + digits.size()) {
            fail("no value");
        }
        at_ += digits.size();
        return n;
    }

    unsigned hex4()
    {
        unsigned code = 0;
        for (int i = 0; i < 4; ++i, ++at_) {
            const char c = at_ < text_.size() ? text_[at_] : '\0';
            if (!std::isxdigit(static_cast<unsigned char>(c))) {
                fail("a bad \\u escape");
            }
            code = code * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c))
                                                         ? c - '0'
                                                         : std::tolower(c) - 'a' + 10);
        }
        return code;
    }

    // Code points come as \uXXXX, those above the first plane as a pair of
    // surrogates; a surrogate without its pair becomes U+FFFD.
    unsigned code_point()
    {
        unsigned code = hex4();
        if (code >= 0xD800 && code < 0xDC00 && text_.substr(at_, 2) == "\\u") {
            const std::size_t high_end = at_;
            at_ += 2;
            const unsigned low = hex4();
            if (low >= 0xDC00 && low < 0xE000) {
                return 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            }
            at_ = high_end;
        }
        return code >= 0xD800 && code < 0xE000 ? 0xFFFD : code;
    }

    std::string string()
    {
        expect('"');
        std::string s;
        for (;;) {
            if (at_ == text_.size()) {
                fail("an unterminated string");
            }
            const char c = text_[at_++];
            if (c == '"') {
                return s;
            }
            if (c != '\\') {
                s += c;
                continue;
            }
            const char escaped = at_ < text_.size() ? text_[at_++] : '\0';
            const std::string_view simple = "\"\\/bfnrt";
            const std::string_view meaning = "\"\\/\b\f\n\r\t";
            if (simple.find(escaped) != simple.npos && escaped != '\0') {
                s += meaning[simple.find(escaped)];
            } else if (escaped == 'u') {
                append_utf8(s, code_point());
            } else {
                fail("a bad escape");
            }
        }
    }

    static void append_utf8(std::string &s, unsigned code)
    {
        if (code < 0x80) {
            s += static_cast<char>(code);
        } else if (code < 0x800) {
            s += static_cast<char>(0xC0 | code >> 6);
            s += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            s += static_cast<char>(0xE0 | code >> 12);
            s += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            s += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | code >> 18);
            s += static_cast<char>(0x80 | (code >> 12 & 0x3F));
            s += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            s += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// Chromium has stopped answering, or exited: no later page can be opened
// in it.
struct Stopped : std::runtime_error {
    Stopped(const std::string &why, const std::string &details)
        : std::runtime_error(why + details), why(why)
    {
    }
    std::string why; // the message without what Chromium wrote
};

// One headless Chromium, started on the first page asked of it and closed
// when the object goes. Every wait for it ends within reply_timeout, so
// that a Chromium that stalls or dies fails the case, saying what it wrote
// to its standard error, rather than hanging the suite.
class Chromium {
public:
    explicit Chromium(fs::path program) : program_(std::move(program)) {}
    Chromium(const Chromium &) = delete;
    Chromium &operator=(const Chromium &) = delete;

    ~Chromium()
    {
        if (pid_ > 0) {
            const std::string close = "{\"id\":0,\"method\":\"Browser.close\"}";
            ::send(fd_, close.c_str(), close.size() + 1, MSG_NOSIGNAL);
            end();
        }
    }

    // The document at `url` as Chromium's parser made it, serialised as
    // --dump-dom does. A Chromium that stopped in an earlier case is not
    // started again: each case would wait as long for it to fail.
    std::string document(const std::string &url)
    {
        if (!stopped_.empty()) {
            throw Stopped("Chromium stopped in an earlier case: " + stopped_, "");
        }
        try {
            if (pid_ < 0) {
                start();
            }
            return load(url);
        } catch (const Stopped &stopped) {
            stopped_ = stopped.why;
            throw;
        }
    }

private:
    // Long enough for a machine busy with a whole release, short enough
    // that a stalled Chromium is reported rather than left to ctest's timeout.
    static constexpr std::chrono::seconds reply_timeout{60};

    static std::string timeout_text() { return std::to_string(reply_timeout.count()) + " s"; }

    void start()
    {
        // Chromium will not run its sandbox as root, and can't have it where no
        // user namespace can be made (a build chroot, an autopkgtest
        // container). The page is the test's own and the browser is kept
        // offline, so it then runs without one rather than failing for a
        // reason outside the tool; the test's output says so.
        const bool root = ::geteuid() == 0;
        launch(root);
        try {
            call("Browser.getVersion");
        } catch (const Stopped &stopped) {
            if (root || std::string_view(stopped.what()).find("No usable sandbox!") ==
                            std::string_view::npos) {
                throw;
            }
            std::cout << "Chromium has no usable sandbox here (it needs a user namespace or "
                         "chromium-sandbox): running it again with --no-sandbox\n";
            launch(true);
            call("Browser.getVersion");
        }
    }

    void launch(bool without_sandbox)
    {
        const fs::path profile = dir_.path() / "profile";
        const std::string log = log_path().string();
        std::vector<std::string> argv{"chromium",
                                      "--headless",
                                      "--disable-gpu",
                                      "--disable-quic",
                                      "--no-first-run",
                                      "--disable-background-networking",
                                      "--disable-component-update",
                                      "--disable-sync",
                                      "--user-data-dir=" + profile.string()};
        if (without_sandbox) {
            argv.emplace_back("--no-sandbox");
        }
        argv.emplace_back("--remote-debugging-pipe");
        std::vector<char *> args;
        for (std::string &arg : argv) {
            args.push_back(arg.data());
        }
        args.push_back(nullptr);
        const std::string cannot_run = "cannot run " + program_.string() + "\n";

        // A socket rather than the two pipes Chromium also takes: writing to
        // one whose reader has gone fails (MSG_NOSIGNAL) instead of raising
        // SIGPIPE, which would end the whole suite.
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
            throw std::runtime_error(std::string("socketpair: ") + std::strerror(errno));
        }
        const pid_t pid = ::fork();
        if (pid < 0) {
            throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
        }
        if (pid == 0) {
            // Only async-signal-safe calls from here to the exec. Chromium
            // reads commands on descriptor 3 and writes replies on 4; the
            // descriptors opened here may be 3 or 4 themselves, so each is
            // put in place before those two are.
            const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            const int err = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            const int theirs = ::fcntl(ends[1], F_DUPFD_CLOEXEC, 5);
            if (in < 0 || err < 0 || theirs < 0 || ::dup2(in, 0) < 0 || ::dup2(err, 1) < 0 ||
                ::dup2(err, 2) < 0 || ::dup2(theirs, 3) < 0 || ::dup2(theirs, 4) < 0) {
                ::_exit(126);
            }
            ::execv(program_.c_str(), args.data());
            [[maybe_unused]] const ssize_t written =
                ::write(2, cannot_run.data(), cannot_run.size());
            ::_exit(127);
        }
        ::close(ends[1]);
        pid_ = pid;
        fd_ = ends[0];
        received_.clear();
    }

    fs::path log_path() const { return dir_.path() / "chromium.log"; }

    std::string load(const std::string &url)
    {
        const std::string target = string_in(
            call("Target.createTarget", "{\"url\":" + json_string(url) + "}"), "targetId");
        const std::string of_target = "{\"targetId\":" + json_string(target) + "}";
        const std::string session =
            string_in(call("Target.attachToTarget",
                           "{\"targetId\":" + json_string(target) + ",\"flatten\":true}"),
                      "sessionId");
        // The new tab opens on about:blank, and its first evaluations may
        // still see that document; and the page may have been parsed before
        // any event could be asked for, so its state is asked instead.
        const std::string evaluate =
            "{\"expression\":" +
            json_string("location.protocol !== 'about:' && document.readyState === 'complete'"
                        " ? document.documentElement.outerHTML : null") +
            ",\"returnByValue\":true}";
        const auto deadline = std::chrono::steady_clock::now() + reply_timeout;
        for (;;) {
            const Json evaluated = call("Runtime.evaluate", evaluate, session);
            if (const std::string *dom = evaluated["result"]["value"].string()) {
                call("Target.closeTarget", of_target);
                return *dom;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                call("Target.closeTarget", of_target);
                throw std::runtime_error(url + " did not finish loading within " + timeout_text() +
                                         "; Chromium's last reply was " + last_reply_);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    std::string string_in(const Json &result, std::string_view name) const
    {
        if (const std::string *s = result[name].string()) {
            return *s;
        }
        throw std::runtime_error("Chromium's reply has no " + std::string(name) + ": " +
                                 last_reply_);
    }

    // Sends a command, its parameters the text of a JSON object, and
    // returns its reply's result, passing over the events Chromium sends
    // meanwhile.
    Json call(const std::string &method, const std::string &params = "{}",
              const std::string &session = {})
    {
        const long id = ++last_id_;
        std::string command = "{\"id\":" + std::to_string(id) +
                              ",\"method\":" + json_string(method) + ",\"params\":" + params;
        if (!session.empty()) {
            command += ",\"sessionId\":" + json_string(session);
        }
        send(command + "}");
        for (;;) {
            last_reply_ = receive();
            const Json message = JsonReader(last_reply_).read();
            const auto *message_id = std::get_if<double>(&message["id"].value);
            if (message_id == nullptr || *message_id != id) {
                continue;
            }
            const Json &error = message["error"];
            if (!error.is_null()) {
                const std::string *text = error["message"].string();
                throw std::runtime_error(method +
                                         " failed: " + (text != nullptr ? *text : last_reply_));
            }
            return message["result"];
        }
    }

    // Waits for `events` on the socket until the deadline; false when it
    // passed first.
    bool wait_for(short events, std::chrono::steady_clock::time_point deadline)
    {
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd ready{fd_, events, 0};
            const int n = ::poll(&ready, 1, static_cast<int>(std::max<long long>(0, left.count())));
            if (n > 0) {
                return true;
            }
            if (n == 0) {
                return false;
            }
            if (errno != EINTR) {
                stop(std::string("poll: ") + std::strerror(errno));
            }
        }
    }

    void send(std::string message)
    {
        message += '\0';
        const auto deadline = std::chrono::steady_clock::now() + reply_timeout;
        for (std::size_t sent = 0; sent < message.size();) {
            if (!wait_for(POLLOUT, deadline)) {
                stop("Chromium took no command for " + timeout_text());
            }
            const ssize_t n =
                ::send(fd_, message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
            if (n < 0 && errno != EINTR && errno != EAGAIN) {
                stop(std::string("Chromium took no command: ") + std::strerror(errno));
            }
            sent += n > 0 ? static_cast<std::size_t>(n) : 0;
        }
    }

    // The text of the next message, which ends at a NUL byte.
    std::string receive()
    {
        const auto deadline = std::chrono::steady_clock::now() + reply_timeout;
        for (;;) {
            const std::size_t end = received_.find('\0');
            if (end != std::string::npos) {
                const std::string message = received_.substr(0, end);
                received_.erase(0, end + 1);
                return message;
            }
            if (!wait_for(POLLIN, deadline)) {
                stop("Chromium sent no reply for " + timeout_text());
            }
            char chunk[65536];
            const ssize_t n = ::read(fd_, chunk, sizeof chunk);
            if (n == 0) {
                stop("Chromium closed its end of the pipe");
            }
            if (n < 0 && errno != EINTR) {
                stop(std::string("reading Chromium's replies: ") + std::strerror(errno));
            }
            received_.append(chunk, static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
        }
    }

    [[noreturn]] void stop(const std::string &what)
    {
        const std::string ended = end();
        std::string said;
        try {
            said = read_file(log_path());
        } catch (const std::exception &e) {
            said = e.what();
        }
        throw Stopped(what + " (" + program_.string() + " " + ended + ")",
                      "; its standard error:\n" + said);
    }

    // Waits a while for Chromium to exit, kills it if it has not, and says
    // how it ended.
    std::string end()
    {
        ::close(fd_);
        fd_ = -1;
        const pid_t pid = std::exchange(pid_, -1);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        int status = 0;
        pid_t waited = 0;
        while ((waited = ::waitpid(pid, &status, WNOHANG)) == 0 &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (waited == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return "did not exit, so it was killed";
        }
        if (waited < 0) {
            return std::string("could not be waited for: ") + std::strerror(errno);
        }
        return WIFEXITED(status) ? "exited with status " + std::to_string(WEXITSTATUS(status))
                                 : "was killed by signal " + std::to_string(WTERMSIG(status));
    }

    fs::path program_;
    TempDir dir_; // the profile, and Chromium's standard output and error
    pid_t pid_ = -1;
    int fd_ = -1;
    std::string received_; // what has come in beyond the last message read
    long last_id_ = 0;
    std::string last_reply_; // the text of the last message read, which a failure shows
    std::string stopped_;    // why Chromium stopped, once it has
};

// The Chromium of the run, which the first case to open a page starts.
std::optional<Chromium> chromium_of_the_run;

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
        if (!chromium_of_the_run) {
            chromium_of_the_run.emplace(chromium);
        }
        try {
            return chromium_of_the_run->document(file_url(page));
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
            return {};
        }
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

// The cases share one process, which ctest runs as one test: the program
// exits 77, which ctest takes for a skip, when every case it ran was
// skipped, as they all are without Chromium.
int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    chromium_of_the_run.reset();
    const ::testing::UnitTest &run = *::testing::UnitTest::GetInstance();
    return status == 0 && run.skipped_test_count() > 0 && run.successful_test_count() == 0 ? 77
                                                                                           : status;
}

// sbpage: write NAME.html, a page that embeds the Scratch applet at a given
// size and hands it NAME.sb as its project.
//
// The tool uses only the C part of the standard library: with no iostreams,
// std::string or operator new, the binary needs nothing of the C++ runtime,
// so a run costs what a C program's run costs.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#endif

namespace {

// The exit statuses are part of the interface: scripts test for them.
constexpr int exit_success = 0;
constexpr int exit_not_created = 1;
constexpr int exit_usage = 2;
constexpr int exit_write_failed = 255;

// A macro, so that --help can put its text after it at compile time.
#define USAGE "usage: sbpage project height width\n"

// Where --help sends its reader for the rest: the project's address
// (SBPAGE_HOMEPAGE), and the man page, which an sbpage built and not
// installed has only in its build tree. The Windows zip has no man page;
// it holds README.md beside sbpage.exe.
#ifdef _WIN32
#define SEE_MORE "More in README.md, beside sbpage.exe, and at\n"
#else
#define SEE_MORE "More in the man page, sbpage(1), where it is installed, and at\n"
#endif

// The page being written; set by my_open, closed by my_close.
std::FILE *out = nullptr;

// The page's file name: longer than any path a system opens (Linux takes
// 4,096 bytes, Windows 32,767 UTF-16 units, at most 98,301 bytes of UTF-8),
// so a name that does not fit is one that no file system would take. Not
// on the heap, so that a run allocates nothing of its own.
char page_name[128 * 1024];

// Creates NAME.html, replacing any file of that name, and keeps it in `out`.
// Does not return when the file can't be created.
void my_open(const char *name)
{
    const std::size_t length = std::strlen(name);
    if (length + sizeof ".html" <= sizeof page_name) {
        std::memcpy(page_name, name, length);
        std::memcpy(page_name + length, ".html", sizeof ".html");
        // Binary mode: every byte of the page reaches the file as written.
        out = std::fopen(page_name, "wb");
    }
#ifdef _WIN32
    // Windows opens NUL, CON, COM1 and the like (with any extension, in any
    // folder) as devices, and a run would "succeed" with no page written.
    // What was opened decides, not the name: the page of \\?\C:\x\nul is a
    // disk file. Nothing has been written yet, so closing sends nothing to
    // the device.
    if (out != nullptr &&
        GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(out)))) != FILE_TYPE_DISK) {
        std::fclose(out);
        out = nullptr;
    }
#endif
    if (out == nullptr) {
        // Scripts match this message as it has always been, with no line
        // end; exit() still flushes it to a file or a pipe.
        std::printf("creat error %s.html", name);
        std::exit(exit_not_created);
    }
}

// Closes the page. The exit status comes from here because a buffered
// stream reports a full disk only when its buffer is written out; the error
// flag catches a write that failed earlier, while the page was being written.
// The buffer is flushed before the close, not by it: Wine's msvcrt, which
// sbpage.exe runs on there, lets fclose succeed after the flush inside it
// failed, while fflush reports it. A small page still leaves in one write.
int my_close()
{
    const bool write_failed = std::fflush(out) != 0 || std::ferror(out) != 0;
    const bool close_failed = std::fclose(out) != 0;
    return write_failed || close_failed ? exit_write_failed : exit_success;
}

// A failed write is not checked here: it sets the stream's error flag,
// which my_close reads.
void put(const char *text) { std::fputs(text, out); }

// Lines end LF then CR, the reverse of the usual CR LF. Browsers read both
// bytes as white space, and it keeps new pages byte for byte equal to the
// pages already published, which scripts compare and checksum.
#define EOL "\n\r"

// The fixed text between two arguments is one string, so that the page
// takes seven calls into the stream, whatever its lines. The arguments go
// in as they are: no escaping, no check that the size is a number, so that
// "100%" or a size the applet understands passes through.
void write_page(const char *name, const char *height, const char *width)
{
    // One line of the page to a line of the source.
    // clang-format off
    put("<HTML>" EOL
        "<HEAD></HEAD>" EOL
        "<BODY>" EOL
        "<div class=\"container\">" EOL
        "<!-- Scratch project START-->" EOL
        "<applet id=\"ProjectApplet\"" EOL
        "style=\"display:block\"" EOL
        "code=\"ScratchApplet\" codebase=\"./\"" EOL
        "archive=\"ScratchApplet.jar\" height=\"");
    put(height);
    put("\" width=\"");
    put(width);
    put("\">" EOL
        "<param name=\"project\" value=\"");
    put(name);
    put(".sb\">" EOL
        "</applet>" EOL
        "<!-- Scratch project END-->" EOL
        "</div>" EOL
        "</BODY>" EOL
        "</HTML>" EOL);
    // clang-format on
}

// Prints an answer to --help or --version; like the page, it counts as
// given only once it has reached its file.
int print(const char *text)
{
    const bool failed = std::fputs(text, stdout) < 0 || std::fflush(stdout) != 0;
    return failed ? exit_write_failed : exit_success;
}

} // namespace

int main(int argc, char *argv[])
{
    // No option parsing: with three arguments every one is a name or a size,
    // so a project may be called "-h" or "--help". A page needs all three,
    // so a lone --help or --version can only be a question.
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        return print(USAGE "Writes project.html, a page that embeds the Scratch applet at that\n"
                           "height and width and hands it project.sb; sbpage --version prints\n"
                           "its version. " SEE_MORE SBPAGE_HOMEPAGE "\n");
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        return print("sbpage " SBPAGE_VERSION "\n");
    }
    if (argc < 4) {
        std::fputs(USAGE, stderr);
        return exit_usage;
    }

    my_open(argv[1]);
    write_page(argv[1], argv[2], argv[3]);
    return my_close();
}

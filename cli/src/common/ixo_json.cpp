#include "ixo_json.h"

#include "ixo_values.h"
#include "ixomain.h"
#include "xell_message.h"
#include "xell_state.h"
#include "xell_sys.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <mutex>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool json_mode = false;
bool json_pretty = false;

// One line sink per captured stream: complete lines go to on_line, the
// rest waits for its newline (or the end of the command).
struct ixo_line_sink {
    std::string partial;
    void (*on_line)(const std::string &line) = nullptr;
    bool tee_stderr = false;
};

// A file the command wrote: the path as given, the descriptor it is open
// on (-1 once another file took the descriptor), the bytes written.
struct ixo_written_file {
    std::string path;
    int fd = -1;
    uint64_t bytes = 0;
};

// The document of the command being run.
struct ixo_document {
    bool active = false;
    std::vector<std::string> words;
    ixo_json_t data = ixo_json_t::object();
    bool typed = false;
    std::vector<std::string> output;
    ixo_json_t messages = ixo_json_t::array();
    std::vector<ixo_written_file> files;
    FILE *saved_out = nullptr;
    FILE *saved_err = nullptr;
    ixo_line_sink out_sink;
    ixo_line_sink err_sink;
    // A monitor wrote lines of its own (ixo_json_stream_line).
    bool streamed = false;
};

ixo_document doc;
// The two streams have locks of their own; a worker thread's line on one
// and the command's on the other both reach the messages.
std::mutex doc_lines;

// The watch on the library's output seam: a file opened again is written
// anew, so it keeps one entry whose count starts over. Called from the
// library, so nothing may leave them; a file that cannot be recorded is
// left out of the document only.
void on_output_opened(int fd, const char *path)
{
    std::lock_guard<std::mutex> hold(doc_lines);
    try {
        ixo_written_file *found = nullptr;
        for (ixo_written_file &file : doc.files) {
            if (file.fd == fd)
                file.fd = -1;
            if (file.path == path)
                found = &file;
        }
        if (found == nullptr) {
            doc.files.push_back(ixo_written_file{path, fd, 0});
            return;
        }
        found->fd = fd;
        found->bytes = 0;
    } catch (...) {
        // Out of memory: the file goes unreported.
    }
}

void on_output_written(int fd, size_t bytes)
{
    std::lock_guard<std::mutex> hold(doc_lines);
    for (ixo_written_file &file : doc.files)
        if (file.fd == fd)
            file.bytes += bytes;
}

// A file that is standard output (/dev/stdout, /proc/self/fd/1, the file
// standard output is redirected to) would mix its bytes into the document.
// Only where a reader keeps them: a file, a pipe, a socket (not /dev/null,
// nor a terminal).
bool on_output_refused(const char *path)
{
    struct stat file {};
    struct stat out {};
    if (xell_os().stat(path, &file) != 0 || ::fstat(STDOUT_FILENO, &out) != 0 || file.st_dev != out.st_dev ||
        file.st_ino != out.st_ino || !(S_ISREG(out.st_mode) || S_ISFIFO(out.st_mode) || S_ISSOCK(out.st_mode)))
        return false;
    try {
        ixo_err_text(IXO_ERROR, std::string("ERROR: ") + path +
                                    " is standard output, which holds the JSON document: name another file\n");
    } catch (...) {
        // Out of memory: the open still fails.
    }
    return true;
}

const xell_output_watch output_watch{on_output_opened, on_output_written, on_output_refused};

void on_library_message(xell_msg_severity_t severity, const char *text)
{
    static constexpr ixo_severity ours[] = {IXO_INFO, IXO_NOTICE, IXO_WARNING, IXO_ERROR};
    try {
        ixo_err_text(ours[severity], text);
    } catch (...) {
        // Out of memory: the message is lost from the document only.
    }
}

// Well-formed UTF-8: no stray continuation, overlong form, surrogate or
// value past U+10FFFF.
bool is_utf8(const std::string &text)
{
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        size_t more = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 4;
        if (more == 4 || i + more >= text.size())
            return false;
        uint32_t code = more == 0 ? c : c & (0x3F >> more);
        for (size_t k = 1; k <= more; k++) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = code << 6 | (next & 0x3F);
        }
        static constexpr uint32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (code < least[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += more + 1;
    }
    return true;
}

std::string hex_of(const std::string &bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (char c : bytes) {
        auto b = static_cast<unsigned char>(c);
        hex += digits[b >> 4];
        hex += digits[b & 0xF];
    }
    return hex;
}

// A path that is not UTF-8 shows with U+FFFD in place of its odd bytes;
// path_hex keeps every byte, so that a script can still name the file.
ixo_json_t files_written()
{
    ixo_json_t files = ixo_json_t::array();
    for (const ixo_written_file &file : doc.files) {
        ixo_json_t entry{{"path", file.path}, {"bytes", file.bytes}};
        if (!is_utf8(file.path))
            entry["path_hex"] = hex_of(file.path);
        files.push_back(std::move(entry));
    }
    return files;
}

const char *severity_name(ixo_severity severity)
{
    static constexpr const char *names[] = {"info", "notice", "warning", "error"};
    return names[severity];
}

void add_message(ixo_severity severity, const std::string &text)
{
    doc.messages.push_back({{"severity", severity_name(severity)}, {"text", text}});
}

// Each non-blank line of text, a message.
void add_messages(ixo_severity severity, const std::string &text)
{
    size_t start = 0;
    while (start < text.size()) {
        size_t end = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, end - start);
        if (line.find_first_not_of(" \t\r") != std::string::npos)
            add_message(severity, line);
        start = end + 1;
    }
}

// Standard error is where the program says what went wrong: a line that
// reaches it without a severity (nothing of ours writes one) is an error.
void on_err_line(const std::string &line)
{
    add_messages(IXO_ERROR, line);
}

// Text on standard output that is not a message: kept in case the row is
// not typed.
void on_out_line(const std::string &line)
{
    doc.output.push_back(line);
}

void write_fd2(const char *buf, size_t size)
{
    while (size > 0) {
        ssize_t n = ::write(2, buf, size);
        if (n <= 0)
            return;
        buf += n;
        size -= static_cast<size_t>(n);
    }
}

// The stream's write function. Called from stdio, so nothing may leave it;
// a line that cannot be stored is lost from the document, not from fd 2.
ssize_t sink_write(void *cookie, const char *buf, size_t size)
{
    auto *sink = static_cast<ixo_line_sink *>(cookie);
    if (sink->tee_stderr)
        write_fd2(buf, size);
    try {
        for (size_t i = 0; i < size; i++) {
            if (buf[i] != '\n') {
                sink->partial.push_back(buf[i]);
                continue;
            }
            std::lock_guard<std::mutex> hold(doc_lines);
            sink->on_line(sink->partial);
            sink->partial.clear();
        }
    } catch (...) {
        sink->partial.clear();
    }
    return static_cast<ssize_t>(size);
}

void sink_flush_partial(ixo_line_sink &sink)
{
    try {
        if (!sink.partial.empty())
            sink.on_line(sink.partial);
    } catch (...) {
        // As in sink_write: the line is lost from the document only.
    }
    sink.partial.clear();
}

FILE *open_sink(ixo_line_sink *sink)
{
    cookie_io_functions_t io{};
    io.write = sink_write;
    FILE *stream = fopencookie(sink, "w", io);
    if (stream != nullptr)
        std::setvbuf(stream, nullptr, _IOLBF, BUFSIZ);
    return stream;
}

void capture_streams()
{
    std::fflush(stdout);
    std::fflush(stderr);
    doc.out_sink = ixo_line_sink{{}, on_out_line, false};
    doc.err_sink = ixo_line_sink{{}, on_err_line, true};
    FILE *out = open_sink(&doc.out_sink);
    FILE *err = open_sink(&doc.err_sink);
    doc.saved_out = stdout;
    doc.saved_err = stderr;
    if (out != nullptr)
        stdout = out;
    if (err != nullptr)
        stderr = err;
}

void restore_streams()
{
    if (stdout != doc.saved_out) {
        std::fclose(stdout);
        stdout = doc.saved_out;
    }
    if (stderr != doc.saved_err) {
        std::fclose(stderr);
        stderr = doc.saved_err;
    }
    sink_flush_partial(doc.out_sink);
    sink_flush_partial(doc.err_sink);
}

// The document of the command; a streamed line keeps the data for the
// lines after it.
ixo_json_t build_document(int status, bool keep_data = false)
{
    ixo_json_t out = ixo_json_t::object();
    out["json_format_version"] = 1;
    out["ixo_version"] = ixo_get_version();
    out["command"] = doc.words;
    for (auto &[key, value] : doc.data.items())
        out[key] = keep_data ? value : std::move(value);
    if (!doc.typed && !doc.output.empty())
        out["output"] = doc.output;
    out["files_written"] = files_written();
    out["messages"] = std::move(doc.messages);
    doc.messages = ixo_json_t::array();
    out["status"] = status;
    out["exit_status"] = status & 255;
    return out;
}

} // namespace

void ixo_json_set_mode(bool enabled, bool pretty)
{
    json_mode = enabled || pretty;
    json_pretty = pretty;
}

bool ixo_json_enabled()
{
    return json_mode;
}

void ixo_json_begin(const std::vector<std::string> &words)
{
    if (!json_mode || doc.active)
        return;
    doc = ixo_document{};
    doc.active = true;
    try {
        doc.words = words;
    } catch (const std::bad_alloc &) {
        doc.words.clear();
    }
    capture_streams();
    xell_os_watch_outputs(&output_watch);
    xell_set_msg_sink(on_library_message);
}

void ixo_json_end(int status)
{
    if (!doc.active)
        return;
    xell_set_msg_sink(nullptr);
    xell_os_watch_outputs(nullptr);
    restore_streams();
    // A monitor's last line ended its stream: a document follows only
    // when there is more to say.
    if (doc.streamed && status == 0 && doc.messages.empty()) {
        doc = ixo_document{};
        return;
    }
    std::string text;
    try {
        // Text captured from the streams may hold any bytes: replace what
        // is not UTF-8 rather than fail the document.
        text = build_document(status).dump(json_pretty ? 2 : -1, ' ', false, ixo_json_t::error_handler_t::replace);
    } catch (const std::exception &) {
        // Out of memory: still one document, with what a script needs most.
        char minimal[128];
        std::snprintf(minimal, sizeof minimal, "{\"json_format_version\":1,\"status\":%d,\"exit_status\":%d}", status,
                      status & 255);
        text = minimal;
    }
    doc = ixo_document{};
    std::fputs(text.c_str(), stdout);
    std::fputs("\n", stdout);
    std::fflush(stdout);
}

bool ixo_json_stream_line()
{
    if (!doc.active)
        return true;
    std::fflush(stdout);
    std::fflush(stderr);
    std::string text;
    try {
        std::lock_guard<std::mutex> hold(doc_lines);
        text = build_document(0, true).dump(-1, ' ', false, ixo_json_t::error_handler_t::replace);
    } catch (const std::exception &) {
        return true; // Out of memory: the line is lost, the monitor goes on.
    }
    doc.streamed = true;
    std::fputs(text.c_str(), doc.saved_out);
    std::fputs("\n", doc.saved_out);
    return std::fflush(doc.saved_out) == 0 && std::ferror(doc.saved_out) == 0;
}

ixo_json_t &ixo_json_data()
{
    return doc.data;
}

void ixo_json_typed_row()
{
    doc.typed = true;
}

void ixo_json_message(ixo_severity severity, const std::string &text)
{
    std::lock_guard<std::mutex> hold(doc_lines);
    add_messages(severity, text);
}

void ixo_out_text(ixo_severity severity, const std::string &text)
{
    if (!doc.active) {
        std::fputs(text.c_str(), stdout);
        return;
    }
    ixo_json_message(severity, text);
}

void ixo_err_text(ixo_severity severity, const std::string &text)
{
    if (!doc.active) {
        std::fputs(text.c_str(), stderr);
        return;
    }
    // Past the capture, which would take the lines for errors; after what
    // the capture holds, so that standard error keeps its order.
    std::fflush(stderr);
    std::fputs(text.c_str(), doc.saved_err);
    std::fflush(doc.saved_err);
    ixo_json_message(severity, text);
}

void ixo_prompt(const std::string &text)
{
    FILE *to = doc.active ? doc.saved_err : stdout;
    std::fflush(doc.active ? stderr : stdout);
    std::fputs(text.c_str(), to);
    std::fflush(to);
}

void ixo_out(ixo_severity severity, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = ixo_vformat(format, args);
    va_end(args);
    ixo_out_text(severity, text);
}

void ixo_err(ixo_severity severity, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = ixo_vformat(format, args);
    va_end(args);
    ixo_err_text(severity, text);
}

std::string ixo_json_wwn(wwn_t wwn)
{
    char buf[24];
    return ixo_wwn2str(buf, wwn);
}

std::string ixo_json_mac(mac_t mac)
{
    char buf[20];
    return ixo_mac2str(buf, mac);
}

ixo_json_t ixo_json_trimmed(const char *text)
{
    if (text == nullptr)
        return nullptr;
    std::string value(text);
    size_t end = value.find_last_not_of(' ');
    if (end == std::string::npos)
        return nullptr;
    return value.substr(0, end + 1);
}

void ixo_json_speed(ixo_json_t &obj, const std::string &key, int32_t code)
{
    obj[key] = code == XEL_PORT_SPEED_UNKNOWN ? ixo_json_t(nullptr) : ixo_json_trimmed(xell_port_speed_to_string(code));
    // The codes of the fixed speeds are their value in Gbit/s.
    bool known = code != XEL_PORT_SPEED_UNKNOWN && code != XEL_PORT_SPEED_AUTO &&
                 std::strcmp(xell_port_speed_to_string(code), "unknown") != 0;
    obj[key + "_gbps"] = known ? ixo_json_t(code) : ixo_json_t(nullptr);
}

void ixo_json_state(ixo_json_t &obj, const std::string &key, const char *name, int code)
{
    obj[key] = ixo_json_trimmed(name);
    obj[key + "_code"] = code;
}

std::string ixo_json_time(int64_t seconds)
{
    auto t = static_cast<time_t>(seconds);
    struct tm local {};
    char text[40] = "";
    if (localtime_r(&t, &local) == nullptr || std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local) == 0)
        return std::string();
    std::string iso(text);
    // strftime's offset is +hhmm; ISO 8601's extended form has the colon.
    if (iso.size() >= 5)
        iso.insert(iso.size() - 2, ":");
    return iso;
}

uint64_t ixo_json_lun_number(wwn_t lun)
{
    uint8_t b[8];
    std::memcpy(b, &lun, sizeof b);
    uint64_t number = 0;
    for (int level = 0; level < 4; level++)
        number |= static_cast<uint64_t>(b[2 * level] << 8 | b[2 * level + 1]) << (16 * level);
    return number;
}

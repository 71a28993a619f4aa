/*
 * Reads the class usage texts as data. ixo_usage_text asks a class for its text, ixo_usage_entries
 * splits that text by tab depth into a synopsis and description for each command, ixo_usage_find
 * picks out one command's entry, and ixo_usage_option_words pulls the literal words out of a
 * synopsis line. ixo_capture_output reroutes a descriptor into a temporary file around one call
 * and returns what was written. None of the functions keeps state between calls.
 */
#include "ixo_usage_text.h"

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <cstring>
#include <sstream>
#include <unistd.h>

// Descriptor 2 is paired with stderr and any other value with stdout. Flushing first keeps earlier
// buffered output out of the capture.
std::string ixo_capture_output(int fd, const std::function<void()> &fn)
{
    FILE *stream = fd == 2 ? stderr : stdout;
    std::fflush(stream);
    FILE *sink = std::tmpfile();
    int saved = sink ? dup(fd) : -1;
    // When no temporary file or descriptor copy can be made, fn is not run at all and the result
    // is empty.
    if (saved < 0 || dup2(fileno(sink), fd) < 0) {
        if (saved >= 0)
            close(saved);
        if (sink)
            std::fclose(sink);
        return {};
    }
    fn();
    // fn's output still sitting in the stdio buffer must reach the sink before the descriptor is
    // put back.
    std::fflush(stream);
    dup2(saved, fd);
    close(saved);
    std::string text;
    // The bytes went in through the descriptor, so the file is rewound to read them from its
    // start.
    std::rewind(sink);
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, sink)) > 0;)
        text.append(buf, n);
    std::fclose(sink);
    return text;
}

std::string ixo_usage_text(const ixo_cmd_class_desc_t &row, bool extended)
{
    // A class with no usage function yields an empty text, which parses to no entries.
    if (row.usage == nullptr)
        return {};
    return row.usage(extended);
}

namespace {

size_t leading_tabs(const std::string &line)
{
    size_t n = 0;
    while (n < line.size() && line[n] == '\t')
        n++;
    return n;
}

std::string trim_right(std::string text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    return text;
}

} // namespace

// A command's synopsis is a line of one tab and its command word; its
// description, the lines of two tabs or more until the next line of one
// tab or none. A blank line belongs to the description it stands in.
// The notes are what follows the last command.
std::vector<ixo_usage_entry> ixo_usage_entries(const std::string &text, std::vector<std::string> *notes)
{
    // open says whether the current line can still belong to the last entry; after collects lines
    // that follow the last command.
    std::vector<ixo_usage_entry> entries;
    std::vector<std::string> after;
    bool open = false;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        size_t tabs = leading_tabs(line);
        std::string body = trim_right(line.substr(tabs));
        // A synopsis line has exactly one tab and starts with "--"; its command word runs up to
        // the first space.
        if (tabs == 1 && body.rfind("--", 0) == 0) {
            std::string command = body.substr(0, body.find(' '));
            // Consecutive synopsis lines of one command share an entry: "\t--set a" then "\t--set
            // b" give one entry with two synopsis lines, but a repeat that comes after a
            // description starts a new entry.
            if (!open || entries.back().command != command || !entries.back().description.empty())
                entries.push_back({command, {}, {}});
            // Notes are only the lines after the last command, so any lines collected before this
            // one are dropped.
            after.clear();
            entries.back().synopsis.push_back(body);
            open = true;
        } else if (open && tabs >= 2) {
            ixo_usage_entry &entry = entries.back();
            // A synopsis too long for one line goes on below it.
            if (entry.description.empty() && body.rfind("[", 0) == 0)
                entry.synopsis.back() += " " + body;
            else
                entry.description.push_back(std::string(4 * (tabs - 2), ' ') + body);
        } else if (open && body.empty()) {
            // A blank line inside an entry is kept as an empty line, so paragraphs stay apart; the
            // trailing ones are removed below.
            entries.back().description.emplace_back();
        } else {
            open = false;
            // Any other line closes the entry. Lines before the first command, such as the header,
            // are never collected because entries is still empty.
            if (!entries.empty())
                after.push_back(trim_right(line));
        }
    }
    for (ixo_usage_entry &entry : entries)
        while (!entry.description.empty() && entry.description.back().empty())
            entry.description.pop_back();
    while (!after.empty() && after.back().empty())
        after.pop_back();
    if (notes)
        *notes = after;
    return entries;
}

const ixo_usage_entry *ixo_usage_find(const std::vector<ixo_usage_entry> &entries, const std::string &command)
{
    // Linear search that returns the first match; the pointer points into entries and stays valid
    // only while that vector is alive and unchanged.
    auto it = std::find_if(entries.begin(), entries.end(), [&](const auto &e) { return e.command == command; });
    return it == entries.end() ? nullptr : &*it;
}

namespace {

bool literal_word(const std::string &word)
{
    // Only letters, digits, '-' and '.' make a literal word, so "port_id" is rejected for its '_'
    // and "..." is rejected outright.
    if (word.empty() || word == "...")
        return false;
    return std::all_of(word.begin(), word.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '.'; });
}

void add_word(std::vector<std::string> *words, const std::string &word)
{
    // Keeps only the first copy of each word, in the order the words were found.
    if (std::find(words->begin(), words->end(), word) == words->end())
        words->push_back(word);
}

// The alternatives of a placeholder "<on | off>" or a switch "<-c>".
void placeholder_words(const std::string &inside, std::vector<std::string> *words)
{
    // Without '|' only a switch such as "<-c>" counts. With '|', each side is trimmed and kept if
    // literal, so "<on | off>" gives "on" and "off".
    if (inside.find('|') == std::string::npos) {
        if (inside.rfind("-", 0) == 0 && literal_word(inside))
            add_word(words, inside);
        return;
    }
    std::istringstream in(inside);
    for (std::string alt; std::getline(in, alt, '|');) {
        alt.erase(0, alt.find_first_not_of(' '));
        alt = trim_right(alt);
        if (literal_word(alt))
            add_word(words, alt);
    }
}

} // namespace

// Placeholders in angle brackets go first; of the rest, a switch is a
// word, and a bare word only as one side of a "|" (a bare word elsewhere
// names a value: "-c count").
std::vector<std::string> ixo_usage_option_words(const std::string &synopsis)
{
    std::vector<std::string> words;
    std::string rest;
    // A line with no space has nothing after its command word and gives no words.
    size_t start = synopsis.find(' ');
    for (size_t i = start == std::string::npos ? synopsis.size() : start; i < synopsis.size(); i++) {
        if (synopsis[i] != '<') {
            rest += synopsis[i];
            continue;
        }
        // An unclosed '<' ends the scan, so nothing after it is offered.
        size_t close = synopsis.find('>', i);
        if (close == std::string::npos)
            break;
        placeholder_words(synopsis.substr(i + 1, close - i - 1), &words);
        // The placeholder is replaced by a space in rest, so the words on either side stay
        // separate.
        rest += ' ';
        i = close;
    }
    const char *separators = " []{}|";
    for (size_t i = 0; i < rest.size();) {
        size_t begin = rest.find_first_not_of(separators, i);
        if (begin == std::string::npos)
            break;
        size_t end = std::min(rest.find_first_of(separators, begin), rest.size());
        std::string word = rest.substr(begin, end - begin);
        // Finds the nearest non-space character on each side of the word; the word is a choice
        // when one of them is '|'. In "[-f | --force] count", "-f" and "--force" are kept as
        // switches and "count" is dropped.
        size_t before = rest.find_last_not_of(' ', begin == 0 ? 0 : begin - 1);
        size_t after = rest.find_first_not_of(' ', end);
        bool choice = (begin > 0 && before != std::string::npos && rest[before] == '|') ||
                      (after != std::string::npos && rest[after] == '|');
        if (literal_word(word) && (word[0] == '-' || choice))
            add_word(&words, word);
        i = end;
    }
    return words;
}

// Writes the manual page ixo(8) from the program's own data: the command
// table, the usage printers, the front end's error texts and the library's
// status messages. The build runs it, so the page follows every row added.
#include "ixo_errors.h"
#include "ixo_usage.h"
#include "ixo_usage_text.h"
#include "ixomain.h"
#include "ixotable.h"
#include "xell.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Text for roff: backslashes and minus signs escaped, and a control
// character at the start of a line made plain.
std::string roff(const std::string &text)
{
    // Walks the text one character at a time. A backslash becomes \e, roff's printable backslash,
    // and a minus becomes \-, so "--list" comes out as \-\-list. Every other byte passes through
    // unchanged.
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    // Only the first character is checked. A line opening with a dot or an apostrophe would be
    // read as a request, and the zero-width \& in front of it makes it plain text.
    if (!out.empty() && (out[0] == '.' || out[0] == '\''))
        out.insert(0, "\\&");
    return out;
}

// Running text: a sentence to a line, lines kept under 80 columns.
std::string prose(const std::string &text)
{
    // Splits on any whitespace, so the input's own line breaks and runs of spaces disappear. A
    // word starts a new line when adding it and its space would pass 78 characters. A single word
    // longer than that still goes out alone on its own line.
    std::string out, line;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        if (!line.empty() && line.size() + 1 + word.size() > 78) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        // A word ending in '.' or ':' closes the line, so each sentence starts on a fresh roff
        // line. For example, "Takes 2 words after the command word. The first names..." becomes
        // two lines. The word is never empty after >>, so back() is defined.
        if (word.back() == '.' || word.back() == ':') {
            out += line + "\n";
            line.clear();
        }
    }
    if (!line.empty())
        out += line + "\n";
    return out;
}

// Splits on newlines with getline. A final newline adds no empty last line, but blank lines inside
// the text are kept as empty strings.
std::vector<std::string> lines_of(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A block printed as it stands, tabs as indentation.
void verbatim(std::ostream &out, const std::vector<std::string> &lines)
{
    // .nf turns filling off, so each line stays as given until .fi turns it back on.
    out << ".nf\n";
    for (std::string line : lines) {
        std::string indent;
        // Only leading tabs are converted, each to four spaces. For example, "\t\t-f: Force"
        // becomes eight spaces followed by "-f: Force". Tabs later in a line pass through
        // unchanged.
        while (!line.empty() && line[0] == '\t') {
            indent += "    ";
            line.erase(0, 1);
        }
        // An empty line is written as the zero-width \& alone. The indent is joined to the text
        // before roff() runs, so an indented line begins with spaces and never receives the \&
        // guard.
        out << (line.empty() ? std::string("\\&") : roff(indent + line)) << "\n";
    }
    out << ".fi\n";
}

// Returns null for TEAM_ID and ID_NONE, which table_note takes to mean the command reads its own
// words. Every other kind gets a phrase that completes "The first names".
const char *target_kind(ixo_id_desc_t kind)
{
    switch (kind) {
    case PORT_ID:
        return "a port (port id)";
    case ADAPTER_ID:
        return "an adapter (ad_id)";
    case PCIFN_ID:
        return "a port or one of its PCI functions (pcifn id)";
    case PORT_FIRST_IOC:
        return "a port as adapter_id/port_id";
    case PCIFN_FIRST_IOC:
        return "a PCI function as adapter_id/port_id/pcifn_id";
    case PCIFN_ID_STRICT:
        return "a PCI function";
    case TEAM_ID:
    case ID_NONE:
        break;
    }
    return nullptr;
}

// The phrase that follows "resolved to". An unlisted value gives an empty string rather than null,
// because the result is concatenated into a std::string.
const char *path_kind(ixo_drv_path_t path)
{
    switch (path) {
    case PATH_FC:
        return "storage functions only";
    case PATH_ETH:
        return "Ethernet functions only";
    case PATH_ANY:
        return "a storage function, else an Ethernet one";
    case PATH_ANY_OPER:
        return "a storage function, else an Ethernet one, then the port's operational function";
    }
    return "";
}

// Uses the singular only for exactly 1: count_words(1) is "1 word" and count_words(0) is "0
// words".
std::string count_words(int n)
{
    return std::to_string(n) + (n == 1 ? " word" : " words");
}

// What the table says of a command: its word count and its target.
std::string table_note(const ixo_cmd_desc_t &cmd)
{
    // Builds the note in three parts: the word count, then the target sentence, then the
    // unsupported notice. For example, min 1, max 2, PORT_ID and PATH_FC give "Takes 1 to 2 words
    // after the command word. The first names a port (port id), resolved to storage functions
    // only."
    std::string note;
    if (cmd.max_args == 0)
        note = "Takes no words after the command word.";
    else if (cmd.min_args == cmd.max_args)
        note = "Takes " + count_words(cmd.min_args) + " after the command word.";
    else
        note = "Takes " + std::to_string(cmd.min_args) + " to " + count_words(cmd.max_args) +
               " after the command word.";
    const char *kind = target_kind(cmd.id_desc);
    // The target sentence needs both a known kind and at least one allowed word. A command that
    // takes no words says nothing about targets, even if its row names a kind.
    if (kind && cmd.max_args > 0) {
        note += std::string(" The first names ") + kind;
        // Adapter targets get no "resolved to" clause; only the other kinds are described as
        // resolving to a function.
        if (cmd.id_desc != ADAPTER_ID)
            note += std::string(", resolved to ") + path_kind(cmd.drv_path);
        // A min_args of 0 makes the target word optional, so the sentence adds that leaving it out
        // resolves nothing.
        note += cmd.min_args == 0 ? "; without it nothing is resolved." : ".";
    } else if (cmd.max_args > 0) {
        note += " The command reads its words itself.";
    }
    // A row with no handler is still listed, and the page states the 4002 status it exits with.
    if (cmd.handler == nullptr)
        note += " Not supported by this version: the command exits with status 4002.";
    return note;
}

// A synopsis for a command that its class's usage leaves out.
std::string table_synopsis(const ixo_cmd_desc_t &cmd)
{
    std::string synopsis = cmd.name;
    // Used when the usage text has no entry for the command. The placeholder is chosen by the
    // numeric value of cmd.id_desc, so these eight entries follow that enum's value order.
    const char *names[] = {"<port_id>", "<ad_id>", "<pcifn>", "<team>", "<port_id>", "<pcifn>", "<pcifn>", "<arguments>"};
    // An optional target (min_args 0) is shown in brackets, for example "[<port_id>]".
    if (cmd.max_args > 0)
        synopsis += std::string(" ") + (cmd.min_args == 0 ? "[" : "") + names[cmd.id_desc] + (cmd.min_args == 0 ? "]" : "");
    // When more than one word is allowed after a target, the rest appear as one optional
    // [<arguments>]. For ID_NONE no second placeholder is added.
    if (cmd.max_args > 1 && cmd.id_desc != ID_NONE)
        synopsis += " [<arguments>]";
    return synopsis;
}

// Bolds the first word with \fB...\fR and leaves the rest in roman. The rest keeps its leading
// space, and a line with no space is bolded whole.
void tagged_synopsis(std::ostream &out, const std::string &line)
{
    size_t space = line.find(' ');
    out << "\\fB" << roff(line.substr(0, space)) << "\\fR";
    if (space != std::string::npos)
        out << roff(line.substr(space));
    out << "\n";
}

void write_command(std::ostream &out, const ixo_cmd_desc_t &cmd, const ixo_usage_entry *entry)
{
    // .TP makes the next line the tag. Each further synopsis follows a .TQ, so several synopses
    // stack as tags for the same paragraph.
    out << ".TP\n";
    std::vector<std::string> synopsis = entry ? entry->synopsis : std::vector<std::string>{table_synopsis(cmd)};
    for (size_t i = 0; i < synopsis.size(); i++) {
        if (i > 0)
            out << ".TQ\n";
        tagged_synopsis(out, synopsis[i]);
    }
    // The usage description, when there is one, comes first as a verbatim block. .IP then starts
    // the indented paragraph that holds the table note.
    if (entry && !entry->description.empty()) {
        verbatim(out, entry->description);
        out << ".IP\n";
    }
    // roff() runs before prose(), so escapes are applied to the whole note and prose() only
    // rewraps at spaces. Escapes such as \- contain no space and are never split.
    out << prose(roff(table_note(cmd)));
}

// The line of the usage text that says what the class is for.
std::string class_purpose(const std::string &usage)
{
    // Returns the first usage line that starts with "Direct " (rfind at position 0 is a prefix
    // test). With no such line the result is empty, and write_classes skips the purpose sentence.
    for (const std::string &line : lines_of(usage))
        if (line.rfind("Direct ", 0) == 0)
            return line;
    return {};
}

void write_classes(std::ostream &out)
{
    out << ".SH CLASSES AND COMMANDS\n"
        << prose("Each class below lists every command of its table, in table order, with the synopsis and "
           "description its usage text gives (\\fBixo\\fR \\fIclass\\fR \\fB\\-\\-ehelp\\fR prints the same) "
           "and the word counts and target kind the program checks.");
    // Walks ixo_class_desc until it reaches a row named "none", which ends the table and is not
    // printed. No count bounds the loop, so that row must be present.
    for (const ixo_cmd_class_desc_t *row = ixo_class_desc; std::string(row->name) != "none"; row++) {
        // The usage text is split into per-command entries and into notes that belong to no
        // command. The notes are printed after all the commands.
        std::string usage = ixo_usage_text(*row, true);
        std::vector<std::string> notes;
        auto entries = ixo_usage_entries(usage, &notes);
        out << ".SS " << roff(row->name) << "\n";
        std::string purpose = class_purpose(usage);
        if (!purpose.empty())
            out << prose(roff(purpose) + ".");
        // .PP separates the hidden-class sentence from a purpose sentence. Without a purpose it is
        // the first text of the subsection and needs no separator.
        if (row->os & E_HIDDEN)
            out << (purpose.empty() ? "" : ".PP\n") << "A hidden class: listed by \\fB\\-\\-ehelp\\fR, not by \\fB\\-\\-help\\fR.\n";
        // Every table row is written in table order, whether or not the usage names it.
        // ixo_usage_find returns null for an unnamed command, and write_command then falls back to
        // table_synopsis.
        for (int i = 0; i < row->num_cmd; i++)
            write_command(out, row->cmds[i], ixo_usage_find(entries, row->cmds[i].name));
        if (!notes.empty()) {
            out << ".PP\n";
            verbatim(out, notes);
        }
    }
}

void write_targets(std::ostream &out)
{
    out << ".SH TARGETS\n"
        << prose("The word after the command word names what the command works on. "
           "Adapters are numbered from 1 in the order of their PCI addresses, ports from 0 within "
           "their adapter, PCI functions by their function number.");
    // Each of the three id-form texts from the usage printers becomes its own verbatim block.
    verbatim(out, lines_of(ixo_usage_ad_id_forms()));
    verbatim(out, lines_of(ixo_usage_port_id_forms()));
    verbatim(out, lines_of(ixo_usage_pcifn_id_forms()));
}

// The text print_error_string gives a front-end code, with the words of a
// sample command line in its placeholders.
std::string cli_error_text(int code)
{
    // A sample argv of five writable words lets the status report fill its placeholders with
    // CLASS, COMMAND, TARGET and WORD. Trailing newlines are removed so prose() gets a single
    // paragraph.
    char prog[] = "ixo", cls[] = "CLASS", cmd[] = "COMMAND", target[] = "TARGET", word[] = "WORD";
    char *argv[] = {prog, cls, cmd, target, word, nullptr};
    std::string text = ixo_status_report(code, argv, 5).error;
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    // For this code only, everything after the last ": " is replaced by REASON. If the text holds
    // no ": ", rfind gives npos, substr keeps the whole text, and ": REASON" is appended.
    if (code == E_CLI_CONFIG_NOT_SAVED)
        text = text.substr(0, text.rfind(": ")) + ": REASON";
    return text;
}

void write_exit_status(std::ostream &out)
{
    out << ".SH EXIT STATUS\n"
        << prose("The exit status is the command's status, of which the system keeps the low eight bits. "
           "0 is success. A failing command prints one line on standard error, and when a file failed a "
           "second one naming the file and the system's reason; in the shell it prints none. "
           "Standard output that cannot be written (a full disk, a closed descriptor, a reader that went away "
           "while SIGPIPE is ignored) "
           "fails the command too: it prints \\(lqERROR: Write to standard output failed: REASON\\(rq "
           "and exits with the command's status, or 1 when the command itself succeeded. "
           "The codes of the program itself and their texts, where CLASS, COMMAND, TARGET and WORD stand "
           "for the words of the command line:");
    // Lists every code from E_CLI_TOO_FEW_ARGS through E_CLI_CONFIG_NOT_SAVED inclusive, so the
    // front-end codes must be contiguous in that range. code & 0xff is the exit status the shell
    // sees; for example, 4002 gives 162.
    for (int code = E_CLI_TOO_FEW_ARGS; code <= E_CLI_CONFIG_NOT_SAVED; code++) {
        std::string text = cli_error_text(code);
        out << ".TP\n.B " << code << "\n"
            << prose("(exit status " + std::to_string(code & 0xff) + ") " +
                     (text.empty() ? "no text: the command printed what went wrong itself" : roff(text)));
    }
    out << ".PP\n"
        << prose("A status of the adapter access library or of a driver, exit status the same number, "
           "prints \\(lqERROR: \\(rq and its message:");
    // Lists library statuses from 1 up to, but not including, XEL_STATUS_MAX_VAL. Status 0 is
    // covered by the prose above.
    for (int status = 1; status < XEL_STATUS_MAX_VAL; status++)
        out << ".TP\n.B " << status << "\n"
            << prose(roff(xell_status_to_string(static_cast<xel_status_t>(status))));
}

// main() replaces @DATE@ and @VERSION@ once each. The rest is roff exactly as written, so its
// backslashes go out unescaped.
const char *header = R"(.TH IXO 8 @DATE@ "ixo @VERSION@" "System Administration"
.SH NAME
ixo \- manage Tessary Fibre Channel HBAs, converged adapters and NICs
.SH SYNOPSIS
.B ixo
.RB [ \-\-help | \-\-ehelp | \-v | \-\-version ]
.br
.B ixo
.I class
.RB [ \-\-help | \-\-ehelp ]
.br
.B ixo
.RB [ \-j | \-\-json ]
.RB [ \-\-pretty ]
.I class command
.RI [ target ]
.RI [ argument ...]
.br
.B ixo
.RB [ \-j | \-\-json ]
.RB [ \-\-pretty ]
.B shell
.SH DESCRIPTION
.B ixo
lists and queries the adapters, ports and PCI functions of the host,
changes their settings and keeps them across reboots in
.IR /etc/xel.conf ,
shows and clears statistics, updates boot code and flash,
runs adapter and fabric diagnostics,
and shows logical ports, remote ports, targets and LUNs.
It talks to the storage driver
.B xel
and the network driver
.BR kwo ,
and is run as root.
.PP
Without arguments it prints the classes;
\fB\-\-ehelp\fR also lists the hidden ones.
A class word alone, or with \fB\-\-help\fR or \fB\-\-ehelp\fR,
prints the class's usage.
A command is a class word, a command word beginning with two dashes,
usually a target, and further arguments; words are matched exactly.
.B ixo shell
reads such commands, without the program name, after the prompt
\(lqixo> \(rq until
.BR quit ,
.B exit
or the end of input, and exits with the status of the last one.
.SH JSON OUTPUT
.TP
.BR \-j ", " \-\-json
Print one JSON document per command on standard output instead of the text,
and nothing else there.
Taken only before the class word, in any order with
.BR \-\-pretty ;
anywhere else the word is an argument as any other.
.TP
.B \-\-pretty
Indent the document; implies
.BR \-j .
.PP
The document is an object with
.B json_format_version
(1),
.B ixo_version
(as \fB\-v\fR prints it),
.B command
(the command's words),
the command's data under keys that say what they hold
.RB ( adapters ,
.BR ports ,
.BR statistics ,
\&...),
.B messages
(each line the text output prints on standard error, and its warnings and
notices, with a severity: error, warning or notice),
.B status
and
.B exit_status
(its low eight bits, the exit status).
Errors still go to standard error as they do without
.BR \-j ,
and the exit status is the same.
Values are typed: counters are exact unsigned 64-bit numbers,
WWNs and MACs in their colon forms, states as the name the text prints
and, under the same key with \fB_code\fR appended, their code;
a value the text shows as \(lq\-\-\(rq or \(lqNA\(rq is null.
A setting command has no data: each line it prints is a message.
The usage printed after refused words follows the error as messages
(severity info), for every command; help texts asked for carry their
text, line by line, under
.BR output .
.B port \-\-perf
and
.B fcpim \-\-ioperf
print one document per sample, on one line, as it is taken (JSON Lines);
SIGINT or SIGTERM ends them after the line being written.
The schemas (JSON Schema draft 2020-12) are in
.IR /usr/share/doc/ixo/json/ .
With
.BR \-j ,
.B ixo shell
prints no prompt and one document per line of input (JSON Lines).
For example:
.PP
.nf
.RS
ixo \-j port \-\-list | jq \-r \(aq.ports[] | .port_id + " " + .state\(aq
.RE
.fi
)";

// Appended unchanged after all the generated sections.
const char *footer = R"(.SH COMPLETION
The bash completion of
.B ixo
and
.B ixo\-sim
asks the program for its words:
.PP
.B ixo \-\-complete
.RI [ word ...]
.PP
prints, one per line, the words that may follow the words given:
with none, the classes and the general options;
after a class, its command words;
after a command, the targets of the command's kind found on the host
(adapter numbers and names, adapter/port and adapter/port/pcifn forms,
port names) or, for a command without a target, its option words;
after its target, the option words of the command's usage text.
It prints nothing for words it does not know and always exits 0.
The listing is meant for scripts:
one word per line, no headings, nothing on standard error.
.SH COMMAND TABLE
.B ixo \-\-command\-table
prints the command table as one JSON document and exits 0:
.B classes
lists each class with its
.BR name ,
its help
.BR group ,
whether the general help lists it
.RB ( listed ,
.BR hidden ),
its
.B usage
and
.B usage_extended
texts and its
.BR commands .
Each command carries its
.BR name ,
the bounds of the words after it
.RB ( min_args ,
.BR max_args ),
the
.B target
kind its first word names and the
.B functions
it may resolve to,
whether it is
.BR supported ,
its
.B effect
(\fBreads\fR; \fBreads_or_sets\fR, reading without a value after the target and setting the one it is given;
\fBsets\fR; or \fBruns\fR, a test or a sampling monitor),
the
.B schema
its
.B \-j
document follows
(\fBsetting\fR for a command whose lines are messages)
and its
.B synopsis
and
.B description
as its class's usage gives them.
The option is not listed by the help; it is meant for the tests and tools that follow the table.
.SH FILES
.TP
.I /etc/xel.conf
The settings kept across reboots, read and written under an exclusive lock.
.TP
.I /usr/share/bash\-completion/completions/ixo
The bash completion.
.TP
.I /usr/share/doc/ixo/json/
The JSON schemas of the documents \fB\-j\fR prints.
.SH SEE ALSO
.BR ixo\-sim (1),
.BR xelsim (1)
)";

// Keeps ixo_get_version's text up to its first space. With no space, find returns npos and the
// whole string is kept.
std::string version_word()
{
    std::string version = ixo_get_version();
    return version.substr(0, version.find(' '));
}

} // namespace

int main(int argc, char **argv)
{
    // Takes the output path and the date; the date goes into the .TH line exactly as given.
    if (argc != 3) {
        std::fprintf(stderr, "usage: ixo_mangen OUTPUT DATE\n");
        return 2;
    }
    // The whole page is built in memory before the output file is opened.
    std::ostringstream page;
    std::string head = header;
    // Each placeholder is replaced at its first occurrence only. 6 and 9 are the lengths of
    // "@DATE@" and "@VERSION@", and both must be in the header for find to succeed.
    head.replace(head.find("@DATE@"), 6, argv[2]);
    head.replace(head.find("@VERSION@"), 9, version_word());
    page << head;
    // The sections come out in this order: the header (NAME through JSON OUTPUT), TARGETS, CLASSES
    // AND COMMANDS, EXIT STATUS, then the footer.
    write_targets(page);
    write_classes(page);
    write_exit_status(page);
    page << footer;
    std::ofstream out(argv[1]);
    out << page.str();
    // Exits 1 when the file could not be opened or written.
    return out.good() ? 0 : 1;
}

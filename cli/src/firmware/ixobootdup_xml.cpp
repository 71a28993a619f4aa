/*
 * Supplies the tag text of the boot duplication XML reports as a table indexed by the tag enum,
 * plus the pieces that put lines together from it. An element's opening starts from a tag followed
 * by an escaped value in double quotes, and further attributes are appended in the same form.
 * Callers write each finished line with bootdup_xml_line. Every value goes through
 * bootdup_xml_escape, so no value can close its quotes or start markup.
 */
#include "ixobootdup_xml.h"

// Entries must follow dell_xml_tag one for one, since tags are looked up by enum value; a tag
// added to the enum needs its text at the same position here.
const char *const dell_xml_tags_table[XML_TAG_COUNT] = {
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
    "<SVMInventory lang=",
    "<SVMExecution lang=",
    "\"en\">",
    "\"en\"/>",
    "<Device vendorID=",
    "deviceID=",
    "subDeviceID=",
    "subVendorID=",
    "bus=",
    "device=",
    "function=",
    "display=",
    "<Application componentType=",
    "FRMW",
    "version=",
    "</Device>",
    "</SVMInventory>",
    "<Package version=",
    "<SPStatus result=",
    "<Message id=",
    "</Message>",
    "</SPStatus>",
    "</Application>",
    "<RebootRequired>",
    "</RebootRequired>",
    "</SVMExecution>",
    "<Device componentID=",
    "enum=",
    "DRVR",
};

std::string bootdup_xml_escape(const std::string &value)
{
    std::string out;
    // Reserves the input's length, which is the final size when nothing needs escaping; entities
    // only make the result longer.
    out.reserve(value.size());
    for (char c : value) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
            // The cast keeps bytes of 0x80 and above out of this test even where char is signed,
            // so UTF-8 text passes unchanged. Below 0x20 only tab survives; a newline, for
            // example, becomes '?'.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
                out += '?';
            else
                out += c;
        }
    }
    return out;
}

// Tags in the table carry their own '=', so the tag "version=" with the value 1.2 gives
// version="1.2".
bootdup_xml_element::bootdup_xml_element(const char *tag, const std::string &value)
    : text_(std::string(tag) + "\"" + bootdup_xml_escape(value) + "\"")
{
}

void bootdup_xml_element::attr(const char *tag, const std::string &value)
{
    // For example, attr("bus=", "3") appends  bus="3"  with one leading space.
    text_ += " ";
    text_ += tag;
    // Piece by piece: GCC 12's restrict check misreads "x" + std::string&&.
    text_ += '"';
    text_ += bootdup_xml_escape(value);
    text_ += '"';
}

const char *bootdup_xml_decl()
{
    // The XML declaration line, the first entry of the table.
    return dell_xml_tags_table[XML_DECL];
}

void bootdup_xml_line(FILE *fp, const std::string &line)
{
    FILE *out = fp != nullptr ? fp : stdout;
    std::fputs(line.c_str(), out);
    // Each call ends its text with exactly one newline, so line must not carry its own.
    std::fputc('\n', out);
}

// Reading the program's XML files by element name, not by position: a
// document value is the element of that name anywhere in the file, a record
// value the element of that name inside its record (at any depth). A name
// found more than once reads as empty. The text of an element is the text
// directly inside it; control characters XML 1.0 does not allow in a
// document (all but tab, line feed and carriage return) are read as spaces,
// so the program can never write them back.
#pragma once

#include "storage/XmlScanner.h"

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace balanzo {

// The control characters XML 1.0 cannot hold, not even as references: all
// but tab, line feed and carriage return.
constexpr bool IsForbiddenControl(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r';
}

struct XmlValue
{
    std::string text;
    int count = 0;

    void found(std::string &&newText)
    {
        if (++count == 1)
            text = std::move(newText);
        else
            text.clear();
    }
    void reset()
    {
        text.clear();
        count = 0;
    }
};

// What a reader did not take as it stood, told as it reads.
class XmlReadObserver
{
public:
    virtual ~XmlReadObserver() = default;
    // An element of no known name below the root, inside the record of
    // that kind (kNoRecord outside every record); its content is skipped.
    virtual void unknownElement(std::string_view name, std::uint16_t openRecord) = 0;
    // Control characters (other than tab, line feed and carriage return)
    // replaced by spaces in the text of the element named, told once the
    // element ends.
    virtual void controlCharacters(std::string_view element, std::uint16_t openRecord, int count)
        = 0;
};

class XmlRecordReader final : public XmlHandler
{
public:
    static constexpr std::uint16_t kNoRecord = 0xFFFF;

    // Called at the end of each record with its values in the order of the
    // field names; the handler may move the texts out.
    using RecordHandler = std::function<void(std::vector<XmlValue> &)>;

    // Names must outlive the reader (string literals).
    void setDocumentValues(std::span<const char *const> names);
    void setDocumentValues(std::initializer_list<const char *> names)
    {
        setDocumentValues(std::span(names.begin(), names.size()));
    }
    void addRecord(const char *recordName,
                   std::span<const char *const> fieldNames,
                   RecordHandler onRecord);
    void addRecord(const char *recordName,
                   std::initializer_list<const char *> fieldNames,
                   RecordHandler onRecord)
    {
        addRecord(
            recordName, std::span(fieldNames.begin(), fieldNames.size()), std::move(onRecord));
    }

    // Elements that only hold others (the file's sections): known, so not
    // reported, and counted.
    void setLayoutElements(std::initializer_list<const char *> names);
    int layoutCount(size_t index) const { return m_layoutCounts[index]; }
    // Values that are bytes rather than text (scrambled ones): their
    // control characters are kept for the caller to decide.
    void keepControlCharacters(std::initializer_list<const char *> names);
    void setObserver(XmlReadObserver *observer) { m_observer = observer; }

    const XmlValue &documentValue(size_t index) const { return m_documentValues[index]; }

    // Reads the whole file; throws XmlError or FileError.
    void readFile(const QString &path) { parseXmlFile(path, *this); }
    void readBytes(std::string_view bytes) { parseXml(bytes, *this); }

    void startElement(std::string_view name) override;
    void endElement() override;
    void characters(std::string_view text) override;
    void value(std::string_view name, std::string_view text) override;

private:
    static constexpr std::uint16_t kNone = kNoRecord;

    struct FieldOf
    {
        std::uint16_t recordKind;
        std::uint16_t index;
    };
    struct Role
    {
        // Provided rather than defaulted: clang cannot default-construct a
        // nested class with member initialisers before the enclosing class
        // is complete, which the table's resize needs.
        Role() {}

        std::string_view name; // the key it is found by
        std::uint16_t documentIndex = kNone;
        std::uint16_t recordKind = kNone; // when the element is a record
        std::uint16_t layoutIndex = kNone;
        bool keepControls = false;
        std::vector<FieldOf> fields; // one name may serve several records
        // The element that came after this one last time: in a file of
        // records, almost always the one that comes next.
        mutable const Role *followedBy = nullptr;
    };
    struct RecordKind
    {
        std::vector<XmlValue> values;
        RecordHandler onRecord;
    };
    struct Frame
    {
        const Role *role = nullptr;
        std::string unknownName; // a known element's name is its role's
        // A field of the open record is read straight into its value; any
        // other element's text collects here.
        XmlValue *field = nullptr;
        std::string text;
        int replaced = 0; // control characters
    };

    // Every element of every record goes through this look-up, so it is a
    // small open-addressing table rather than a general map.
    Role &roleFor(std::string_view name); // adds the name when missing
    const Role *findRole(std::string_view name) const;
    // The role of the element starting, guessed from the last one first.
    const Role *nextRole(std::string_view name);
    // The control characters of a text read as spaces, counted.
    static int replaceControls(std::string &text, size_t from);
    void grow();

    std::vector<std::pair<std::string_view, Role>> m_roles; // empty key: free slot
    size_t m_roleCount = 0;
    std::vector<XmlValue> m_documentValues;
    std::vector<int> m_layoutCounts;
    XmlReadObserver *m_observer = nullptr;
    std::vector<RecordKind> m_recordKinds;
    std::vector<Frame> m_frames;
    Role m_noRole; // of the elements of no known name
    const Role *m_previousRole = nullptr;
    size_t m_depth = 0;
    std::uint16_t m_openRecord = kNone;
    size_t m_openRecordDepth = 0;
};

} // namespace balanzo

// Reading the program's XML files by element name, not by position: a
// document value is the element of that name anywhere in the file, a record
// value the element of that name inside its record (at any depth). A name
// found more than once reads as empty. The text of an element is the text
// directly inside it.
#pragma once

#include "storage/XmlScanner.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace balanzo {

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

class XmlRecordReader final : public XmlHandler
{
public:
    // Called at the end of each record with its values in the order of the
    // field names; the handler may move the texts out.
    using RecordHandler = std::function<void(std::vector<XmlValue> &)>;

    // Names must outlive the reader (string literals).
    void setDocumentValues(std::initializer_list<const char *> names);
    void addRecord(const char *recordName,
                   std::initializer_list<const char *> fieldNames,
                   RecordHandler onRecord);

    const XmlValue &documentValue(size_t index) const { return m_documentValues[index]; }

    // Reads the whole file; throws XmlError or FileError.
    void readFile(const QString &path) { parseXmlFile(path, *this); }
    void readBytes(std::string_view bytes) { parseXml(bytes, *this); }

    void startElement(std::string_view name) override;
    void endElement() override;
    void characters(std::string_view text) override;

private:
    static constexpr std::uint16_t kNone = 0xFFFF;

    struct FieldOf
    {
        std::uint16_t recordKind;
        std::uint16_t index;
    };
    struct Role
    {
        std::uint16_t documentIndex = kNone;
        std::uint16_t recordKind = kNone; // when the element is a record
        std::vector<FieldOf> fields;      // one name may serve several records
    };
    struct RecordKind
    {
        std::vector<XmlValue> values;
        RecordHandler onRecord;
    };
    struct Frame
    {
        const Role *role = nullptr;
        std::string text;
    };

    // Every element of every record goes through this look-up, so it is a
    // small open-addressing table rather than a general map.
    Role &roleFor(std::string_view name); // adds the name when missing
    const Role *findRole(std::string_view name) const;
    void grow();

    std::vector<std::pair<std::string_view, Role>> m_roles; // empty key: free slot
    size_t m_roleCount = 0;
    std::vector<XmlValue> m_documentValues;
    std::vector<RecordKind> m_recordKinds;
    std::vector<Frame> m_frames;
    size_t m_depth = 0;
    std::uint16_t m_openRecord = kNone;
    size_t m_openRecordDepth = 0;
};

} // namespace balanzo

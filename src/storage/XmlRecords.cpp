#include "storage/XmlRecords.h"

namespace balanzo {

void XmlRecordReader::setDocumentValues(std::initializer_list<const char *> names)
{
    m_documentValues.assign(names.size(), {});
    std::uint16_t index = 0;
    for (const char *name : names)
        m_roles[name].documentIndex = index++;
}

void XmlRecordReader::addRecord(const char *recordName,
                                std::initializer_list<const char *> fieldNames,
                                RecordHandler onRecord)
{
    const auto kind = std::uint16_t(m_recordKinds.size());
    m_recordKinds.push_back({std::vector<XmlValue>(fieldNames.size()), std::move(onRecord)});
    m_roles[recordName].recordKind = kind;
    std::uint16_t index = 0;
    for (const char *name : fieldNames)
        m_roles[name].fields.push_back({kind, index++});
}

void XmlRecordReader::startElement(std::string_view name)
{
    static const Role noRole;
    const auto it = m_roles.find(name);
    const Role *role = it == m_roles.end() ? &noRole : &it->second;
    if (m_depth == m_frames.size())
        m_frames.emplace_back();
    Frame &frame = m_frames[m_depth++];
    frame.role = role;
    frame.text.clear();
    // A record inside a record is taken as part of the outer one.
    if (role->recordKind != kNone && m_openRecord == kNone) {
        m_openRecord = role->recordKind;
        m_openRecordDepth = m_depth;
    }
}

void XmlRecordReader::characters(std::string_view text)
{
    Frame &frame = m_frames[m_depth - 1];
    if (frame.role->documentIndex != kNone || !frame.role->fields.empty())
        frame.text += text;
}

void XmlRecordReader::endElement()
{
    Frame &frame = m_frames[m_depth - 1];
    const Role &role = *frame.role;
    if (role.recordKind != kNone && m_depth == m_openRecordDepth) {
        RecordKind &kind = m_recordKinds[m_openRecord];
        m_openRecord = kNone;
        if (kind.onRecord)
            kind.onRecord(kind.values);
        for (XmlValue &value : kind.values)
            value.reset();
    } else if (role.documentIndex != kNone) {
        m_documentValues[role.documentIndex].found(std::move(frame.text));
    } else if (m_openRecord != kNone) {
        for (const FieldOf &field : role.fields) {
            if (field.recordKind == m_openRecord) {
                m_recordKinds[m_openRecord].values[field.index].found(std::move(frame.text));
                break;
            }
        }
    }
    --m_depth;
}

} // namespace balanzo

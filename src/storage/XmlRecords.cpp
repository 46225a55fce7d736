/*
 * Collects XML values by element name while the scanner reports starts, text and ends.
 * Registration fills a hash table that gives each name its roles; startElement looks the name up
 * and opens a frame, characters gathers text in that frame, and endElement hands it to a document
 * value or to the open record, whose handler runs when the record closes. Names must be registered
 * before reading, because open frames point into the table and growing it would leave them
 * dangling.
 */
#include "storage/XmlRecords.h"

namespace balanzo {
namespace {

// FNV-1a over the bytes. Where size_t has 64 bits the upper ones differ from the 32-bit hash, but
// the table's mask drops them.
size_t hashName(std::string_view name)
{
    size_t hash = 2166136261u;
    for (char c : name)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

} // namespace

XmlRecordReader::Role &XmlRecordReader::roleFor(std::string_view name)
{
    // Grows before the table is more than three quarters full: 48 names fit in 64 slots, the 49th
    // doubles them. A free slot therefore remains, which is what ends the probing here and in
    // findRole. A returned reference holds only until the next growth.
    if ((m_roleCount + 1) * 4 > m_roles.size() * 3)
        grow();
    const size_t mask = m_roles.size() - 1;
    for (size_t slot = hashName(name) & mask;; slot = (slot + 1) & mask) {
        auto &[key, role] = m_roles[slot];
        if (key.empty()) {
            key = name;
            ++m_roleCount;
            return role;
        }
        if (key == name)
            return role;
    }
}

const XmlRecordReader::Role *XmlRecordReader::findRole(std::string_view name) const
{
    if (m_roles.empty())
        return nullptr;
    const size_t mask = m_roles.size() - 1;
    for (size_t slot = hashName(name) & mask;; slot = (slot + 1) & mask) {
        const auto &[key, role] = m_roles[slot];
        if (key.empty())
            return nullptr;
        if (key == name)
            return &role;
    }
}

void XmlRecordReader::grow()
{
    std::vector<std::pair<std::string_view, Role>> old;
    old.swap(m_roles);
    // Sizes stay powers of two so that size - 1 works as a mask. The count restarts because
    // roleFor counts each name again.
    m_roles.resize(old.empty() ? 64 : old.size() * 2);
    m_roleCount = 0;
    for (auto &[key, role] : old) {
        if (!key.empty())
            roleFor(key) = std::move(role);
    }
}

void XmlRecordReader::setDocumentValues(std::span<const char *const> names)
{
    m_documentValues.assign(names.size(), {});
    std::uint16_t index = 0;
    for (const char *name : names)
        roleFor(name).documentIndex = index++;
}

void XmlRecordReader::setLayoutElements(std::initializer_list<const char *> names)
{
    m_layoutCounts.assign(names.size(), 0);
    std::uint16_t index = 0;
    for (const char *name : names)
        roleFor(name).layoutIndex = index++;
}

void XmlRecordReader::keepControlCharacters(std::initializer_list<const char *> names)
{
    for (const char *name : names)
        roleFor(name).keepControls = true;
}

void XmlRecordReader::addRecord(const char *recordName,
                                std::span<const char *const> fieldNames,
                                RecordHandler onRecord)
{
    // The kind is the record's position in m_recordKinds. A field name used by several records
    // gets one entry for each.
    const auto kind = std::uint16_t(m_recordKinds.size());
    m_recordKinds.push_back({std::vector<XmlValue>(fieldNames.size()), std::move(onRecord)});
    roleFor(recordName).recordKind = kind;
    std::uint16_t index = 0;
    for (const char *name : fieldNames)
        roleFor(name).fields.push_back({kind, index++});
}

void XmlRecordReader::startElement(std::string_view name)
{
    static const Role noRole;
    const Role *found = findRole(name);
    const Role *role = found ? found : &noRole;
    if (m_depth == m_frames.size())
        m_frames.emplace_back();
    Frame &frame = m_frames[m_depth++];
    frame.role = role;
    frame.name.assign(name);
    frame.text.clear();
    frame.replaced = 0;
    if (role->layoutIndex != kNone)
        ++m_layoutCounts[role->layoutIndex];
    // The root's name is the file's own; an unknown element inside one
    // already skipped is part of what was reported.
    const bool insideUnknown = m_depth > 2 && m_frames[m_depth - 2].role == &noRole;
    if (!found && m_observer && m_depth > 1 && !insideUnknown)
        m_observer->unknownElement(name, m_openRecord);
    // A record inside a record is taken as part of the outer one.
    if (role->recordKind != kNone && m_openRecord == kNone) {
        m_openRecord = role->recordKind;
        m_openRecordDepth = m_depth;
    }
}

void XmlRecordReader::characters(std::string_view text)
{
    Frame &frame = m_frames[m_depth - 1];
    if (frame.role->documentIndex == kNone && frame.role->fields.empty())
        return;
    // Text can arrive in several calls; checking only the new part keeps earlier replacements from
    // being looked at again.
    const size_t from = frame.text.size();
    frame.text += text;
    if (frame.role->keepControls)
        return;
    for (size_t i = from; i < frame.text.size(); ++i) {
        if (IsForbiddenControl(frame.text[i])) {
            frame.text[i] = ' ';
            ++frame.replaced;
        }
    }
}

void XmlRecordReader::endElement()
{
    Frame &frame = m_frames[m_depth - 1];
    const Role &role = *frame.role;
    if (frame.replaced > 0 && m_observer)
        m_observer->controlCharacters(frame.name, m_openRecord, frame.replaced);
    // The depth test keeps an inner element with a record's name from closing the outer record.
    if (role.recordKind != kNone && m_depth == m_openRecordDepth) {
        RecordKind &kind = m_recordKinds[m_openRecord];
        m_openRecord = kNone;
        if (kind.onRecord)
            kind.onRecord(kind.values);
        // The values serve the next record too: with an old count left in place, its first value
        // would look like a duplicate and read as empty.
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

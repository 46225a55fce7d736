#include "storage/XmlRecords.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace balanzo {
namespace {

// The layout's names are fixed and differ in their length and their first,
// second and last bytes far more often than not: hashing those alone is
// enough to spread them, and a clash costs one more comparison.
size_t hashName(std::string_view name)
{
    if (name.empty())
        return 0;
    const auto byte = [&](size_t at) {
        return size_t(static_cast<unsigned char>(name[at]));
    };
    const size_t second = name.size() > 1 ? byte(1) : 0;
    std::uint32_t hash = std::uint32_t(name.size()) | std::uint32_t(byte(0) << 8)
                         | std::uint32_t(second << 16) | std::uint32_t(byte(name.size() - 1) << 24);
    // The finaliser of MurmurHash3: every input bit reaches the low bits.
    hash ^= hash >> 16;
    hash *= 0x85EBCA6Bu;
    hash ^= hash >> 13;
    hash *= 0xC2B2AE35u;
    hash ^= hash >> 16;
    return hash;
}

// Whether the text has a byte below 0x20 (where the control characters
// are): eight bytes a step, as every value of the file is looked at.
bool hasBytesBelowSpace(std::string_view text)
{
    constexpr std::uint64_t kSpaces = 0x2020202020202020u;
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, 8);
        // A byte below 0x20 borrows into its high bit; one of 0x80 and
        // above has its own, cleared by ~word.
        if (((word - kSpaces) & ~word & kHighBits) != 0)
            return true;
    }
    for (; at < text.size(); ++at) {
        if (static_cast<unsigned char>(text[at]) < 0x20)
            return true;
    }
    return false;
}

} // namespace

XmlRecordReader::Role &XmlRecordReader::roleFor(std::string_view name)
{
    if ((m_roleCount + 1) * 4 > m_roles.size() * 3)
        grow();
    const size_t mask = m_roles.size() - 1;
    for (size_t slot = hashName(name) & mask;; slot = (slot + 1) & mask) {
        auto &[key, role] = m_roles[slot];
        if (key.empty()) {
            key = name;
            role.name = name;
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

const XmlRecordReader::Role *XmlRecordReader::nextRole(std::string_view name)
{
    const Role *guess = m_previousRole ? m_previousRole->followedBy : nullptr;
    if (guess && guess->name == name) {
        m_previousRole = guess;
        return guess;
    }
    const Role *found = findRole(name);
    if (m_previousRole && found)
        m_previousRole->followedBy = found;
    m_previousRole = found;
    return found;
}

void XmlRecordReader::startElement(std::string_view name)
{
    const Role *found = nextRole(name);
    const Role *role = found ? found : &m_noRole;
    if (m_depth == m_frames.size())
        m_frames.emplace_back();
    Frame &frame = m_frames[m_depth++];
    frame.role = role;
    // A known name lives as long as the reader; only an unknown one is kept.
    if (found)
        frame.unknownName.clear();
    else
        frame.unknownName.assign(name);
    frame.field = nullptr;
    frame.text.clear();
    frame.replaced = 0;
    if (role->layoutIndex != kNone)
        ++m_layoutCounts[role->layoutIndex];
    // The root's name is the file's own; an unknown element inside one
    // already skipped is part of what was reported.
    const bool insideUnknown = m_depth > 2 && m_frames[m_depth - 2].role == &m_noRole;
    if (!found && m_observer && m_depth > 1 && !insideUnknown)
        m_observer->unknownElement(name, m_openRecord);
    // A record inside a record is taken as part of the outer one.
    if (role->recordKind != kNone && m_openRecord == kNone) {
        m_openRecord = role->recordKind;
        m_openRecordDepth = m_depth;
    } else if (role->documentIndex == kNone && m_openRecord != kNone) {
        for (const FieldOf &field : role->fields) {
            if (field.recordKind == m_openRecord) {
                // A value found twice reads as empty.
                XmlValue &value = m_recordKinds[m_openRecord].values[field.index];
                ++value.count;
                value.text.clear();
                frame.field = &value;
                break;
            }
        }
    }
}

void XmlRecordReader::characters(std::string_view text)
{
    Frame &frame = m_frames[m_depth - 1];
    const Role &role = *frame.role;
    if (role.documentIndex == kNone && role.fields.empty())
        return;
    std::string *out = &frame.text;
    if (frame.field)
        out = frame.field->count == 1 ? &frame.field->text : nullptr;
    const size_t from = out ? out->size() : 0;
    if (out)
        *out += text;
    if (role.keepControls)
        return;
    // Most texts have no byte below a space at all.
    if (!hasBytesBelowSpace(text))
        return;
    if (!out) {
        frame.replaced += int(std::count_if(text.begin(), text.end(), IsForbiddenControl));
        return;
    }
    frame.replaced += replaceControls(*out, from);
}

int XmlRecordReader::replaceControls(std::string &text, size_t from)
{
    int replaced = 0;
    for (size_t i = from; i < text.size(); ++i) {
        if (IsForbiddenControl(text[i])) {
            text[i] = ' ';
            ++replaced;
        }
    }
    return replaced;
}

void XmlRecordReader::value(std::string_view name, std::string_view text)
{
    // The field of a record or a header value, as every value of a file the
    // program writes is, is stored here and now; anything else (a record or
    // section written as a value, an unknown name) goes the long way.
    const Role *previous = m_previousRole;
    const Role *role = nextRole(name);
    if (!role || role->recordKind != kNone || role->layoutIndex != kNone
        || (role->documentIndex == kNone && role->fields.empty())) {
        m_previousRole = previous; // guessed again by startElement
        XmlHandler::value(name, text);
        return;
    }
    XmlValue *field = nullptr;
    if (role->documentIndex == kNone && m_openRecord != kNone) {
        for (const FieldOf &of : role->fields) {
            if (of.recordKind == m_openRecord) {
                field = &m_recordKinds[m_openRecord].values[of.index];
                break;
            }
        }
    }
    int replaced = 0;
    const bool controls = !role->keepControls && hasBytesBelowSpace(text);
    if (field) {
        // A value found twice reads as empty.
        if (++field->count == 1) {
            field->text.assign(text);
            if (controls)
                replaced = replaceControls(field->text, 0);
        } else {
            field->text.clear();
            if (controls)
                replaced = int(std::count_if(text.begin(), text.end(), IsForbiddenControl));
        }
    } else {
        std::string own(text);
        if (controls)
            replaced = replaceControls(own, 0);
        if (role->documentIndex != kNone)
            m_documentValues[role->documentIndex].found(std::move(own));
    }
    if (replaced > 0 && m_observer)
        m_observer->controlCharacters(role->name, m_openRecord, replaced);
}

void XmlRecordReader::endElement()
{
    Frame &frame = m_frames[m_depth - 1];
    const Role &role = *frame.role;
    if (frame.replaced > 0 && m_observer)
        m_observer->controlCharacters(frame.role == &m_noRole ? std::string_view(frame.unknownName)
                                                              : role.name,
                                      m_openRecord,
                                      frame.replaced);
    if (role.recordKind != kNone && m_depth == m_openRecordDepth) {
        RecordKind &kind = m_recordKinds[m_openRecord];
        m_openRecord = kNone;
        if (kind.onRecord)
            kind.onRecord(kind.values);
        for (XmlValue &value : kind.values)
            value.reset();
    } else if (role.documentIndex != kNone) {
        m_documentValues[role.documentIndex].found(std::move(frame.text));
    }
    // A field of the open record is already in its value.
    --m_depth;
}

} // namespace balanzo

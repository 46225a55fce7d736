// INI files as the Windows version of the program writes them: the settings
// files, and later the import (".imp") and account-group (".emp") files.
// QSettings cannot serve: it turns "/" in keys into groups and quotes values.
//
// Reading: "[section]" headers and "key=value" lines; the value is all that
// follows the first "=", and key and value lose the spaces at both ends.
// Lines starting with ";" or "#" are comments. Section names and keys are
// found whatever their case; the first of two equal keys wins, and a section
// that appears twice is read as one. Lines end in CR LF or LF. A file with a
// UTF-8 BOM, or that is valid UTF-8, is read as UTF-8; anything else as
// Windows-1252.
//
// Writing keeps the sections, keys, comments and blank lines in the order
// read, new ones at the end. The file is written in Windows-1252 with CR LF
// line ends, which the Windows version reads; only when a character falls
// outside that code page is it UTF-8 with a BOM instead. (A Windows-1252 text
// that happens to be valid UTF-8 too, such as "Ã©", reads back as UTF-8; no
// text the program writes looks like that.)
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace balanzo {

// A settings file could not be read or written; the message is for the user
// (Spanish, UTF-8).
class IniFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class IniFile
{
public:
    static IniFile fromBytes(const QByteArray &bytes);
    static IniFile fromText(const QString &text);
    QByteArray toBytes() const;
    QString toText() const; // CR LF line ends

    // Replaces the contents with the file's. A missing file reads as an empty
    // one; false only when the file exists and cannot be read (the contents
    // are then empty).
    bool load(const QString &path);
    // Through a temporary file renamed over the target, so a crash never
    // leaves half a file. The folder must exist. Throws IniFileError.
    void save(const QString &path) const;

    bool isEmpty() const { return m_preamble.empty() && m_sections.empty(); }
    void clear();

    QString value(const QString &section,
                  const QString &key,
                  const QString &defaultValue = QString()) const;
    // Line breaks in the value become spaces and the spaces at both ends are
    // lost, as a line of the file cannot keep them. A key that would not read
    // back (empty, with "=" or a line break, starting with "[", ";" or "#", or
    // with spaces at either end) or such a section name (with "]" or a line
    // break) throws std::invalid_argument.
    void setValue(const QString &section, const QString &key, const QString &value);

    bool hasSection(const QString &section) const;
    bool hasKey(const QString &section, const QString &key) const;
    QStringList sections() const;
    QStringList keys(const QString &section) const;
    void eraseSection(const QString &section);

private:
    struct Line
    {
        // A key=value line when isEntry; otherwise a comment, a blank line or
        // anything else, written back as it was read.
        bool isEntry = false;
        QString key;
        QString value;
        QString raw;
    };
    struct Section
    {
        QString name;
        std::vector<Line> lines;
    };

    const Section *findSection(const QString &name) const;
    Section *findSection(const QString &name);
    static const Line *findLine(const Section &section, const QString &key);

    std::vector<QString> m_preamble; // lines before the first section
    std::vector<Section> m_sections;
};

} // namespace balanzo

// What reading an account file could not take as it stood: records dropped,
// values read as empty or as zero, elements skipped, characters replaced.
// The reading rules stay tolerant, but nothing is lost without a word: the
// window and the command line tell the user, and the first save over such a
// file keeps the original beside it.
#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace balanzo {

class UserMessages;

enum class ReadProblemKind {
    DroppedEntry,      // an entry without a date it can be read with
    DuplicatedValue,   // a value found twice, read as empty
    UnreadableDate,    // read as no date
    UnreadableAmount,  // counts as 0, but its text is kept as it stands
    UnreadableValue,   // a switch or a number: its default is taken
    UnknownElement,    // skipped with its content
    ControlCharacters, // replaced by spaces
    Count
};

class ReadProblems
{
public:
    // The details kept for the user; the counts go on beyond them.
    static constexpr int kMaxDetails = 200;

    // The detail names the record ("Apunte 12") or the part of the file and
    // says what was done, in Spanish.
    void add(ReadProblemKind kind, const QString &detail, int occurrences = 1);

    bool any() const { return m_total > 0; }
    // Something the next save would not write back as it was read: all
    // but the unreadable amounts, whose texts stay.
    bool lossy() const { return m_total > count(ReadProblemKind::UnreadableAmount); }
    int count(ReadProblemKind kind) const { return m_counts[size_t(kind)]; }
    int total() const { return m_total; }
    const QStringList &details() const { return m_details; }

    // One line per detail kept, and a last line for those left out.
    QStringList lines() const;
    // The summary the window shows when such an account opens: what was
    // lost, the first details, and where the original will be kept.
    QString summary(int maxLines, const QString &keptOriginalName) const;

private:
    std::array<int, size_t(ReadProblemKind::Count)> m_counts{};
    int m_total = 0;
    int m_detailCount = 0; // details given, kept or not
    QStringList m_details;
};

// The warning given when such an account has been read: the summary with
// at most `maxLines` details. `keptOriginalName` is the copy the next save
// will keep (empty when the file will not be written over); it is named only
// when the read was lossy.
void TellReadProblems(UserMessages &messages,
                      const ReadProblems &problems,
                      int maxLines,
                      const QString &keptOriginalName);

} // namespace balanzo

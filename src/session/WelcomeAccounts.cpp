/*
 * Prepares the welcome screen's lists as plain data, without any window code. ReadAccountRecords
 * fills the records from the file summaries, and both WelcomeAccountRows and BalanceBars work from
 * such a vector, so its order carries over into theirs. NotesToRemind is independent of the
 * accounts and returns pointers into the caller's list, valid only while that list keeps its notes
 * in place.
 */
#include "session/WelcomeAccounts.h"

#include "model/FormatSettings.h"
#include "model/Formats.h"
#include "storage/AccountFolder.h"

#include <QDir>

#include <algorithm>

namespace balanzo {

namespace {

// WelcomeRowAccountName cuts off exactly this length, so account rows must be built with this
// constant.
constexpr std::string_view kRowIndent = "       ";

} // namespace

std::vector<TCompteRecord> ReadAccountRecords(const QString &workFolder,
                                              bool showBalances,
                                              const std::function<void()> &afterEachFile)
{
    std::vector<TCompteRecord> records;
    const QDir folder(workFolder);
    for (const FolderAccount &account : ReadFolderSummaries(workFolder, afterEachFile)) {
        TCompteRecord record;
        record.fileName = qstringToAnsi(folder.relativeFilePath(account.path));
        record.displayName = qstringToAnsi(account.name);
        // A file that could not be read is listed all the same, without
        // group or balance.
        if (account.summary) {
            record.group = account.summary->group;
            if (showBalances && account.summary->hasBalance)
                record.balance = account.summary->solde;
        }
        records.push_back(std::move(record));
    }
    return records;
}

std::vector<WelcomeAccountRow> WelcomeAccountRows(const std::vector<TCompteRecord> &records)
{
    std::vector<AnsiString> groups;
    for (const TCompteRecord &record : records) {
        // Groups are compared exactly here but sorted without regard to case, so "Casa" and "casa"
        // get separate headings, in the order they first appear.
        if (std::find(groups.begin(), groups.end(), record.group.str()) == groups.end())
            groups.push_back(record.group);
    }
    std::stable_sort(groups.begin(), groups.end(), [](const AnsiString &a, const AnsiString &b) {
        return ansiCompareText(a, b) < 0;
    });
    std::vector<WelcomeAccountRow> rows;
    for (const AnsiString &group : groups) {
        rows.push_back({true, " " + (group.empty() ? AnsiString("Sin grupo") : group), {}});
        for (const TCompteRecord &record : records) {
            if (record.group.str() == group)
                rows.push_back(
                    {false, AnsiString(kRowIndent) + record.displayName.str(), record.balance});
        }
    }
    return rows;
}

AnsiString WelcomeRowAccountName(const AnsiString &rowText)
{
    // A row of seven characters or fewer gives an empty name.
    return rowText.size() > kRowIndent.size() ? rowText.substr(kRowIndent.size()) : AnsiString();
}

std::vector<const TNota *> NotesToRemind(const TNotasList &notes, TDateTime today, int days)
{
    std::vector<const TNota *> due;
    for (int i = 0; i < notes.count(); ++i) {
        const TNota &note = notes.at(i);
        // Both ends count: with days = 3, notes dated today and today + 3 are due.
        if (note.DATE != NoDate && note.DATE >= today && note.DATE <= today + days)
            due.push_back(&note);
    }
    return due;
}

std::vector<BalanceBar> BalanceBars(const std::vector<TCompteRecord> &records, int paletteSize)
{
    std::vector<BalanceBar> bars;
    int next = 0;
    for (const TCompteRecord &record : records) {
        if (record.balance.empty())
            continue;
        BalanceBar bar;
        bar.label = record.displayName.str() + " ";
        // The palette test keeps the remainder from dividing by zero. With three colours, a
        // readable, an unreadable and a readable balance get 0, -1 and 1.
        if (TryStrToFloat(KeepAmountChars(record.balance), bar.value) && paletteSize > 0) {
            bar.colour = next;
            next = (next + 1) % paletteSize;
        } else {
            bar.value = 0;
        }
        bars.push_back(std::move(bar));
    }
    return bars;
}

} // namespace balanzo

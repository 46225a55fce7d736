// The recent accounts of the application menu ("Documentos recientes"):
// kept in the user's settings as "ExtraPane0", "ExtraPane1", ... in the order
// the menu shows them.
#pragma once

#include <QList>
#include <QString>

namespace balanzo {

class TConfig;

struct RecentAccount
{
    QString path;
    QString displayName; // the file name without its extension

    bool operator==(const RecentAccount &) const = default;
};

class RecentAccounts
{
public:
    // Replaces the list with the stored one, read in order up to the first
    // empty value: a gap ends the list, as the menu never leaves one.
    void Read(const TConfig &config);
    // Every entry under its position; a longer list stored before is cut
    // where this one ends.
    void Write(TConfig &config) const;

    // A closed account goes first when it is not listed yet; an account
    // already listed keeps its place. True when it was added.
    bool AccountClosed(const QString &path);

    const QList<RecentAccount> &items() const { return m_items; }

    static QString DisplayName(const QString &path);

private:
    QList<RecentAccount> m_items;
};

} // namespace balanzo

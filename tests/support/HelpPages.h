// The program's help pages for the windows' tests: the source folder, and a
// copy in a data folder of the test's own where the program finds them as an
// installed copy.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace balanzo::test {

inline QString helpPagesFolder()
{
    return QStringLiteral(BALANZO_HELP_PAGES);
}

// XDG_DATA_HOME points at a folder holding "balanzo/help" for the life of
// the object (the tests' program has no help folder beside it).
class ScopedHelpPages
{
public:
    ScopedHelpPages()
        : m_hadPrevious(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
        , m_previous(qgetenv("XDG_DATA_HOME"))
    {
        const QDir source(helpPagesFolder());
        const QString target = m_data.filePath(QStringLiteral("balanzo/help"));
        QDir().mkpath(target);
        for (const QString &name : source.entryList(QDir::Files))
            EXPECT_TRUE(QFile::copy(source.filePath(name), QDir(target).filePath(name)))
                << name.toStdString();
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_data.path()));
    }
    ~ScopedHelpPages()
    {
        if (m_hadPrevious)
            qputenv("XDG_DATA_HOME", m_previous);
        else
            qunsetenv("XDG_DATA_HOME");
    }
    ScopedHelpPages(const ScopedHelpPages &) = delete;
    ScopedHelpPages &operator=(const ScopedHelpPages &) = delete;

    QString folder() const { return m_data.filePath(QStringLiteral("balanzo/help")); }

private:
    QTemporaryDir m_data;
    bool m_hadPrevious;
    QByteArray m_previous;
};

} // namespace balanzo::test

// Every config test runs with BALANZO_HOME in a temporary folder, so nothing
// reaches the real user's settings or accounts.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace balanzo::test {

class ScopedHome
{
public:
    ScopedHome()
        : m_hadPrevious(qEnvironmentVariableIsSet("BALANZO_HOME"))
        , m_previous(qgetenv("BALANZO_HOME"))
    {
        qputenv("BALANZO_HOME", QFile::encodeName(m_folder.path()));
    }
    ~ScopedHome()
    {
        if (m_hadPrevious)
            qputenv("BALANZO_HOME", m_previous);
        else
            qunsetenv("BALANZO_HOME");
    }
    ScopedHome(const ScopedHome &) = delete;
    ScopedHome &operator=(const ScopedHome &) = delete;

    QString path() const { return m_folder.path(); }
    QString filePath(const QString &name) const { return m_folder.filePath(name); }

    // Points BALANZO_HOME elsewhere for the rest of the test.
    static void set(const QString &folder) { qputenv("BALANZO_HOME", QFile::encodeName(folder)); }

private:
    QTemporaryDir m_folder;
    bool m_hadPrevious;
    QByteArray m_previous;
};

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace balanzo::test

// Pictures of windows for a person to look at after a test run. They go to
// the folder BALANZO_GRAB_DIR names (created when missing); with the variable
// unset nothing is written, so a test never depends on a folder outside its
// own temporary one.
#pragma once

#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

namespace balanzo::test {

inline void grabFor(QWidget &window, const QString &name)
{
    const QImage picture = window.grab().toImage();
    EXPECT_FALSE(picture.isNull()) << "nothing to grab of " << name.toStdString();
    const QString folder = qEnvironmentVariable("BALANZO_GRAB_DIR");
    if (folder.isEmpty())
        return;
    ASSERT_TRUE(QDir().mkpath(folder)) << folder.toStdString();
    EXPECT_TRUE(picture.save(QDir(folder).filePath(name + QStringLiteral(".png"))));
}

inline void grabFor(QWidget &window, const char *name)
{
    grabFor(window, QString::fromUtf8(name));
}

} // namespace balanzo::test

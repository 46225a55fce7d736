// When an event sound plays: a device, the option and the file are all
// needed, except for the start-up sound, which ignores the option.
#include "app/ui/common/EventSounds.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace balanzo;

namespace {

class EventSoundsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Only the file's presence counts here; what the device makes of
        // it is not for a test to hear.
        QFile file(folder.filePath(QStringLiteral("002.wav")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("RIFF");
    }

    QTemporaryDir folder;
};

TEST_F(EventSoundsTest, PlaysOnlyWithDeviceOptionAndFile)
{
    const struct
    {
        const char *name;
        bool device;
        bool enabled;
        const char *file;
        bool plays;
    } cases[] = {
        {"everything there", true, true, "002.wav", true},
        {"no sound device", false, true, "002.wav", false},
        {"sounds switched off", true, false, "002.wav", false},
        {"no such file", true, true, "003.wav", false},
    };
    for (const auto &c : cases) {
        QStringList played;
        EventSounds sounds(
            folder.path(), c.device, [&played](const QString &path) { played << path; });
        sounds.setEnabled(c.enabled);
        EXPECT_EQ(sounds.PlayEventSound(QString::fromLatin1(c.file)), c.plays) << c.name;
        EXPECT_EQ(played,
                  c.plays ? QStringList{folder.filePath(QString::fromLatin1(c.file))}
                          : QStringList())
            << c.name;
    }
}

TEST_F(EventSoundsTest, TheStartSoundIgnoresTheOptionButNotTheDevice)
{
    const QString path = folder.filePath(QStringLiteral("002.wav"));
    QStringList played;
    const auto record = [&played](const QString &file) {
        played << file;
    };
    EventSounds sounds(folder.path(), true, record);
    sounds.setEnabled(false);
    EXPECT_TRUE(sounds.playStartSound(path));
    EXPECT_FALSE(sounds.playStartSound(QString()));
    EXPECT_FALSE(sounds.playStartSound(folder.filePath(QStringLiteral("no.wav"))));
    EXPECT_FALSE(EventSounds(folder.path(), false, record).playStartSound(path));
    EXPECT_EQ(played, QStringList{path});
}

} // namespace

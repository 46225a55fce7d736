/*
 * Plays WAV files without waiting, or quietly does nothing. Both public play methods end in
 * play(), which checks the device and the file and then hands the path to the given player or to a
 * kept QSoundEffect. Only PlayEventSound obeys the enabled switch.
 */
#include "app/ui/common/EventSounds.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QStandardPaths>
#include <QUrl>

namespace balanzo {

bool SoundDevicePresent()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

EventSounds::EventSounds(QString folder, bool devicePresent, Player player)
    : m_folder(std::move(folder))
    , m_devicePresent(devicePresent)
    , m_player(std::move(player))
{
}

// Defined here, where QSoundEffect is a complete type, as the map's unique_ptr needs to delete it.
EventSounds::~EventSounds() = default;

QString EventSounds::defaultFolder()
{
    const QString besideProgram = QCoreApplication::applicationDirPath();
    // This one file stands for the whole set.
    if (QFileInfo::exists(QDir(besideProgram).filePath(QStringLiteral("002.wav"))))
        return besideProgram;
    for (const QString &data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString folder = data + QStringLiteral("/balanzo/sounds");
        if (QFileInfo(folder).isDir())
            return folder;
    }
    // Still a usable path: play() returns false for the files it lacks.
    return besideProgram;
}

bool EventSounds::PlayEventSound(const QString &fileName)
{
    if (!m_enabled)
        return false;
    return play(QDir(m_folder).filePath(fileName));
}

bool EventSounds::playStartSound(const QString &path)
{
    return !path.trimmed().isEmpty() && play(path.trimmed());
}

bool EventSounds::play(const QString &path)
{
    // A folder's name is refused too. True below means that playing was requested, not that it was
    // heard.
    if (!m_devicePresent || !QFileInfo(path).isFile())
        return false;
    if (m_player)
        m_player(path);
    else
        playThroughQt(path);
    return true;
}

void EventSounds::playThroughQt(const QString &path)
{
    // One effect per file, kept: loading a WAV again for every page switch
    // would make the sound late.
    std::unique_ptr<QSoundEffect> &effect = m_effects[path];
    if (!effect) {
        effect = std::make_unique<QSoundEffect>();
        effect->setSource(QUrl::fromLocalFile(path));
    }
    effect->play();
}

} // namespace balanzo

// The program's event sounds: short WAV files beside the program, played
// without waiting. Without a sound device, with the sounds switched off or
// without the file, nothing happens and nothing is said.
#pragma once

#include <QString>

#include <functional>
#include <map>
#include <memory>

class QSoundEffect;

namespace balanzo {

// Whether the system has somewhere to play sound.
bool SoundDevicePresent();

class EventSounds final
{
public:
    // Starts playing a WAV file and returns at once.
    using Player = std::function<void(const QString &path)>;

    // folder: where "002.wav" and the others are; the device is looked for
    // once, here. Without a player, the files play through Qt Multimedia.
    explicit EventSounds(QString folder,
                         bool devicePresent = SoundDevicePresent(),
                         Player player = {});
    ~EventSounds();

    // The option "Ok_Wave".
    void setEnabled(bool enabled) { m_enabled = enabled; }

    // Plays the named file of the folder; false when it does not play.
    bool PlayEventSound(const QString &fileName);
    // The start-up sound: any WAV file, played even with event sounds off.
    bool playStartSound(const QString &path);

    // Where the program's own sound files are: beside the program, or in
    // the shared data folders of an installed copy.
    static QString defaultFolder();

private:
    bool play(const QString &path);
    void playThroughQt(const QString &path);

    QString m_folder;
    bool m_devicePresent;
    bool m_enabled = true;
    Player m_player;
    std::map<QString, std::unique_ptr<QSoundEffect>> m_effects;
};

} // namespace balanzo

// TfrmCheckVersion ("Actualizaciones"): the update check's answer, and
// "Descargar" for a newer version. The download itself is the check's
// (online/UpdateDownload): this window asks where, shows the progress and
// says what went wrong. QtUpdateDialog is the check's UpdateDialog in the
// program: it shows this window over the main one.
#pragma once

#include "online/CheckVersion.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace balanzo {

class FileDialogs;
class UserMessages;

class TfrmCheckVersion final : public QDialog
{
    Q_OBJECT

public:
    TfrmCheckVersion(const UpdateDialogState &state,
                     UpdateDownloader download,
                     FileDialogs &files,
                     UserMessages &messages,
                     QWidget *parent = nullptr);

    QLabel *Label2 = nullptr;
    QLabel *lblVersion1 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *lblNewVersion = nullptr;
    QLabel *Image1 = nullptr;
    // Why nothing can be downloaded, or what went wrong (hidden when
    // there is nothing to say).
    QLabel *lblNote = nullptr;
    QProgressBar *ProgressBar = nullptr;
    QPushButton *DownloadButton = nullptr;
    QPushButton *btnCancel = nullptr;
    QCheckBox *CheckBox1 = nullptr;

    bool Downloaded = false;
    // The checked installer, once downloaded.
    const QString &downloadedPath() const { return m_downloadedPath; }

private:
    void DownloadButtonClick();
    void showNote(const QString &text);

    UpdateDownloader m_download;
    FileDialogs &m_files;
    UserMessages &m_messages;
    std::optional<UpdateOffer> m_offer;
    QString m_downloadedPath;
};

class QtUpdateDialog final : public UpdateDialog
{
public:
    QtUpdateDialog(QWidget *parent, FileDialogs &files, UserMessages &messages);

    UpdateDialogResult ShowDialog(const UpdateDialogState &state,
                                  const UpdateDownloader &download) override;

private:
    QWidget *m_parent;
    FileDialogs &m_files;
    UserMessages &m_messages;
};

} // namespace balanzo

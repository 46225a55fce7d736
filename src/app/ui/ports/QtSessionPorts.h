// The toolkit's side of the smaller session ports: file choosers, the error
// report and the busy cursor.
#pragma once

#include "ports/AccountView.h"
#include "ports/SessionPorts.h"

class QWidget;

namespace balanzo {

class UserMessages;

class QtFileDialogs final : public FileDialogs
{
public:
    explicit QtFileDialogs(QWidget *parent)
        : m_parent(parent)
    {
    }
    std::optional<QString> chooseOpenFile(const QString &title,
                                          const QString &filter,
                                          const QString &defaultSuffix,
                                          const QString &folder) override;
    std::optional<QString> chooseSaveFile(const QString &title,
                                          const QString &filter,
                                          const QString &defaultSuffix,
                                          const QString &folder,
                                          const QString &fileName) override;

private:
    QWidget *m_parent;
};

// Until the error report window exists, an unhandled error is an error box
// and the program carries on.
class ErrorBoxReporter final : public ErrorReporter
{
public:
    explicit ErrorBoxReporter(UserMessages &messages)
        : m_messages(messages)
    {
    }
    void ReportException(const QString &message) override;

private:
    UserMessages &m_messages;
};

class BusyCursor final : public BusyIndicator
{
protected:
    void showBusy(bool busy) override;
};

} // namespace balanzo

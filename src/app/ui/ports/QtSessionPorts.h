// The toolkit's side of the smaller session ports: file choosers and the busy
// cursor (the error report is app/ui/errors/ExceptionHandler).
#pragma once

#include "ports/AccountView.h"
#include "ports/SessionPorts.h"

class QWidget;

namespace balanzo {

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

class BusyCursor final : public BusyIndicator
{
protected:
    void showBusy(bool busy) override;
};

} // namespace balanzo

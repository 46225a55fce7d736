// Validation errors a dialog collects on its OK button and shows together.
#pragma once

#include <QPointer>
#include <QString>

#include <vector>

namespace balanzo {

enum class TAppErrorKind { ekError, ekInformation, ekWarning };

struct TAppError
{
    QString Description;
    // The input that holds the wrong value (a widget in the program), or none.
    QPointer<QObject> Control;
    TAppErrorKind Kind = TAppErrorKind::ekError;
};

class TAppErrors
{
public:
    TAppError &AddError(const QString &description,
                        QObject *control = nullptr,
                        TAppErrorKind kind = TAppErrorKind::ekError);
    bool empty() const { return m_items.empty(); }
    int count() const { return int(m_items.size()); }
    const TAppError &at(int index) const { return m_items[size_t(index)]; }
    const std::vector<TAppError> &items() const { return m_items; }

    // Every description on its own line after "- ", lines joined by CR LF.
    QString DetailText() const;

private:
    std::vector<TAppError> m_items;
};

} // namespace balanzo

#pragma once

#include <QString>

class QWidget;

namespace balanzo {

class TConfig;

// Where the window was when it last closed. With nothing stored the window
// fills the screen's work area when maximizeWhenNew, or is centred.
void RestoreFormBounds(QWidget *form,
                       const TConfig &config,
                       const QString &formName,
                       bool maximizeWhenNew);
void SaveFormBounds(const QWidget *form, TConfig &config, const QString &formName);

} // namespace balanzo

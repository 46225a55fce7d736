#pragma once

#include <QRect>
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

// The work area (the screen less its panels) of the screen a widget shows
// on; the primary screen's for none, 1280×800 without any screen.
QRect WorkAreaOf(const QWidget *widget);

} // namespace balanzo

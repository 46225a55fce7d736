// The opinion form's rules, apart from its window: when "&Enviar" may be
// pressed and whether the form is offered at all.
#pragma once

#include <QString>

namespace balanzo {

class TConfig;

// User setting: never offer the opinion form again.
inline const QString kNoShowOpinionKey = QStringLiteral("NoShowOpinion");

// Looks like an address: holds "@" and "." and is longer than 6
// characters.
bool IsEmailAddress(const QString &text);

// A comment that is not only spaces, and an e-mail that is empty or looks
// like an address.
bool CanSendOpinion(const QString &email, const QString &comment);

// False when the settings say "NoShowOpinion"; true without settings.
bool OpinionFormWanted(const TConfig *settings);

} // namespace balanzo

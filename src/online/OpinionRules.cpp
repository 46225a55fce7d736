/*
 * Pure checks on the form's texts and one user setting; they keep no state.
 */
#include "online/OpinionRules.h"

#include "config/Config.h"

namespace balanzo {

bool IsEmailAddress(const QString &text)
{
    return text.contains(u'@') && text.contains(u'.') && text.size() > 6;
}

bool CanSendOpinion(const QString &email, const QString &comment)
{
    // Only the comment is trimmed, so an e-mail of a single space is refused.
    return !comment.trimmed().isEmpty() && (email.isEmpty() || IsEmailAddress(email));
}

bool OpinionFormWanted(const TConfig *settings)
{
    return !settings || !settings->readBoolean(ConfigScope::User, kNoShowOpinionKey, false);
}

} // namespace balanzo

/*
 * Collects what went wrong while an account was read and turns it into text for the user. Counts
 * and details are kept apart: the counts cover every occurrence, while the stored details stop at
 * a limit, and the texts state how many were left out.
 */
#include "storage/ReadProblems.h"

#include "ports/UserMessages.h"

namespace balanzo {

void ReadProblems::add(ReadProblemKind kind, const QString &detail, int occurrences)
{
    m_counts[size_t(kind)] += occurrences;
    m_total += occurrences;
    // One call is one detail however many occurrences it reports: a call with 5 adds 5 to the
    // total but 1 here.
    ++m_detailCount;
    if (m_details.size() < kMaxDetails)
        m_details.append(detail);
}

QStringList ReadProblems::lines() const
{
    QStringList result = m_details;
    if (m_detailCount > m_details.size())
        result.append(
            QString::fromUtf8("… y %1 problemas más").arg(m_detailCount - m_details.size()));
    return result;
}

QString ReadProblems::summary(int maxLines, const QString &keptOriginalName) const
{
    QStringList text;
    const int dropped = count(ReadProblemKind::DroppedEntry);
    // Everything that is not a dropped entry counts as a value here, skipped elements and replaced
    // characters included.
    const int values = m_total - dropped;
    if (dropped > 0)
        text.append(dropped == 1 ? QString::fromUtf8("Se ha descartado 1 apunte.")
                                 : QString::fromUtf8("Se han descartado %1 apuntes.").arg(dropped));
    if (values > 0)
        text.append(
            values == 1
                ? QString::fromUtf8("1 valor no se ha podido leer como estaba.")
                : QString::fromUtf8("%1 valores no se han podido leer como estaban.").arg(values));
    text.append(QString());
    const QStringList all = lines();
    for (int i = 0; i < all.size() && i < maxLines; ++i)
        text.append(all[i]);
    // Counted from all details given, not from the lines kept: with 250 details and maxLines 10,
    // ten are shown and the last line says 240.
    if (all.size() > maxLines)
        text.append(QString::fromUtf8("… y %1 más").arg(m_detailCount - maxLines));
    if (!keptOriginalName.isEmpty()) {
        text.append(QString());
        text.append(
            QString::fromUtf8("Al guardar la cuenta, el archivo original se conservará como «%1».")
                .arg(keptOriginalName));
    }
    return text.join(QLatin1Char('\n'));
}

void TellReadProblems(UserMessages &messages,
                      const ReadProblems &problems,
                      int maxLines,
                      const QString &keptOriginalName)
{
    if (!problems.any())
        return;
    // When only amounts were unreadable nothing is lost on saving, so the name is withheld and the
    // summary leaves out the sentence about the kept original.
    messages.Warn(QString::fromUtf8("Parte del archivo de la cuenta no se ha podido leer"),
                  problems.summary(maxLines, problems.lossy() ? keptOriginalName : QString()));
}

} // namespace balanzo

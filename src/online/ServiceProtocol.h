// What the program and the maker's web service say to each other, apart
// from the network: the form fields of a request, the proof code, and how
// each answer reads. Every answer is outside input: each reader takes only
// what it expects and gives the operation's neutral result for the rest.
#pragma once

#include "model/Formats.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace balanzo {

// The version check's answer.
struct TNewVersion
{
    QString Version; // empty: no newer version
    QString FileName;
    QString DownloadURL;
    bool Error = false; // the service could not be reached
};

// "1.0.0.0" -> its parts; missing parts are empty.
QStringList SplitVersion(const QString &version);

// The request's fields ("name=value", in order) as a form body: each name
// and each value percent-encoded on its own from the program's code page
// (so "+", "&" and "=" inside a value arrive as typed), joined by "&".
QByteArray FormBody(const QStringList &fields);

// MD5 of the challenge's bytes followed by the shared text's, as 32
// lower-case hexadecimal digits. MD5 only because the service checks this
// very code: it keeps casual posts out, nothing more, and protects nothing.
QByteArray ProofCode(const QByteArray &challenge, const QByteArray &sharedText);

// An answer's text, from the program's code page.
QString AnswerText(const QByteArray &body);

// The answer's lines, broken at CR LF, CR or LF; a break at the very end
// starts no further line.
QStringList AnswerLines(const QByteArray &body);

// "comment" and "error": exactly "OK".
bool AnswerIsOk(const QByteArray &body);

// "version": exactly three lines are a newer version (the address is the
// second line followed by the third); any other count is none.
std::optional<TNewVersion> NewVersionOf(const QByteArray &body);

// "exchange-rate" with a currency: digits with at most one "." and no
// sign, spaces around allowed, rounded to four decimals; 0 for anything
// else, for 0 itself and for a rate beyond what the program keeps
// (1 000 000 000).
Currency ExchangeRateOf(const QByteArray &body);

// "exchange-rate" without one: the lines that are three-letter codes, in
// upper case, each once, in the answer's order.
QStringList CurrencyCodesOf(const QByteArray &body);

} // namespace balanzo

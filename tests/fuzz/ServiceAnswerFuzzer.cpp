// The web service's answers are outside input: whatever a server sends, each
// reader gives a value the program can use or its neutral result, and a
// form built from any text decodes back to that text, field by field.
#include "FuzzSupport.h"
#include "model/AnsiText.h"
#include "online/ServiceProtocol.h"

#include <QByteArray>
#include <QStringList>

#include <cstddef>
#include <cstdint>

using namespace balanzo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto failWith = [&](const std::string &problem) {
        fuzz::fail(problem + "\nanswer: " + fuzz::printable(body.toStdString()));
    };

    const Currency rate = ExchangeRateOf(body);
    if (rate < 0 || rate > Currency(1000000000) * 10000)
        failWith("a rate out of its range: " + std::to_string(rate));

    const QStringList codes = CurrencyCodesOf(body);
    for (const QString &code : codes) {
        if (code.size() != 3 || code.toUpper() != code || codes.count(code) != 1)
            failWith("a currency that is not one three-letter code: " + code.toStdString());
        for (const QChar c : code)
            if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
                failWith("a currency code with " + code.toStdString());
    }

    const QStringList lines = AnswerLines(body);
    if (const auto version = NewVersionOf(body)) {
        if (lines.size() != 3 || version->DownloadURL != lines[1] + lines[2])
            failWith("a version from other than three lines");
    } else if (lines.size() == 3) {
        failWith("three lines that are not a version");
    }
    if (AnswerIsOk(body) != (body == "OK"))
        failWith("\"OK\" not compared exactly");

    // The answer's lines as the values of a form: each comes back whole.
    QStringList fields;
    for (const QString &line : lines)
        fields << QStringLiteral("campo=") + line;
    const QByteArray form = FormBody(fields);
    const QList<QByteArray> pairs = form.split('&');
    if (form.contains('+') || form.contains(' ')
        || (!fields.isEmpty() && pairs.size() != fields.size()))
        failWith("a form whose fields run into each other: " + form.toStdString());
    for (qsizetype i = 0; i < fields.size() && i < pairs.size(); ++i) {
        const QByteArray value = QByteArray::fromPercentEncoding(pairs[i].mid(6));
        const AnsiString sent = qstringToAnsi(QStringView(fields[i]).mid(6));
        if (pairs[i].left(6) != "campo=" || value.toStdString() != sent)
            failWith("a field that does not decode back: " + pairs[i].toStdString());
    }
    return 0;
}

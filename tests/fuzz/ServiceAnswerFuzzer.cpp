// The web service's answers are outside input: whatever a server sends, each
// reader gives a value the program can use or its neutral result, and a
// form built from any text decodes back to that text, field by field.
#include "FuzzSupport.h"
#include "model/AnsiText.h"
#include "online/ServiceProtocol.h"
#include "online/UpdateOffer.h"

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
        // What an update offers of it: a newer version, a plain name, a
        // download only over https from the service's own host.
        const QUrl service(QStringLiteral("https://zav.example/receive.php"));
        if (const auto offer
            = OfferOf(*version, QStringLiteral("1.0.0.0"), service, QString(64, u'a'))) {
            if (!IsNewerVersion(offer->version, QStringLiteral("1.0.0.0")))
                failWith("an offer of a version that is not newer");
            if (offer->fileName.startsWith(u'.') || offer->fileName.size() > 100)
                failWith("an installer name that is not plain");
            for (const QChar c : offer->fileName)
                if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'.' && c != u'_'
                    && c != u'-')
                    failWith("an installer name with " + QString(c).toStdString());
            if (offer->downloadProblem.isEmpty()
                && (offer->downloadUrl.scheme() != QLatin1String("https")
                    || offer->downloadUrl.host() != QLatin1String("zav.example")
                    || offer->fileName.isEmpty()))
                failWith("a download from elsewhere: "
                         + offer->downloadUrl.toString().toStdString());
        }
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

// "chart": the chart page's data for an account, or for several pooled as
// the page's account ticks pool them: the two title lines, one line per
// point and the value axis; with --png or --svg the chart drawn as the page
// draws it, offscreen.
#include "analysis/Chart.h"
#include "cli/ChartPicture.h"
#include "cli/CliAccount.h"
#include "cli/CliAnalysis.h"
#include "cli/CliOptions.h"
#include "model/Formats.h"
#include "storage/SafeFile.h"

#include <QRegularExpression>

#include <cstdio>

namespace balanzo {
namespace {

// A whole number from first to last, or nothing.
std::optional<int> numberIn(const std::optional<QString> &text, int first, int last)
{
    // An absent option and a bad number give the same empty result, so a caller for whom the
    // option is optional must test its presence first.
    if (!text)
        return std::nullopt;
    bool ok = false;
    const int number = text->toInt(&ok);
    if (!ok || number < first || number > last)
        return std::nullopt;
    return number;
}

std::string valueText(double value)
{
    return Format("%.2f", {value});
}

// The picture asked for, if any.
struct ChartPicture
{
    enum class Format { None, Png, Svg } format = Format::None;
    QString path;
    // The size used when --size is not given.
    QSize size{800, 600};
};

// False for a wrong combination: one picture at most, a size only with one.
bool pictureOf(const Options &options, ChartPicture &picture)
{
    if (options.png && options.svg)
        return false;
    // The braces leave the size out, so it keeps its default until --size replaces it.
    if (options.png)
        picture = {ChartPicture::Format::Png, *options.png};
    else if (options.svg)
        picture = {ChartPicture::Format::Svg, *options.svg};
    if (!options.size)
        return true;
    // At most five digits a side keeps toInt from overflowing. The pattern alone is not enough:
    // "50x600" matches it but fails the limit of 100 below.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{2,5})x(\\d{2,5})$"));
    const QRegularExpressionMatch match = pattern.match(*options.size);
    if (picture.format == ChartPicture::Format::None || !match.hasMatch())
        return false;
    picture.size = {match.captured(1).toInt(), match.captured(2).toInt()};
    return picture.size.width() >= 100 && picture.size.width() <= 10000
           && picture.size.height() >= 100 && picture.size.height() <= 10000;
}

// Holds the one drawer of the process. Being local to the function, it is built on first use, so
// it can be set from any point of the start-up; until then it is empty.
ChartPictureDrawer &drawer()
{
    static ChartPictureDrawer drawer;
    return drawer;
}

int writePicture(const ChartPicture &picture,
                 const Chart &chart,
                 ChartStyle style,
                 UserMessages &messages)
{
    // Calling an empty std::function would throw, so a missing drawer is caught here.
    if (!drawer()) {
        printError(QString::fromUtf8("Este programa no sabe dibujar el gráfico"));
        return 1;
    }
    const QByteArray bytes
        = drawer()(chart, style, picture.size, picture.format == ChartPicture::Format::Svg);
    // No bytes means that the drawing failed; stopping here keeps an empty picture from being
    // written over an existing file.
    if (bytes.isEmpty()) {
        printError(QString::fromUtf8("No se ha podido dibujar el gráfico"));
        return 1;
    }
    return WriteFileOrSay(picture.path, bytes.toStdString(), messages) ? 0 : 1;
}

} // namespace

// Must run before chartCommand draws; a later call replaces the earlier drawer.
void SetChartPictureDrawer(ChartPictureDrawer given)
{
    drawer() = std::move(given);
}

int chartCommand(const Options &options)
{
    // No upper limit, as further accounts may follow the first.
    if (options.positional.size() < 2)
        return usage();
    const std::optional<int> kind = numberIn(options.kind, 1, kChartKindCount);
    if (!kind)
        return usage();
    ChartOptions chartOptions;
    // Kinds are typed from 1 but the enumeration counts from 0: --kind 1 becomes ChartKind(0).
    chartOptions.kind = ChartKind(*kind - 1);
    if (options.style) {
        const std::optional<int> style = numberIn(options.style, 0, 5);
        if (!style)
            return usage();
        chartOptions.style = ChartStyleOf(*style);
    }
    chartOptions.category = qstringToAnsi(options.category.value_or(QString()));
    chartOptions.hideNull = options.hideNull;
    ChartPicture picture;
    // Wrong picture options are refused before an account is opened.
    if (!pictureOf(options, picture))
        return usage();
    PeriodSelection selection;
    if (!commandPeriod(options, selection))
        return 2;
    // Has to follow commandPeriod, which assigns the whole selection and would undo it.
    selection.setUseValueDate(options.valueDate);

    AnalysisAccounts accounts(options);
    if (!openAnalysisAccounts(options, accounts))
        return 1;
    const Chart chart
        = ComputeChart(accounts.source(), accounts.lists(), selection, chartOptions, today());
    std::printf("%s\n%s\n", ansiToUtf8(chart.title1).c_str(), ansiToUtf8(chart.title2).c_str());
    for (const ChartPoint &point : chart.points) {
        // The colour is padded to six hexadecimal digits: 255 prints as #0000FF.
        std::printf("%s\t%s\t%s\t#%06X\n",
                    ansiToUtf8(point.label).c_str(),
                    valueText(point.value).c_str(),
                    valueText(point.drawn).c_str(),
                    unsigned(point.colour));
    }
    if (chart.axis)
        std::printf("Eje: %s %s\n",
                    valueText(chart.axis->first).c_str(),
                    valueText(chart.axis->second).c_str());
    else
        std::printf("Eje: auto\n");
    if (picture.format == ChartPicture::Format::None)
        return 0;
    // Standard output may be buffered: the flush puts the data out before any message from the
    // drawing. If the picture then fails, the data is already printed and only the exit code
    // tells.
    std::fflush(stdout);
    return writePicture(picture, chart, chartOptions.style, accounts.messages);
}

} // namespace balanzo

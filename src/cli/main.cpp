#include "app/ui/charts/ChartDrawing.h"
#include "cli/ChartPicture.h"
#include "cli/CliCommands.h"

#include <QApplication>
#include <QBuffer>

#include <memory>
#include <string_view>

namespace {

// Only the chart drawn as a picture needs the graphical part of Qt: it
// draws offscreen, so no display is needed.
bool drawsPicture(int argc, char **argv)
{
    bool chart = false, picture = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        chart = chart || argument == "chart";
        picture = picture || argument == "--png" || argument == "--svg";
    }
    return chart && picture;
}

// The chart as the page draws it with its default look.
QByteArray drawChart(const balanzo::Chart &chart, balanzo::ChartStyle style, QSize size, bool svg)
{
    balanzo::ChartLook look;
    look.style = style;
    if (svg)
        return balanzo::ChartSvg(chart, look, size);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!balanzo::ChartImage(chart, look, size).save(&buffer, "PNG"))
        return {};
    return bytes;
}

} // namespace

int main(int argc, char **argv)
{
    // Qt reads options of its own ("--style", "--platform"...) that are the
    // command's: it sees the program's name only.
    int qtArgc = 1;
    std::unique_ptr<QCoreApplication> app;
    if (drawsPicture(argc, argv)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(qtArgc, argv);
        balanzo::SetChartPictureDrawer(drawChart);
    } else {
        app = std::make_unique<QCoreApplication>(qtArgc, argv);
    }
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return balanzo::runCli(arguments);
}

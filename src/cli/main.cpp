#include "app/ui/charts/ChartDrawing.h"
#include "app/ui/print/PrintPainter.h"
#include "cli/ChartPicture.h"
#include "cli/CliCommands.h"
#include "cli/PrintPdf.h"

#include <QApplication>
#include <QBuffer>

#include <memory>
#include <string_view>

namespace {

// Only the chart drawn as a picture and the listing written as a PDF need
// the graphical part of Qt: they draw offscreen, so no display is needed.
bool draws(int argc, char **argv)
{
    bool drawing = false, picture = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        drawing = drawing || argument == "chart" || argument == "print";
        picture = picture || argument == "--png" || argument == "--svg" || argument == "--pdf";
    }
    return drawing && picture;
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
    if (draws(argc, argv)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(qtArgc, argv);
        balanzo::SetChartPictureDrawer(drawChart);
        balanzo::SetPdfWriter(balanzo::WriteJobPdf);
    } else {
        app = std::make_unique<QCoreApplication>(qtArgc, argv);
    }
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return balanzo::runCli(arguments);
}

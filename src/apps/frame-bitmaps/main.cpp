// Build-time tool: draws the window frames' SVG pieces and the frame buttons' icons
// once, at one and two device pixels per pixel, and writes them as a C++ source file of
// pixel tables, so that the windows blit their frames instead of parsing and drawing SVG
// at every start. Each piece also records whether its rows, or its columns, are all one
// colour: only then does stretching the bitmap give what the SVG would have drawn.
// Arguments: NAME.svg for a piece at its own size, NAME.svg@N for an icon fitted into
// an N by N box, as the icon engine fits it.
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QTextStream>
#include <cstdio>

namespace {

QImage Drawn(QSvgRenderer& renderer, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(0x00000000);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}

// Every row one colour: the picture stretches across unchanged.
bool RowsPlain(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 1; x < image.width(); ++x) {
            if (image.pixel(x, y) != image.pixel(0, y)) {
                return false;
            }
        }
    }
    return true;
}

bool ColumnsPlain(const QImage& image) {
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 1; y < image.height(); ++y) {
            if (image.pixel(x, y) != image.pixel(x, 0)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp PIECE.svg[@BOX]...\n", argv[0]);
        return 2;
    }
    QString text;
    QTextStream out(&text);
    out << "// Made by the build from the frame's SVG pieces; do not edit.\n"
           "#include \"gui/shell/FrameBitmaps.h\"\n\nnamespace corvena {\n\nnamespace {\n\n";
    QString table;
    int count = 0;
    for (int i = 2; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        const qsizetype at = argument.lastIndexOf(QLatin1Char('@'));
        const QString file = at < 0 ? argument : argument.left(at);
        const int box = at < 0 ? 0 : argument.mid(at + 1).toInt();
        QSvgRenderer renderer(file);
        if (!renderer.isValid()) {
            std::fprintf(stderr, "%s: not a valid SVG\n", argv[i]);
            return 1;
        }
        const QString name = QFileInfo(file).completeBaseName();
        const QSize own = box > 0 ? QSize(box, box) : renderer.defaultSize();
        for (const int scale : {1, 2}) {
            QSize pixels = renderer.defaultSize();
            if (box > 0) {
                pixels.scale(own * scale, Qt::KeepAspectRatio);
            } else {
                pixels *= scale;
            }
            const QImage image = Drawn(renderer, pixels);
            const QString array = QStringLiteral("k%1x%2").arg(count).arg(scale);
            out << "const quint32 " << array << "[] = {";
            for (int y = 0; y < image.height(); ++y) {
                const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
                for (int x = 0; x < image.width(); ++x) {
                    out << ((x % 8 == 0) ? "\n    " : " ") << "0x"
                        << QString::number(line[x], 16).rightJustified(8, QLatin1Char('0')) << ",";
                }
            }
            out << "\n};\n\n";
            const auto flag = [](bool on) {
                return on ? QStringLiteral("true") : QStringLiteral("false");
            };
            table += QStringLiteral("    {\"%1\", %2, %3, %4, %5, %6, %7, %8, %9},\n")
                         .arg(name)
                         .arg(scale)
                         .arg(own.width())
                         .arg(own.height())
                         .arg(image.width())
                         .arg(image.height())
                         .arg(flag(RowsPlain(image)), flag(ColumnsPlain(image)), array);
        }
        ++count;
    }
    out << "const FrameBitmap kBitmaps[] = {\n"
        << table << "};\n\n}  // namespace\n\n"
        << "std::span<const FrameBitmap> FrameBitmaps() {\n    return kBitmaps;\n}\n\n"
        << "}  // namespace corvena\n";
    out.flush();
    QSaveFile output(QString::fromLocal8Bit(argv[1]));
    if (!output.open(QIODevice::WriteOnly) || output.write(text.toUtf8()) < 0 || !output.commit()) {
        std::fprintf(stderr, "%s: cannot write\n", argv[1]);
        return 1;
    }
    return 0;
}

#include <QApplication>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QTableView>
#include <QtTest>

#include "gui/shell/FrameBitmaps.h"
#include "gui/shell/FramePainter.h"
#include "gui/shell/GridHeader.h"
#include "gui/shell/LazySvgIconEngine.h"
#include "gui/shell/ReadOnlyGrid.h"
#include "support/GuardedTestMain.h"

using namespace corvena;

namespace {

// The SVG drawn by Qt's renderer straight onto a transparent image of `size`.
QImage Drawn(const QString& file, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(0x00000000);
    QPainter painter(&image);
    QSvgRenderer(file).render(&painter);
    painter.end();
    return image;
}

// `image` drawn into `target` on a transparent image of `size` at `ratio` device pixels
// per pixel, by the frame painter or straight by Qt's SVG renderer.
QImage Framed(const QString& image, QSize size, qreal ratio, const QRectF& target, bool bySvg) {
    QImage canvas(size * ratio, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(0x00000000);
    QPainter painter(&canvas);
    if (bySvg) {
        QSvgRenderer renderer(QStringLiteral(":/ui/%1.svg").arg(image));
        renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
        renderer.render(&painter, target);
    } else {
        FramePainter::Draw(painter, image, target);
    }
    painter.end();
    return canvas;
}

QStandardItemModel* Headings(QObject* parent) {
    auto* model = new QStandardItemModel(2, 3, parent);
    model->setHorizontalHeaderLabels(
        {QStringLiteral("Ime i prezime"), QStringLiteral("Vreme"), QStringLiteral("Korisnik")});
    return model;
}

}  // namespace

class TestShellPieces : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The icon is the picture Qt's renderer draws, fitted into the asked size with its
    // own proportions; other modes come from the style; a size drawn once is kept.
    void svgIconDrawsLikeTheRenderer() {
        const QIcon icon = LazySvgIconEngine::Icon(QStringLiteral("app"));
        const QPixmap square = icon.pixmap(QSize(40, 40));
        QCOMPARE(square.size(), QSize(40, 40));
        QCOMPARE(square.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 Drawn(QStringLiteral(":/ui/app.svg"), QSize(40, 40)));
        QCOMPARE(icon.pixmap(QSize(40, 40)).cacheKey(), square.cacheKey());

        // The app icon is square: a wide request gives the largest square that fits.
        QCOMPARE(icon.actualSize(QSize(60, 24)), QSize(24, 24));

        QStyleOption option(0);
        option.palette = QGuiApplication::palette();
        const QImage disabled = icon.pixmap(QSize(40, 40), QIcon::Disabled).toImage();
        QVERIFY(disabled != square.toImage());
        QCOMPARE(
            disabled,
            QApplication::style()->generatedIconPixmap(QIcon::Disabled, square, &option).toImage());

        QVERIFY(LazySvgIconEngine::Icon(QStringLiteral("no-such-icon")).pixmap(16, 16).isNull());
    }

    // Where the build drew an image at the asked size, the icon is those pixels, and
    // they are the renderer's.
    void svgIconTakesTheBuildsDrawing() {
        int buttons = 0;
        for (const FrameBitmap& bitmap : FrameBitmaps()) {
            const QString name = QString::fromLatin1(bitmap.name);
            const QSize asked(bitmap.width * bitmap.scale, bitmap.height * bitmap.scale);
            const QImage icon = LazySvgIconEngine::Icon(name).pixmap(asked).toImage();
            const QImage table(reinterpret_cast<const uchar*>(bitmap.pixels), bitmap.pixelWidth,
                               bitmap.pixelHeight, QImage::Format_ARGB32_Premultiplied);
            QCOMPARE(icon.convertToFormat(QImage::Format_ARGB32_Premultiplied), table);
            QCOMPARE(table, Drawn(QStringLiteral(":/ui/%1.svg").arg(name), table.size()));
            buttons += name.startsWith(QLatin1String("btn_")) ? 1 : 0;
        }
        QCOMPARE(buttons, 8);  // help, minimise, maximise, close; at both scales
    }

    // The frame pieces the build drew give, blitted, the very pixels the SVG renderer
    // draws: at their own size and stretched where they stretch, at one and two device
    // pixels per pixel; a piece asked to stretch where it cannot is drawn from its SVG.
    void frameBitmapsDrawWhatTheSvgDraws() {
        QVERIFY(!FrameBitmaps().empty());
        for (const FrameBitmap& bitmap : FrameBitmaps()) {
            const QString name = QString::fromLatin1(bitmap.name);
            QCOMPARE(FramePainter::SizeOf(name), QSize(bitmap.width, bitmap.height));
            const QSize own(bitmap.width, bitmap.height);
            const QSize stretched(bitmap.rowsPlain ? 5 * bitmap.width : bitmap.width,
                                  bitmap.columnsPlain ? 7 * bitmap.height : bitmap.height);
            const QSize wrong(bitmap.width + 3, bitmap.height + 5);
            for (const QSize& drawn : {own, stretched, wrong}) {
                const QRectF target(QPointF(4, 3), QSizeF(drawn));
                const QSize canvas = drawn + QSize(9, 7);
                // Inside the piece; the renderer's anti-aliasing may spill a faint
                // pixel beyond it, which the bitmap leaves out.
                const QRect inside(target.topLeft().toPoint() * bitmap.scale, drawn * bitmap.scale);
                QCOMPARE(Framed(name, canvas, bitmap.scale, target, false).copy(inside),
                         Framed(name, canvas, bitmap.scale, target, true).copy(inside));
            }
        }
    }

    // Headings measured in their own font make the same row as Qt's bold measure, and a
    // column sized to its contents keeps Qt's width.
    void gridHeadingsKeepQtsSizes() {
        QWidget window;
        QTableView* ours = ReadOnlyGrid(&window, QStringLiteral("ours"));
        QVERIFY(dynamic_cast<GridHeader*>(ours->horizontalHeader()) != nullptr);
        QVERIFY(ours->horizontalHeader()->highlightSections());
        QVERIFY(ours->horizontalHeader()->sectionsClickable());
        auto* plain = new QTableView(&window);
        ours->setModel(Headings(&window));
        plain->setModel(Headings(&window));
        for (QTableView* grid : {ours, plain}) {
            grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(ours->horizontalHeader()->height(), plain->horizontalHeader()->height());
        QCOMPARE(ours->columnWidth(2), plain->columnWidth(2));
    }
};

CORVENA_GUARDED_TEST_MAIN(TestShellPieces)
#include "tst_ShellPieces.moc"

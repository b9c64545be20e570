#include <QApplication>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QTableView>
#include <QtTest>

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

/*
 * Checks the help file, its viewer, the banner pictures and the icons through their public calls.
 * The help tests install the file into the folder behind a temporary drive C: and then compare
 * what the dialog and the viewer report. The picture tests look at sizes and pixels and need no
 * drive. A help viewer outlives the call that opened it, so cleanup closes them after each test
 * and the next one starts without a current viewer.
 */
#include "TestSupport.h"

#include "app/BannerArt.h"
#include "app/Help.h"
#include "platform/CommonDialog.h"
#include "platform/HelpViewer.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTest>
#include <QTextBrowser>

using namespace ordavin;

namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class HelpArtTest : public QObject {
    Q_OBJECT

  private slots:
    void cleanup() { HelpViewer::closeAll(); }

    // The file is installed under its host path on the temporary drive, while the dialog has to
    // report it by its DOS path.
    void helpContentsOpensTheInstalledFileAtContents() {
        test::TempDrive drive(false);
        QString why;
        QVERIFY2(installHelpFile(drive.root() + QStringLiteral("/orv/orv.HLP"), &why),
                 qPrintable(why));
        CommonDialog dialog;
        ShowHelpContents(dialog);
        QCOMPARE(dialog.HelpFile(), QStringLiteral("C:\\orv\\orv.HLP"));
        QCOMPARE(dialog.HelpCommand(), 257);
        QCOMPARE(dialog.HelpKey(), QStringLiteral("CONTENTS"));
        HelpViewer* viewer = HelpViewer::current();
        QVERIFY(viewer && viewer->isVisible());
        QVERIFY2(!viewer->isShowingError(), qPrintable(viewer->shownText()));
        QCOMPARE(viewer->currentKey(), QStringLiteral("CONTENTS"));

        // Every topic the contents link to is in the file.
        for (const char* topic :
             {"MAIN", "EDITOR", "LISTS", "FIELDS", "TOTALS", "PRINTING", "BACKUP", "ABOUT"}) {
            // Emitting the browser's own signal follows the link without a mouse click.
            emit viewer->browser()->anchorClicked(QUrl(QStringLiteral("#") + QLatin1String(topic)));
            QVERIFY2(!viewer->isShowingError(), topic);
            QCOMPARE(viewer->currentKey(), QLatin1String(topic));
        }

        // The viewer now stands on ABOUT, the last topic of the loop, so this call has to reuse
        // the window and also lead it back.
        ShowHelpContents(dialog);
        QCOMPARE(HelpViewer::current(), viewer);
        QCOMPARE(viewer->currentKey(), QStringLiteral("CONTENTS"));
    }

    void installNeverOverwrites() {
        test::TempDrive drive(false);
        const QString target = drive.root() + QStringLiteral("/orv/orv.HLP");
        QString why;
        QVERIFY2(installHelpFile(target, &why), qPrintable(why));
        QCOMPARE(contents(target), contents(QStringLiteral(":/help/orv.html")));
        // The listing is exact, so a leftover temporary file beside the help file would fail here
        // too.
        QCOMPARE(QDir(drive.root() + QStringLiteral("/orv")).entryList(QDir::Files),
                 QStringList{QStringLiteral("orv.HLP")});

        QFile mine(target);
        QVERIFY(mine.open(QIODevice::WriteOnly | QIODevice::Truncate));
        mine.write("my own notes");
        mine.close();
        // The refusal has to name the path and leave the user's text byte for byte as it was.
        QVERIFY(!installHelpFile(target, &why));
        QVERIFY(why.contains(target));
        QCOMPARE(contents(target), QByteArray("my own notes"));
        QCOMPARE(QDir(drive.root() + QStringLiteral("/orv")).entryList(QDir::Files),
                 QStringList{QStringLiteral("orv.HLP")});
    }

    void installFailsPlainlyWithoutItsFolder() {
        test::TempDrive drive(false);
        QString why;
        QVERIFY(!installHelpFile(drive.root() + QStringLiteral("/nowhere/orv.HLP"), &why));
        QVERIFY(!why.isEmpty());
    }

    void bannerFramesMakeAMovingLoop() {
        QList<QImage> frames;
        for (int k = 1; k <= 13; ++k) {
            const QPixmap frame = bannerFrame(k);
            QCOMPARE(frame.size(), QSize(320, 34));
            QVERIFY(!frame.hasAlphaChannel());
            const QImage image = frame.toImage();
            QVERIFY(!image.hasAlphaChannel());
            QVERIFY(image.depth() >= 24);
            QCOMPARE(image.colorCount(), 0);  // true colour, not a palette
            // Counting distinct colours rules out a blank or nearly flat frame, which would pass
            // the format checks above.
            QSet<QRgb> colours;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
            QVERIFY(colours.size() > 50);
            frames << image;
        }
        // Frame 13 runs on into frame 1.
        for (int k = 0; k < 13; ++k) QVERIFY(frames[k] != frames[(k + 1) % 13]);
        // Frames count from 1 and the list from 0, so frame 5 is frames[4]. Asking again must give
        // the same picture.
        QCOMPARE(bannerFrame(5).toImage(), frames[4]);
    }

    void iconsComeInTheirSizes() {
        // Comparing lists includes their order, so the sizes must be reported from small to large.
        QCOMPARE(applicationIcon().availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
        QCOMPARE(lightBulbIcon().availableSizes(), (QList<QSize>{{16, 16}, {32, 32}}));
    }
};

ORDAVIN_TEST(HelpArtTest);
#include "HelpArtTest.moc"

/*
 * Drives the help viewer and the printer action through CommonDialog, the way a program asks for
 * them: properties first, then setAction, which does the work. The help tests put a small HTML
 * file on a temporary drive, request a topic by key and read the result from the one viewer that
 * HelpViewer::current() returns. The viewer and the printer seam are static state shared by all
 * tests, so cleanup() resets both after each one.
 */
#include "TestSupport.h"

#include "platform/CommonDialog.h"
#include "platform/DosPath.h"
#include "platform/Form.h"
#include "platform/HelpViewer.h"

#include <QDesktopServices>
#include <QFile>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>

using namespace ordavin;

namespace {

// A help file whose FAR topic lies well below the first screen.
void writeHelpFile(const QString& nativePath) {
    // Topics are marked in two ways, by an anchor's name and by an element's id, and the viewer
    // has to find both. CONTENTS sits at the very top, FAR and BYID after the filler, so the
    // scroll position tells which one was reached.
    QByteArray html =
        "<html><body><a name=\"CONTENTS\"></a><h1>Contents</h1>"
        "<p><a href=\"#FAR\">Far topic</a></p>";
    for (int i = 0; i < 200; ++i) html += "<p>Filler paragraph.</p>";
    html += "<h2 id=\"BYID\">By id</h2><h2><a name=\"FAR\"></a>Far topic</h2><p>Here.</p>";
    html += "</body></html>";
    QFile file(nativePath);
    // On failure QVERIFY returns from this helper only; the calling test is marked as failed but
    // runs on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(html);
}

// The file, command and key must be set before setAction, which acts on them at once. Any
// PlatformError comes out of that last call.
void requestHelp(CommonDialog& dialog, const QString& file, const QString& key) {
    dialog.setHelpFile(file);
    dialog.setHelpCommand(CommonDialog::HelpByKeyword);
    dialog.setHelpKey(key);
    dialog.setAction(CommonDialog::ShowHelp);
}

// The scroll bar's value is 0 at the top of the text and grows downwards.
int scrolled(const HelpViewer* viewer) {
    return viewer->browser()->verticalScrollBar()->value();
}

// Stands in for the real printer dialog: gives the preset answer and notes the title at each call,
// so titles also tells how often it was asked.
class FakePrinterDialog : public PrinterDialogSeam {
  public:
    bool answer = true;
    QStringList titles;
    bool showPrinterDialog(CommonDialog& dialog) override {
        titles << dialog.DialogTitle();
        return answer;
    }
};

// QDesktopServices calls its handler by slot name, which is why this needs Q_OBJECT and a real
// slot.
class UrlCatcher : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> opened;
  public slots:
    void open(const QUrl& url) { opened << url; }
};

}  // namespace

class HelpViewerTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test runs this after every test row, failed ones too. The fake printer dialog is a local
    // of its test and is gone by now, so its pointer must not stay set for the next row.
    void cleanup() {
        HelpViewer::closeAll();
        CommonDialog::setPrinterDialog(nullptr);
    }

    void opensAtTheKeyAndReusesOneViewer() {
        test::TempDrive drive(false);
        writeHelpFile(drive.root() + QStringLiteral("/orv/orv.HLP"));
        CommonDialog dialog;
        // The file on disk is orv/orv.HLP; the other spelling shows that folder and file are found
        // whatever their case.
        requestHelp(dialog, QStringLiteral("c:\\ORV\\ORV.hlp"), QStringLiteral("CONTENTS"));
        HelpViewer* viewer = HelpViewer::current();
        QVERIFY(viewer);
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Ordavin Help"));
        QCOMPARE(viewer->currentKey(), QStringLiteral("CONTENTS"));
        QVERIFY(!viewer->isShowingError());
        const int top = scrolled(viewer);

        // The key ignores case as well: "far" is asked for, and currentKey() gives the file's own
        // spelling, "FAR".
        requestHelp(dialog, QStringLiteral("C:\\orv\\orv.HLP"), QStringLiteral("far"));
        QCOMPARE(HelpViewer::current(), viewer);
        QCOMPARE(viewer->currentKey(), QStringLiteral("FAR"));
        // The margin of 100 asks for a real jump, not a shift of a few pixels.
        QVERIFY(scrolled(viewer) > top + 100);

        // BYID exists only as an id, with no named anchor to fall back on.
        requestHelp(dialog, QStringLiteral("C:\\orv\\orv.HLP"), QStringLiteral("BYID"));
        QVERIFY(!viewer->isShowingError());
        QVERIFY(scrolled(viewer) > 0);
    }

    void linksInTheFileGoToTheirTopic() {
        test::TempDrive drive(false);
        writeHelpFile(drive.root() + QStringLiteral("/orv/orv.HLP"));
        CommonDialog dialog;
        // Starting from an unknown key puts the viewer in its error state, so the link has to
        // clear the error as well as move.
        requestHelp(dialog, QStringLiteral("C:\\orv\\orv.HLP"), QStringLiteral("NOSUCH"));
        HelpViewer* viewer = HelpViewer::current();
        QVERIFY(viewer->isShowingError());
        // Emitting the signal replaces a mouse click, which would need the link's place on the
        // screen.
        emit viewer->browser()->anchorClicked(QUrl(QStringLiteral("#FAR")));
        QVERIFY(!viewer->isShowingError());
        QCOMPARE(viewer->currentKey(), QStringLiteral("FAR"));
        QVERIFY(scrolled(viewer) > 0);
    }

    void failuresAreSaidInTheViewer_data() {
        QTest::addColumn<QString>("dosPath");
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("message");
        // %1 is filled in by the test with the described path, since that text depends on dosPath.
        QTest::newRow("missing file") << "c:\\orv\\orv.HLP" << false << "CONTENTS"
                                      << "The help file %1 could not be found.";
        QTest::newRow("missing key") << "C:\\orv\\orv.HLP" << true << "INDEX"
                                     << "The help file %1 has no topic \"INDEX\".";
        // Without a drive letter the path leads to no file, and the message is the same as for a
        // missing one.
        QTest::newRow("not on a drive") << "orv.HLP" << false << "CONTENTS"
                                        << "The help file %1 could not be found.";
    }
    void failuresAreSaidInTheViewer() {
        QFETCH(QString, dosPath);
        QFETCH(bool, fileThere);
        QFETCH(QString, key);
        QFETCH(QString, message);
        test::TempDrive drive(false);
        message = message.arg(dospath::describe(dosPath));
        if (fileThere) writeHelpFile(drive.root() + QStringLiteral("/orv/orv.HLP"));
        CommonDialog dialog;
        requestHelp(dialog, dosPath, key);
        HelpViewer* viewer = HelpViewer::current();
        QVERIFY(viewer && viewer->isVisible());
        QVERIFY(viewer->isShowingError());
        QVERIFY2(viewer->shownText().contains(message), qPrintable(viewer->shownText()));
        // A missing topic still leaves the file to read.
        QCOMPARE(viewer->shownText().contains(QStringLiteral("Far topic")), fileThere);
    }

    // Only web and mail links leave the viewer; a file or program link is ignored.
    void outsideLinksGoOnlyToTheWeb_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("handedOver");
        QTest::newRow("https") << "https://example.org/help" << true;
        // QUrl turns the scheme into lower case, so HTTP is registered and matched as http.
        QTest::newRow("http") << "HTTP://example.org/" << true;
        QTest::newRow("mail") << "mailto:help@example.org" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("other scheme") << "smb://host/share/run.sh" << false;
    }
    void outsideLinksGoOnlyToTheWeb() {
        QFETCH(QString, link);
        QFETCH(bool, handedOver);
        UrlCatcher catcher;
        const QUrl url(link);
        // The catcher is registered for the row's own scheme, so even a link that should be
        // ignored would be seen here instead of reaching the desktop.
        QDesktopServices::setUrlHandler(url.scheme(), &catcher, "open");
        test::TempDrive drive(false);
        writeHelpFile(drive.root() + QStringLiteral("/orv/orv.HLP"));
        CommonDialog dialog;
        requestHelp(dialog, QStringLiteral("C:\\orv\\orv.HLP"), QStringLiteral("CONTENTS"));
        emit HelpViewer::current()->browser()->anchorClicked(url);
        // Undone before the comparison, which returns early on failure and would leave the
        // application-wide handler pointing at a dead local.
        QDesktopServices::unsetUrlHandler(url.scheme());
        QCOMPARE(catcher.opened, handedOver ? QList<QUrl>{url} : QList<QUrl>{});
    }

    void keysCloseTheViewer_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
        QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier);
    }
    void keysCloseTheViewer() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        test::TempDrive drive(false);
        CommonDialog dialog;
        // No help file is written here; the viewer opens all the same, with its error, and that is
        // enough for testing keys.
        requestHelp(dialog, QStringLiteral("C:\\orv\\orv.HLP"), QStringLiteral("CONTENTS"));
        HelpViewer* viewer = HelpViewer::current();
        QVERIFY(QTest::qWaitForWindowActive(viewer));
        // The key goes to the browser inside the viewer, so the viewer must react to keys pressed
        // in its child.
        QTest::keyClick(viewer->browser(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(!viewer->isVisible());
    }

    void theViewerIsNoForm() {
        test::TempDrive drive(false);
        const int forms = FormRegistry::instance().loadedCount();
        CommonDialog dialog;
        requestHelp(dialog, QStringLiteral("C:\\orv\\orv.HLP"), QStringLiteral("CONTENTS"));
        HelpViewer* viewer = HelpViewer::current();
        QVERIFY(viewer->isWindow());
        QVERIFY(!viewer->parent());
        QVERIFY(!qobject_cast<QMainWindow*>(viewer));
        // With this attribute off, an open help window does not keep the application running after
        // the last form closes.
        QVERIFY(!viewer->testAttribute(Qt::WA_QuitOnClose));
        QCOMPARE(FormRegistry::instance().loadedCount(), forms);
        // QPointer turns null when its object is destroyed. No event loop runs before the check,
        // so closeAll() has to delete the viewer at once, not later.
        QPointer<HelpViewer> watch(viewer);
        HelpViewer::closeAll();
        QVERIFY(!watch);
        QVERIFY(!HelpViewer::current());
    }

    void printerActionGoesThroughItsSeam_data() {
        QTest::addColumn<bool>("seamSet");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("cancelError");
        QTest::addColumn<QString>("failure");
        QTest::newRow("no dialog") << false << true << false << "No printer dialog is available.";
        // CancelError is on here to show that it matters only when the dialog is cancelled.
        QTest::newRow("ok") << true << true << true << "";
        QTest::newRow("cancel, quietly") << true << false << false << "";
        QTest::newRow("cancel as failure") << true << false << true << "Cancel was selected.";
    }
    void printerActionGoesThroughItsSeam() {
        QFETCH(bool, seamSet);
        QFETCH(bool, answer);
        QFETCH(bool, cancelError);
        QFETCH(QString, failure);
        FakePrinterDialog fake;
        fake.answer = answer;
        if (seamSet) CommonDialog::setPrinterDialog(&fake);
        CommonDialog dialog;
        dialog.setCancelError(cancelError);
        dialog.setDialogTitle(QStringLiteral("Print"));
        // Stays null if nothing is thrown, and a null QString equals the "" of the quiet rows.
        QString thrown;
        try {
            dialog.setAction(CommonDialog::ShowPrinter);
        } catch (const PlatformError& error) {
            thrown = error.message();
        }
        QCOMPARE(thrown, failure);
        QCOMPARE(fake.titles, seamSet ? QStringList{QStringLiteral("Print")} : QStringList{});
    }

    void unknownRequestsAreRefused() {
        CommonDialog dialog;
        QVERIFY_THROWS_EXCEPTION(PlatformError, dialog.setAction(1));
        // 3 is not a help command the dialog knows. The request must fail before a viewer is made,
        // as the last check shows.
        dialog.setHelpCommand(3);
        QVERIFY_THROWS_EXCEPTION(PlatformError, dialog.setAction(CommonDialog::ShowHelp));
        QVERIFY(!HelpViewer::current());
    }
};

ORDAVIN_TEST(HelpViewerTest);
#include "HelpViewerTest.moc"

#include "../editor/ItemEditFixture.h"
#include "PrintingFixture.h"

#include <QTest>

using namespace ordavin;
using namespace Qt::Literals::StringLiterals;

// The editor's Print button: the shown record's sheet as a document of its own.
class EditorPrintTest : public QObject {
    Q_OBJECT

    test::CaughtMessages caught;
    QStringList& messages = caught.list;

  private slots:
    void init() { messages.clear(); }
    void cleanup() { test::closeAll(); }

    // What the user typed is written first, so the sheet shows what they see.
    void printsTheShownRecordWithItsTyping() {
        test::EditorDrive drive;
        test::addItems(drive, {u"A"_s, u"B"_s});
        ItemEdit& editor = test::openEditor();
        QTest::keyClicks(editor.Text4, u"typed"_s);
        test::RecordingPrinter printer;
        editor.SSCommand8->click();
        QCOMPARE(test::printedLines(printer.backend),
                 (QStringList{u"0  "_s, u"0 Item | 2250 : | 2500 A"_s,
                              u"0 Brand | 2300 : | 2500 typed"_s}));
        QCOMPARE(printer.backend.ended, 1);
        QCOMPARE(test::stored(drive, u"Brand"_s).first(), u"typed"_s);
        QVERIFY(messages.isEmpty());
    }

    // Typing that cannot be written prints nothing, stays in its box and is told once.
    void refusedWritePrintsNothing() {
        test::EditorDrive drive;
        test::addItems(drive, {u"A"_s});
        ItemEdit& editor = test::openEditor();
        drive.sql(
            u"CREATE TRIGGER refuse BEFORE UPDATE ON main BEGIN "
            "SELECT RAISE(ABORT, 'the disk is full'); END"_s);
        QTest::keyClicks(editor.Text4, u"typed"_s);
        test::RecordingPrinter printer;
        editor.SSCommand8->click();
        QCOMPARE(printer.backend.begun, 0);
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages.first().contains(u"the disk is full"_s));
        QCOMPARE(editor.Text4->text(), u"typed"_s);
        drive.sql(u"DROP TRIGGER refuse"_s);
    }

    // With no record to show, nothing is begun and nothing is said.
    void noCurrentRecordPrintsNothing() {
        test::EditorDrive drive;
        ItemEdit& editor = test::openEditor();
        test::RecordingPrinter printer;
        editor.SSCommand8->click();
        QCOMPARE(printer.backend.begun, 0);
        QVERIFY(messages.isEmpty());
    }
};

ORDAVIN_TEST(EditorPrintTest);
#include "EditorPrintTest.moc"

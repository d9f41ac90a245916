/*
 * Runs a floppy backup or restore from one window, in the direction BackupMode gives. Start shows
 * the bar half full and copies in the same call; once the copy has returned, the timer walks the
 * bar to its end and hides it. Refusals and failed copies arrive as exceptions, which stop the bar
 * before they are reported. Unloading the window shows the main window again.
 */
#include "backup/BackFloppy.h"

#include "app/GridForm.h"
#include "backup/BackupMode.h"
#include "backup/FloppyArt.h"
#include "backup/FloppyCopy.h"
#include "platform/Failure.h"
#include "platform/Fonts.h"
#include "platform/Handler.h"
#include "platform/MessageBox.h"

namespace ordavin {

namespace {

const QColor Red(255, 0, 0);
// The bar does not measure the copy. Start sets it to 50 and each tick adds 1, so the 50th tick
// reaches 100: at 55 ms a tick, about 2.75 seconds.
constexpr int BarStart = 50;
constexpr int BarEnd = 100;

}  // namespace

BackFloppy::BackFloppy() : Form(BorderStyle::FixedToolWindow) {
    setWindowTitle(QStringLiteral(" "));  // replaced at Load
    setWindowIcon(floppyDiskIcon());
    setClientSize(4710, 3000);
    // The controls come first, because the tab order and the connections use the pointers set
    // here.
    createControls();
    setTabOrder();
    connectHandlers();
}

void BackFloppy::createControls() {
    Frame1 = new QGroupBox(QStringLiteral("Select Disk Drive"), client());
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFont(arialFont(9.75, true));
    placeTwips(Frame1, 120, 120, 2415, 1095);

    // Children of one frame form one group: choosing one clears the other.
    Option1 = new QRadioButton(QStringLiteral("Floppy disk A:"), Frame1);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setFont(arialFont(8.25, true));
    placeTwips(Option1, 240, 360, 1575, 255);
    // One drive is chosen from the outset, so copy() reads a choice the user can see.
    Option1->setChecked(true);

    Option2 = new QRadioButton(QStringLiteral("Floppy disk B:"), Frame1);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setFont(arialFont(8.25, true));
    placeTwips(Option2, 240, 600, 1695, 255);

    Label1 = warningLabel("Label1", QStringLiteral("Warning :"), 9.75, 240, 1440, 1095, 255);
    Label2 = warningLabel("Label2",
                          QStringLiteral("If you restore over your current database all current "
                                         "data will be lost. Always backup to a separate floppy "
                                         "before you restore."),
                          8.25, 1440, 1440, 2415, 1095);
    Label2->setWordWrap(true);

    Start = new SSCommand(QStringLiteral("Start"), client());
    Start->setObjectName(QStringLiteral("Start"));
    Start->setFont(arialFont(7.5, true));
    placeTwips(Start, 3000, 240, 1575, 375);

    SSCommand1 = new SSCommand(QStringLiteral("Exit"), client());
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    SSCommand1->setFont(arialFont(7.5, true));
    placeTwips(SSCommand1, 3000, 720, 1575, 375);

    ProgressBar1 = new QProgressBar(client());
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, BarEnd);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    placeTwips(ProgressBar1, 120, 2640, 4455, 255);
    ProgressBar1->hide();

    Timer1 = new Timer(this);
    // Off until Start_Click, since a tick makes the hidden bar visible.
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setEnabled(false);
    Timer1->setInterval(TickMilliseconds);
}

QLabel* BackFloppy::warningLabel(const char* name, const QString& text, double points, int left,
                                 int top, int width, int height) {
    auto* label = new QLabel(text, client());
    label->setObjectName(QLatin1String(name));
    label->setFont(arialFont(points, true));
    // A changed copy of the palette: the colour takes effect only when it is set back on the
    // label.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Red);
    label->setPalette(palette);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeTwips(label, left, top, width, height);
    return label;
}

void BackFloppy::setTabOrder() {
    QWidget::setTabOrder(Option1, Option2);
    QWidget::setTabOrder(Option2, Start);
    QWidget::setTabOrder(Start, SSCommand1);
}

void BackFloppy::connectHandlers() {
    connectHandler(Start, &QPushButton::clicked, this, &BackFloppy::Start_Click);
    connectHandler(Timer1, &Timer::Tick, this, &BackFloppy::Timer1_Timer);
    connectHandler(SSCommand1, &QPushButton::clicked, this, &BackFloppy::SSCommand1_Click);
}

// The title follows BackupMode as it stands at Load, and the failure messages reuse it as their
// caption.
void BackFloppy::onLoad() {
    CenterOnScreen(*this);
    setWindowTitle(backupModeIsBackup() ? QStringLiteral("Backup Database to Floppy")
                                        : QStringLiteral("Restore Database from Floppy"));
}

void BackFloppy::Start_Click() {
    ProgressBar1->setVisible(true);
    ProgressBar1->setValue(BarStart);
    // Enabled before the copy, but a tick can be delivered only once this handler has returned to
    // the event loop. The bar therefore moves past 50 only after a copy that did not throw.
    Timer1->setEnabled(true);
    // The copy does not give way to the event loop, so the bar at 50 is painted now.
    ProgressBar1->repaint();
    try {
        copy();
    } catch (const Failure& failure) {
        // Stopped before the message, whose own event loop would otherwise run the bar.
        stopBar();
        MessageBox::warning(this, windowTitle(), failure.message());
    } catch (...) {
        stopBar();  // the handler's guard tells the user
        throw;
    }
}

void BackFloppy::copy() {
    // Only Option1 is asked: B: is used whenever A: is not chosen.
    const QChar drive = Option1->isChecked() ? QLatin1Char('A') : QLatin1Char('B');
    // Read again at each Start. A backup returns here, so the check for other windows below
    // applies to a restore alone.
    if (backupModeIsBackup()) {
        floppycopy::backup(drive);
        return;
    }
    // Another window (the lists window) may hold record sets on the file.
    for (Form* form : FormRegistry::instance().loadedForms()) {
        // This window is loaded itself and must not block its own restore. Any other loaded form
        // does, without being asked what it holds, and the first one found is named in the
        // message.
        if (form == this) continue;
        throw PlatformError(
            QStringLiteral("%1 was not restored: the window \"%2\" still has it open. Close "
                           "that window first, then press Start again.")
                .arg(floppycopy::databaseFile().shown(), form->windowTitle()));
    }
    floppycopy::restore(drive);
}

void BackFloppy::Timer1_Timer() {
    ProgressBar1->setVisible(true);
    const int value = ProgressBar1->value() + 1;
    ProgressBar1->setValue(value);
    // At 99 a tick sets 100, and stopBar then returns the bar to 0 and hides it.
    if (value >= BarEnd) stopBar();
}

// Restores the state createControls left: value 0, hidden, timer off. It serves both the normal
// end of the bar and a failed copy, so the next Start begins alike after either.
void BackFloppy::stopBar() {
    ProgressBar1->setValue(0);
    ProgressBar1->hide();
    Timer1->setEnabled(false);
}

void BackFloppy::SSCommand1_Click() {
    Unload();
}

void BackFloppy::onUnload() {
    // The window can be closed while the bar is still running, so the timer is stopped before the
    // main window comes up.
    Timer1->setEnabled(false);
    defaultInstance<Grid>().Show();
}

}  // namespace ordavin

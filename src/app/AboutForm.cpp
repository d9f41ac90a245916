/*
 * Builds the about window in code and plays its banner by copying stored frames, one a tick, into
 * a display label. The constructor draws all the frames into hidden labels and leaves the timer at
 * interval 0; loading the form sets the real interval and rewinds the banner. Unloading stops the
 * timer and shows the main window again.
 */
#include "app/AboutForm.h"

#include "app/BannerArt.h"
#include "app/GridForm.h"
#include "platform/Fonts.h"
#include "platform/Handler.h"

#include <QCoreApplication>

namespace ordavin {

namespace {
// Colours written &H00BBGGRR& in the design.
QColor fromBgr(quint32 bgr) {
    // The lowest byte is red: 0x00C0FFFF gives red 0xFF, green 0xFF and blue 0xC0, a pale yellow.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}
}  // namespace

about::about() : Form(BorderStyle::FixedSingle, TitleButtons::None) {
    setWindowTitle(QStringLiteral("About Ordavin"));
    setWindowIcon(lightBulbIcon());
    QPalette palette = client()->palette();
    palette.setColor(QPalette::Window, Qt::black);
    client()->setPalette(palette);
    client()->setAutoFillBackground(true);
    setClientSize(5865, 5520);

    Picture3 = label("Picture3", {}, Qt::black, 0, 240, 240, 615, 495);
    Picture3->setPixmap(applicationIcon().pixmap(32, 32));
    Picture3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1 = label("Label1", QStringLiteral("Ordavin for"), Qt::white, 12, 960, 360, 4095, 255);
    Label4 =
        label("Label4", QStringLiteral("Windows"), fromBgr(0x00FF0000), 12, 4080, 360, 1095, 375);
    Label5 = label("Label5", QStringLiteral("95"), fromBgr(0x000000FF), 12, 5160, 360, 375, 375);
    Picture2 = label("Picture2", {}, Qt::black, 0, 480, 1560, 4815, 615);
    Picture2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label7 = label("Label7", QStringLiteral("Version 1.01"), fromBgr(0x00C0FFFF), 9.75, 0, 2640,
                   5895, 255);
    Label7->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    SSCommand1 = new SSCommand(QStringLiteral("Well all righty then..."), client());
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    SSCommand1->setFont(arialFont(7.5));
    placeTwips(SSCommand1, 1560, 5040, 2895, 375);

    // Hidden stores of the banner frames, below the visible area.
    for (int k = 1; k <= FrameCount; ++k) {
        // Frames are stored from element 1, so Picture1[0] stays null and must not be used as a
        // frame. The labels are lower than the 34 pixel frames, but a QLabel keeps its whole
        // pixmap whatever its own size.
        QLabel* store = new QLabel(client());
        store->setObjectName(QStringLiteral("Picture1_%1").arg(k));
        placeTwips(store, 480, 5600, 4935, 255);
        store->setPixmap(ordavin::bannerFrame(k));
        store->hide();
        Picture1[k] = store;
    }

    Timer1 = new Timer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setEnabled(true);
    Timer1->setInterval(0);  // as designed: silent until Load sets the interval

    connectHandler(Timer1, &Timer::Tick, this, &about::Timer1_Timer);
    connectHandler(SSCommand1, &QPushButton::clicked, this, &about::SSCommand1_Click);
}

QLabel* about::label(const char* name, const QString& text, QColor colour, double points, int left,
                     int top, int width, int height) {
    auto* l = new QLabel(text, client());
    l->setObjectName(QLatin1String(name));
    QPalette palette = l->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, colour);
    l->setPalette(palette);
    // Without this a child label would not paint its own Window colour.
    l->setAutoFillBackground(true);
    // Zero points, as the picture labels pass, leaves the inherited font.
    if (points > 0) l->setFont(arialFont(points, true));
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeTwips(l, left, top, width, height);
    return l;
}

void about::onLoad() {
    CenterOnScreen(*this);
    // Unloading disables the timer, so it has to be enabled again if this object is loaded a
    // second time.
    Timer1->setEnabled(true);
    Timer1->setInterval(TickMilliseconds);
    // The tick adds one before it draws, so 0 makes frame 1 the first shown, 150 ms after Load. A
    // full round of 13 frames takes 1950 ms.
    BannerFrame = 0;
}

void about::Timer1_Timer() {
    if (state() != Loaded) return;
    BannerFrame += 1;
    // After frame 13 the count reaches 14 and goes back to 1, which also keeps it off the null
    // element 0.
    if (BannerFrame > FrameCount) BannerFrame = 1;
    Picture2->setPixmap(Picture1[BannerFrame]->pixmap());
    // Lets a click on the button or the close box run now; nothing follows, so a close that
    // runs here leaves nothing for this handler to touch.
    QCoreApplication::processEvents();
}

void about::SSCommand1_Click() {
    Unload();
}

void about::onUnload() {
    Timer1->setEnabled(false);
    defaultInstance<Grid>().Show();
}

}  // namespace ordavin

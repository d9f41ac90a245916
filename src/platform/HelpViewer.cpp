#include "platform/HelpViewer.h"

#include "platform/BringToFront.h"
#include "platform/DosPath.h"
#include "platform/Handler.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace ordavin {

namespace {

// The anchor of the document named `key` without regard to case (help keys are not case
// sensitive); the exact spelling wins. Empty when there is none.
QString findAnchor(const QTextDocument* document, const QString& key) {
    // Holds the first match that differs only in case, while the scan goes on for an exact one.
    // With anchors PRINT and Print, the key Print returns Print, and the key print returns PRINT.
    QString loose;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QStringList names = it.fragment().charFormat().anchorNames();
            for (const QString& name : names) {
                if (name == key) return name;
                if (loose.isEmpty() && name.compare(key, Qt::CaseInsensitive) == 0) loose = name;
            }
        }
    }
    return loose;
}

QString errorPage(const QString& message) {
    return QStringLiteral("<h2 style=\"color:#1b2b58\">Help is not available</h2><p>%1</p>")
        .arg(message.toHtmlEscaped());
}

// Only these go to the desktop; a file, a program or anything else a help file may name is
// never opened from here.
bool opensOutside(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
           scheme == QLatin1String("mailto");
}

}  // namespace

HelpViewer::HelpViewer() {
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("Ordavin Help"));
    // Not a form: closing it must never end the program, and it must not keep it going.
    setAttribute(Qt::WA_QuitOnClose, false);

    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("notice"));
    notice_->setWordWrap(true);
    notice_->setFont(QFont(QStringLiteral("Arial"), 10));
    notice_->setStyleSheet(QStringLiteral(
        "QLabel { background: #fff4c2; color: #3a2c00; border-bottom: 1px solid #d8c060;"
        " padding: 6px 10px; }"));
    notice_->hide();

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("browser"));
    // Links are followed here, so that a topic link in the file works however it was loaded.
    browser_->setOpenLinks(false);
    browser_->setFrameShape(QFrame::NoFrame);
    browser_->setFont(QFont(QStringLiteral("Arial"), 10));
    browser_->document()->setDocumentMargin(12);
    connect(browser_, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { runHandler(this, [&] { followLink(url); }); });
    // Closed from the keyboard as such windows are.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(notice_);
    layout->addWidget(browser_);

    resize(640, 560);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect place(QPoint(), size());
        place.moveCenter(screen->availableGeometry().center());
        move(place.topLeft());
    }
}

void HelpViewer::showTopic(const QString& dosPath, const QString& nativePath, const QString& key) {
    // Closing the window only hides it, so a later call reuses the same object until closeAll
    // deletes it.
    if (!viewer_) viewer_ = new HelpViewer;
    viewer_->load(dosPath, nativePath, key);
}

void HelpViewer::closeAll() {
    if (!viewer_) return;
    viewer_->close();
    // Deleting the widget clears the QPointer, so current() then gives null and the next showTopic
    // builds a new viewer.
    delete viewer_.data();
}

HelpViewer* HelpViewer::current() {
    return viewer_.data();
}

QString HelpViewer::shownText() const {
    const QString page = browser_->toPlainText();
    // isHidden tests the label's own state, so the notice counts even while the whole window is
    // not on screen.
    return notice_->isHidden() ? page : notice_->text() + QLatin1Char('\n') + page;
}

void HelpViewer::load(const QString& dosPath, const QString& nativePath, const QString& key) {
    key_ = key.trimmed();
    dosPath_ = dospath::describe(dosPath);
    notice_->hide();
    error_ = false;

    QFile file(nativePath);
    if (!QFileInfo(nativePath).isFile()) {
        showError(QStringLiteral("The help file %1 could not be found.").arg(dosPath_));
    } else if (!file.open(QIODevice::ReadOnly)) {
        showError(QStringLiteral("The help file %1 could not be read: %2.")
                      .arg(dosPath_, file.errorString()));
    } else {
        const QByteArray bytes = file.readAll();
        QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
        browser_->setHtml(decoder.isValid() ? decoder.decode(bytes) : QString::fromUtf8(bytes));
        loaded_ = true;
    }

    setWindowState(windowState() & ~Qt::WindowMinimized);
    bringToFront(*this);
    if (loaded_ && !key_.isEmpty()) goToAnchor(key_);
}

void HelpViewer::showError(const QString& message) {
    error_ = true;
    loaded_ = false;
    browser_->setHtml(errorPage(message));
}

void HelpViewer::goToAnchor(const QString& key) {
    const QString anchor = findAnchor(browser_->document(), key);
    if (anchor.isEmpty()) {
        // The file is still worth reading: show it from the top, with the reason above it.
        error_ = true;
        notice_->setText(
            QStringLiteral("The help file %1 has no topic \"%2\".").arg(dosPath_, key));
        notice_->show();
        browser_->verticalScrollBar()->setValue(0);
        return;
    }
    // Keeps the document's spelling; when no anchor is found, key_ stays as it was.
    key_ = anchor;
    browser_->scrollToAnchor(anchor);
}

void HelpViewer::followLink(const QUrl& url) {
    const bool inThisFile = url.scheme().isEmpty() && url.path().isEmpty();
    if (!inThisFile) {
        if (opensOutside(url)) QDesktopServices::openUrl(url);
        return;
    }
    if (!loaded_ || !url.hasFragment()) return;
    notice_->hide();
    error_ = false;
    goToAnchor(url.fragment());
}

}  // namespace ordavin

/*
 * Runs a window through one life, from Created through Loading and Loaded to Unloaded, and
 * converts between outer sizes in twips and Qt's client pixels. Show registers the form and runs
 * onLoad before the window comes forward; Unload writes the bound edits first, and a failure there
 * stops it. The close box takes the same route through closeEvent. The registry follows these
 * steps and announces, from the event loop, that no form is left.
 */
#include "platform/Form.h"

#include "platform/BringToFront.h"
#include "platform/Failure.h"
#include "platform/Fonts.h"
#include "platform/Handler.h"
#include "platform/MessageBox.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <algorithm>

namespace ordavin {

Form::Form(BorderStyle border) : Form(border, defaultButtons(border)) {}

Form::Form(BorderStyle border, TitleButtons buttons) : border_(border), client_(new QWidget(this)) {
    // Unload schedules the deletion itself, so closing must not be a second way to it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setCentralWidget(client_);
    // A dialog-type window stays a window of its own (no parent, so it outlives any other
    // window) while the desktop keeps it out of the task bar; a tool window likewise.
    Qt::WindowFlags flags = Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;
    switch (border) {
        case BorderStyle::FixedDialog:
            flags |= Qt::Dialog;
            break;
        case BorderStyle::FixedToolWindow:
            flags |= Qt::Tool;
            break;
        default:
            flags |= Qt::Window;
            break;
    }
    if (buttons != TitleButtons::None) flags |= Qt::WindowMinimizeButtonHint;
    if (buttons == TitleButtons::MinimizeMaximize) flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
}

TitleButtons Form::defaultButtons(BorderStyle border) {
    switch (border) {
        case BorderStyle::Sizable:
            return TitleButtons::MinimizeMaximize;
        case BorderStyle::FixedSingle:
            return TitleButtons::Minimize;
        default:
            return TitleButtons::None;
    }
}

// A form destroyed while still loaded only leaves the registry: onUnload does not run and no edits
// are written.
Form::~Form() {
    if (isLoaded()) FormRegistry::instance().remove(this);
}

void Form::Show() {
    if (state_ == Unloaded) return;
    if (state_ == Created) {
        // Loading already counts as loaded, so onLoad can call Unload. A Show from inside onLoad
        // skips this block and only brings the window forward.
        state_ = Loading;
        FormRegistry::instance().add(this);
        runHandler(this, [&] { onLoad(); });  // what Load leaves uncaught is told, not thrown
        if (state_ != Loading) return;        // Load unloaded the window
        state_ = Loaded;
        // The size is frozen only after onLoad, which can therefore still resize a window with a
        // fixed border.
        if (border_ != BorderStyle::Sizable) setFixedSize(size());
    }
    bringToFront(*this);
}

void Form::Unload() {
    if (!isLoaded()) return;
    if (!writeBoundEdits()) return;  // the window stays, so nothing typed is lost
    runHandler(this, [&] { onUnload(); });
    // The state changes before hide, so events that hiding causes no longer reach onResize.
    state_ = Unloaded;
    FormRegistry::instance().remove(this);
    hide();
    // Deletion waits for the event loop because the call may come from the form's own handler, and
    // closeEvent still reads the state afterwards.
    deleteLater();
}

bool Form::writeBoundEdits() {
    // Sources are written in the order they were added. The first failure ends the loop, and those
    // before it stay written.
    for (DataSource* source : dataSources_) {
        try {
            source->writePendingEdits();
        } catch (const Failure& failure) {
            MessageBox::warning(
                this, windowTitle(),
                QStringLiteral("Your changes could not be saved, so the window stays "
                               "open.\n%1")
                    .arg(failure.message()));
            return false;
        }
    }
    return true;
}

FrameAllowance Form::allowance() const {
    return frameAllowance(border_, menuWidget() != nullptr);
}

int Form::menuPixels() const {
    const QWidget* menu = menuWidget();
    return menu ? menu->sizeHint().height() : 0;
}

double Form::Width() const {
    return twips::fromPixels(width() + allowance().width);
}

// The real menu bar's height is swapped for the fixed allowance, so the result does not depend on
// the desktop's menu font. A sizable window 324 pixels high with a 24 pixel menu counts as 324 -
// 24 + 45 = 345.
double Form::Height() const {
    return twips::fromPixels(height() - menuPixels() + allowance().height);
}

double Form::Left() const {
    return twips::fromPixels(geometry().x() - allowance().border);
}

double Form::Top() const {
    const FrameAllowance a = allowance();
    return twips::fromPixels(geometry().y() - a.border - a.caption);
}

void Form::setWidth(double twips) {
    // A size that cannot be converted becomes -1 and so ends below zero like one smaller than the
    // frame. With a sizable border, 108 pixels leave 100, while 5 leave -3 and throw.
    const int client = twips::sizeToPixels(twips).value_or(-1) - allowance().width;
    if (client < 0)
        throw PlatformError(QStringLiteral("A window cannot be %1 twips wide.").arg(twips));
    // A loaded window with a fixed border has equal minimum and maximum sizes, which would hold
    // resize back, so the limits move first.
    if (border_ != BorderStyle::Sizable && state_ == Loaded) setFixedWidth(client);
    resize(client, height());
}

void Form::setHeight(double twips) {
    const int client = twips::sizeToPixels(twips).value_or(-1) - allowance().height;
    if (client < 0)
        throw PlatformError(QStringLiteral("A window cannot be %1 twips high.").arg(twips));
    const int total = client + menuPixels();
    if (border_ != BorderStyle::Sizable && state_ == Loaded) setFixedHeight(total);
    resize(width(), total);
}

void Form::Move(double left, double top) {
    const FrameAllowance a = allowance();
    QRect g = geometry();
    // Adds back what Left and Top subtract: with a border of 3 and a caption of 18, an outer top
    // of 100 puts the client area at 121.
    g.moveTo(twips::toPixels(left) + a.border, twips::toPixels(top) + a.border + a.caption);
    setGeometry(g);
}

void Form::setClientSize(int widthTwips, int heightTwips) {
    // The menu bar must be in place before this call to be counted; one added later takes its
    // height from the client area.
    resize(twips::toPixels(widthTwips), twips::toPixels(heightTwips) + menuPixels());
}

int Form::WindowState() const {
    // Minimized is tested first because a window minimized while maximized carries both states.
    if (isMinimized()) return Minimized;
    if (isMaximized()) return Maximized;
    return Normal;
}

void Form::setWindowState(int state) {
    switch (state) {
        case Minimized:
            showMinimized();
            break;
        case Maximized:
            showMaximized();
            break;
        default:
            showNormal();
            break;
    }
}

double Form::screenWidth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return twips::fromPixels(screen ? screen->geometry().width() : 1024);
}

double Form::screenHeight() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return twips::fromPixels(screen ? screen->geometry().height() : 768);
}

void Form::closeEvent(QCloseEvent* event) {
    Unload();
    // A refused unload keeps the window open and visible, with the typing in reach.
    if (isLoaded())
        event->ignore();
    else
        event->accept();
}

bool Form::event(QEvent* event) {
    if (event->type() == QEvent::ChildPolished) {
        // The menu bar speaks the desktop's menu font, not the window's design font that it
        // would otherwise inherit; its menus likewise, when they first open.
        QObject* child = static_cast<QChildEvent*>(event)->child();
        // ChildPolished goes to the direct parent only, so the menu bar needs the filter for its
        // own menus to be noticed. Installing it again does not make it run twice.
        if (child == menuWidget()) {
            useDesktopFont(menuWidget());
            menuWidget()->installEventFilter(this);
        }
    }
    return QMainWindow::event(event);
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ChildPolished && watched == menuWidget())
        if (auto* menu = qobject_cast<QMenu*>(static_cast<QChildEvent*>(event)->child()))
            useDesktopFont(menu);
    return QMainWindow::eventFilter(watched, event);
}

void Form::useDesktopFont(QWidget* widget) {
    widget->setFont(desktopFont(widget));
    for (QMenu* menu : widget->findChildren<QMenu*>()) menu->setFont(desktopFont(menu));
}

void Form::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The check keeps onResize from running before onLoad has begun or after an unload.
    if (isLoaded()) runHandler(this, [&] { onResize(); });
}

void Form::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // A state change can come with a resize as well, so onResize must bear running twice for one
    // maximize.
    if (event->type() == QEvent::WindowStateChange && isLoaded())
        runHandler(this, [&] { onResize(); });
}

void placeTwips(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(twips::toPixels(left), twips::toPixels(top), twips::toPixels(width),
                         twips::toPixels(height));
}

void CenterOnScreen(Form& form) {
    const double left = (Form::screenWidth() - form.Width()) / 2;
    const double top = (Form::screenHeight() - form.Height()) / 2;
    form.Move(left, top);
}

FormRegistry& FormRegistry::instance() {
    static FormRegistry registry;
    return registry;
}

std::vector<Form*> FormRegistry::loadedForms() const {
    std::vector<Form*> forms;
    for (const QPointer<Form>& form : loaded_)
        if (form) forms.push_back(form);
    return forms;
}

void FormRegistry::unloadAll() {
    // Works on a copy of the list, since each Unload removes entries from the registry. A form
    // whose edits cannot be written stays loaded.
    for (Form* form : loadedForms()) form->Unload();
}

void FormRegistry::add(Form* form) {
    loaded_.emplace_back(form);
}

void FormRegistry::remove(Form* form) {
    // Entries whose window is already gone are dropped too, as they would keep the list from
    // becoming empty.
    std::erase_if(loaded_, [form](const QPointer<Form>& f) { return !f || f == form; });
    // The flag lets several removals in one handler share a single check.
    if (loaded_.empty() && !checkPending_) {
        checkPending_ = true;
        QTimer::singleShot(0, this, &FormRegistry::checkEmpty);
    }
}

void FormRegistry::checkEmpty() {
    checkPending_ = false;
    // The list is tested again because a form may have been shown since: unloading one window and
    // showing another takes the count from 1 to 0 and back to 1, and no signal is sent.
    if (loaded_.empty()) emit lastFormUnloaded();
}

}  // namespace ordavin

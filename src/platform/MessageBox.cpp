#include "platform/MessageBox.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace ordavin {

namespace {
// A message is answered with the ordinary pointer, even inside work that shows the busy one.
template <class Show>
void withArrowCursor(Show&& show) {
    const bool busy = QGuiApplication::overrideCursor() != nullptr;
    if (busy) QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    show();
    if (busy) QGuiApplication::restoreOverrideCursor();
}
}  // namespace

void MessageBox::warning(QWidget* parent, const QString& title, const QString& text) {
    if (catcher_) {
        catcher_->append(text);
        return;
    }
    withArrowCursor([&] { QMessageBox::warning(parent, title, text); });
}

void MessageBox::information(QWidget* parent, const QString& title, const QString& text) {
    if (catcher_) {
        catcher_->append(text);
        return;
    }
    withArrowCursor([&] { QMessageBox::information(parent, title, text); });
}

}  // namespace ordavin

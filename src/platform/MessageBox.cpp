#include "platform/MessageBox.h"

#include <QMessageBox>

namespace ordavin {

void MessageBox::warning(QWidget* parent, const QString& title, const QString& text) {
    if (catcher_) {
        catcher_->append(text);
        return;
    }
    QMessageBox::warning(parent, title, text);
}

void MessageBox::information(QWidget* parent, const QString& title, const QString& text) {
    if (catcher_) {
        catcher_->append(text);
        return;
    }
    QMessageBox::information(parent, title, text);
}

}  // namespace ordavin

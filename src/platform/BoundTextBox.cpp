#include "platform/BoundTextBox.h"

#include "platform/Handler.h"

namespace ordavin {

BoundTextBox::BoundTextBox(const QString& field, int limit, QWidget* parent)
    : QLineEdit(parent), BoundField(field), limit_(limit) {
    connect(this, &QLineEdit::textEdited, this,
            [this](const QString& text) { runHandler(window(), [&] { limitTyping(text); }); });
}

void BoundTextBox::showValue(const QString& text) {
    whileShowing([&] {
        accepted_ = text;
        setText(text);
        setCursorPosition(0);
    });
}

void BoundTextBox::limitTyping(const QString& text) {
    // Typing may not grow the text past the limit; shortening a long stored value is fine.
    if (text.size() > limit_ && text.size() > accepted_.size()) {
        const int cursor = cursorPosition() - static_cast<int>(text.size() - accepted_.size());
        setText(accepted_);
        setCursorPosition(std::max(0, cursor));
        return;
    }
    accepted_ = text;
    userEdited();
}

BoundMultiLineBox::BoundMultiLineBox(const QString& field, int limit, QWidget* parent)
    : QPlainTextEdit(parent), BoundField(field), limit_(limit) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(this, &QPlainTextEdit::textChanged, this,
            [this] { runHandler(window(), [this] { limitTyping(); }); });
}

void BoundMultiLineBox::showValue(const QString& text) {
    whileShowing([&] {
        QString shown = text;
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        setPlainText(shown);
        accepted_ = toPlainText();
    });
}

QString BoundMultiLineBox::editedText() const {
    QString text = toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

void BoundMultiLineBox::limitTyping() {
    if (showing()) return;
    const QString text = toPlainText();
    // The limit counts a line break as the two characters it is stored as.
    if (editedText().size() > limit_ && text.size() > accepted_.size()) {
        QTextCursor cursor = textCursor();
        const int position = cursor.position() - static_cast<int>(text.size() - accepted_.size());
        const QSignalBlocker block(this);
        setPlainText(accepted_);
        cursor = textCursor();
        cursor.setPosition(std::max(0, std::min(position, static_cast<int>(accepted_.size()))));
        setTextCursor(cursor);
        return;
    }
    accepted_ = text;
    userEdited();
}

}  // namespace ordavin

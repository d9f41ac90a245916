#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace ordavin {

// The one modal message the windows show, for a failure the user should know about. Tests
// catch the messages instead of showing them.
class MessageBox {
  public:
    static void warning(QWidget* parent, const QString& title, const QString& text);
    // A notice that is no failure (where a printout went).
    static void information(QWidget* parent, const QString& title, const QString& text);

    // While a catcher is set, messages are appended to it and nothing is shown.
    static void catchMessages(QStringList* catcher) { catcher_ = catcher; }

  private:
    static inline QStringList* catcher_ = nullptr;
};

}  // namespace ordavin

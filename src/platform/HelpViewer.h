#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QTextBrowser;
class QUrl;

namespace ordavin {

// The help viewer: one modeless top-level window that shows an HTML help file at the topic a
// key names (an anchor <a name="KEY"> or an element id, matched without regard to case; Qt
// drops an empty anchor that stands before a block, so it goes inside the heading). It is
// not a form, so it never keeps the program alive; the program closes it on the way out.
// A file that is missing or unreadable, or a key that is not in the file, is said plainly in
// the viewer itself. Links to other topics are followed; of links leaving the file only web
// and mail links go to the desktop. Escape and Ctrl+W close it.
class HelpViewer : public QWidget {
    Q_OBJECT
  public:
    // Shows the topic in the one viewer, made on first use, and brings it to the front.
    // dosPath is the file's name as the program spells it, for the messages.
    static void showTopic(const QString& dosPath, const QString& nativePath, const QString& key);
    // Closes and destroys the viewer, if there is one.
    static void closeAll();
    static HelpViewer* current();

    QString currentKey() const { return key_; }
    bool isShowingError() const { return error_; }
    QString shownText() const;
    QTextBrowser* browser() const { return browser_; }

  private:
    HelpViewer();
    void load(const QString& dosPath, const QString& nativePath, const QString& key);
    void showError(const QString& message);
    void goToAnchor(const QString& key);
    void followLink(const QUrl& url);

    static inline QPointer<HelpViewer> viewer_;

    QLabel* notice_;  // a missing topic, said above the file
    QTextBrowser* browser_;
    QString dosPath_;  // as messages name the file
    QString key_;
    bool loaded_ = false;  // the browser holds the help file, not a message
    bool error_ = false;
};

}  // namespace ordavin

#pragma once

#include "platform/DataSource.h"
#include "platform/FormFrame.h"

#include <QMainWindow>
#include <QPointer>
#include <vector>

namespace ordavin {

// The forms run time: a window with Load, Unload and Resize. Show runs Load before it returns
// (once per loaded life); Unload runs on unload and on the close box, then the window is
// destroyed. Width, Height, Left and Top are the outer size and place in twips, as the old
// platform counted them: the client area plus a fixed allowance for border, caption and menu.
class Form : public QMainWindow {
    Q_OBJECT
  public:
    enum State { Created, Loading, Loaded, Unloaded };
    enum WindowStates { Normal = 0, Minimized = 1, Maximized = 2 };

    // The border's usual title buttons: minimize and maximize for a sizable window, minimize
    // for a fixed single one, none for the others.
    explicit Form(BorderStyle border);
    Form(BorderStyle border, TitleButtons buttons);
    ~Form() override;

    void Show();
    void Unload();
    State state() const { return state_; }
    bool isLoaded() const { return state_ == Loading || state_ == Loaded; }

    double Width() const;
    double Height() const;
    double Left() const;
    double Top() const;
    void setWidth(double twips);  // throws PlatformError for a size the window refuses
    void setHeight(double twips);
    void Move(double left, double top);
    int WindowState() const;
    void setWindowState(int state);
    BorderStyle borderStyle() const { return border_; }

    // The client area, where controls stand at their design places in twips.
    QWidget* client() const { return client_; }
    // Sets a client-area size in twips (the design size).
    void setClientSize(int widthTwips, int heightTwips);

    // Data sources whose bound edits are written when the window unloads.
    void addDataSource(DataSource* source) { dataSources_.push_back(source); }

    static double screenWidth();   // twips
    static double screenHeight();  // twips

  protected:
    virtual void onLoad() {}
    virtual void onUnload() {}
    virtual void onResize() {}

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    static TitleButtons defaultButtons(BorderStyle border);
    static void useDesktopFont(QWidget* widget);
    FrameAllowance allowance() const;
    int menuPixels() const;

    bool writeBoundEdits();

    BorderStyle border_;
    State state_ = Created;
    std::vector<DataSource*> dataSources_;
    QWidget* client_;
};

// Places a control at a design place and size in twips inside its container.
void placeTwips(QWidget* control, int left, int top, int width, int height);

// Centres a window on the screen with its current outer size; nothing clamps it, so a window
// larger than the screen gets a negative left or top.
void CenterOnScreen(Form& form);

// The one window of a class that Show and Unload address, as the old platform's forms did:
// after an unload the next use makes a fresh window, whose Load runs again.
template <class F>
F& defaultInstance() {
    static QPointer<F> instance;
    if (!instance || instance->state() == Form::Unloaded) instance = new F;
    return *instance;
}

// Knows which forms are loaded. The program ends when none is left, checked after the running
// handler returns, so a handler that unloads one window and then shows another never ends it.
class FormRegistry : public QObject {
    Q_OBJECT
  public:
    static FormRegistry& instance();
    int loadedCount() const { return static_cast<int>(loaded_.size()); }
    std::vector<Form*> loadedForms() const;
    // The loaded window of a class, or null; asking never makes one, as defaultInstance would.
    template <class F>
    F* loadedForm() const {
        for (Form* form : loadedForms())
            if (auto* found = dynamic_cast<F*>(form)) return found;
        return nullptr;
    }
    void unloadAll();  // tests and shutdown

  signals:
    void lastFormUnloaded();

  private:
    friend class Form;
    void add(Form* form);
    void remove(Form* form);
    void checkEmpty();

    std::vector<QPointer<Form>> loaded_;
    bool checkPending_ = false;
};

}  // namespace ordavin

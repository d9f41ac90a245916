#pragma once

#include "platform/Form.h"
#include "platform/ThreeD.h"
#include "platform/Timer.h"

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>

namespace ordavin {

// The backup and restore window: copies the database file to the floppy in drive A: or B:,
// or the floppy's copy back over it, by BackupMode. It takes the main window's place and
// brings it back, reading the file afresh, when it closes.
class BackFloppy : public Form {
    Q_OBJECT
  public:
    BackFloppy();

    // The old platform's timer ticked about every 55 ms; at 1 ms the bar's 50 steps would be
    // over before anyone saw them.
    static constexpr int TickMilliseconds = 55;

    QGroupBox* Frame1;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QLabel* Label1;
    QLabel* Label2;
    SSCommand* Start;
    SSCommand* SSCommand1;
    QProgressBar* ProgressBar1;
    Timer* Timer1;

  protected:
    void onLoad() override;
    void onUnload() override;

  private:
    void createControls();
    void setTabOrder();
    void connectHandlers();
    QLabel* warningLabel(const char* name, const QString& text, double points, int left, int top,
                         int width, int height);

    void Start_Click();
    void Timer1_Timer();
    void SSCommand1_Click();

    void copy();
    void stopBar();
};

}  // namespace ordavin

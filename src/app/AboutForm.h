#pragma once

#include "platform/Form.h"
#include "platform/ThreeD.h"
#include "platform/Timer.h"

#include <QLabel>
#include <array>

namespace ordavin {

// The about window: the product's name, system and version above a looping banner. It takes
// the main window's place and brings it back when it closes.
class about : public Form {
    Q_OBJECT
  public:
    about();

    static constexpr int FrameCount = 13;
    static constexpr int TickMilliseconds = 150;

    QLabel* Picture3;
    QLabel* Label1;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Picture2;  // element 0 of its array: the banner display box
    QLabel* Label7;
    SSCommand* SSCommand1;
    std::array<QLabel*, FrameCount + 1> Picture1{};  // elements 1 to 13 hold the frames
    Timer* Timer1;

    int bannerFrame() const { return BannerFrame; }

  protected:
    void onLoad() override;
    void onUnload() override;

  private:
    QLabel* label(const char* name, const QString& text, QColor colour, double points, int left,
                  int top, int width, int height);
    void Timer1_Timer();
    void SSCommand1_Click();

    qint16 BannerFrame = 0;
};

}  // namespace ordavin

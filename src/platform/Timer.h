#pragma once

#include <QObject>
#include <QTimer>

namespace ordavin {

// The old platform's timer: it fires every Interval milliseconds while Enabled, and an
// interval of 0 means it does not fire at all.
class Timer : public QObject {
    Q_OBJECT
  public:
    explicit Timer(QObject* parent = nullptr);

    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    int Interval() const { return interval_; }
    void setInterval(int milliseconds);
    bool isRunning() const { return timer_.isActive(); }

  signals:
    void Tick();

  private:
    void apply();

    QTimer timer_;
    bool enabled_ = true;
    int interval_ = 0;
};

}  // namespace ordavin

/*
 * Runs a QTimer only while enabled with an interval above zero; both setters store their value and
 * leave it to apply to start or stop.
 */
#include "platform/Timer.h"

namespace ordavin {

Timer::Timer(QObject* parent) : QObject(parent) {
    connect(&timer_, &QTimer::timeout, this, &Timer::Tick);
}

void Timer::setEnabled(bool enabled) {
    enabled_ = enabled;
    apply();
}

void Timer::setInterval(int milliseconds) {
    interval_ = milliseconds;
    apply();
}

void Timer::apply() {
    if (enabled_ && interval_ > 0)
        timer_.start(interval_);  // restarting counts the interval afresh, as before
    else
        timer_.stop();
}

}  // namespace ordavin

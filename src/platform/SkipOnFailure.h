#pragma once

#include "platform/Failure.h"

#include <QString>
#include <QStringList>
#include <utility>

namespace ordavin {

// Runs a handler's steps in order the old way, "skipping any step that fails": a step that
// throws (an engine or platform Failure, or any other std::exception such as running out of
// memory) is skipped and the next one runs. Failures are kept so the window can tell
// the user once, plainly, what could not be done; steps run quietly are skipped unreported.
class SkipOnFailure {
  public:
    template <class Step>
    bool run(Step&& step) {
        return attempt(std::forward<Step>(step), true);
    }
    template <class Step>
    bool runQuietly(Step&& step) {
        return attempt(std::forward<Step>(step), false);
    }

    bool anyReported() const { return !reported_.isEmpty(); }
    int failureCount() const { return failures_; }
    // One plain report: each distinct failure once, in the order met.
    QString report() const { return reported_.join(QLatin1Char('\n')); }

  private:
    template <class Step>
    bool attempt(Step&& step, bool report) {
        try {
            std::forward<Step>(step)();
            return true;
        } catch (const std::exception&) {
            ++failures_;
            const QString message = currentFailureMessage();
            if (report && !reported_.contains(message)) reported_ << message;
            return false;
        }
    }

    QStringList reported_;
    int failures_ = 0;
};

}  // namespace ordavin

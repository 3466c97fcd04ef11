// A measurement hook for scripts/bench (tessel_process_bench window): when the environment
// variable TESSEL2_BENCH_SHOWN is set, the program writes "shown <ns>" to standard error,
// with the CLOCK_MONOTONIC time at which its first window has been painted, and ends at
// once. Without the variable it does nothing.
#pragma once

#include <time.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace tessel::bench {

class WindowShownProbe final : public QObject {
 public:
  // Watches `application` when the variable is set.
  static void InstallIfAsked(QApplication& application) {
    if (qEnvironmentVariableIsSet("TESSEL2_BENCH_SHOWN")) {
      application.installEventFilter(new WindowShownProbe(&application));
    }
  }

 private:
  explicit WindowShownProbe(QObject* parent) : QObject(parent) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
      seen_ = true;
      // The window's own paint comes first; its controls are painted in the same pass,
      // so the moment after that pass is when the whole dialog is on the screen.
      QTimer::singleShot(0, [] {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::fprintf(stderr, "shown %lld\n",
                     static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stderr);
        std::_Exit(0);
      });
    }
    return false;
  }

  bool seen_ = false;
};

}  // namespace tessel::bench

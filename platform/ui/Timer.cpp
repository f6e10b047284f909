#include "platform/ui/Timer.h"

#include <QTimer>

namespace ui {

Timer::Timer(Component* owner, std::string_view name)
    : Component(owner, name), timer_(std::make_unique<QTimer>()) {
  QObject::connect(timer_.get(), &QTimer::timeout, [this] { Tick(); });
  Update();
}

Timer::~Timer() = default;

void Timer::SetEnabled(bool on) {
  enabled_ = on;
  Update();
}

void Timer::SetInterval(int ms) {
  interval_ = ms;
  Update();
}

void Timer::Tick() {
  if (OnTimer) Dispatch(this, [this] { OnTimer(this); });
}

void Timer::Update() {
  timer_->stop();
  if (enabled_ && interval_ > 0) {
    timer_->setInterval(interval_);
    timer_->start();
  }
}

}  // namespace ui

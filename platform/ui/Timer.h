#pragma once
// Timer component: OnTimer every Interval milliseconds while Enabled.
#include <memory>

#include "platform/ui/Component.h"
#include "platform/ui/Events.h"

class QTimer;

namespace ui {

class Timer : public Component {
public:
  Timer(Component* owner, std::string_view name);
  ~Timer() override;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);
  int Interval() const { return interval_; }
  void SetInterval(int ms);
  NotifyEvent OnTimer;
  // Runs one tick now (tests; no waiting for the clock).
  void Tick();

private:
  void Update();
  std::unique_ptr<QTimer> timer_;
  bool enabled_ = true;
  int interval_ = 1000;
};

}  // namespace ui

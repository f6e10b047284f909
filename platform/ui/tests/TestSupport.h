#pragma once
#include "platform/ui/testing/ScreenTest.h"

namespace uitest {
using UiTest = ui::testing::ScreenTest;
using ui::testing::CapturedFailures;
using ui::testing::FakeField;
}  // namespace uitest

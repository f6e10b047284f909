#pragma once
// Wall-clock times at a UTC offset, as documents state them ("2027-01-01T13:42:10-04:00").
#include <string>

#include "platform/db/DelphiDate.h"

namespace db {

// Minutes east of UTC of an offset written "-04:00" / "+01:00"; `fallback` for any other text.
int OffsetMinutes(const std::string& offset, int fallback = -180);
// The wall-clock time now at a UTC offset ("-04:00"), whatever the machine's own zone, in whole
// seconds: the time a document issued now states beside that offset.
TDateTime NowAtOffset(const std::string& offset);

}  // namespace db

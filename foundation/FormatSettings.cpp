#include "foundation/FormatSettings.h"

TFormatSettings FormatSettings;

#pragma once
// Marks a function as an export of the plug-in, under its exact C name.
#define TALVO_EXPORT extern "C" __attribute__((visibility("default")))

namespace db {
class Connection;
}

#pragma once
// The reply-member search every outside-service client reads its replies with.
#include <string>

// The value of the first scalar member named `campo` (trimmed, letter case
// ignored) of a JSON text, walking members in order depth first, into objects
// and into the first element of arrays; a member with an empty value does not
// stop the search. Letters outside ASCII read as "?". Empty when the text does
// not parse or has no such member.
std::string getCamposJsonString(const std::string& json, const std::string& campo);

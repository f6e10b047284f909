#pragma once
// The state-registration (inscrição estadual) check: length, fixed prefixes
// and check digits of each of the 27 federative units, by the rules the
// states publish for the interstate information system.
#include <string>

namespace sys {

// 0 when the registration is valid for the state, 1 when it is not (an
// unknown state is invalid). "ISENTO" is valid for every state. Dots, hyphens,
// slashes and blanks are ignored; São Paulo's rural producers keep their "P".
int ConsisteInscricaoEstadual(const std::string& inscricao, const std::string& uf);

}  // namespace sys

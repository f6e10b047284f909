#pragma once
// The print layouts that orderpatch's print exports hand their argument to,
// registered by routine name (ImprimeCertificadoSanitarioKalumbo …) by the
// units that draw them. The export passes the host's pointer unchanged.
#include <functional>
#include <string>

using LayoutImpressao = std::function<void(void* formulario)>;

// Registers (or replaces) the layout under its routine name.
void RegistraLayoutImpressao(const std::string& rotina, LayoutImpressao layout);
// Removes it again (tests).
void RemoveLayoutImpressao(const std::string& rotina);
bool LayoutImpressaoRegistrado(const std::string& rotina);

// Runs the layout registered under the name with the pointer as given. A name
// nothing registered raises a plain error naming the routine as not available yet.
void ImprimeLayout(const std::string& rotina, void* formulario);
// The text of that error.
std::string TextoLayoutNaoDisponivel(const std::string& rotina);

#pragma once
// Bytes that are already printer commands (a printer file a layout wrote)
// sent to the printer unchanged: to a port or device ("LPT1", "PRN",
// "/dev/usb/lp0"), or as a raw job to a print queue of the system's print
// service (empty: the default queue), so no driver reformats them.
#include <functional>
#include <string>

namespace print {

struct DestinoBruto {
  std::string porta;  // a port, a device or a file; when empty the queue below
  std::string fila;   // a queue of the print service; empty: the default queue
};

// A destination as a deployment setting writes it: a port or device ("LPT1",
// "/dev/usb/lp0", a file), or "fila:<queue>" for a queue of the print service
// ("fila:" alone: the default queue).
DestinoBruto DestinoDeTexto(const std::string& texto);

// Sends `bytes`; raises ErroImpressao when the port cannot be written or the
// print service refuses the job (nothing is reported as sent then).
void EnviaBruto(const std::string& bytes, const DestinoBruto& destino);

// Replaces the sending (tests and the host's runner); returns the hook it
// replaces; an empty hook restores the real sending.
using EnvioBrutoFn = std::function<void(const std::string& bytes, const DestinoBruto& destino)>;
EnvioBrutoFn DefineEnvioBruto(EnvioBrutoFn fn);

}  // namespace print

#pragma once
// Kalumbo's animal transit guide on the certificate screen's second printer:
// the report becomes the layout's own statement (one row per product and
// order of the selection, in product-code order), fifteen item lines a page
// from line 12 with the page's totals in a closing block on lines 27 to 39.
// The observation (126 asterisks, "Obs:" and the memo, in lines of 126
// characters completed with "X") goes into the foot of every page the items
// leave just room for, and after the last item; the free lines of the last
// page are crossed out with "X". It writes nothing back.
//
// Dranvik's order guide prints the same closing block, without the transfer
// split and the town line; the pieces both share stand here.
#include <string>

#include "platform/db/DelphiDate.h"

class TF_CertificadoInspecao;

void ImprimeGuiaTransitoKalumbo(TF_CertificadoInspecao& f);
// Registers it under its routine name, for orderpatch's export.
void RegistraLayoutGuiaTransitoKalumbo();

// The report statement the guide puts into Q_Relatorio, as one line.
std::string SqlRelatorioGuiaKalumbo();

namespace guia_kalumbo {

// Sender and shipper of the report's current row: the plant that ships as
// "CERPALHA" sends under company 3's legal name by the Kalumbo shipper.
struct Partes {
  std::string consignatario, remetente, embarcador;
};
void RemetenteEmbarcador(TF_CertificadoInspecao& f, Partes& p);

// What differs between the closing blocks of the guides on the Kalumbo form.
struct Bloco {
  Partes partes;
  db::TDateTime data = 0;
  bool transferencia = true;  // CheckBox2's edits replace the report's texts
  bool cidade = true;         // the town line (39, 72)
  bool viasSempre = false;    // the copies also when 0
};
// The closing block on lines 27 to 39 with the page's totals; report values
// from Q_Relatorio's current row.
void ImprimeBloco(TF_CertificadoInspecao& f, const Bloco& b, double peso, double qtde);

}  // namespace guia_kalumbo

/*
 * Runs the shared Kalumbo page loop with the Kalumbo item line and block, changing only the header
 * data and switching the page sums off.
 */
#include "printing/U_Impressao_Certificado_Avulso_KalumboNorte.h"

#include "printing/TelaCertificadoInspecao.h"
#include "printing/U_Impressao_Certificado_Avulso_Kalumbo.h"
#include "printing/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado_avulso;

void ImprimeCertificadoAvulsoKalumboNorte(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f) {
  // The consignee is taken once, from the first row, and the lambda's copy of cab repeats it on
  // every page.
  f.Q_Relatorio.First();
  CabecalhoKalumbo cab;
  cab.consignatario = certificado::Txt(f.Q_Relatorio, "CONSIGNATARIO");
  cab.remetente = "GUALTERO DISTRIBUIDORA LTDA";
  // Empty: each block reads the shipper of the row then current.
  cab.embarcador.clear();
  FormularioKalumbo m;
  m.item = ItemKalumbo;
  m.bloco = [cab](Dialogo& d, const Pagina& p) { BlocoKalumbo(d, cab, p, false); };
  ImprimeFluxoKalumbo(f, m);
}

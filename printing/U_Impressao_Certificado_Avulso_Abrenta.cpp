/*
 * Prints a stand-alone inspection certificate for the records in the dialog's query. The entry
 * routine only fills a form description with positions, limits and two callbacks, then hands it to
 * the shared Kalumbo flow, which drives the printing. The callbacks read the query's current
 * record, so what they print depends on where the flow has left the cursor.
 */
#include "printing/U_Impressao_Certificado_Avulso_Abrenta.h"

#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "printing/TelaCertificadoInspecao.h"
#include "printing/U_Impressao_Certificado_Avulso_Kalumbo.h"
#include "printing/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado_avulso;
using certificado::Num;
using certificado::Txt;

namespace {

void Cond(Dialogo& f, int l, int c, const std::string& t) { f.RDprint1.ImpF(l, c, t, {print::comp17}); }
void Normal(Dialogo& f, int l, int c, const std::string& t) { f.RDprint1.ImpF(l, c, t, {print::normal}); }

void Item(Dialogo& f, int l) {
  db::Query& r = f.Q_Relatorio;
  Cond(f, l, 6, Txt(r, "DESCRICAO"));
  // Padding to a fixed width keeps the decimals aligned: 1234.5 takes nine characters with three
  // decimals, leaving six blanks of the 15.
  Cond(f, l, 70, AlinhaDireita(db::FormatFloat(",0.000", Num(r, "PESO")), 15));
  Cond(f, l, 83, AlinhaDireita(db::FormatFloat(",0.00", Num(r, "QUANTIDADE")), 10));
  Cond(f, l, 102, Txt(r, "NATUREZA_VOLUME"));
}

void Bloco(Dialogo& f, const std::string& consignatario, const Pagina& p) {
  db::Query& r = f.Q_Relatorio;
  Cond(f, 24, 22, Txt(r, "NOTAS"));
  Cond(f, 24, 52, f.edSerie->Text());
  Cond(f, 24, 110, "Temp.: " + f.edGrau1->Text() + " " + f.edGrau2->Text());
  Cond(f, 26, 90, Txt(r, "REMETENTE"));
  // The brand depends on the page state passed in; the other fields print regardless.
  if (p.dentroDosItens) Cond(f, 27, 35, Txt(r, "MARCA"));
  Cond(f, 27, 90, consignatario);
  Cond(f, 28, 90, Txt(r, "EMBARCADOR"));
  Cond(f, 29, 50, f.edPlaca->Text());
  Cond(f, 29, 90, Txt(r, "DESTINO"));
  Cond(f, 30, 35, db::FormatDateTime(db::DefaultFormatSettings().LongTimeFormat, f.DezeziDateTimeEdit3->Time()));
  Cond(f, 30, 90, f.edNumeroLacre->Text());
  // Read once, so day, month and year come from the same date.
  const db::TDateTime hoje = f.Hoje();
  Normal(f, 34, 55, Txt(r, "CIDADE") + ",");
  Normal(f, 34, 88, db::FormatDateTime("dd", hoje));
  Normal(f, 34, 102, MesPorExtenso(DecompoeDataHora(hoje).Mes));
  Normal(f, 34, 129, db::FormatDateTime("yy", hoje));
}

}  // namespace

void ImprimeCertificadoAvulsoAbrenta(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f) {
  f.Q_Relatorio.First();
  // Taken from the first record, so every block shows this consignee whichever record is current.
  const std::string consignatario = Txt(f.Q_Relatorio, "CONSIGNATARIO");
  FormularioKalumbo m;
  m.primeiraLinha = 14;
  m.itensPagina = 10;
  m.colunaAsteriscos = 6;
  m.colunaObservacao = 6;
  m.item = Item;
  m.bloco = [consignatario](Dialogo& d, const Pagina& p) { Bloco(d, consignatario, p); };
  ImprimeFluxoKalumbo(f, m);
}

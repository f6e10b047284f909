/*
 * Supplies its own item line and closing block to the shared Kalumbo page loop and describes the
 * narrower form through the loop's settings. The entry function sizes the open job first, then
 * hands over; from there the loop decides when an item, a break or a block prints. Both functions
 * read the query's current row and leave moving it to the loop.
 */
#include "printing/U_Impressao_Certificado_Avulso_Marvosa.h"

#include <QString>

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

// Counts characters, not bytes, so the cut cannot split an accented letter.
std::string Inicio(const std::string& t, int n) { return QString::fromStdString(t).left(n).toStdString(); }

// The right-aligned figures have fixed fields: the weight takes columns 55 to 64 and the quantity
// 66 to 72. The description is cut at 50 characters to stay within its own.
void Item(Dialogo& f, int l) {
  db::Query& r = f.Q_Relatorio;
  print::ImpressoraMatricial& rd = f.RDprint1;
  rd.ImpF(l, 4, Inicio(Txt(r, "DESCRICAO"), 50), {print::comp17});
  rd.Imp(l, 55, AlinhaDireita(db::FormatFloat(",0.000", Num(r, "PESO")), 10));
  rd.Imp(l, 66, AlinhaDireita(db::FormatFloat(",0.00", Num(r, "QUANTIDADE")), 7));
  rd.Imp(l, 78, Txt(r, "NATUREZA_VOLUME"));
}

// The page data goes unused, as this form prints no sums. ImprimeDiversos is read at each call, so
// a page shows the decision reached by the rows read so far.
void Bloco(Dialogo& f, const Pagina&) {
  db::Query& r = f.Q_Relatorio;
  print::ImpressoraMatricial& rd = f.RDprint1;
  rd.Imp(24, 12, Txt(r, "NOTAS"));
  rd.Imp(24, 45, f.edSerie->Text());
  rd.Imp(24, 75, f.edGrau1->Text() + " " + f.edGrau2->Text());
  rd.Imp(26, 18, Txt(r, "REMETENTE"));
  rd.Imp(26, 56, f.ImprimeDiversos ? "DIVERSOS" : Txt(r, "CONSIGNATARIO"));
  rd.Imp(27, 17, "MARVOSA - SIF " + Txt(r, "SIF"));
  rd.Imp(28, 23, "MARVOSA");
  rd.Imp(28, 56, Txt(r, "REMETENTE"));
  rd.Imp(29, 18, f.edPlaca->Text());
  rd.Imp(29, 53, f.ImprimeDiversos ? "DIVERSOS" : Txt(r, "DESTINO"));
  const db::TDateTime hora = f.DezeziDateTimeEdit3->Time();
  // A time of 0 leaves the field blank.
  if (hora != 0) rd.Imp(30, 24, db::FormatDateTime(db::DefaultFormatSettings().LongTimeFormat, hora));
  rd.Imp(31, 13, f.edNumeroLacre->Text());
  rd.Imp(32, 55, f.edVias->Text());
  const db::TDateTime hoje = f.Hoje();
  rd.ImpF(34, 47, Inicio(Txt(r, "PONTO_EMBARQUE"), 21), {print::comp17});
  rd.Imp(34, 66, db::FormatDateTime("dd", hoje));
  rd.Imp(34, 71, MesPorExtenso(DecompoeDataHora(hoje).Mes));
  rd.Imp(34, 89, db::FormatDateTime("yy", hoje));
}

}  // namespace

void ImprimeCertificadoAvulsoMarvosa(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f) {
  // The form's own page, on the job already open: nothing is printed yet, so it takes it.
  f.RDprint1.TamanhoQteLinhas = 44;
  f.RDprint1.TamanhoQteColunas = 94;
  f.RDprint1.FonteTamanhoPadrao = print::FonteTamanho::S10cpp;
  FormularioKalumbo m;
  m.primeiraLinha = 12;
  m.itensPagina = 10;
  m.linhaContinua = 1;
  m.colunaContinua = 4;
  m.continuaPadrao = true;
  // From column 3 the rule ends on 92, within the 94 columns set above.
  m.asteriscos = 90;
  m.colunaAsteriscos = 3;
  m.asteriscosPadrao = true;
  m.pedaco = 86;
  m.colunaObservacao = 4;
  m.observacaoPadrao = true;
  m.item = Item;
  m.bloco = Bloco;
  ImprimeFluxoKalumbo(f, m);
}

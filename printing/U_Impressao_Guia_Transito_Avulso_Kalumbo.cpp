/*
 * Prints the dialog's report in product order, page by page, then gives the query its own
 * statement back. OrdenaPorProduto reopens the query wrapped in a sort, and RestauraSql undoes
 * that on leaving. The main loop writes the rows and adds them to a Pagina; Bloco prints those
 * sums whenever a page fills and once more at the end.
 */
#include "printing/U_Impressao_Guia_Transito_Avulso_Kalumbo.h"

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

constexpr int kBase = 12;
constexpr int kItensPagina = 15;
constexpr int kPedaco = 126;

void Cond(Dialogo& f, int l, int c, const std::string& t) { f.RDprint1.ImpF(l, c, t, {print::comp17}); }

void Bloco(Dialogo& f, const CabecalhoKalumbo& cab, const Pagina& p) {
  // On a page break the cursor already stands on the first row of the next page, so the values
  // read from r are that row's; cab was read once, before the loop.
  db::Query& r = f.Q_Relatorio;
  Cond(f, 27, 18, Txt(r, "NOTAS"));
  Cond(f, 27, 58, f.edSerie->Text());
  Cond(f, 27, 122, f.edGrau1->Text() + " " + f.edGrau2->Text());
  Cond(f, 27, 76, AlinhaDireita(db::FormatFloat(",0.000", p.peso), 15));
  Cond(f, 27, 96, AlinhaDireita(db::FormatFloat(",0.00", p.quantidade), 9));
  Cond(f, 29, 28, Txt(r, "PONTO_EMBARQUE"));
  Cond(f, 29, 84, cab.remetente);
  Cond(f, 31, 28, "CARIMBO OFICIAL");
  Cond(f, 31, 84, cab.consignatario);
  const std::string origem = Txt(r, "ESTABELECIMENTO_ORIGEM");
  Cond(f, 32, 35, !origem.empty() ? origem : "S.I.F " + Txt(r, "SIF"));
  Cond(f, 32, 86, cab.embarcador);
  Cond(f, 34, 33, f.edMeioTransporte->Text());
  Cond(f, 34, 84, Txt(r, "DESTINO"));
  Cond(f, 35, 35, db::FormatDateTime(db::DefaultFormatSettings().LongTimeFormat, f.DezeziDateTimeEdit3->Time()));
  Cond(f, 35, 84, f.edNumeroLacre->Text() + " / S.I.F " + Txt(r, "SIF"));
  Cond(f, 37, 74, db::FormatFloat("00", f.edVias->Value()));
  Cond(f, 39, 72, Txt(r, "CIDADE"));
  const db::TDateTime hoje = f.Hoje();
  f.RDprint1.ImpF(39, 98, db::FormatDateTime("dd", hoje), {print::normal});
  f.RDprint1.ImpF(39, 110, MesPorExtenso(DecompoeDataHora(hoje).Mes), {print::normal});
  f.RDprint1.ImpF(39, 128, db::FormatDateTime("yyyy", hoje), {print::normal});
}

// Puts the dialog's statement back however the print ends, so that a second
// print sorts the same statement again instead of wrapping it once more.
struct RestauraSql {
  db::Query& q;
  std::string sql;
  // The query is left closed, so later code has to open it before reading.
  ~RestauraSql() {
    q.Close();
    q.SQL().SetText(sql);
  }
};

}  // namespace

std::string OrdenaPorProduto(db::Query& q) {
  const std::string sql = q.SQL().Text();
  q.Close();
  // The CASE puts rows without a product last, whatever place the database gives nulls.
  q.SQL().SetText("SELECT * FROM ( " + sql +
                  " ) ORDENADO ORDER BY CASE WHEN PRODUTO IS NULL THEN 1 ELSE 0 END, PRODUTO, DESCRICAO");
  q.Open();
  return sql;
}

void ImprimeGuiaTransitoAvulsoKalumbo(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f) {
  print::ImpressoraMatricial& rd = f.RDprint1;
  db::Query& r = f.Q_Relatorio;

  const std::string memo = ObservacaoAparada(f);
  // The 126 asterisks are exactly one piece, so the first printed line is a rule and the text
  // starts on the second.
  const QString inteira = QString::fromStdString(RepeteTexto("*", kPedaco) + "Obs:" + memo);
  QString obs = inteira;
  // Rounds up: a memo of 100 characters makes 126 + 4 + 100 = 230, and (230 + 125) / 126 gives 2
  // lines.
  const int linhasObs = memo.empty() ? 0 : static_cast<int>((inteira.size() + kPedaco - 1) / kPedaco);

  RestauraSql restaura{r, OrdenaPorProduto(r)};
  r.First();
  f.Consignatario_Ini = Txt(r, "CONSIGNATARIO");
  f.Destino_Ini = Txt(r, "DESTINO");
  const CabecalhoKalumbo cab = CabecalhoDoPrimeiro(f);
  int l = kBase;
  Pagina pagina;
  auto cheia = [&] { return l - kBase == kItensPagina; };
  auto pedaco = [&] {
    if (obs.size() < kPedaco) obs += QString(kPedaco - obs.size(), 'X');
    Cond(f, l++, 5, PedacoObservacao(obs.toStdString(), 0, kPedaco));
    obs.remove(0, kPedaco);
  };

  while (!r.Eof()) {
    // Tested before a row is written, so a report of exactly fifteen rows ends without an empty
    // second page.
    if (cheia()) {
      Bloco(f, cab, pagina);
      l = kBase;
      rd.Novapagina();
      pagina = Pagina{};
    }
    db::Query& q = r;
    Cond(f, l, 5, Txt(q, "DESCRICAO"));
    Cond(f, l, 76, AlinhaDireita(db::FormatFloat(",0.000", Num(q, "PESO")), 15));
    Cond(f, l, 96, AlinhaDireita(db::FormatFloat(",0.00", Num(q, "QUANTIDADE")), 9));
    Cond(f, l, 115, Txt(q, "NATUREZA_VOLUME"));
    pagina.quantidade += Num(q, "QUANTIDADE");
    pagina.peso += Num(q, "PESO");
    ++l;
    // The observation closes every page it fits under.
    if (linhasObs > 0 && l - kBase == kItensPagina - linhasObs) {
      while (!obs.isEmpty()) pedaco();
      // Refilled because pedaco uses the text up, and the next page prints it from the start.
      obs = inteira;
    }
    r.Next();
    f.VerificaDiversos();
  }

  if (memo.empty() && !cheia() && l != kBase) Cond(f, l++, 5, RepeteCaractere("*", kPedaco));
  // When the text runs out, pedaco pads an empty string to 126 "X", which crosses out the lines
  // left down to 26. A report without rows has l at kBase and gets the block alone.
  if (!cheia() && l != kBase)
    while (!memo.empty() && !cheia()) pedaco();
  Bloco(f, cab, pagina);
}

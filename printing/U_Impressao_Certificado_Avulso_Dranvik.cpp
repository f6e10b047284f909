/*
 * Prints the report's rows with the Kalumbo item line and closing block, but in a loop of its own,
 * because a change of invoice also ends a page and the observation is laid inside the item area.
 * The loop and its lambdas share the line counter and the part of the observation still to print.
 * The query has already moved on when a page is closed, so the number of the finished invoice is
 * kept in a local.
 */
#include "printing/U_Impressao_Certificado_Avulso_Dranvik.h"

#include <QString>

#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "printing/TelaCertificadoInspecao.h"
#include "printing/U_Impressao_Certificado_Avulso_Kalumbo.h"
#include "printing/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado_avulso;
using certificado::Num;
using certificado::Txt;

namespace {

constexpr int kBase = 11;
constexpr int kItensPagina = 12;
constexpr int kPedaco = 126;

// Text that is not a number counts as 0, so neighbouring rows of that kind stay on one
// certificate.
long long NumeroNota(db::Query& r) {
  long long n = 0;
  return db::TryStrToInt(RetiraEspacos(Txt(r, "NOTAS")), n) ? n : 0;
}

}  // namespace

void ImprimeCertificadoAvulsoDranvik(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f) {
  print::ImpressoraMatricial& rd = f.RDprint1;
  db::Query& r = f.Q_Relatorio;
  // Whichever button was pressed, the job ends in the preview.
  rd.OpcoesPreview.Preview = true;

  const std::string memo = ObservacaoAparada(f);
  const QString inteira = QString::fromStdString(RepeteTexto("*", kPedaco) + "Obs:" + memo);
  QString obs = inteira;
  // Rounded up: a memo of 122 characters gives 126 + 4 + 122 = 252, two lines; one of 123 gives
  // 253, three lines.
  const int linhasObs = memo.empty() ? 0 : static_cast<int>((inteira.size() + kPedaco - 1) / kPedaco);

  r.First();
  f.Consignatario_Ini = Txt(r, "CONSIGNATARIO");
  f.Destino_Ini = Txt(r, "DESTINO");
  const CabecalhoKalumbo cab = CabecalhoDoPrimeiro(f);
  long long nota = NumeroNota(r);
  int l = kBase, ultima = 0;
  Pagina pagina;
  auto cheia = [&] { return l - kBase == kItensPagina; };
  // One piece: the text filled with "X" to a whole piece, its first 126 characters.
  auto pedaco = [&] {
    if (obs.size() < kPedaco) obs += QString(kPedaco - obs.size(), 'X');
    rd.ImpF(l++, 9, PedacoObservacao(obs.toStdString(), 0, kPedaco), {print::comp17});
    obs.remove(0, kPedaco);
  };

  while (!r.Eof()) {
    const long long daLinha = NumeroNota(r);
    if (daLinha != nota) {
      // Another invoice: its own certificate, no "CONTINUA...".
      BlocoKalumbo(f, cab, pagina, true, std::to_string(nota));
      l = kBase;
      rd.Novapagina();
      pagina = Pagina{};
      nota = daLinha;
    }
    if (cheia()) {
      BlocoKalumbo(f, cab, pagina);
      l = kBase;
      rd.ImpF(ultima, 124, "CONTINUA...", {print::comp17});
      rd.Novapagina();
      pagina = Pagina{};
    }
    ItemKalumbo(f, l);
    pagina.quantidade += Num(r, "QUANTIDADE");
    pagina.peso += Num(r, "PESO");
    ++l;
    // The observation closes every page it fits under.
    if (linhasObs > 0 && l - kBase == kItensPagina - linhasObs) {
      while (obs.size() > 1) pedaco();
      obs = inteira;
    }
    r.Next();
    // The line after the last one printed: below a full area of 11 to 22, "CONTINUA..." falls on
    // 23.
    ultima = l;
    f.VerificaDiversos();
  }

  if (memo.empty() && !cheia() && l != kBase) rd.ImpF(l++, 9, RepeteCaractere("*", kPedaco), {print::comp17});
  if (!cheia() && l != kBase)
    while (!memo.empty() && !cheia()) pedaco();
  // With no rows this block is all that prints.
  BlocoKalumbo(f, cab, pagina);
}

#include "printing/U_Impressao_Certificado_Avulso_Ostreva.h"

#include "foundation/U_TALVO.h"
#include "foundation/U_Utilitarios.h"
#include "printing/CertificadoItens.h"
#include "printing/U_ImpressaoNotaSaida.h"  // Copia, Comprimento
#include "printing/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

namespace {

using certificado::ImprimeComprimido;
using certificado::ItensCertificado;
using certificado::Txt;
using Continua = ItensCertificado::Continua;
using F = TF_Rel_Nota_Avulsa_Certificado_Inspecao;

constexpr int kPeca = 126;   // characters of an observation line
constexpr int kPecas = 3;

}  // namespace

void ImprimeCertificadoAvulsoOstreva(F& f) {
  const db::Value metodo = LeConfiguracao("calculo_faturamento");
  const bool metodoC = !metodo.IsNull() && metodo.AsString() == "METODO_C";
  const int desvio = metodoC ? -10 : 0;
  ItensCertificado l(f, {metodoC ? 13 : 12, 10, desvio + 125},
                     [](ItensCertificado& i) { i.f.ImprimeTotaisCertificadoSanitario(); });
  l.ImprimeItens([&f, desvio](int linha) {
    db::Query& r = f.Q_Relatorio;
    ImprimeComprimido(f, linha, desvio + 15, Txt(r, "DESCRICAO"));
    ImprimeComprimido(f, linha, desvio + 76, certificado::PesoItem(certificado::Num(r, "PESO")));
    ImprimeComprimido(f, linha, desvio + 97, certificado::QuantidadeItem(certificado::Num(r, "QUANTIDADE")));
    ImprimeComprimido(f, linha, desvio + 113, Txt(r, "NATUREZA_VOLUME"));
  });
  // The rule under the items; a full page without an observation takes the block at once.
  if (!f.Memo1->Lines().empty() || !l.Cheia()) {
    l.AntesDaLinha(Continua::UltimoItem);
    if (l.linha != l.Area().primeiraLinha) {
      certificado::ImprimeNormal(f, l.linha, desvio + 15, RepeteCaractere("*", 70));
      ++l.linha;
    }
  }
  // Three pieces of the memo as typed, each printed while the text reaches it. Counted up to its
  // last character that is not a blank, leading blanks included: blanks typed first never cost
  // the text its last characters.
  const std::string memo = f.Memo1->Text();
  const int n = nota_saida::Comprimento(RetiraEspacosDireita(memo));
  for (int k = 0; k < kPecas && n >= k * kPeca + 1; ++k) {
    l.AntesDaLinha(Continua::UltimoItem);
    ImprimeComprimido(f, l.linha, desvio + 15, F::RemoveChar(RetiraEspacos(nota_saida::Copia(memo, k * kPeca + 1, kPeca))));
    ++l.linha;
  }
  l.Fecha();
}

/*
 * Prints from the report query as it stands, starting at its first row, and never changes the
 * statement. Items, the asterisk row and the observation share one line counter, l_, and each of
 * them closes a full page before taking its next line. Quebra prints the closing block with the
 * page's sums, moves to a new page and clears them; Imprime prints the last block itself.
 * LinhasMemo breaks the observation into lines beforehand, which lets their number be fixed before
 * any is printed.
 */
#include "printing/U_Impressao_Guia_Transito_KalumboNorte.h"

#include <QString>
#include <QStringList>
#include <algorithm>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_JustificaTexto.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "printing/TelaCertificadoInspecao.h"

namespace {

using F = TF_CertificadoInspecao;
using certificado::Num;
using certificado::Txt;

constexpr int kBase = 11;
constexpr int kItensPagina = 12;
constexpr int kLinhasObservacao = 8;  // the filler crosses out eight lines at most
constexpr int kLarguraLinha = 74;

QString Q(const std::string& s) { return QString::fromStdString(s); }

class Guia {
public:
  explicit Guia(F& f) : f_(f), r_(f.Q_Relatorio), rd_(f.RDprint2) {}

  void Imprime() {
    r_.First();
    // Taken from the first row and kept, while the block's other report texts come from the row
    // current when it prints.
    consignatario_ = Txt(r_, "CONSIGNATARIO");
    while (!r_.Eof()) {
      if (Usadas() == kItensPagina) Quebra(24);
      Imp(l_, 9, Txt(r_, "DESCRICAO"));
      Imp(l_, 76, AlinhaDireita(db::FormatFloat(",0.000", Num(r_, "PESO")), 15));
      Imp(l_, 97, AlinhaDireita(db::FormatFloat(",0.00", Num(r_, "QUANTIDADE")), 9));
      Imp(l_, 110, Txt(r_, "NATUREZA_VOLUME"));
      qtde_ += Num(r_, "QUANTIDADE");
      peso_ += Num(r_, "PESO");
      ++l_;
      r_.Next();
      F::VerificaDiversos(f_);
    }

    if (!f_.Memo1->Lines().empty() || Usadas() < kItensPagina) {
      // With a memo and a full page the break comes first. The row of asterisks is then dropped,
      // since it separates the observation from items and a fresh page has none above it.
      if (Usadas() == kItensPagina) Quebra(30);
      if (l_ != kBase) rd_.ImpF(l_++, 9, RepeteCaractere("*", 74), {print::normal});
    }

    // The memo's text followed by the " X" filler, on a copy: eight lines,
    // more when the typed text itself needs them, so every character prints.
    const std::string memo = Q(f_.Memo1->Text()).trimmed().toStdString();
    // The filler is joined to the trimmed text before the wrapping, so it begins on the last typed
    // line instead of on one of its own.
    std::vector<std::string> linhas = guia_kalumbo::LinhasMemo(memo + RepeteTexto(" X", 584));
    // Three typed lines still give eight with the filler, while ten typed lines keep all ten. A
    // blank memo gives eight lines of pure filler.
    const size_t manter = std::max<size_t>(kLinhasObservacao, memo.empty() ? 0 : guia_kalumbo::LinhasMemo(memo).size());
    if (linhas.size() > manter) linhas.resize(manter);
    for (size_t i = 0; i < linhas.size(); ++i) {
      // Three items, the asterisk row and eight lines fill the twelve exactly. With five items six
      // lines fit and the other two go to a new page, whose block shows zero totals because Quebra
      // cleared the sums.
      if (Usadas() == kItensPagina) Quebra(30);
      // The label does not advance l_, so it shares its line with the text, and it is repeated at
      // the top of each further page.
      if (i == 0 || l_ == kBase) rd_.ImpF(l_, 9, "OBS:", {print::normal});
      rd_.ImpF(l_++, 9, " " + JustificaTexto(linhas[i], kLarguraLinha), {print::normal});
    }
    Bloco(30);
  }

private:
  int Usadas() const { return l_ - kBase; }
  void Imp(int l, int c, const std::string& t) { rd_.ImpF(l, c, t, {print::comp17}); }
  void Quebra(int colunaOrigem) {
    Bloco(colunaOrigem);
    l_ = kBase;
    rd_.Novapagina();
    qtde_ = peso_ = 0;
  }

  // The closing block; the establishment of origin stands at column 24 on
  // the pages the items fill, at 30 after the last item.
  void Bloco(int colunaOrigem) {
    Imp(24, 22, Txt(r_, "NOTAS"));
    Imp(24, 52, f_.edSerie->Text());
    Imp(24, 76, AlinhaDireita(db::FormatFloat(",0.000", peso_), 15));
    Imp(24, 96, AlinhaDireita(db::FormatFloat(",0.00", qtde_), 10));
    Imp(24, 116, f_.edGrau1->Text() + " " + f_.edGrau2->Text());
    Imp(26, 86, Txt(r_, "REMETENTE"));
    Imp(27, 86, f_.ImprimeDiversos ? "DIVERSOS" : consignatario_);
    const std::string origem = Txt(r_, "ESTABELECIMENTO_ORIGEM");
    // An empty origin leaves its place on the form blank; there is no fallback to the S.I.F number
    // here.
    if (!origem.empty()) Imp(28, colunaOrigem, origem);
    Imp(28, 86, Txt(r_, "EMBARCADOR"));
    Imp(29, 28, Txt(r_, "MEIO_TRANSPORTE"));
    Imp(29, 86, f_.ImprimeDiversos ? "DIVERSOS" : Txt(r_, "DESTINO"));
    Imp(30, 30, db::FormatDateTime(db::DefaultFormatSettings().LongTimeFormat, f_.DezeziDateTimeEdit3->Time()));
    Imp(30, 86, Txt(r_, "NUMERO_LACRE") + " / S.I.F " + Txt(r_, "SIF"));
    Imp(31, 61, db::FormatFloat("00", f_.edVias->Value()));
    const db::TDateTime hoje = f_.Hoje();
    rd_.ImpF(34, 78, db::FormatDateTime("dd", hoje), {print::normal});
    rd_.ImpF(34, 88, MesPorExtenso(DecompoeDataHora(hoje).Mes), {print::normal});
    rd_.ImpF(34, 128, db::FormatDateTime("yy", hoje), {print::normal});
  }

  F& f_;
  db::Query& r_;
  print::ImpressoraMatricial& rd_;
  std::string consignatario_;
  int l_ = kBase;
  double qtde_ = 0, peso_ = 0;
};

}  // namespace

std::vector<std::string> guia_kalumbo::LinhasMemo(const std::string& texto, int largura) {
  std::vector<std::string> linhas;
  // Splitting an empty text would give one empty line, so it is answered with none. Empty
  // paragraphs inside a text do keep their line.
  if (texto.empty()) return linhas;
  for (QString paragrafo : Q(texto).split('\n')) {
    if (paragrafo.endsWith('\r')) paragrafo.chop(1);
    while (paragrafo.size() > largura) {
      // The search starts at index largura itself, so a blank right after a full line counts: at
      // width 10, "ABCDE FGHI JK" gives "ABCDE FGHI" and "JK".
      const int corte = static_cast<int>(paragrafo.lastIndexOf(' ', largura));
      // Covers both no blank (-1) and a leading blank only (0), where cutting would give an empty
      // line. The hard cut removes largura characters, so largura must be at least 1 for the loop
      // to end.
      if (corte <= 0) {
        linhas.push_back(paragrafo.left(largura).toStdString());
        paragrafo.remove(0, largura);
      } else {
        linhas.push_back(paragrafo.left(corte).toStdString());
        // The blank at the break is dropped with the line, so the next one starts on the character
        // after it.
        paragrafo.remove(0, corte + 1);
      }
    }
    linhas.push_back(paragrafo.toStdString());
  }
  return linhas;
}

void ImprimeGuiaTransitoKalumboNorte(TF_CertificadoInspecao& f) { Guia(f).Imprime(); }

void RegistraLayoutGuiaTransitoKalumboNorte() {
  RegistraLayoutImpressao("ImprimeGuiaTransitoKalumboNorte", TipoImpressao::GuiaTransito, [](void* formulario) {
    ImprimeGuiaTransitoKalumboNorte(**static_cast<TF_CertificadoInspecao**>(formulario));
  });
}

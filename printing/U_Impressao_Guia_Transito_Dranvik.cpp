/*
 * Prints two guides that share the item area and its columns but not their data: a free function
 * works from the typed fields and the rows of Q_Certificado_Avulsa, and GuiaPedidos from the
 * orders marked in a grid. Both keep the next free line and the running totals of the page, print
 * the closing block while those totals still stand, then start a new page and clear them. The
 * registration at the end makes both callable by name.
 */
#include "printing/U_Impressao_Guia_Transito_Dranvik.h"

#include <QString>
#include <algorithm>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "printing/TelaCertificadoInspecao.h"  // the column readers the certificates share
#include "printing/TelaCertificadoInspecaoAvulsa.h"
#include "printing/U_Impressao_Certificado_Sanitario_KalumboNorte.h"
#include "printing/U_Impressao_Guia_Transito_Kalumbo.h"
#include "printing/U_Impressao_Guia_Transito_KalumboNorte.h"
#include "foundation/U_TALVO.h"

namespace {

using FA = TF_CertificadoInspecaoAvulsa;

constexpr int kBase = 12;
constexpr int kItensPagina = 15;
constexpr int kLinhasObservacao = 14;  // the observation and its "X" lines end on line 25
constexpr int kPedacoObservacao = 126;

using certificado::Txt;
using certificado::Num;
struct Partes {
  std::string consignatario, destino, remetente, embarcador;
};

// Prints the block for the page in hand. The town needs both cidade and an open Q_Empresa with a
// row; otherwise its place stays blank and the date still prints.
void TotaisGuiaAvulsa(FA& f, const Partes& p, double peso, double volume, bool cidade) {
  print::ImpressoraMatricial& rd = f.RDprint1;
  auto imp = [&](int l, int c, const std::string& t, print::TipoFonte fonte = print::comp17) {
    rd.ImpF(l, c, t, {fonte});
  };
  imp(27, 18, f.Edit8->Text());
  imp(27, 58, f.Edit9->Text());
  imp(27, 76, AlinhaDireita(db::FormatFloat(",0.000", peso), 15));
  imp(27, 96, AlinhaDireita(db::FormatFloat(",0.00", volume), 9));
  imp(27, 122, f.Edit10->Text() + " " + f.Edit11->Text());
  imp(29, 28, f.Edit12->Text());
  imp(29, 84, p.remetente);
  imp(31, 28, "CARIMBO OFICIAL");
  imp(31, 84, p.consignatario);
  imp(32, 35, f.Edit14->Text());
  imp(32, 86, p.embarcador);
  imp(34, 33, f.Edit3->Text());
  imp(34, 84, p.destino);
  imp(35, 35, f.Edit5->Text());
  imp(35, 84, f.Edit6->Text() + " / " + f.Edit14->Text());
  imp(37, 74, f.Edit7->Text());
  if (cidade && f.Q_Empresa.Active() && !f.Q_Empresa.IsEmpty())
    imp(39, 72, Txt(f.Q_Empresa, "DESCRICAO_CIDADE"));
  const db::TDateTime hoje = f.Hoje();
  imp(39, 98, db::FormatDateTime("dd", hoje), print::normal);
  imp(39, 110, MesPorExtenso(DecompoeDataHora(hoje).Mes), print::normal);
  imp(39, 128, db::FormatDateTime("yyyy", hoje), print::normal);
}

}  // namespace

void ImprimeGuiaTransitoAvulsoDranvik(TF_CertificadoInspecaoAvulsa& f) {
  print::ImpressoraMatricial& rd = f.RDprint1;
  db::Query& q = f.Q_Certificado_Avulsa;
  int l = kBase;
  double peso = 0, volume = 0;

  q.First();
  // Filled by position, so the order must follow the members of Partes. Read once, so each page
  // carries the same names.
  const Partes partes{f.Edit2->Text(), f.Edit4->Text(), f.Edit13->Text(), f.Edit15->Text()};

  auto quebra = [&](bool cidade) {
    // The block goes first: it belongs to the page being left and needs the sums that are cleared
    // below.
    TotaisGuiaAvulsa(f, partes, peso, volume, cidade);
    rd.Novapagina();
    peso = volume = 0;
    l = kBase;
  };

  while (!q.Eof()) {
    if (l - kBase == kItensPagina) quebra(true);
    rd.ImpF(l, 5, Txt(q, "DESCRICAO"), {print::comp17});
    rd.ImpF(l, 76, AlinhaDireita(db::FormatFloat(",0.000", Num(q, "PESO")), 15), {print::comp17});
    rd.ImpF(l, 96, AlinhaDireita(db::FormatFloat(",0.00", Num(q, "VOLUME")), 9), {print::comp17});
    rd.ImpF(l, 115, Txt(q, "NATUREZA"), {print::comp17});
    volume += Num(q, "VOLUME");
    peso += Num(q, "PESO");
    q.Next();
    ++l;
  }

  // Fifteen items and a memo open a new page, where l is back at kBase and no asterisks print;
  // fifteen items without a memo skip all this. With fewer items the rule follows the last one.
  if (!f.Memo1->Lines().empty() || l - kBase < kItensPagina) {
    if (l - kBase == kItensPagina) quebra(false);
    if (l != kBase) rd.ImpF(l++, 5, RepeteCaractere("*", 74), {print::normal});
  }

  // A copy of the memo's text: the screen's memo stays as typed.
  QString obs = QString::fromStdString(f.Memo1->Text()).trimmed();
  if (!obs.isEmpty()) obs.prepend("OBS:");
  // Every character prints: when the items leave no room, the observation
  // goes on a new page.
  while (!obs.isEmpty() || l - kBase < kLinhasObservacao) {
    if (l - kBase >= kLinhasObservacao) quebra(true);
    // An empty text becomes a full line of "X", which is how the free lines are crossed out.
    if (obs.size() < kPedacoObservacao) obs += QString(kPedacoObservacao - obs.size(), QChar('X'));
    // Only the printed copy is trimmed; the removal below still takes 126 characters, so the
    // pieces stay in step with the text.
    rd.ImpF(l++, 5, FA::RemoveChar(f, obs.left(kPedacoObservacao).trimmed().toStdString()), {print::comp17});
    obs.remove(0, kPedacoObservacao);
  }

  TotaisGuiaAvulsa(f, partes, peso, volume, true);
}

namespace {

constexpr int kLinhasMemoGuia = 10;      // the memo's lines the observation runs over
constexpr int kPedacosObservacao = 5;    // pieces of the memo and its filler printed at least

class GuiaPedidos {
public:
  explicit GuiaPedidos(TF_CertificadoInspecao& f) : f_(f), r_(f.Q_Relatorio), rd_(f.RDprint2) {}

  void Imprime() {
    // Comes before the report opens, because the report runs on this selection.
    SelecaoDaGrade();
    r_.Close();
    r_.SQL().Clear();
    for (const std::string& linha : LinhasRelatorioKalumboNorte()) r_.SQL().Add(linha);
    r_.Open();
    r_.First();
    bloco_.partes.consignatario = Txt(r_, "CONSIGNATARIO");
    guia_kalumbo::RemetenteEmbarcador(f_, bloco_.partes);
    bloco_.data = f_.Hoje();
    bloco_.transferencia = bloco_.cidade = false;
    bloco_.viasSempre = true;
    double nota = Num(r_, "NOTAS");

    while (!r_.Eof()) {
      if (Num(r_, "NOTAS") != nota) {
        // Goes before NovaPagina, which clears the finished invoice's sums. An invoice of exactly
        // fifteen items followed by another breaks only once, since Usadas is 0 again when the
        // test below runs.
        BlocoNota(nota);
        NovaPagina();
        nota = Num(r_, "NOTAS");
      }
      if (Usadas() == kItensPagina) Quebra();
      rd_.ImpF(l_, 5, Txt(r_, "DESCRICAO"), {print::comp17});
      rd_.ImpF(l_, 76, AlinhaDireita(db::FormatFloat(",0.000", Num(r_, "PESO")), 15), {print::comp17});
      rd_.ImpF(l_, 96, AlinhaDireita(db::FormatFloat(",0.00", Num(r_, "QUANTIDADE")), 9), {print::comp17});
      rd_.ImpF(l_, 115, Txt(r_, "NATUREZA_VOLUME"), {print::comp17});
      qtde_ += Num(r_, "QUANTIDADE");
      peso_ += Num(r_, "PESO");
      r_.Next();
      ++l_;
      TF_CertificadoInspecao::VerificaDiversos(f_);
    }

    if (!f_.Memo1->Lines().empty() || Usadas() < kItensPagina) {
      if (Usadas() == kItensPagina) Quebra();
      if (l_ != kBase) rd_.ImpF(l_++, 5, RepeteCaractere("*", 74), {print::normal});
    }

    // The memo and its " X" filler on a copy, in pieces of 126 characters:
    // five at least, more when the typed text needs them, so every character
    // prints; a full item area continues on a new page.
    const QString memo = QString::fromStdString(f_.Memo1->Text()).trimmed();
    QString texto = memo;
    // This is 4032 characters of filler, far more than the 630 that five pieces take, so a short
    // memo still fills all its pieces. An empty memo gets none.
    if (!texto.isEmpty()) texto += QString::fromStdString(RepeteTexto(" X", 2016));
    const int linhasMemo =
        std::min<int>(kLinhasMemoGuia, static_cast<int>(guia_kalumbo::LinhasMemo(texto.toStdString()).size()));
    // A memo of 700 characters needs (700 + 125) / 126 = 6 pieces and gets them; one of 200 needs
    // 2, but gets up to 5 if LinhasMemo finds that many lines in the text and its filler.
    const int pedacos = std::max<int>(std::min(linhasMemo, kPedacosObservacao),
                                      static_cast<int>((memo.size() + kPedacoObservacao - 1) / kPedacoObservacao));
    for (int i = 0; i < pedacos; ++i) {
      if (Usadas() == kItensPagina) Quebra();
      // Repeated at the top of a continued page. l_ is not advanced, so the piece goes on the same
      // line, from column 9.
      if (i == 0 || l_ == kBase) rd_.ImpF(l_, 5, "OBS:", {print::comp17});
      const QString pedaco = texto.mid(i * kPedacoObservacao, kPedacoObservacao).trimmed();
      rd_.ImpF(l_++, 9, TF_CertificadoInspecao::RemoveChar(f_, pedaco.toStdString()), {print::normal});
    }
    guia_kalumbo::ImprimeBloco(f_, bloco_, peso_, qtde_);
  }

private:
  int Usadas() const { return l_ - kBase; }
  void NovaPagina() {
    l_ = kBase;
    rd_.Novapagina();
    qtde_ = peso_ = 0;
  }
  void Quebra() {
    guia_kalumbo::ImprimeBloco(f_, bloco_, peso_, qtde_);
    NovaPagina();
  }

  // The print selection: the orders marked in the grid, none when none is.
  void SelecaoDaGrade() {
    // Emptied even when the order query is closed, so a former selection is not printed again.
    LimpaClausulaIn(0);
    db::Query& p = f_.Q_Pedidos;
    if (!p.Active()) return;
    // GotoBookmark moves the order query's own cursor; the row it was on is restored at the end.
    const db::Bookmark atual = p.GetBookmark();
    for (const db::Bookmark& b : f_.DBGrid2->SelectedRows()) {
      if (!p.BookmarkValid(b)) continue;
      p.GotoBookmark(b);
      InsereClausulaIn(0, TVariant::Float(p.FieldByName("SEQUENCIAL_PEDIDO").AsFloat()));
    }
    if (p.BookmarkValid(atual)) p.GotoBookmark(atual);
  }

  // The block of the invoice just finished; report values of the next one's first row.
  void BlocoNota(double nota) {
    auto imp = [&](int l, int c, const std::string& t, print::TipoFonte fonte = print::comp17) {
      rd_.ImpF(l, c, t, {fonte});
    };
    imp(24, 22, db::FloatToStr(nota));
    imp(24, 52, f_.edSerie->Text());
    imp(24, 76, AlinhaDireita(db::FormatFloat(",0.000", peso_), 15));
    imp(24, 97, AlinhaDireita(db::FormatFloat(",0.00", qtde_), 10));
    imp(24, 116, f_.edGrau1->Text() + " " + f_.edGrau2->Text());
    imp(26, 86, bloco_.partes.remetente);
    imp(27, 86, f_.ImprimeDiversos ? "DIVERSOS" : bloco_.partes.consignatario);
    imp(28, 86, bloco_.partes.embarcador);
    imp(29, 29, Txt(r_, "MEIO_TRANSPORTE"));
    imp(29, 86, f_.ImprimeDiversos ? "DIVERSOS" : Txt(r_, "DESTINO"));
    imp(30, 30, db::FormatDateTime(db::DefaultFormatSettings().LongTimeFormat, f_.DezeziDateTimeEdit3->Time()));
    imp(30, 86, Txt(r_, "NUMERO_LACRE"));
    imp(31, 61, db::FormatFloat("00", f_.edVias->Value()));
    imp(34, 76, db::FormatDateTime("dd", bloco_.data), print::normal);
    imp(34, 86, MesPorExtenso(DecompoeDataHora(bloco_.data).Mes), print::normal);
    imp(34, 126, db::FormatDateTime("yy", bloco_.data), print::normal);
  }

  TF_CertificadoInspecao& f_;
  db::Query& r_;
  print::ImpressoraMatricial& rd_;
  guia_kalumbo::Bloco bloco_;
  // Sheet line the next print goes to, not a count; Usadas turns it into lines used.
  int l_ = kBase;
  double qtde_ = 0, peso_ = 0;
};

}  // namespace

void ImprimeGuiaTransitoDranvik(TF_CertificadoInspecao& f) { GuiaPedidos(f).Imprime(); }

void RegistraLayoutsGuiaTransitoDranvik() {
  RegistraLayoutImpressao("ImprimeGuiaTransitoAvulsoDranvik", TipoImpressao::GuiaTransito, [](void* formulario) {
    // The argument is the address of the form's pointer variable, hence the double dereference.
    ImprimeGuiaTransitoAvulsoDranvik(**static_cast<TF_CertificadoInspecaoAvulsa**>(formulario));
  });
  RegistraLayoutImpressao("ImprimeGuiaTransitoDranvik", TipoImpressao::GuiaTransito, [](void* formulario) {
    ImprimeGuiaTransitoDranvik(**static_cast<TF_CertificadoInspecao**>(formulario));
  });
}

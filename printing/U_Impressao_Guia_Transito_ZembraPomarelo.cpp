/*
 * Prints the items, a row of asterisks and the memo on sheets of twelve lines, closing each with
 * Totais. The texts that can be typed on the screen are settled once at the start, but Totais
 * looks at the screen and the current report row again for each sheet. The setting read by MetodoC
 * selects between two forms, which differ in columns, in the source of the totals and in whether
 * the order's observation prints. The form's own members are updated with every item, since Totais
 * reads some of them back.
 */
#include "printing/U_Impressao_Guia_Transito_ZembraPomarelo.h"

#include <QString>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "printing/TelaCertificadoInspecao.h"

namespace {

using F = TF_CertificadoInspecao;

using certificado::Txt;
using certificado::Num;
std::string Apara(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

bool MetodoC() {
  // A setting that is absent as null means the other form, as does any text but the exact
  // "METODO_C".
  const db::Value m = LeConfiguracao("calculo_faturamento");
  return !m.IsNull() && m.AsString() == "METODO_C";
}

class Guia {
public:
  explicit Guia(F& f) : f_(f), r_(f.Q_Relatorio), rd_(f.RDprint1) {}

  void Imprime() {
    l_ = kBase;
    r_.First();
    // An edit with only blanks falls back to the report column; otherwise its text is taken
    // untrimmed. The lambda reads the current row, so it has to follow First.
    auto digitado = [&](ui::Edit* e, const char* coluna) {
      return !Apara(e->Text()).empty() ? e->Text() : Txt(r_, coluna);
    };
    consignatario_ = digitado(f_.edit_consignatario, "CONSIGNATARIO");
    remetente_ = digitado(f_.edit_remetente, "REMETENTE");
    embarcador_ = digitado(f_.edit_embarcador, "EMBARCADOR");
    destino_ = Txt(r_, "DESTINO");
    // A date of 0 counts as not entered and gives the current day, kept for all sheets of the
    // guide.
    data_ = f_.edit_data_emissao->Date() > 0 ? f_.edit_data_emissao->Date() : f_.Hoje();
    // The batches are recorded before the first item prints, and not for an empty report.
    if (!r_.IsEmpty()) F::GravaDocumentoLotes(f_, F::LotesDocumento::Selecao);

    while (!r_.Eof()) {
      Quebra();
      Imp(l_, 2, Txt(r_, "DESCRICAO"));
      Imp(l_, 68, AlinhaDireita(db::FormatFloat(",0.000", Num(r_, "PESO")), 15));
      Imp(l_, 92, AlinhaDireita(db::FormatFloat(",0.00", Num(r_, "QUANTIDADE")), 9));
      Imp(l_, 108, Txt(r_, "NATUREZA_VOLUME"));
      qtde_ += Num(r_, "QUANTIDADE");
      peso_ += Num(r_, "PESO");
      r_.Next();
      ++l_;
      f_.Consignatario_Primeiro = consignatario_;
      f_.Destino_Primeiro = destino_;
      // Under METODO_C the closing block prints these two form members, so they must hold the
      // running sums before a break can happen.
      f_.Total_Pagina_Qtde = qtde_;
      f_.Total_Pagina_Peso = peso_;
      F::VerificaDiversos(f_);
    }
    const std::vector<std::string> memo = f_.Memo1->Lines();
    // The row of asterisks needs a memo to introduce or a free line to close. After a break it is
    // dropped, as no item stands above it.
    if (!memo.empty() || l_ - kBase < kCapacidade) {
      Quebra();
      if (l_ != kBase) ImpN(l_++, 2, RepeteCaractere("*", 76));
    }
    for (size_t i = 0; i < memo.size(); ++i) {
      Quebra();
      if (i == 0 || l_ == kBase) ImpN(l_, 6, "OBS : ");
      // The six blanks leave "OBS : " standing under them.
      ImpN(l_++, 6, "      " + memo[i]);
    }
    Totais();
  }

private:
  static constexpr int kBase = 11, kCapacidade = 12;

  void Quebra() {
    // Tests for exactly twelve used lines, so it has to be called before each line that advances
    // l_; a missed call would let the count pass twelve and no break would follow.
    if (l_ - kBase != kCapacidade) return;
    Totais();
    l_ = kBase;
    rd_.Novapagina();
    qtde_ = peso_ = 0;
  }

  void Totais() {
    const bool metodoC = MetodoC();
    const bool transf = f_.CheckBox2->Checked();
    // METODO_C takes the sums from the form, the other form from this class, where Quebra sets
    // them back to zero for each sheet.
    const double qtde = metodoC ? f_.Total_Pagina_Qtde : qtde_;
    const double peso = metodoC ? f_.Total_Pagina_Peso : peso_;
    const std::string notas = f_.edit_notas->Text();
    Imp(24, 20, !notas.empty() ? notas : Txt(r_, "NOTAS"));
    Imp(24, 50, f_.edSerie->Text());
    Imp(24, 68, AlinhaDireita(db::FormatFloat(",0.000", peso), 15));
    Imp(24, 91, AlinhaDireita(db::FormatFloat(",0.00", qtde), 9));
    Imp(24, 107, f_.edGrau1->Text() + " " + f_.edGrau2->Text());
    Imp(26, 21, transf ? f_.edtPontoEmbarque->Text() : Txt(r_, "PONTO_EMBARQUE"));
    Imp(26, 84, transf ? f_.edtRemetente->Text() : remetente_);
    Imp(27, 20, transf ? f_.edtMarca->Text() : Txt(r_, "MARCA"));
    const std::string consignatario = f_.edit_consignatario->Text();
    // Here the typed consignee goes before "DIVERSOS", and "DIVERSOS" before the report's. The
    // destination below follows the same order.
    Imp(27, 85, !consignatario.empty() ? consignatario : f_.ImprimeDiversos ? "DIVERSOS" : consignatario_);
    if (transf) {
      Imp(28, 22, f_.edtEstabelecimentoOrigem->Text());
    } else if (!metodoC) {
      const std::string origem = Txt(r_, "ESTABELECIMENTO_ORIGEM");
      Imp(28, 22, !origem.empty() ? origem : Txt(r_, "MARCA") + " - S.I.F " + Txt(r_, "SIF"));
    }
    // Reopened for each sheet, so the list is read afresh every time the block prints.
    f_.Q_SIF.Close();
    f_.Q_SIF.Open();
    // Each number moves five columns on: 33, 38, 43 under METODO_C, and 47, 52, 57 otherwise,
    // where a comma joins them to the origin text before them.
    int coluna = metodoC ? 33 : 47;
    if (metodoC) Imp(28, 28, "S.I.F.");
    for (f_.Q_SIF.First(); !f_.Q_SIF.Eof(); f_.Q_SIF.Next(), coluna += 5)
      Imp(28, coluna, (metodoC ? " " : ",") + Txt(f_.Q_SIF, "SIF"));
    Imp(28, 84, transf ? f_.edtEmbarcador->Text() : embarcador_);
    Imp(29, 20, Txt(r_, "MEIO_TRANSPORTE"));
    const std::string destino = f_.edit_destino->Text();
    Imp(29, 79, !destino.empty() ? destino : f_.ImprimeDiversos ? "DIVERSOS" : Txt(r_, "DESTINO"));
    const db::TDateTime hora = f_.DezeziDateTimeEdit3->Time();
    // A time of 0 counts as not entered and leaves the field blank, which also applies to
    // midnight.
    if (hora != 0) Imp(30, 31, db::FormatDateTime(db::DefaultFormatSettings().LongTimeFormat, hora));
    Imp(30, 83, Txt(r_, "NUMERO_LACRE"));
    if (f_.edVias->Value() > 0) Imp(31, metodoC ? 55 : 59, db::FormatFloat("00", f_.edVias->Value()));
    const std::string cidade = AlinhaDireita(Txt(r_, "CIDADE"), 24);
    const std::string mes = MesPorExtenso(DecompoeDataHora(data_).Mes);
    if (metodoC) {
      const QString obs = QString::fromStdString(Txt(r_, "OBSERVACAO_CERTIFICADO")).trimmed();
      if (!obs.isEmpty()) {
        // The observation gets at most two lines of 82 characters, cut by count and not at a
        // blank. With 120 characters the first line takes 82 and the second the other 38.
        Imp(32, 10, F::RemoveChar(f_, obs.left(82).trimmed().toStdString()));
        const QString resto = obs.mid(82).trimmed();
        if (!resto.isEmpty()) Imp(33, 10, F::RemoveChar(f_, resto.left(82).trimmed().toStdString()));
      }
      ImpN(34, 20, cidade);
      ImpN(34, 70, db::FormatDateTime("dd", data_));
      ImpN(34, 90, mes);
      ImpN(34, 115, db::FormatDateTime("yy", data_));
    } else {
      ImpN(35, 40, cidade);
      ImpN(35, 81, db::FormatDateTime("dd", data_));
      ImpN(35, 91, mes);
      ImpN(36, 120, db::FormatDateTime("yyyy", data_));
    }
  }

  void Imp(int l, int c, const std::string& t) { rd_.ImpF(l, c, t, {print::comp17}); }
  void ImpN(int l, int c, const std::string& t) { rd_.ImpF(l, c, t, {print::normal}); }

  F& f_;
  db::Query& r_;
  print::ImpressoraMatricial& rd_;
  int l_ = 0;
  double qtde_ = 0, peso_ = 0;
  std::string consignatario_, remetente_, embarcador_, destino_;
  db::TDateTime data_ = 0;
};

}  // namespace

void ImprimeGuiaTransitoZembraPomarelo(TF_CertificadoInspecao& f) { Guia(f).Imprime(); }

void RegistraLayoutGuiaTransitoZembraPomarelo() {
  // The argument points to a form pointer, so it is dereferenced twice to reach the form.
  RegistraLayoutImpressao("ImprimeGuiaTransitoZembraPomarelo", TipoImpressao::GuiaTransito, [](void* formulario) {
    ImprimeGuiaTransitoZembraPomarelo(**static_cast<TF_CertificadoInspecao**>(formulario));
  });
}

/*
 * Prints four guides with a single class, Guia, and a Forma table for each layout, two of them for
 * KXTBeef: the table gives the positions and the flags, the class the order of work. Imprime
 * writes the rows, then the observation and the asterisks that fill the area. Before a row or a
 * piece, Quebra checks for room and, if there is none, closes the sheet with Totais and opens the
 * next. The line counter and the sums belong to the current sheet.
 */
#include "printing/U_Impressao_Guia_Transito_KXTBeef.h"

#include <QString>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"
#include "printing/TelaCertificadoInspecao.h"

namespace {

using F = TF_CertificadoInspecao;

using certificado::Txt;
using certificado::Num;
std::string Apara(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
// Counts characters of the decoded text, not bytes, so an accented letter is not cut in half.
std::string Primeiros(const std::string& s, int n) { return QString::fromStdString(s).left(n).toStdString(); }

struct Pos {
  int l = 0, c = 0;  // l 0: not printed
};

// The tables below fill this by position, so a new field goes at the end with a default value; one
// put in between would shift the values after it.
struct Forma {
  int base, capacidade;
  int colDescricao, colPeso, colQtde, colNatureza, largura;
  int linhaContinua;
  Pos notas, serie, peso, qtde, graus, embarque, remetente;
  Pos marcaDigitada, marca;  // LRWAlimentos prints the typed mark two columns left of the report's
  Pos consignatario, origem, embarcador;
  bool embarcadorDaLinha;  // the report row's shipper (inedible KXTBeef), else the one read at the start
  Pos rodoviario;          // "RODOVIARIO" alone (inedible KXTBeef)
  Pos embarcadorInicial;   // the shipper read at the start, again
  Pos veiculo;             // "RODOVIARIO - " and the plate
  Pos destino, hora, lacre, vias, local, dia, mes, ano;
  int cortaConsignatario;  // characters of the typed consignee printed, 0 all
  // Pelundo: the selection's products checked first; the report's consignee, the row's sender and
  // shipper, today's date and the copies always.
  bool pelundo = false;
  // Cordeva: an item takes a second line for its production and expiry dates, the block prints no
  // quantity, the report's transport, the origin only outside METODO_C, the town without comma and a
  // four-digit year.
  bool cordeva = false;
  // Items a sheet takes before the next one opens a new sheet, 0 as many as the area's lines
  // (Cordeva: 21 items, the area's 22nd line left to the observation and the filler).
  int itensPorFolha = 0;
};

// In each table the item area, base + capacidade - 1, ends two lines above notas: here 15 + 9 - 1
// = 23, and notas is on 25.
const Forma kKXTBeefNaoComestivel{15, 9, 8, 70, 90, 110, 128, 26,
                                  {25, 25}, {25, 57}, {25, 70}, {25, 90}, {25, 110}, {27, 32}, {27, 92},
                                  {28, 30}, {28, 30}, {28, 97}, {29, 37}, {29, 95}, true, {30, 30}, {30, 55},
                                  {}, {30, 90}, {31, 39}, {31, 92}, {33, 78}, {35, 50}, {35, 95}, {35, 108},
                                  {35, 134}, 0};
const Forma kKXTBeefComestivel{16, 12, 8, 70, 90, 114, 128, 30,
                               {29, 32}, {29, 63}, {29, 70}, {29, 90}, {29, 114}, {31, 27}, {31, 98},
                               {33, 26}, {33, 26}, {33, 103}, {35, 35}, {35, 102}, false, {}, {},
                               {37, 28}, {37, 97}, {39, 36}, {39, 100}, {41, 75}, {49, 50}, {49, 92}, {49, 103},
                               {49, 134}, 0};
const Forma kLRWAlimentos{12, 12, 13, 75, 95, 119, 125, 26,
                          {25, 33}, {25, 64}, {25, 75}, {25, 95}, {25, 119}, {27, 36}, {27, 100},
                          {28, 30}, {28, 34}, {28, 104}, {29, 44}, {29, 102}, false, {}, {},
                          {30, 36}, {30, 97}, {31, 45}, {31, 101}, {32, 87}, {35, 38}, {35, 84}, {35, 95},
                          {35, 132}, 34};
const Forma kCordeva{15, 22, 7, 93, 113, 130, 150, 0,
                     {38, 20}, {38, 78}, {38, 93}, {}, {38, 130}, {41, 29}, {41, 96},
                     {42, 28}, {42, 28}, {42, 98}, {43, 35}, {43, 95}, false, {}, {},
                     {44, 28}, {44, 93}, {45, 43}, {46, 25}, {47, 94}, {51, 67}, {51, 115}, {51, 124},
                     {51, 152}, 0, false, true, 21};
const Forma kPelundo{15, 10, 5, 77, 97, 114, 132, 26,
                     {26, 20}, {26, 53}, {26, 77}, {26, 97}, {26, 114}, {28, 34}, {28, 90},
                     {29, 34}, {29, 34}, {29, 90}, {30, 34}, {30, 90}, true, {}, {},
                     {31, 34}, {31, 90}, {32, 34}, {32, 90}, {34, 70}, {}, {36, 95}, {36, 108},
                     {36, 131}, 0, true};

class Guia {
public:
  Guia(F& f, const Forma& forma) : f_(f), r_(f.Q_Relatorio), g_(forma) {}

  void Imprime() {
    // Runs first so that an empty selection stops the print before a line is written.
    if (g_.pelundo) ConfereProdutos();
    l_ = g_.base;
    r_.First();
    auto digitado = [&](ui::Edit* e, const char* coluna) {
      return !Apara(e->Text()).empty() ? e->Text() : Txt(r_, coluna);
    };
    consignatario_ = digitado(f_.edit_consignatario, "CONSIGNATARIO");
    remetente_ = digitado(f_.edit_remetente, "REMETENTE");
    embarcador_ = digitado(f_.edit_embarcador, "EMBARCADOR");
    data_ = f_.edit_data_emissao->Date() > 0 ? f_.edit_data_emissao->Date() : f_.Hoje();
    // Replaces the consignee and the date after the general rule has set them, so this has to stay
    // below it.
    if (g_.pelundo) {
      consignatario_ = Txt(r_, "CONSIGNATARIO");
      data_ = f_.Hoje();
    }
    destino_ = Txt(r_, "DESTINO");
    if (!r_.IsEmpty()) F::GravaDocumentoLotes(f_, F::LotesDocumento::Selecao);

    while (!r_.Eof()) {
      const std::string datas = g_.cordeva && f_.CheckBox1->Checked() ? Apara(Txt(r_, "producao_validade_produto")) : "";
      Quebra(datas.empty() ? 1 : 2, g_.itensPorFolha ? g_.itensPorFolha : g_.capacidade);
      Imp(l_, g_.colDescricao, Txt(r_, "DESCRICAO"));
      Imp(l_, g_.colPeso, AlinhaDireita(db::FormatFloat(",0.000", Num(r_, "PESO")), 15));
      Imp(l_, g_.colQtde, AlinhaDireita(db::FormatFloat(",0.00", Num(r_, "QUANTIDADE")), 9));
      Imp(l_, g_.colNatureza, Txt(r_, "NATUREZA_VOLUME"));
      if (!datas.empty()) {
        const QString d = QString::fromStdString(datas);
        // l_ moves to the dates' line here and past it below. max keeps the asterisk count from
        // going negative when the text is wider than largura.
        Imp(++l_, g_.colDescricao, (d + QString(std::max(0, g_.largura - static_cast<int>(d.size())), '*')).toStdString());
      }
      qtde_ += Num(r_, "QUANTIDADE");
      peso_ += Num(r_, "PESO");
      r_.Next();
      ++l_;
      f_.Consignatario_Primeiro = consignatario_;
      f_.Destino_Primeiro = destino_;
      f_.Total_Pagina_Qtde = qtde_;
      f_.Total_Pagina_Peso = peso_;
      F::VerificaDiversos(f_);
    }

    // Cordeva takes its observation from Memo1 alone; the other layouts join three texts, each
    // trimmed first.
    QString obs = QString::fromStdString(JuntaLinhas(F::RemoveChar(
        f_, g_.cordeva ? Apara(f_.Memo1->Text())
                       : Apara(f_.edObsGeral->Text()) + Apara(f_.Memo1->Text()) + Apara(f_.DBMemo1->Text()))));
    if (!obs.isEmpty()) obs = "OBS: " + obs;
    while (!obs.isEmpty()) {
      Quebra();
      const QString parte = obs.left(g_.largura);
      // At a width of 128, a text of 300 characters gives two full lines and one of 44 characters
      // and 84 asterisks.
      Imp(l_++, g_.colDescricao, (parte + QString(g_.largura - static_cast<int>(parte.size()), '*')).toStdString());
      obs = obs.mid(g_.largura);
    }
    while (l_ - g_.base < g_.capacidade) Imp(l_++, g_.colDescricao, RepeteCaractere("*", g_.largura));
    Totais();
  }

private:
  void ConfereProdutos() {
    // A query of its own on the same database, so the report's rows and cursor stay as they are.
    db::Query q(r_.GetDatabase());
    q.SQL().SetText(
        "SELECT DISTINCT NVL(PROD.COMESTIVEL, 0) COMESTIVEL"
        "  FROM TALVO_MAT.NOTA_SAIDA NOTA, TALVO_VEN.ITEM_SAIDA_PRODUTO ITEM, TALVO_VEN.PRODUTO PROD"
        " WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA"
        "   AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO"
        "   AND NOTA.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0)");
    q.Open();
    if (q.IsEmpty()) {
      ui::MessageDlg("Não há produtos para imprimir!", ui::mtError, ui::mbOK);
      ui::Abort();
    }
  }

  // A new sheet when the next `linhas` lines do not fit in the area, or when the sheet already
  // holds `limite` lines of the area.
  void Quebra(int linhas = 1, int limite = 0) {
    // For l_ = 24 in a layout with base 15 and capacidade 9, usadas is 9 and one more line, the
    // tenth, is too many.
    const int usadas = l_ - g_.base;
    if (usadas + linhas <= g_.capacidade && (limite == 0 || usadas < limite)) return;
    // Has to come before the sums are cleared. When an item caused the break, the cursor stands on
    // the row that did not fit, and the block's report values are read from it.
    Totais();
    // Cordeva's mark follows the last line used, which is why its linhaContinua is 0.
    if (g_.cordeva) Imp(l_, 135, "CONTINUA...");
    else Imp(g_.linhaContinua, 125, "CONTINUA...");
    l_ = g_.base;
    f_.RDprint1.Novapagina();
    qtde_ = peso_ = 0;
  }

  void Totais() {
    // When checked, the point of departure, sender, mark, origin and shipper come from the edt
    // fields typed on the form.
    const bool transf = f_.CheckBox2->Checked();
    const std::string notas = f_.edit_notas->Text();
    Imp(g_.notas, !notas.empty() ? notas : Txt(r_, "NOTAS"));
    Imp(g_.serie, f_.edSerie->Text());
    Imp(g_.peso, AlinhaDireita(db::FormatFloat(",0.000", peso_), 15));
    Imp(g_.qtde, AlinhaDireita(db::FormatFloat(",0.000", qtde_), 9));
    Imp(g_.graus, f_.edGrau1->Text() + " " + f_.edGrau2->Text());
    Imp(g_.embarque, transf ? f_.edtPontoEmbarque->Text() : Txt(r_, "PONTO_EMBARQUE"));
    Imp(g_.remetente, transf ? f_.edtRemetente->Text() : g_.pelundo ? Txt(r_, "REMETENTE") : remetente_);
    if (transf) Imp(g_.marcaDigitada, f_.edtMarca->Text());
    else Imp(g_.marca, Txt(r_, "MARCA"));
    std::string consignatario = f_.edit_consignatario->Text();
    if (!consignatario.empty()) {
      // The cut touches typed text only; LRWAlimentos keeps 34 characters, and a name from the
      // report prints whole.
      if (g_.cortaConsignatario) consignatario = Primeiros(consignatario, g_.cortaConsignatario);
    } else {
      consignatario = f_.ImprimeDiversos ? "DIVERSOS" : consignatario_;
    }
    Imp(g_.consignatario, consignatario);
    if (transf) {
      Imp(g_.origem, f_.edtEstabelecimentoOrigem->Text());
    } else if (!g_.cordeva || !MetodoC()) {
      const std::string origem = Txt(r_, "ESTABELECIMENTO_ORIGEM");
      // With no origin on the row, a mark "M" and SIF 123 print as "M - S.I.F 123".
      Imp(g_.origem, !origem.empty() ? origem : Txt(r_, "MARCA") + " - S.I.F " + Txt(r_, "SIF"));
    }
    Imp(g_.embarcador, transf ? f_.edtEmbarcador->Text() : g_.embarcadorDaLinha ? Txt(r_, "EMBARCADOR") : embarcador_);
    Imp(g_.rodoviario, "RODOVIARIO");
    Imp(g_.embarcadorInicial, embarcador_);
    Imp(g_.veiculo, g_.cordeva ? Txt(r_, "MEIO_TRANSPORTE") : "RODOVIARIO - " + Txt(r_, "PLACA_VEICULO"));
    const std::string destino = f_.edit_destino->Text();
    Imp(g_.destino, !destino.empty() ? destino : f_.ImprimeDiversos ? "DIVERSOS" : Txt(r_, "DESTINO"));
    const db::TDateTime hora = f_.DezeziDateTimeEdit3->Time();
    if (hora != 0) Imp(g_.hora, db::FormatDateTime(db::DefaultFormatSettings().LongTimeFormat, hora));
    Imp(g_.lacre, Txt(r_, "NUMERO_LACRE"));
    // A count of zero leaves the place blank, except in Pelundo, which prints "00".
    if (g_.pelundo || f_.edVias->Value() > 0) Imp(g_.vias, db::FormatFloat("00", f_.edVias->Value()));
    // Right-aligned in 24 characters, so town names of different length end in the same column.
    ImpN(g_.local, AlinhaDireita(Txt(r_, "CIDADE") + (g_.cordeva ? "" : ","), 24));
    ImpN(g_.dia, db::FormatDateTime("dd", data_));
    ImpN(g_.mes, MesPorExtenso(DecompoeDataHora(data_).Mes));
    ImpN(g_.ano, db::FormatDateTime(g_.cordeva ? "yyyy" : "yy", data_));
  }

  // Asked by Totais for Cordeva alone, on each sheet when no transfer is marked. A missing setting
  // counts as another method and lets the origin print.
  static bool MetodoC() {
    const db::Value m = LeConfiguracao("calculo_faturamento");
    return !m.IsNull() && m.AsString() == "METODO_C";
  }

  void Imp(int linha, int coluna, const std::string& texto) { f_.RDprint1.ImpF(linha, coluna, texto, {print::comp17}); }
  void Imp(const Pos& p, const std::string& texto) {
    if (p.l) Imp(p.l, p.c, texto);
  }
  void ImpN(const Pos& p, const std::string& texto) {
    if (p.l) f_.RDprint1.ImpF(p.l, p.c, texto, {print::normal});
  }

  F& f_;
  db::Query& r_;
  const Forma& g_;
  // Next free line of the sheet; set to base by Imprime and again by each break.
  int l_ = 0;
  double qtde_ = 0, peso_ = 0;
  std::string consignatario_, remetente_, embarcador_, destino_;
  db::TDateTime data_ = 0;
};

}  // namespace

void ImprimeGuiaTransitoKXTBeef(TF_CertificadoInspecao& f) {
  Guia(f, f.layout_comestivel != 0 ? kKXTBeefComestivel : kKXTBeefNaoComestivel).Imprime();
}
void ImprimeGuiaTransitoLRWAlimentos(TF_CertificadoInspecao& f) { Guia(f, kLRWAlimentos).Imprime(); }
void ImprimeGuiaTransitoPelundo(TF_CertificadoInspecao& f) { Guia(f, kPelundo).Imprime(); }
void ImprimeGuiaTransitoCordeva(TF_CertificadoInspecao& f) { Guia(f, kCordeva).Imprime(); }

void RegistraLayoutsGuiaTransitoKXTBeef() {
  RegistraLayoutImpressao("ImprimeGuiaTransitoKXTBeef", TipoImpressao::GuiaTransito, [](void* formulario) {
    // The handler gets the address of the form's pointer and dereferences it when the print runs,
    // so it uses the form the variable holds at that moment.
    ImprimeGuiaTransitoKXTBeef(**static_cast<TF_CertificadoInspecao**>(formulario));
  });
  RegistraLayoutImpressao("ImprimeGuiaTransitoCordeva", TipoImpressao::GuiaTransito, [](void* formulario) {
    ImprimeGuiaTransitoCordeva(**static_cast<TF_CertificadoInspecao**>(formulario));
  });
  RegistraLayoutImpressao("ImprimeGuiaTransitoPelundo", TipoImpressao::GuiaTransito, [](void* formulario) {
    ImprimeGuiaTransitoPelundo(**static_cast<TF_CertificadoInspecao**>(formulario));
  });
  RegistraLayoutImpressao("ImprimeGuiaTransitoLRWAlimentos", TipoImpressao::GuiaTransito, [](void* formulario) {
    ImprimeGuiaTransitoLRWAlimentos(**static_cast<TF_CertificadoInspecao**>(formulario));
  });
}

/*
 * Prints a family of certificates and transit guides with one engine, Certificado, driven by a
 * constant Forma per layout that holds positions, page size and special cases. Imprime first picks
 * the edible or inedible variant of the form, then settles names and date, prints the items and
 * fills the last page with crossed lines and the observation. Each page ends through Fecha, which
 * prints the closing block from the form's fields, the current report row and the page's sums.
 * Item batches are written along the way. Q_Relatorio, Q_Empresa and Q_Verifica_Imprime_Dados must
 * be ready beforehand, as none of them is opened here.
 */
#include "printing/U_Impressao_Certificado_Sanitario_Vessaro.h"

#include <QString>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"
#include "printing/TelaCertificadoInspecao.h"

namespace {

using F = TF_CertificadoInspecao;

struct Pos {
  int l, c;
};
// Closing block of one form.
struct Fechamento {
  // The tables below fill these positions by order alone, each as {line, column}. Moving or
  // inserting a name here silently shifts what each table entry means.
  Pos notas, serie, peso, qtde, graus, embarque, remetente, marca, consignatario, origem, embarcador, veiculo,
      destino, hora, lacre, vias, cidade, dia, mes, ano;
};
// The last item line, base + altura - 1, must stay above the first line of fecha: base 16 with 18
// lines ends at 33, and that form's block starts at 35.
struct Variante {
  int base, altura;  // first item line and item lines a page
  int colPeso, colQtde, colNatureza;
  Fechamento fecha;
};

// Which date stands in when none is typed: the invoice's issue date or today's.
enum class DataSemDigitada { DaNota, DeHoje };

// Everything that sets one layout apart from the others. The constants below set the leading
// fields by position, so a new field belongs at the end; placed further up, it would take over
// values meant for its neighbours.
struct Forma {
  Variante comestivel, naoComestivel;
  int deslocamento = 0;  // added to every column
  DataSemDigitada data = DataSemDigitada::DaNota;
  const char* placas = "PLACAS";
  bool memoComoDigitado = false;  // the memo joins the order's observation untrimmed
  bool morvilo = false;           // consignee cut at 36, "XXXXXX" without seal time, year in two digits, shifted columns
  bool ternilo = false;           // inedible shipper by company, date by the company's print parameter
  bool belqui = false;            // fixed sender, no SIF edit, edible break date by the print parameter
  // Transit guides: the first row's batches written once before the first
  // line; the year moves to 148 on the last edible page when the company
  // prints its own data.
  bool guia = false;
  bool ano148 = false;
  int colDescricao = 8;  // of items, observation and filler lines
  int largura = 120;     // characters of an observation or filler line
  // The page the layout sets on the open job before its first text (0: the host's).
  int linhas = 0, colunas = 0;
  print::TamanhoLPP lpp = print::TamanhoLPP::Oito;
  print::FonteTamanho fonte = print::FonteTamanho::S20cpp;
  // The program marker the certificate's batch write-back carries, and whether its UPDATE
  // carries it too (the guides' carries none).
  const char* marcaLotes = nullptr;
  bool marcaLotesNoUpdate = false;
  // The marker the variant query carries after its SELECT.
  const char* marcaVariante = nullptr;
};

// Works on its own copy and returns it, so a form can be built, marked and stored as a constant in
// one expression.
Forma Marcada(Forma f, const char* marca, bool noUpdate = false) {
  f.marcaLotes = marca;
  f.marcaLotesNoUpdate = noUpdate;
  return f;
}

constexpr Fechamento kVessaroComestivel{{35, 30},  {35, 60},  {35, 80},  {35, 103}, {35, 122}, {37, 37},  {37, 106},
                                        {39, 37},  {39, 106}, {41, 49},  {41, 106}, {43, 36},  {43, 106}, {45, 49},
                                        {45, 106}, {47, 99},  {50, 64},  {50, 101}, {50, 115}, {50, 150}};
constexpr Fechamento kVessaroNaoComestivel{{34, 30},  {34, 60},  {34, 78},  {34, 100}, {34, 120}, {36, 37},  {36, 106},
                                           {38, 37},  {38, 106}, {40, 49},  {40, 106}, {42, 36},  {42, 106}, {45, 49},
                                           {45, 106}, {47, 95},  {49, 62},  {49, 101}, {49, 115}, {49, 150}};
constexpr Fechamento Talpeda(int cidade) {
  return {{29, 30},  {29, 60},  {29, 85},  {29, 106}, {29, 132}, {33, 37},  {33, 106},     {35, 37},  {35, 106}, {37, 40},
          {37, 106}, {39, 34},  {39, 106}, {41, 49},  {41, 106}, {43, 85},  {47, cidade}, {47, 101}, {47, 117}, {47, 150}};
}
constexpr Fechamento Morvilo(int graus, int cidade) {
  return {{38, 30},  {38, 60},  {38, 77},  {38, 100}, {38, graus}, {40, 37},  {40, 110},     {42, 37},  {42, 112}, {44, 40},
          {44, 112}, {46, 34},  {46, 112}, {48, 49},  {48, 112},   {50, 90},  {53, cidade}, {53, 101}, {53, 117}, {53, 150}};
}
// Starts from another form's block and moves only the date line, so a change to kVessaroComestivel
// reaches this one too.
constexpr Fechamento TerniloComestivel() {
  Fechamento f = kVessaroComestivel;
  f.cidade = {49, 53};
  f.dia = {49, 92};
  f.mes = {49, 108};
  f.ano = {49, 142};
  return f;
}
constexpr Fechamento kBelquiComestivel{{37, 30},  {37, 60},  {37, 80},  {37, 103}, {37, 122}, {40, 37},  {40, 106},
                                       {41, 37},  {41, 110}, {43, 49},  {43, 110}, {44, 36},  {44, 106}, {44, 49},
                                       {45, 106}, {47, 88},  {53, 64},  {53, 101}, {53, 115}, {53, 150}};
constexpr Fechamento kBelquiNaoComestivel{{36, 30},  {36, 60},  {36, 78},  {36, 100}, {39, 120}, {39, 37},  {39, 106},
                                          {41, 37},  {41, 106}, {43, 49},  {43, 106}, {45, 36},  {45, 106}, {45, 49},
                                          {47, 110}, {50, 88},  {53, 52},  {53, 86},  {53, 105}, {53, 140}};

const Forma kVessaro = Marcada({{16, 18, 80, 103, 122, kVessaroComestivel}, {19, 14, 78, 100, 119, kVessaroNaoComestivel}},
                               "/*PRG# 6111*/");
const Forma kTalpeda = Marcada({{17, 12, 85, 106, 130, Talpeda(64)}, {17, 12, 85, 106, 130, Talpeda(62)},
                                0, DataSemDigitada::DeHoje, "PLACA_VEICULO"},
                               "/*PRG# 6111*/");
const Forma kMorvilo = Marcada({{20, 16, 77, 100, 130, Morvilo(132, 64)}, {20, 16, 77, 100, 130, Morvilo(130, 62)},
                                0, DataSemDigitada::DeHoje, "PLACAS", false, true},
                               "/*PRG# 6111*/");
// Both variants are the same, so edible and inedible orders print alike in this layout.
const Forma kVessaroQuarne = Marcada({{16, 18, 80, 103, 122, kVessaroComestivel},
                                      {16, 18, 80, 103, 122, kVessaroComestivel}, 0, DataSemDigitada::DeHoje},
                                     "/*PRG# 8274*/", true);
// The 4 shifts the whole form: the edible weight column 80 prints at 84. The three flags after the
// plate column are memoComoDigitado, morvilo and ternilo.
const Forma kTernilo = Marcada({{18, 16, 80, 103, 122, TerniloComestivel()}, {18, 14, 78, 100, 119, kVessaroNaoComestivel},
                                4, DataSemDigitada::DaNota, "PLACAS", true, false, true},
                               "/*PRG# 8159*/");
// The flags are, in order, memoComoDigitado, morvilo, ternilo, belqui, guia and ano148; then come
// description column, width and a page of 57 lines by 155 columns.
const Forma kBelqui = Marcada({{20, 16, 80, 103, 122, kBelquiComestivel},
                               {24, 11, 78, 100, 119, kBelquiNaoComestivel},
                               0,
                               DataSemDigitada::DaNota,
                               "PLACA_VEICULO",
                               true,
                               false,
                               false,
                               true,
                               false,
                               false,
                               8,
                               120,
                               57,
                               155},
                              "/*PRG# 8165*/");

// The transit guides of the same family.
constexpr Fechamento GuiaVessaro(bool comestivel) {
  const int d = comestivel ? 1 : 0;  // the edible form is one line lower in places
  // For the vehicle, d moves the column and not the line: 37 on the edible form, 36 on the other.
  return {{35 + d, 30},  {35 + d, 60},  {35 + d, 80},  {35 + d, 103}, {35 + d, 122}, {37 + d, 37}, {37 + d, 107},
          {39 + d, 37},  {39 + d, 107}, {42, 49},      {42, 107},     {44, 36 + d},  {44, 107},    {46 + d, 49},
          {46 + d, 107}, {48 + d, 104}, {50 + d, 64},  {50 + d, 101}, {50 + d, 115}, {50 + d, 150}};
}
constexpr Fechamento GuiaTalpeda(int veiculo) {
  return {{29, 30},  {29, 60},      {29, 85},  {29, 106}, {29, 132}, {33, 37},  {33, 107}, {35, 37},  {35, 107}, {37, 40},
          {37, 107}, {39, veiculo}, {39, 107}, {41, 49},  {41, 107}, {43, 85},  {47, 64},  {47, 101}, {47, 117}, {47, 150}};
}
constexpr Fechamento kFechamentoFenzola{{33, 18}, {33, 41}, {33, 68}, {33, 86}, {33, 115}, {36, 22}, {36, 83},
                                  {38, 22}, {38, 83}, {40, 32}, {40, 83}, {42, 25},  {42, 83}, {44, 42},
                                  {44, 83}, {46, 81}, {49, 33}, {49, 73}, {49, 83},  {49, 123}};
// Base for the guides: today's date when none is typed, batches written once and the year moved on
// the last edible page. The batch marker stays null unless Marcada adds one.
Forma Guia(Variante comestivel, Variante naoComestivel, const char* placas = "PLACAS") {
  Forma f{comestivel, naoComestivel, 0, DataSemDigitada::DeHoje, placas};
  f.guia = true;
  f.ano148 = true;
  return f;
}
const Forma kGuiaVessaro = Guia({17, 18, 80, 103, 122, GuiaVessaro(true)}, {17, 17, 80, 103, 122, GuiaVessaro(false)});
const Forma kGuiaTalpeda = Guia({17, 12, 85, 106, 130, GuiaTalpeda(34)}, {17, 12, 85, 106, 130, GuiaTalpeda(37)},
                                "PLACA_VEICULO");
Forma GuiaVessaroQuarne() {
  Forma f = Marcada(Guia({16, 18, 80, 103, 122, kVessaroComestivel}, {16, 18, 80, 103, 122, kVessaroComestivel}),
                    "/*PRG# 8273*/", true);
  f.marcaVariante = "/*PRG# 8273*/";
  return f;
}
const Forma kGuiaVessaroQuarne = GuiaVessaroQuarne();
// Fenzola's form: its date line is the 49th, so its page has 49 lines.
Forma GuiaFenzola() {
  // One table serves both variants. The description column 1 and the width of 131 keep the text
  // within the 136 columns set below.
  Forma f = Guia({17, 14, 68, 86, 108, kFechamentoFenzola}, {17, 14, 68, 86, 108, kFechamentoFenzola});
  f.data = DataSemDigitada::DaNota;
  f.ano148 = false;
  f.colDescricao = 1;
  f.largura = 131;
  f.linhas = 49;
  f.colunas = 136;
  f.lpp = print::TamanhoLPP::Oito;
  f.fonte = print::FonteTamanho::S17cpp;
  return f;
}
const Forma kGuiaFenzola = GuiaFenzola();

// Where a closing block is printed from: a page break among the items, one
// in the closing loop, or the last page.
enum class Momento { QuebraItens, QuebraFinal, Ultima };

using certificado::Txt;
using certificado::Num;
QString Q(const std::string& s) { return QString::fromStdString(s); }
bool EmBranco(const std::string& s) { return Q(s).trimmed().isEmpty(); }

// One object prints one certificate and keeps the state of the page being filled. It holds
// references to the screen, its report and the form, so the Forma must outlive it, as the
// constants above do.
class Certificado {
public:
  Certificado(F& f, const Forma& forma) : f_(f), forma_(forma), r_(f.Q_Relatorio) {}

  void Imprime() {
    // Must come first: it sets v_, which is null until then and which every position below depends
    // on.
    Variante();
    // Set before any text is sent, since the page size applies to the whole job. Zero lines leaves
    // the printer as the host prepared it.
    if (forma_.linhas) {
      f_.RDprint1.TamanhoQteLinhas = forma_.linhas;
      f_.RDprint1.TamanhoQteColunas = forma_.colunas;
      f_.RDprint1.TamanhoQteLPP = forma_.lpp;
      f_.RDprint1.FonteTamanhoPadrao = forma_.fonte;
    }
    const int b = v_->base, n = v_->altura;
    l_ = b;
    r_.First();
    // A typed text wins over the first row's; one made only of blanks counts as not typed here.
    consignatario_ = !EmBranco(f_.edit_consignatario->Text()) ? f_.edit_consignatario->Text() : Txt(r_, "CONSIGNATARIO");
    remetente_ = !EmBranco(f_.edit_remetente->Text()) ? f_.edit_remetente->Text() : Txt(r_, "REMETENTE");
    embarcador_ = !EmBranco(f_.edit_embarcador->Text()) ? f_.edit_embarcador->Text() : Txt(r_, "EMBARCADOR");
    // On the inedible form, companies 2 and 6 have a fixed shipper, which also replaces a typed
    // one. Other companies keep what was found above.
    if (forma_.ternilo && !comestivel_) {
      const int empresa = static_cast<int>(Num(r_, "CODIGO_EMPRESA"));
      if (empresa == 2) embarcador_ = "FRIGORIFICO BRISQUETA S/A";
      if (empresa == 6) embarcador_ = "IND. COM. ALIM. SELVANTE LTDA";
    }
    // An empty or zero date counts as not typed, and the form then decides between today and the
    // first row's issue date. A null issue date leaves zero.
    const db::TDateTime digitada = f_.edit_data_emissao->IsEmpty() ? 0 : f_.edit_data_emissao->Date();
    if (digitada > 0)
      emissao_ = digitada;
    else if (forma_.data == DataSemDigitada::DeHoje)
      emissao_ = f_.Hoje();
    else
      emissao_ = r_.FieldByName("DATA_EMISSAO").IsNull() ? 0 : r_.FieldByName("DATA_EMISSAO").AsDateTime();

    // The first row's observation goes under the first page's items when it
    // leaves room for at least one of them.
    QString obs = Observacao();
    // Sized once from the first row. With 18 lines a page and 250 characters at 120 a line, 3
    // lines are reserved and the text goes in after the fifteenth item.
    const int reservadas = Linhas(obs);
    // A guide marks the batches of its first row's order and product, once, before it prints.
    if (forma_.guia) GravaLotes();
    // Counts the items of the whole report and is not reset at a break, so the test against n -
    // reservadas can match only on the first page.
    int c = 0;
    bool colocada = false;
    while (!r_.Eof()) {
      ++c;
      // Has to run before Next, because it takes order and product from the current row.
      if (!forma_.guia) GravaLotes();
      if (l_ - b == n) Quebra(Momento::QuebraItens);
      Imp(l_, forma_.colDescricao, Txt(r_, "DESCRICAO"));
      Imp(l_, v_->colPeso, AlinhaDireita(db::FormatFloat(",0.000", Num(r_, "PESO")), 15));
      Imp(l_, v_->colQtde, AlinhaDireita(db::FormatFloat(",0.00", Num(r_, "QUANTIDADE")), 10));
      Imp(l_, v_->colNatureza, Txt(r_, "NATUREZA_VOLUME"));
      qtde_ += Num(r_, "QUANTIDADE");
      peso_ += Num(r_, "PESO");
      r_.Next();
      ++l_;
      F::VerificaDiversos(f_);
      // An observation as long as the page or longer never matches, since c is at least 1 here; it
      // is left to the closing loop.
      if (reservadas > 0 && c == n - reservadas) {
        while (!obs.isEmpty() && l_ - b < n) ImprimeObservacao(obs);
        // If the rows ended with this very item, the observation is already in place and the
        // closing loop must not repeat it.
        colocada = r_.Eof();
      }
    }
    // The last page ends with the last row's observation, sized from itself.
    obs = colocada ? QString() : Observacao();
    // Runs until the text is used up and the page is full. An empty text still lets the free lines
    // be crossed out, while a full page with text left over opens another.
    while (!obs.isEmpty() || l_ - b < n) {
      if (l_ - b == n) Quebra(Momento::QuebraFinal);
      // Keeps the observation at the foot of the page. With 18 lines, 5 items and 3 lines of text,
      // 13 lines are free: ten are crossed out, then the text fills the last three. With 17 items,
      // one line of text goes here and the other two at the foot of a new page, below 16 crossed
      // lines.
      if (Linhas(obs) >= n - (l_ - b))
        ImprimeObservacao(obs);
      else
        Imp(l_++, forma_.colDescricao, RepeteCaractere("x", forma_.largura));
    }
    Fecha(Momento::Ultima);
  }

private:
  // Chooses the variant once, from the products of a single order, and the choice holds for all
  // pages. An order without products ends with a message and an abort before anything is printed.
  void Variante() {
    db::Query q(r_.GetDatabase());
    // Descending order puts 1 first, so an order with both kinds of product prints on the edible
    // form. NVL matters for that order too, since Oracle would sort a null ahead of the 1.
    q.SQL().SetText(
        "SELECT " + std::string(forma_.marcaVariante ? forma_.marcaVariante + std::string(" ") : "") +
        "DISTINCT NVL(PROD.COMESTIVEL, 0) COMESTIVEL"
        "  FROM TALVO_MAT.NOTA_SAIDA NOTA, TALVO_VEN.ITEM_SAIDA_PRODUTO ITEM, TALVO_VEN.PRODUTO PROD"
        " WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA"
        "   AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO"
        "   AND NOTA.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
        " ORDER BY 1 DESC");
    q.ParamByName("SEQUENCIAL_PEDIDO").SetAsInteger(r_.IsEmpty() ? 0 : static_cast<int>(Num(r_, "SEQUENCIAL_PEDIDO")));
    q.Open();
    if (q.IsEmpty()) {
      ui::MessageDlg("Não há produtos para imprimir!", ui::mtError, ui::mbOK);
      ui::Abort();
    }
    comestivel_ = !q.FieldByName("COMESTIVEL").IsNull() && q.FieldByName("COMESTIVEL").AsInteger() == 1;
    v_ = comestivel_ ? &forma_.comestivel : &forma_.naoComestivel;
  }

  // Joins the memo and the current row's text with a space and trims the result, so two empty
  // parts give an empty text and no lines.
  QString Observacao() const {
    const QString memo = Q(f_.Memo1->Text());
    return ((forma_.memoComoDigitado ? memo : memo.trimmed()) + " " + Q(Txt(r_, "OBSERVACAO_CERTIFICADO"))).trimmed();
  }
  // Rounds up: 120 characters at a width of 120 need one line, 121 need two, none need zero.
  int Linhas(const QString& obs) const {
    return (static_cast<int>(obs.size()) + forma_.largura - 1) / forma_.largura;
  }

  // Takes the printed piece off the caller's text, which is how the loops around it come to an
  // end. The cut is made before trimming, so a blank piece still takes up a line.
  void ImprimeObservacao(QString& obs) {
    Imp(l_++, forma_.colDescricao, F::RemoveChar(f_, obs.left(forma_.largura).trimmed().toStdString()));
    obs = obs.mid(forma_.largura);
  }

  void GravaLotes() {
    // A guide calls this before its loop, where an empty report has no row to read.
    if (r_.Eof()) return;
    F::GravaDocumentoLotes(f_, F::LotesDocumento::Item, static_cast<int>(Num(r_, "SEQUENCIAL_PEDIDO")),
                           static_cast<int>(Num(r_, "SEQUENCIAL_PRODUTO")), forma_.marcaLotes,
                           forma_.marcaLotesNoUpdate);
  }

  // All texts of the class pass through here, so the form's shift reaches items, observation and
  // closing block alike.
  void Imp(int linha, int coluna, const std::string& texto) {
    f_.RDprint1.ImpF(linha, forma_.deslocamento + coluna, texto, {print::comp17});
  }
  void Imp(const Pos& p, const std::string& texto) { Imp(p.l, p.c, texto); }

  // The block needs the old page and its sums, so Fecha runs before the page is changed and the
  // sums are cleared.
  void Quebra(Momento m) {
    Fecha(m);
    l_ = v_->base;
    f_.RDprint1.Novapagina();
    qtde_ = peso_ = 0;
  }

  // Morvilo moves a few of its texts three columns on some pages.
  int Morvilo(int coluna, int a3, int a51, int a6, int i3, int i51, int i6, Momento m) const {
    // The a values serve the edible form and the i values the other, each with one offset per
    // moment. The seal's 0, 0, 3, 3, 0, 0 moves it from column 112 to 115 on the last edible page
    // and at inedible breaks among the items.
    if (m == Momento::QuebraItens) return coluna + (comestivel_ ? a3 : i3);
    if (m == Momento::QuebraFinal) return coluna + (comestivel_ ? a51 : i51);
    return coluna + (comestivel_ ? a6 : i6);
  }

  // Prints the block for the moment given, which affects only some columns and the date. With
  // CheckBox2 marked, loading point, sender, brand, origin and shipper come from the typed
  // transfer fields, ahead of any other source.
  void Fecha(Momento m) {
    const Fechamento& p = v_->fecha;
    const bool transferencia = f_.CheckBox2->Checked();
    Imp(p.notas, !f_.edit_notas->Text().empty() ? f_.edit_notas->Text() : Txt(r_, "NOTAS"));
    Imp(p.serie, f_.edSerie->Text());
    Imp(p.peso, AlinhaDireita(db::FormatFloat(",0.000", peso_), 15));
    Imp(p.qtde, AlinhaDireita(db::FormatFloat(",0.00", qtde_), 10));
    // A first degree of "0" means no temperature, and the whole range is left out.
    if (f_.edGrau1->Text() != "0") Imp(p.graus, f_.edGrau1->Text() + " " + f_.edGrau2->Text());
    std::string origem;
    if (transferencia) {
      origem = f_.edtEstabelecimentoOrigem->Text();
    } else {
      origem = Txt(r_, "ESTABELECIMENTO_ORIGEM");
      // Without a registered origin, the SIF number stands in: the typed one where the form allows
      // it, otherwise the row's.
      if (origem.empty())
        origem = "SIF - " + (!forma_.belqui && !EmBranco(f_.EdtSIF->Text()) ? f_.EdtSIF->Text() : Txt(r_, "SIF"));
    }
    Imp(p.embarque, transferencia ? f_.edtPontoEmbarque->Text() : Txt(r_, "PONTO_EMBARQUE"));
    Imp(p.remetente, transferencia    ? f_.edtRemetente->Text()
                     : forma_.belqui ? std::string("FRIGORIFICO BELQUI LTDA")
                                     : remetente_);
    Imp(p.marca, transferencia ? f_.edtMarca->Text() : Txt(r_, "MARCA"));
    Imp(p.origem, origem);
    Imp(p.embarcador, transferencia ? f_.edtEmbarcador->Text() : embarcador_);

    // consignee and destination: a typed text, DIVERSOS, or the start's / the row's
    Pos consignatario = p.consignatario, destino = p.destino, lacre = p.lacre;
    auto corta = [&](const std::string& s) { return forma_.morvilo ? Q(s).left(36).toStdString() : s; };
    if (!f_.edit_consignatario->Text().empty()) {
      Imp(consignatario, corta(f_.edit_consignatario->Text()));
    } else {
      // Only the inedible form's last page moves this text, from column 112 to 115. The position
      // is a local copy, so the shared constant table stays untouched.
      if (forma_.morvilo) consignatario.c = Morvilo(consignatario.c, 0, 0, 0, 0, 0, 3, m);
      Imp(consignatario, f_.ImprimeDiversos ? std::string("DIVERSOS") : corta(consignatario_));
    }
    if (!f_.edit_destino->Text().empty()) {
      Imp(destino, f_.edit_destino->Text());
    } else {
      if (forma_.morvilo) destino.c = Morvilo(destino.c, 0, 0, 3, 0, 0, 0, m);
      Imp(destino, f_.ImprimeDiversos ? std::string("DIVERSOS") : Txt(r_, "DESTINO"));
    }
    if (forma_.morvilo) lacre.c = Morvilo(lacre.c, 0, 0, 3, 3, 0, 0, m);
    Imp(p.veiculo, "ROD: " + Txt(r_, forma_.placas));
    // Zero stands for no time: the line stays blank, or is crossed out where the morvilo flag is
    // set.
    const db::TDateTime hora = f_.DezeziDateTimeEdit3->Time();
    if (hora != 0)
      Imp(p.hora, db::FormatDateTime(db::DefaultFormatSettings().LongTimeFormat, hora));
    else if (forma_.morvilo)
      Imp(p.hora, "XXXXXX");
    Imp(lacre, Txt(r_, "NUMERO_LACRE"));
    // Printed with two digits, so 3 copies show as 03; zero prints nothing.
    if (f_.edVias->Value() > 0) Imp(p.vias, db::FormatFloat("00", f_.edVias->Value()));

    db::TDateTime data = emissao_;
    const db::Field& dados = f_.Q_Verifica_Imprime_Dados.FieldByName("IMPRIME_DADOS_CERTIFICADO");
    // A null parameter counts as not set.
    const bool imprimeDados = !dados.IsNull() && dados.AsInteger() == 1;
    // Without the parameter, today's date replaces even a typed one on this form.
    if (forma_.ternilo && !imprimeDados) data = f_.Hoje();
    // Here only pages closed by a break get today's date; the last page keeps the date settled in
    // Imprime.
    if (forma_.belqui && comestivel_ && m != Momento::Ultima && !imprimeDados) data = f_.Hoje();
    Imp(p.cidade, AlinhaDireita(Txt(f_.Q_Empresa, "CIDADE"), 30));
    Imp(p.dia, db::FormatDateTime("dd", data));
    Imp(p.mes, MesPorExtenso(DecompoeDataHora(data).Mes));
    Pos ano = p.ano;
    // Changed on the local copy of the position, for the same reason as the columns above.
    if (forma_.ano148 && comestivel_ && m == Momento::Ultima && imprimeDados) ano.c = 148;
    Imp(ano, db::FormatDateTime(forma_.morvilo ? "yy" : "yyyy", data));
  }

  F& f_;
  const Forma& forma_;
  db::Query& r_;
  // The leading :: is needed because the member function Variante hides the struct of that name
  // inside the class. It points into forma_ and owns nothing.
  const ::Variante* v_ = nullptr;
  bool comestivel_ = false;
  int l_ = 0;
  double qtde_ = 0, peso_ = 0;
  std::string consignatario_, remetente_, embarcador_;
  db::TDateTime emissao_ = 0;
};

// Fixes the type to CertificadoSanitario and unwraps the form pointer, whose address arrives as a
// void pointer.
void Registra(const char* rotina, void (*layout)(F&)) {
  RegistraLayoutImpressao(rotina, TipoImpressao::CertificadoSanitario,
                          [layout](void* formulario) { layout(**static_cast<F**>(formulario)); });
}

}  // namespace

void ImprimeCertificadoSanitarioVessaro(F& f) { Certificado(f, kVessaro).Imprime(); }
void ImprimeCertificadoSanitarioVessaroTalpeda(F& f) { Certificado(f, kTalpeda).Imprime(); }
void ImprimeCertificadoSanitarioVessaroMorvilo(F& f) { Certificado(f, kMorvilo).Imprime(); }
void ImprimeCertificadoSanitarioVessaroQuarne(F& f) { Certificado(f, kVessaroQuarne).Imprime(); }
void ImprimeCertificadoSanitarioTernilo(F& f) { Certificado(f, kTernilo).Imprime(); }
void ImprimeCertificadoSanitarioBelqui(F& f) { Certificado(f, kBelqui).Imprime(); }
void ImprimeGuiaTransitoVessaro(F& f) { Certificado(f, kGuiaVessaro).Imprime(); }
void ImprimeGuiaTransitoVessaroTalpeda(F& f) { Certificado(f, kGuiaTalpeda).Imprime(); }
void ImprimeGuiaTransitoVessaroQuarne(F& f) { Certificado(f, kGuiaVessaroQuarne).Imprime(); }
void ImprimeGuiaTransitoFenzola(F& f) { Certificado(f, kGuiaFenzola).Imprime(); }

// The certificates go through Registra. The guides are registered directly because they need the
// type GuiaTransito, which Registra does not offer.
void RegistraLayoutsCertificadoSanitarioCompleto() {
  Registra("ImprimeCertificadoSanitarioVessaro", ImprimeCertificadoSanitarioVessaro);
  Registra("ImprimeCertificadoSanitarioVessaroTalpeda", ImprimeCertificadoSanitarioVessaroTalpeda);
  Registra("ImprimeCertificadoSanitarioVessaroMorvilo", ImprimeCertificadoSanitarioVessaroMorvilo);
  Registra("ImprimeCertificadoSanitarioVessaroQuarne", ImprimeCertificadoSanitarioVessaroQuarne);
  Registra("ImprimeCertificadoSanitarioTernilo", ImprimeCertificadoSanitarioTernilo);
  Registra("ImprimeCertificadoSanitarioBelqui", ImprimeCertificadoSanitarioBelqui);
  RegistraLayoutImpressao("ImprimeGuiaTransitoVessaro", TipoImpressao::GuiaTransito,
                          [](void* v) { ImprimeGuiaTransitoVessaro(**static_cast<F**>(v)); });
  RegistraLayoutImpressao("ImprimeGuiaTransitoVessaroTalpeda", TipoImpressao::GuiaTransito,
                          [](void* v) { ImprimeGuiaTransitoVessaroTalpeda(**static_cast<F**>(v)); });
  RegistraLayoutImpressao("ImprimeGuiaTransitoVessaroQuarne", TipoImpressao::GuiaTransito,
                          [](void* v) { ImprimeGuiaTransitoVessaroQuarne(**static_cast<F**>(v)); });
  RegistraLayoutImpressao("ImprimeGuiaTransitoFenzola", TipoImpressao::GuiaTransito,
                          [](void* v) { ImprimeGuiaTransitoFenzola(**static_cast<F**>(v)); });
}

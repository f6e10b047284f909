/*
 * Draws a customer return on one of two pre-printed forms that share the drawing code and differ
 * in a table of positions. An entry point passes its table to Imprime, which deals with the
 * company and hands nota_devolucao::Imprime a layout whose compoe callback does the drawing. For
 * each return the callback reads the item query into Linha rows, and Composicao places header,
 * rows, observation and closing boxes. PaginasContinuadas counts the lines, keeps the running
 * total and calls back into Composicao when a page continues, so a row must get its line from it
 * before being drawn.
 */
#include "printing/U_ImpressaoNotaDevolucaoTalpedaMorvilo.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "foundation/LayoutsImpressao.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "printing/ExecucaoImpressao.h"
#include "printing/PaginasContinuadas.h"
#include "printing/U_ImpressaoNotaDevolucao.h"
#include "printing/U_ImpressaoNotaSaida.h"
#include "printing/CamposConsulta.h"

using namespace nota_saida;
using nota_devolucao::NotaDevolucao;

namespace {

constexpr const char* kMarca = "/*PRG #7956*/";
constexpr const char* kMoeda = "###,###,##0.00";
// Fits the 165-column page from either form's start: column 10 ends at 150, column 11 at 151.
constexpr int kLarguraObservacao = 141;

// Column 0 means the form does not have the field: Composicao::Imp skips such a position. The
// positions handed straight to ImpF (numero, numeroPe, natureza) have no such test and must be set
// on both forms.
struct Pos {
  int l = 0, c = 0;
};
struct Preenchimento {
  int l, c;
  const char* texto;
};

// Where the two forms differ.
struct Forma {
  int primeiraLinha;  // the first item line, below the header
  int limite;         // item-area lines of a page, a later page's "DE TRANSPORTE" line included
  Pos xx, numero, numeroPe, natureza, codigoNatureza;
  print::TipoFonte fonteNatureza;
  Pos nome, documento, emissao, endereco, bairro, cep, entrada, cidade, fone, uf, inscricao, hora;
  int cCodigo, cDescricao, cQuantidade, cClassificacao, cSituacao, cUnidade, cPeso, cUnitario, cTotal, cAliquota;
  int cObservacao;
  int lImpostos, cImpostos[5];
  int lTotais, cTotais[5];
  int lTransp1, cTransp1[4];  // name, freight kind, plate, number
  int lTransp2, cTransp2[4];  // address, city, state, registration
  int lVolume, cVolume[4];    // count, species, gross and net weight
  Pos numeroRodape;           // the number once more in the plain font (Morvilo)
  int lReferencia;            // the heading; the invoices below it down to line 77
  std::vector<Preenchimento> asteriscos;
};

Forma Talpeda() {
  Forma f;
  f.primeiraLinha = 28, f.limite = 24;
  f.xx = {3, 112}, f.numero = {1, 147}, f.numeroPe = {81, 147};
  f.natureza = {9, 2}, f.fonteNatureza = print::comp20, f.codigoNatureza = {9, 48};
  f.nome = {13, 3}, f.documento = {13, 104}, f.emissao = {13, 150};
  f.endereco = {16, 3}, f.bairro = {16, 90}, f.cep = {16, 119}, f.entrada = {16, 150};
  f.cidade = {19, 3}, f.fone = {19, 66}, f.uf = {19, 95}, f.inscricao = {19, 103}, f.hora = {19, 150};
  f.cCodigo = 1, f.cDescricao = 10, f.cQuantidade = 53, f.cClassificacao = 64, f.cSituacao = 70, f.cUnidade = 75,
  f.cPeso = 79, f.cUnitario = 88, f.cTotal = 110, f.cAliquota = 132;
  f.cObservacao = 10;
  f.lImpostos = 53;
  // An array member cannot be assigned from a braced list, hence the local array and the copy here
  // and for the groups below.
  const int impostos[5] = {18, 45, 80, 110, 145};
  std::copy(impostos, impostos + 5, f.cImpostos);
  f.lTotais = 56;
  const int totais[5] = {19, 45, 80, 110, 145};
  std::copy(totais, totais + 5, f.cTotais);
  f.lTransp1 = 60;
  const int t1[4] = {3, 92, 98, 133};
  std::copy(t1, t1 + 4, f.cTransp1);
  f.lTransp2 = 62;
  const int t2[4] = {3, 80, 119, 133};
  std::copy(t2, t2 + 4, f.cTransp2);
  f.lVolume = 65;
  const int v[4] = {11, 23, 117, 145};
  std::copy(v, v + 4, f.cVolume);
  f.lReferencia = 68;
  for (int c : {18, 45, 80, 110, 145}) f.asteriscos.push_back({53, c, "********"});
  for (int c : {19, 45, 80, 110, 145}) f.asteriscos.push_back({56, c, "********"});
  // These positions are independent of cTransp1, cTransp2 and cVolume and do not all equal them:
  // the volume count is printed at column 11, its asterisks start at column 5. Moving a box means
  // changing both places.
  f.asteriscos.insert(f.asteriscos.end(), {{60, 2, "********"},
                                           {60, 92, "*"},
                                           {60, 98, "********"},
                                           {60, 133, "********"},
                                           {62, 3, "********"},
                                           {62, 80, "********"},
                                           {62, 119, "**"},
                                           {62, 133, "********"},
                                           {65, 5, "********"},
                                           {65, 23, "********"},
                                           {65, 117, "********"},
                                           {65, 145, "********"}});
  return f;
}

Forma Morvilo() {
  Forma f;
  f.primeiraLinha = 27, f.limite = 25;
  f.xx = {2, 115}, f.numero = {3, 147}, f.numeroPe = {83, 147};
  f.natureza = {9, 3}, f.fonteNatureza = print::comp17, f.codigoNatureza = {9, 55};
  f.nome = {12, 3}, f.documento = {12, 104}, f.emissao = {12, 150};
  f.endereco = {14, 3}, f.bairro = {14, 90}, f.cep = {14, 119}, f.entrada = {14, 150};
  f.cidade = {16, 3}, f.fone = {16, 64}, f.uf = {16, 93}, f.inscricao = {16, 103}, f.hora = {16, 150};
  f.cCodigo = 2, f.cDescricao = 14, f.cQuantidade = 61, f.cClassificacao = 71, f.cSituacao = 79, f.cUnidade = 89,
  f.cPeso = 100, f.cUnitario = 120, f.cTotal = 140, f.cAliquota = 153;
  f.cObservacao = 11;
  f.lImpostos = 52;
  const int impostos[5] = {19, 50, 85, 115, 145};
  std::copy(impostos, impostos + 5, f.cImpostos);
  f.lTotais = 54;
  std::copy(impostos, impostos + 5, f.cTotais);
  f.lTransp1 = 58;
  const int t1[4] = {3, 99, 107, 133};
  std::copy(t1, t1 + 4, f.cTransp1);
  f.lTransp2 = 60;
  const int t2[4] = {3, 96, 126, 133};
  std::copy(t2, t2 + 4, f.cTransp2);
  f.lVolume = 62;
  const int v[4] = {11, 23, 125, 149};
  std::copy(v, v + 4, f.cVolume);
  f.numeroRodape = {69, 108};
  f.lReferencia = 64;
  for (int l : {52, 54})
    for (int c : {19, 50, 85, 115, 145}) f.asteriscos.push_back({l, c, "********"});
  f.asteriscos.insert(f.asteriscos.end(), {{58, 3, "********"},
                                           {58, 99, "*"},
                                           {58, 107, "********"},
                                           {58, 133, "********"},
                                           {60, 3, "********"},
                                           {60, 96, "********"},
                                           {60, 126, "**"},
                                           {60, 133, "********"},
                                           {62, 11, "*****"},
                                           {62, 23, "*****"},
                                           {62, 125, "********"},
                                           {62, 149, "********"}});
  return f;
}

// The item query of the family with the number of its rows on every row,
// in the order of the printed description (a discount by its label), then
// by the returned invoice.
std::string SqlItensPorDescricao(const nota_devolucao::Consultas& c) {
  // The family query is wrapped so that the count covers its finished rows and the sort can use
  // its output columns. The NVL calls turn missing ids and percentages into 0, which puts those
  // rows ahead of the positive ones; Oracle would otherwise sort nulls last.
  return "SELECT I.*, COUNT(1) OVER () QTD_ITENS FROM (" + nota_devolucao::SqlItens(c) +
         ") I ORDER BY NVL(I.DESCRICAO_PRODUTO, CASE I.TIPO_DESCONTO"
         " WHEN 'PR' THEN 'DESCONTO PROMOCIONAL.....:  ' WHEN 'CO' THEN 'DESCONTO CONCEDIDO.......:  ' ELSE ' ' END),"
         " NVL(I.ID_DEVOLUCAO_CLIENTE_NOTA, 0), NVL(I.ID_DEVOLUCAO_CLIENTE_ITEM, 0), NVL(I.PERCENTUAL_DESCONTO, 0)";
}

// One row: a returned product, a discount, or a text (a row without a
// product code that carries an observation).
struct Linha {
  enum Tipo { Produto, Desconto, Texto } tipo = Produto;
  std::string codigo, descricao, classificacao, situacao, unidade, texto;
  double quantidade = 0, peso = 0, unitario = 0, total = 0, aliquota = 0, desconto = 0;
  bool semAliquota = false;  // no ICMS-group row for the client's region: the rate stays empty
  int qtdItens = 0;          // the rows of the whole query, the same on every row
  // Printer lines it takes: one, or one per line of its text.
  int Linhas() const {
    // Has to agree with the way ImprimeTextoLinhas breaks the text, or the fit test in Compoe goes
    // wrong. "A\rB" takes two lines, and so does "A\r", because a closing carriage return still
    // moves on a row.
    return tipo == Texto ? 1 + static_cast<int>(std::count(texto.begin(), texto.end(), '\r')) : 1;
  }
};

using impressao::Campo;
using impressao::Numero;

std::vector<Linha> Linhas(NotaDevolucao& n, const nota_devolucao::Consultas& c) {
  db::Query i(n.nota.GetDatabase());
  i.SQL().SetText(SqlItensPorDescricao(c));
  i.ParamByName("ID_DEVOLUCAO_CLIENTE").SetValue(n.nota.FieldByName("ID_DEVOLUCAO_CLIENTE").Value());
  i.Open();
  std::vector<Linha> linhas;
  for (; !i.Eof(); i.Next()) {
    Linha l;
    l.codigo = Campo(i, "CODIGO_PRODUTO");
    l.texto = RemoveAcentosSimbolos(Campo(i, "OBSERVACAO"));
    // The product code decides first, so a product that also has an observation stays a product
    // and its observation is not printed. Without a code, the cleaned text tells a text row from a
    // discount.
    l.tipo = !l.codigo.empty() ? Linha::Produto : l.texto.empty() ? Linha::Desconto : Linha::Texto;
    l.descricao = l.tipo == Linha::Desconto ? nota_devolucao::RotuloDesconto(i) : Campo(i, "DESCRICAO_PRODUTO");
    l.classificacao = Campo(i, "CLASSIFICACAO_FISCAL");
    l.situacao = Campo(i, "CODIGO_SITUACAO_TRIBUTARIA");
    l.unidade = Campo(i, "CODIGO_UNIDADE_MEDIDA");
    l.quantidade = Numero(i, "QUANTIDADE");
    l.peso = Numero(i, "PESO");
    l.unitario = Numero(i, "VALOR_UNITARIO");
    l.total = Numero(i, "VALOR_TOTAL_PRODUTO");
    l.aliquota = Numero(i, "ALIQUOTA_ICMS");
    // Kept apart from the value so that a rate of zero is still printed while a missing one leaves
    // the column blank.
    l.semAliquota = i.FieldByName("ALIQUOTA_ICMS").IsNull();
    l.desconto = Numero(i, "VALOR_DESCONTO");
    l.qtdItens = static_cast<int>(Numero(i, "QTD_ITENS"));
    linhas.push_back(l);
  }
  i.Close();
  return linhas;
}

// The observation joined into one line, in lines of 141 characters, the
// rest trimmed before each one.
std::vector<std::string> LinhasObservacao(const std::string& observacao) {
  std::vector<std::string> linhas;
  // An observation of 300 characters with no blanks at the cuts gives lines of 141, 141 and 18.
  // Each pass removes at least one character, so the loop ends; a blank observation gives no
  // lines. The two-argument function of the same name in nota_saida is a different one, which adds
  // a prefix and asterisks.
  std::string resto = RetiraEspacos(JuntaLinhas(observacao));
  while (!resto.empty()) {
    linhas.push_back(Copia(resto, 1, kLarguraObservacao));
    resto = RetiraEspacos(Copia(resto, kLarguraObservacao + 1, Comprimento(resto)));
  }
  return linhas;
}

// Serves one return: it keeps references to the return, the form table and the printer, which must
// all outlive it. Compoe is the single entry point, and the page callbacks it sets up capture this
// object.
class Composicao {
 public:
  Composicao(NotaDevolucao& n, const Forma& f) : n_(n), f_(f), rd_(n.rd) {}

  void Compoe(const std::vector<Linha>& linhas) {
    impressao::Continuacao c;
    c.primeiraLinha = c.primeiraLinhaSeguinte = f_.primeiraLinha;
    c.capacidade = c.capacidadeSeguinte = f_.limite;
    c.aTransportar = [this](int, double total) {
      // Under the last line used: on a full page the line below the item area.
      const std::string texto = "A TRANSPORTAR....           " + Mascara("##,###,##0.00", total);
      // Stores the line and the last column of the text, which Asteriscos needs afterwards: a text
      // of 36 characters starting at column 10 ends at 45.
      transporte_ = {paginas_->LinhaSeguinte(), 10 + Comprimento(texto) - 1};
      rd_.Imp(transporte_.l, 10, texto);
    };
    c.asteriscos = [this](int) { Asteriscos(); };
    c.cabecalho = [this](int) { Cabecalho(); };
    c.deTransporte = [this](int, int linha, double total) {
      rd_.Imp(linha, 10, "DE TRANSPORTE....           " + Mascara("##,###,##0.00", total));
    };
    impressao::PaginasContinuadas paginas(&rd_, c);
    // The aTransportar callback reads this pointer, so it is set before any row can turn the page.
    // It points at a local variable and is valid only while Compoe runs.
    paginas_ = &paginas;
    // The first page's header is drawn directly; the cabecalho callback serves the pages that
    // follow.
    Cabecalho();
    const std::vector<std::string> observacao = LinhasObservacao(n_.Texto("OBSERVACOES"));
    for (size_t k = 0; k < linhas.size(); ++k) {
      const Linha& l = linhas[k];
      // The last row goes on with the observation lines: when together they
      // do not fit, it moves to the next page (unless this one holds nothing yet).
      if (static_cast<int>(k) + 1 == l.qtdItens) {
        // LinhaSeguinte tells which line comes next without taking it, unlike ProximaLinha. A
        // later page already counts one used line, its "DE TRANSPORTE", so one line there still
        // means an empty page.
        const int usadas = paginas.LinhaSeguinte() - f_.primeiraLinha;
        const int vazia = paginas.Pagina() == 1 ? 0 : 1;
        // On Talpeda, with 18 lines used, a one-line last row and 5 observation lines make 24 and
        // stay. With 20 used they make 26, over the limit of 24, and the page turns first. The
        // test against vazia avoids leaving a page without rows when the block is too long for any
        // page.
        if (usadas > vazia && usadas + l.Linhas() + static_cast<int>(observacao.size()) > f_.limite) paginas.Continua();
      }
      int linha = paginas.ProximaLinha();
      Item(linha, l, paginas);
      // Added after the row has its line, so a page turned to make room for this row carries the
      // total of the earlier rows without it. Discounts and texts do not enter the carried total.
      if (l.tipo == Linha::Produto) paginas.Soma(l.total);
    }
    // Below the last row, never split by a page change; without rows, none.
    if (!linhas.empty()) {
      int linha = paginas.LinhaSeguinte();
      for (const std::string& o : observacao) rd_.Imp(linha++, f_.cObservacao, o);
    }
    // Reached once, after the last row, so the real values land on the last page while the pages
    // before it got asterisks.
    Fechamento();
  }

 private:
  void Imp(const Pos& p, const std::string& t) {
    if (p.c > 0) rd_.Imp(p.l, p.c, t);
  }

  // The header of every page, with the number at its top and its foot.
  void Cabecalho() {
    Imp(f_.xx, "XX");
    rd_.ImpF(f_.numero.l, f_.numero.c, n_.NumeroImpresso(), {print::expandido});
    // The foot number belongs here and not in Fechamento, which runs on the last page alone: pages
    // that continue need it too.
    rd_.ImpF(f_.numeroPe.l, f_.numeroPe.c, n_.NumeroImpresso(), {print::expandido});
    rd_.ImpF(f_.natureza.l, f_.natureza.c, n_.DescricaoNatureza(), {f_.fonteNatureza});
    Imp(f_.codigoNatureza, n_.Texto("CODIGO_NATUREZA_OPERACAO"));
    Imp(f_.nome, n_.Texto("RAZAO_SOCIAL_CLIENTE"));
    Imp(f_.documento, n_.DocumentoCliente());
    Imp(f_.emissao, n_.Data("DATA_EMISSAO"));
    Imp(f_.endereco, n_.Texto("ENDERECO_CLIENTE"));
    Imp(f_.bairro, n_.Texto("BAIRRO_CLIENTE"));
    Imp(f_.cep, n_.Texto("CEP_CLIENTE"));
    Imp(f_.entrada, n_.Data("DATA_ENTRADA"));
    Imp(f_.cidade, n_.Texto("CIDADE_CLIENTE"));
    Imp(f_.fone, n_.Texto("FONE_CLIENTE"));
    Imp(f_.uf, n_.Texto("UF_CLIENTE"));
    Imp(f_.inscricao, n_.Texto("INSCRICAO_ESTADUAL_CLIENTE"));
    Imp(f_.hora, n_.Texto("HORA_ENTRADA"));
  }

  void Item(int& linha, const Linha& l, impressao::PaginasContinuadas& paginas) {
    if (l.tipo == Linha::Texto) {
      // Each later line of the text takes the next line of the area, which may change the page.
      int contador = 0;
      // ImprimeTextoLinhas has already added one to linha when it calls back; the callback
      // replaces that value with the line the page counter gives, which after a page change is
      // near the top of the area. The count it keeps in contador is not used here.
      ImprimeTextoLinhas(rd_, linha, contador, l.texto, 8, [&] { linha = paginas.ProximaLinha(); });
      return;
    }
    if (l.tipo == Linha::Desconto) {
      rd_.Imp(linha, f_.cDescricao, Copia(l.descricao, 1, 40));
      // Right-aligned over columns 135 to 144, so an amount of five characters starts at 140. A
      // discount of zero or less prints its label without an amount.
      if (l.desconto > 0) rd_.Imp(linha, 135, RetRec(Mascara("#,0.00;0", l.desconto), 10));
      return;
    }
    double codigo = 0;
    // A numeric code goes through the mask and loses its leading zeros, "000123" becoming "123"; a
    // code that is not a number is printed as stored.
    rd_.Imp(linha, f_.cCodigo,
            AlinhaDireita(db::TryStrToFloat(l.codigo, codigo) ? Mascara("#######", codigo) : l.codigo, 7));
    // The cuts keep each text out of the next column. On Talpeda the description ends at 49 before
    // the quantity at 53, the classification at 68 before 70, and the unit at 77 before 79.
    rd_.Imp(linha, f_.cDescricao, Copia(l.descricao, 1, 40));
    rd_.Imp(linha, f_.cQuantidade, AlinhaDireita(Mascara("00#.###", l.quantidade), 8));
    rd_.Imp(linha, f_.cClassificacao, Copia(l.classificacao, 1, 5));
    rd_.Imp(linha, f_.cSituacao, l.situacao);
    rd_.Imp(linha, f_.cUnidade, Copia(l.unidade, 1, 3));
    rd_.Imp(linha, f_.cPeso, AlinhaDireita(Mascara("#,###,###.000", l.peso), 10));
    rd_.Imp(linha, f_.cUnitario, AlinhaDireita(Mascara(kMoeda, l.unitario), 10));
    rd_.Imp(linha, f_.cTotal, AlinhaDireita(Mascara(kMoeda, l.total), 10));
    if (!l.semAliquota) rd_.Imp(linha, f_.cAliquota, Mascara("#0.0", l.aliquota));
  }

  // The value boxes of a page that continues. Where "A TRANSPORTAR" stands on
  // a box line (Morvilo's tax box), the boxes under its text keep the text.
  void Asteriscos() {
    for (const Preenchimento& p : f_.asteriscos) {
      if (p.l == transporte_.l && p.c <= transporte_.c) continue;
      rd_.Imp(p.l, p.c, p.texto);
    }
  }

  void Fechamento() {
    const auto moeda = [&](const char* coluna) { return Mascara(kMoeda, n_.Valor(coluna)); };
    // The order follows the columns in cImpostos, left to right on the form.
    const char* impostos[5] = {"BASE_ICMS", "IMPOSTO_ICMS", "BASE_ICMS_SUBSTITUICAO", "IMPOSTO_ICMS_SUBSTITUICAO",
                               "TOTAL_PRODUTOS"};
    for (int k = 0; k < 5; ++k) rd_.Imp(f_.lImpostos, f_.cImpostos[k], moeda(impostos[k]));
    rd_.Imp(f_.lTotais, f_.cTotais[0], moeda("FRETE"));
    rd_.Imp(f_.lTotais, f_.cTotais[1], "0,00");
    rd_.Imp(f_.lTotais, f_.cTotais[2], moeda("DESPESAS_ACESSORIAS"));
    rd_.Imp(f_.lTotais, f_.cTotais[3], moeda("VALOR_TOTAL_IPI"));
    rd_.Imp(f_.lTotais, f_.cTotais[4], moeda("VALOR_TOTAL"));
    rd_.Imp(f_.lTransp1, f_.cTransp1[0], n_.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    rd_.Imp(f_.lTransp1, f_.cTransp1[1], n_.Texto("TIPO_FRETE"));
    rd_.ImpF(f_.lTransp1, f_.cTransp1[2], n_.Texto("PLACA_VEICULO"), {print::comp12});
    rd_.Imp(f_.lTransp1, f_.cTransp1[3], n_.Texto("CGC_TRANSPORTADORA"));
    rd_.Imp(f_.lTransp2, f_.cTransp2[0], n_.Texto("ENDERECO_TRANSPORTADORA"));
    rd_.Imp(f_.lTransp2, f_.cTransp2[1], n_.Texto("CIDADE_TRANSPORTADORA"));
    rd_.Imp(f_.lTransp2, f_.cTransp2[2], n_.Texto("UF_TRANSPORTADORA"));
    rd_.Imp(f_.lTransp2, f_.cTransp2[3], n_.Texto("INSCRICAO_ESTADUAL_TRANSP"));
    // A missing count leaves the box empty instead of showing a zero; the mask prints a whole
    // count without decimals.
    rd_.Imp(f_.lVolume, f_.cVolume[0],
            n_.Nulo("QUANTIDADE_VOLUMES") ? "" : db::FormatFloat("0.##########", n_.Valor("QUANTIDADE_VOLUMES")));
    rd_.Imp(f_.lVolume, f_.cVolume[1], n_.Texto("ESPECIE_VOLUMES"));
    rd_.Imp(f_.lVolume, f_.cVolume[2], AlinhaDireita(Mascara("#,##0.000", n_.Valor("PESO_BRUTO")), 9));
    rd_.Imp(f_.lVolume, f_.cVolume[3], AlinhaDireita(Mascara("#,##0.000", n_.Valor("PESO_LIQUIDO")), 9));
    if (f_.numeroRodape.c > 0) Imp(f_.numeroRodape, n_.NumeroImpresso());
    // The heading, then as many returned invoices as there are lines down to 77.
    db::Query& r = n_.Referenciadas();
    if (r.Eof()) return;
    int linha = f_.lReferencia;
    rd_.Imp(linha, 3, "ENTRADA DEVOLUCAO REFERENTE A:");
    for (; linha < 77 && !r.Eof(); r.Next())
      rd_.Imp(++linha, 3,
              "NOTA FISCAL Nro. " + Campo(r, "NOTA_SAIDA") + " EMITIDA EM: " +
                  (r.FieldByName("DATA_EMISSAO").IsNull()
                       ? std::string()
                       : db::FormatDateTime("dd/mm/yyyy", r.FieldByName("DATA_EMISSAO").AsDateTime())));
  }

  NotaDevolucao& n_;
  const Forma& f_;
  print::ImpressoraMatricial& rd_;
  impressao::PaginasContinuadas* paginas_ = nullptr;
  Pos transporte_;  // the line of "A TRANSPORTAR" and the column of its last character
};

void Imprime(void* dono, void* impressora, const Forma& f) {
  double empresa = 0;
  try {
    empresa = nota_devolucao::EmpresaDevolucaoAtual(dono, kMarca);
  } catch (const std::exception&) {
    // Without the company the form is not known: nothing prints.
    Application->MessageBox("Nota Fiscal não encontrada para impressão.", ".:: Advertência ::.",
                            ui::MB_ICONWARNING | ui::MB_OK);
    return;
  }
  // Must come before the layout is built: a return of company 4 or 5 belongs to another form, and
  // the steps below are for the remaining companies.
  impressao::DespachaIrma(empresa, {{4, [&] { ImprimeNotaDevolucaoVessaroSelbra(dono, impressora); }},
                                    {5, [&] { ImprimeNotaDevolucaoVessaroDunqui(dono, impressora); }}});
  nota_devolucao::Layout l;
  l.pagina = {88, 165, print::TamanhoLPP::Oito, print::FonteTamanho::S20cpp};
  l.consultas.marcaPrograma = kMarca;
  l.setup = true;
  l.guarda = nota_devolucao::Guarda::Devolucao;
  const nota_devolucao::Consultas& consultas = l.consultas;
  // Captures by reference, which holds because l lives until nota_devolucao::Imprime returns and
  // the form table is a static of the entry point.
  l.compoe = [&f, &consultas](NotaDevolucao& n) { Composicao(n, f).Compoe(Linhas(n, consultas)); };
  nota_devolucao::Imprime(dono, impressora, l);
}

}  // namespace

void ImprimeNotaDevolucaoVessaroTalpeda(void* dono, void* impressora) {
  // Built on the first call and kept, since Imprime and its callback work with a reference to it.
  static const Forma f = Talpeda();
  Imprime(dono, impressora, f);
}

void ImprimeNotaDevolucaoVessaroMorvilo(void* dono, void* impressora) {
  static const Forma f = Morvilo();
  Imprime(dono, impressora, f);
}

void RegistraLayoutsNotaDevolucaoTalpedaMorvilo() {
  // The text is the name the layout is registered under and does not follow the function's C++
  // name, so renaming the function leaves it unchanged.
  RegistraLayoutImpressao("ImprimeNotaDevolucaoVessaroTalpeda", TipoImpressao::NotaDevolucao,
                          ImprimeNotaDevolucaoVessaroTalpeda);
  RegistraLayoutImpressao("ImprimeNotaDevolucaoVessaroMorvilo", TipoImpressao::NotaDevolucao,
                          ImprimeNotaDevolucaoVessaroMorvilo);
}

// The Abrenta firm's three outgoing-invoice forms on the layout kit, one job
// per invoice in ascending stored number. The invoice keeps its stored
// number. Before anything of an invoice is composed its printer port (by
// billing type, not on the chemicals form) and its company's series are
// checked; a missing one is told to the clerk and stops the run, the invoices
// before it printed and marked. The parameters are those of the session's
// current company. The write-back (situation "I" with the series, the order's
// print date) runs only once the invoice's job went out.
#include "printing/U_ImpressaoNotaSaidaAbrenta.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "billing/U_Nota_Faturada.h"
#include "foundation/LayoutsImpressao.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"
#include "printing/ExecucaoImpressao.h"
#include "printing/U_ImpressaoNotaSaida.h"
#include "printing/CamposConsulta.h"

using namespace nota_saida;

namespace {

// The last digit before the decimal point and both decimals are "0" places, so a zero amount still
// prints as a figure instead of leaving its box blank.
constexpr const char* kMoeda = "###,###,##0.00";
constexpr const char* kResumo = "#,###,##0.00";
constexpr const char* kAutorizacao = "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32";
// The seal row the item query gives for a load list sealed with a blank number.
constexpr const char* kLacreVazio = "NUMERO DO LACRE..........:  .";

// The model steers what the positions in Forma cannot express: the skipped seal row, the source of
// the observations, the due dates, the closing rows and which dialog the run shows. Differences of
// place alone belong in Forma.
enum class Modelo { Abrenta, Quimica, Abrentix };

// Row and column on the sheet. Column 0 means that the block does not exist on the form, because
// Imp and ImpF drop a text without a positive column; that is why the builders switch a block off
// with an empty Pos.
struct Pos {
  int l = 0, c = 0;
};

// What sets the three forms apart.
struct Forma {
  // The defaults from here down are the Abrenta form's own values, and the other two builders
  // override only what differs. Changing a default therefore also moves that block on whichever of
  // those forms does not set it.
  Modelo modelo = Modelo::Abrenta;
  std::string marca;  // program tag of the layout's own statements
  int colunas = 96;
  bool gerenciador = false;
  // When true, Verifica looks up a port by billing type and refuses the invoice without one; when
  // false the printer keeps the port it already has.
  bool portaPorTipo = true;
  // header
  Pos xx{4, 106}, numero{4, 144}, natureza{9, 2}, codigoNatureza{9, 49}, nome{12, 2}, documento{12, 104},
      emissao{12, 148}, endereco{14, 4}, bairro{14, 90}, cep{14, 124}, saida{14, 148}, cidade{16, 4}, fone{16, 66},
      uf{16, 95}, inscricao{16, 106}, selo{17, 10};  // selo.c 0: no seal line
  // rows
  int linhaInicial = 19, primeira = 14, seguinte = 13;
  // Columns of a product row. A weight column of 0 leaves the weight out. Rows without a product
  // code do not use these: their description and amount go to fixed columns 12 and 120 in Item.
  int cCodigo = 2, cDescricao = 12, cPeso = 58, cClassificacao = 70, cSituacao = 75, cUnidade = 81,
      cQuantidade = 87, cUnitario = 100, cTotal = 120, cAliquota = 136;
  const char* mascaraAliquota = "#0.0";
  bool ipi = false;  // the IPI rate at 142 and value at 150, no weight column
  int cTexto = 2;    // text rows
  // lower blocks
  Pos autorizacao{36, 12};  // continuation only; c 0: none
  int lImpostos = 39, lTotais = 41;
  int lTransp1 = 44;
  // Two sets of columns for the same transport row: the asterisks of a sheet that continues and
  // the values of the last sheet. They differ slightly here (98 against 99), so a shift of the row
  // has to be made in both.
  std::array<int, 4> asteriscosTransp1{2, 98, 102, 128}, transp1{2, 99, 102, 128};
  int lTransp2 = 46;
  std::array<int, 4> transp2{2, 82, 120, 128};
  int lVolume = 48;
  std::array<int, 4> volume{12, 20, 116, 142};  // volumes, species, gross and net weight
  int cMarca = 50;
  Pos observacoes{38, 40}, pedido{49, 30}, folha{56, 2};
  Pos cliente{61, 30}, valorTotal{61, 95}, local{62, 30}, rodape{62, 144};
  int larguraCliente = 60;
  const char* rotuloTotalFinal = "Valor Total: ";
  // after the rows
  int linhaObservacoes = 34;
  bool observacaoSempre = false;
  int linhaCorpo = 36, larguraCorpo = 85;
  Pos autorizacaoFinal{36, 88};  // the last sheet of several; c 0: none
  // Starts count from 1 and follow from the sizes before them: 1 + 143 = 144 and 144 + 143 = 287.
  // If a size changes, the later starts must change with it, or characters are lost or printed
  // twice. Text past the last piece is not printed.
  std::vector<std::array<int, 3>> pecasObservacao{{1, 143, 2}, {144, 143, 2}, {287, 143, 2}};  // start, size, column
  // tax summary, guideline prices, abroad
  Pos resumo{50, 2};
  int linhaPauta = 52, linhaUltimaPauta = 56;  // G and L of a one-sheet invoice (L one less on several)
  Pos contrato{49, 60};
  int linhaObservacaoNota = 50, pecasObservacaoNota = 3;
  Pos cotacao{53, 2};
  // Rows handed to Fechamento as the starting point of the closing lines, for a client with a
  // state and for one abroad. The Abrentix form ignores them and closes at row 60.
  int linhaFimBrasil = 56, linhaFimExterior = 58;
  std::array<int, 4> cClassificacoes{2, 18, 34, 50};
};

// Only the program tag is set, since the member defaults already describe this form.
Forma FormaAbrenta() {
  Forma f;
  f.marca = "/*PRG#6197*/";
  return f;
}

// The empty positions take the seal line and both authorization lines off this form, and the
// weight column of 0 makes room for the IPI columns. What is not assigned, such as the first item
// row and the tax rows, stays as on the Abrenta form.
Forma FormaQuimica() {
  Forma f;
  f.modelo = Modelo::Quimica;
  f.marca = "/*PRG#6811*/";
  f.colunas = 166;
  f.gerenciador = true;
  f.portaPorTipo = false;
  f.xx = {4, 108}, f.natureza = {9, 5}, f.codigoNatureza = {9, 50}, f.nome = {12, 5}, f.documento = {12, 105};
  f.endereco = {14, 5}, f.cidade = {16, 5}, f.uf = {16, 96}, f.selo = {};
  // With rows starting after 19, fifteen items fill rows 20 to 34 and the carried-over total takes
  // 35, just above the observations at 36. A following sheet loses one item to its "DE TRANSPORTE"
  // line, hence 14.
  f.primeira = 15, f.seguinte = 14;
  f.cCodigo = 6, f.cDescricao = 22, f.cPeso = 0, f.cClassificacao = 63, f.cSituacao = 67, f.cUnidade = 75,
  f.cQuantidade = 82, f.cUnitario = 97, f.cTotal = 112, f.cAliquota = 135;
  f.mascaraAliquota = "#0";
  f.ipi = true;
  f.cTexto = 3;
  f.autorizacao = {};
  f.asteriscosTransp1 = {4, 100, 104, 128}, f.transp1 = {4, 100, 104, 128};
  f.transp2 = {4, 84, 122, 128};
  f.volume = {12, 22, 118, 144};
  f.cMarca = 52;
  f.pedido = {50, 30}, f.folha = {56, 3};
  f.cliente = {61, 31}, f.valorTotal = {61, 96}, f.local = {62, 31}, f.rodape = {62, 142};
  f.linhaObservacoes = 36, f.observacaoSempre = true, f.linhaCorpo = 37, f.larguraCorpo = 140;
  f.autorizacaoFinal = {};
  f.pecasObservacao = {{1, 150, 3}, {151, 145, 3}, {296, 150, 6}};
  f.resumo = {51, 3};
  f.contrato = {50, 60}, f.linhaObservacaoNota = 51, f.pecasObservacaoNota = 2;
  f.linhaFimExterior = 56;
  f.cClassificacoes = {3, 18, 34, 50};
  return f;
}

// Everything sits lower on this sheet than on the Abrenta one, so rows, boxes and footer are moved
// together. The port lookup by billing type stays on, as it is the default.
Forma FormaAbrentix() {
  Forma f;
  f.modelo = Modelo::Abrentix;
  f.marca = "/*PRG#6721*/";
  f.colunas = 166;
  f.gerenciador = true;
  f.xx = {8, 102}, f.natureza = {14, 2}, f.codigoNatureza = {14, 49}, f.nome = {17, 2}, f.documento = {17, 104},
  f.emissao = {17, 148}, f.endereco = {19, 4}, f.bairro = {19, 79}, f.cep = {19, 124}, f.saida = {19, 148};
  f.cidade = {21, 4}, f.fone = {21, 66}, f.uf = {21, 95}, f.inscricao = {21, 106}, f.selo = {22, 10};
  // Thirteen items fill rows 25 to 37 and the carried-over total takes 38, which leaves 39 for the
  // authorization line. The second value is one less because a following sheet opens with the "DE
  // TRANSPORTE" line.
  f.linhaInicial = 24, f.primeira = 13, f.seguinte = 12;
  f.cCodigo = 2, f.cDescricao = 12, f.cPeso = 72, f.cClassificacao = 83, f.cSituacao = 88, f.cUnidade = 94,
  f.cQuantidade = 99, f.cUnitario = 119, f.cTotal = 145, f.cAliquota = 156;
  f.cTexto = 3;
  f.autorizacao = {39, 12};
  f.lImpostos = 42, f.lTotais = 44;
  f.lTransp1 = 47, f.lTransp2 = 49, f.lVolume = 51;
  f.pedido = {52, 30}, f.folha = {52, 2};
  f.cliente = {63, 63}, f.valorTotal = {63, 115}, f.rodape = {63, 144}, f.local = {64, 30};
  f.larguraCliente = 50;
  f.rotuloTotalFinal = "Total: ";
  f.linhaObservacoes = 37, f.observacaoSempre = true, f.linhaCorpo = 39;
  f.autorizacaoFinal = {39, 88};
  f.pecasObservacao = {{1, 143, 3}, {144, 143, 3}, {287, 143, 3}};
  f.resumo = {53, 2};
  f.linhaPauta = 55, f.linhaUltimaPauta = 60;
  f.contrato = {52, 60}, f.linhaObservacaoNota = 53, f.pecasObservacaoNota = 7;
  f.cotacao = {55, 2};
  return f;
}

using impressao::Campo;
using impressao::Numero;
// Trims blanks, tabs and line ends on both sides. A text of nothing else becomes empty, which lets
// Verifica treat a blank port or series like a missing one.
std::string Apara(const std::string& s) {
  const auto inicio = s.find_first_not_of(" \t\r\n");
  if (inicio == std::string::npos) return {};
  return s.substr(inicio, s.find_last_not_of(" \t\r\n") - inicio + 1);
}
bool MesmoValor(double a, double b) { return std::llround(a * 100) == std::llround(b * 100); }

// One row of the item query.
struct Linha {
  // False when the row's product code is null, which marks an observation or other text row; Item
  // then prints it without the product columns.
  bool produto = false;
  std::string codigo, descricao, classificacao, situacao, unidade, observacao, tipoFrete;
  db::Value sequencialProduto;
  double peso = 0, quantidade = 0, unitario = 0, total = 0, aliquota = 0, aliquotaIpi = 0, valorIpi = 0;
};

// The billing type of an invoice, which names its printer port.
int TipoFaturamento(const std::string& especie, double categoria) {
  if (especie == "NS" && categoria == 99) return 4;
  if (especie == "NA" && categoria == 150) return 5;
  return 3;
}

// Composes the pages of one invoice. It keeps references to the form description, the invoice and
// the connection, so it must not outlive them, and it is meant for a single Compoe call: the rows
// and classifications are appended to its lists and never cleared, so a second call would print
// them twice.
class Composicao {
 public:
  Composicao(const Forma& f, NotaAtual& n, db::Connection& c) : f_(f), n_(n), rd_(n.rd), c_(c) {}

  // Loads the item rows first, because the number of sheets has to be known before the first
  // footer ("Folha 01 / 03") is printed. After that it works down the paper: header, items with
  // page changes, notes, totals, and the closing part for a client at home or abroad.
  void Compoe() {
    TF_Nota_Faturada& form = n_.f;
    chave_ = n_.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value();
    pedido_ = n_.nota.FieldByName("SEQUENCIAL_PEDIDO").Value();
    const db::Query& p = form.Q_Parametros;

    Linhas();
    const int r = static_cast<int>(linhas_.size());
    // The rows beyond the first sheet are divided by the capacity of the following ones, rounding
    // up. On the Abrenta form 27 rows give 1 + (13 + 12) / 13 = 2 sheets, and 28 rows give 1 + (14
    // + 12) / 13 = 3. No rows at all still make one sheet. The page change below must follow the
    // same capacities, or the printed count would be wrong.
    folhas_ = r <= f_.primeira ? 1 : 1 + (r - f_.primeira + f_.seguinte - 1) / f_.seguinte;

    Cabecalho(true);
    int linha = f_.linhaInicial, naFolha = 0, folha = 0;
    double soma = 0;
    bool pendente = false;
    for (size_t k = 0; k < linhas_.size(); ++k) {
      const Linha& l = linhas_[k];
      ++linha;
      // The running total is carried to the new sheet just before its next item, and the extra row
      // it takes is why following sheets hold one item less. A total of zero prints no such line.
      if (pendente && soma > 0) {
        Imp(linha, 10, "DE TRANSPORTE .....  " + Mascara(kMoeda, soma));
        pendente = false;
        ++linha;
      }
      Item(linha, l);
      soma = db::RoundSignificant(soma + l.total);
      ++naFolha;
      const int capacidade = folha == 0 ? f_.primeira : f_.seguinte;
      // A sheet is broken only when another row is still to come, so an invoice that exactly fills
      // its last sheet does not get an empty one after it. The running total is printed under the
      // last item before the change.
      if (naFolha == capacidade && r > f_.primeira && k + 1 < linhas_.size()) {
        ++linha;
        Imp(linha, 28, "A TRANSPORTAR....    " + Mascara("##,###,##0.00", soma));
        ++folha;
        // The asterisks, sheet line and footer belong to the sheet just filled, so they have to be
        // printed before the page advances. `folha` has already been raised, so it is the number
        // of that sheet counted from 1.
        Continuacao(folha);
        rd_.Novapagina();
        Cabecalho(false);
        linha = f_.linhaInicial;
        naFolha = 0;
        pendente = true;
      }
    }

    // Classifications, tax observations and the order's body note.
    ++linha;
    std::string ncm;
    // The list is joined in the order of the query, for example "A / B". The pairs are distinct,
    // not the fiscal codes, so one code held under two classifications appears twice.
    for (const auto& [codigo, classificacao] : classificacoes_) ncm += (ncm.empty() ? "" : " / ") + classificacao;
    Imp(linha, 2, "NCM: " + ncm);
    linha = f_.linhaObservacoes;
    Observacoes(linha);
    {
      db::Query o(n_.nota.GetDatabase());
      o.SQL().SetText("SELECT " + f_.marca + " SUBSTR(REPLACE(P.OBSERVACAO_CORPO_NOTA, CHR(13), ''), 1, " +
                      std::to_string(f_.larguraCorpo) +
                      ") OBSERVACAO FROM TALVO_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
      o.ParamByName("SEQUENCIAL_PEDIDO").SetValue(pedido_);
      o.Open();  // a failure here stops the run: the invoice's page would lack its note
      if (!o.Eof()) {
        // The body note has its own fixed row, however many observation lines came before it. An
        // order without a note prints nothing here.
        linha = f_.linhaCorpo;
        ImprimeObservacao(Campo(o, "OBSERVACAO"), linha);
      }
    }
    // On a single-sheet invoice this line is left out; with several sheets the ones that continue
    // got theirs from Continuacao.
    if (folhas_ > 1 && f_.autorizacaoFinal.c) Imp(f_.autorizacaoFinal, kAutorizacao);

    // Totals and transport.
    form.Q_Frete.Close();
    form.Q_Frete.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(chave_);
    // The freight type is taken from the last item row that was kept, and is empty when the
    // invoice has no rows.
    form.Q_Frete.ParamByName("tipo_frete").SetAsString(linhas_.empty() ? std::string() : linhas_.back().tipoFrete);
    form.Q_Frete.Open();
    // Freight is hidden only when the parameter is 0 and the freight query does not answer with
    // type "1"; either of the two is enough to show it. This affects the freight box alone, the
    // invoice total prints as stored.
    const bool semFrete = Numero(p, "IMPRIME_FRETE_NOTA") == 0 &&
                          (form.Q_Frete.IsEmpty() || Campo(form.Q_Frete, "TIPO_FRETE") != "1");
    Totais(semFrete);

    // An empty client state is what marks a client abroad here, not the person type "E" used in
    // the header.
    if (!n_.Texto("UF_CLIENTE").empty())
      linha = Brasil(linha);
    else
      linha = Exterior();
    Fechamento(linha);
  }

 private:
  // The one gate for plain text: a column of 0 or an empty text prints nothing. Callers rely on it
  // to pass blocks a form lacks and columns that are null without checking first.
  void Imp(int l, int c, const std::string& t) {
    if (c > 0 && !t.empty()) rd_.Imp(l, c, t);
  }
  void Imp(const Pos& p, const std::string& t) { Imp(p.l, p.c, t); }
  void ImpF(const Pos& p, const std::string& t, print::TipoFonte fonte) {
    if (p.c > 0 && !t.empty()) rd_.ImpF(p.l, p.c, t, {fonte});
  }
  // Reads the number from the form, not from the NotaAtual, so Imprime has to store it there
  // before composing. It is padded to six digits: 1234 prints as "001234".
  std::string NumeroNota() const { return Mascara("000000", n_.f.numero_nota_inicial); }
  // One sign is enough, the species or the category, unlike the pairs in TipoFaturamento. Its use
  // is to keep the brand out of the volume row.
  bool Exportacao() const {
    const std::string e = n_.Texto("ESPECIE");
    const double cat = n_.Valor("CATEGORIA_PEDIDO_NOTA");
    return e == "NS" || e == "NA" || cat == 99 || cat == 150;
  }

  // Fills the two lists the rest of the class works from. The item query borrows the statement
  // text of Q_Item_Nota_Frig, so it is closed before its text is replaced and its parameter is set
  // afterwards. Skipped rows are left out before they reach the list, which keeps the sheet count
  // and the page changes in step with what is printed.
  void Linhas() {
    TF_Nota_Faturada& form = n_.f;
    db::Query& i = form.Q_Item_Nota;
    i.Close();
    i.SQL().SetText(form.Q_Item_Nota_Frig.SQL().Text());
    i.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(chave_);
    i.Open();
    for (; !i.Eof(); i.Next()) {
      Linha l;
      l.codigo = Campo(i, "CODIGO_PRODUTO");
      l.produto = !i.FieldByName("CODIGO_PRODUTO").IsNull();
      l.descricao = Campo(i, "DESCRICAO");
      // The chemicals form leaves out a seal row without a number: not printed, not counted.
      if (f_.modelo == Modelo::Quimica && l.descricao == kLacreVazio) continue;
      l.sequencialProduto = i.FieldByName("SEQUENCIAL_PRODUTO").Value();
      l.classificacao = Campo(i, "CODIGO_CLASSIFICACAO");
      l.situacao = Campo(i, "CODIGO_SITUACAO_TRIBUTARIA");
      l.unidade = Campo(i, "CODIGO_UNIDADE_MEDIDA");
      l.observacao = Campo(i, "OBSERVACAO_CORPO");
      l.tipoFrete = Campo(i, "TIPO_FRETE");
      l.peso = Numero(i, "PESO_LIQUIDO");
      l.quantidade = Numero(i, "QUANTIDADE");
      l.unitario = Numero(i, "VALOR_UNITARIO");
      l.total = Numero(i, "TOTAL_ITEM");
      l.aliquota = Numero(i, "ALIQUOTA_ICMS");
      l.aliquotaIpi = Numero(i, "ALIQUOTA_IPI");
      l.valorIpi = Numero(i, "VALOR_IPI");
      linhas_.push_back(l);
    }
    // The pairs are used twice, in the NCM line and in the closing block. The inner joins leave
    // out products without a fiscal classification, and DISTINCT keeps a classification shared by
    // several items to one entry.
    db::Query cf(n_.nota.GetDatabase());
    cf.SQL().SetText("SELECT " + f_.marca +
                     " DISTINCT CF.CODIGO_CLASSIFICACAO, CF.CODIGO_NCM CLASSIFICACAO_FISCAL"
                     "  FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
                     "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
                     "  JOIN TALVO_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = PR.ID_CLASSIFICACAO_FISCAL"
                     " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA"
                     " ORDER BY CF.CODIGO_CLASSIFICACAO, CF.CODIGO_NCM");
    cf.ParamByName("SEQ_NOTA").SetValue(chave_);
    cf.Open();
    for (; !cf.Eof(); cf.Next())
      classificacoes_.emplace_back(Campo(cf, "CODIGO_CLASSIFICACAO"), Campo(cf, "CLASSIFICACAO_FISCAL"));
  }

  // Repeated on each sheet so that it can be read on its own; only the fiscal seal line is limited
  // to the first, through `primeira`. The position of a missing block is passed on unchecked,
  // because Imp drops it.
  void Cabecalho(bool primeira) {
    Imp(f_.xx, "XX");
    ImpF(f_.numero, NumeroNota(), print::expandido);
    ImpF(f_.natureza, Copia(n_.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 40), print::comp17);
    Imp(f_.codigoNatureza, CodigoOperacao(n_.Texto("CODIGO_NATUREZA_OPERACAO")));
    Imp(f_.nome, n_.Texto("NOME_CLIENTE"));
    const std::string tipo = n_.Texto("TIPO_PESSOA");
    Imp(f_.documento, DocumentoCliente(tipo, n_.Texto("CGC_CLIENTE")));
    Imp(f_.emissao, n_.Data("DATA_EMISSAO"));
    Imp(f_.endereco, n_.Texto("ENDERECO_CLIENTE"));
    Imp(f_.bairro, n_.Texto("BAIRRO_CLIENTE"));
    Imp(f_.cep, n_.Texto("CEP_CLIENTE"));
    Imp(f_.saida, n_.Data("DATA_SAIDA"));
    Imp(f_.cidade, n_.Texto("CIDADE_CLIENTE"));
    Imp(f_.fone, n_.Texto("FONE_CLIENTE"));
    Imp(f_.uf, n_.Texto("UF_CLIENTE"));
    // A foreign client has no state registration to show, so the box reads "ISENTO" whatever is
    // stored.
    Imp(f_.inscricao, tipo == "E" ? std::string("ISENTO") : n_.Texto("INSCRICAO_ESTADUAL_CLIENTE"));
    if (primeira && f_.selo.c && Numero(n_.f.Q_Parametros, "UTILIZA_SELO_FISCAL") == 1)
      Imp(f_.selo, "ESTA NF ACOMPANHA SELO FISCAL N. " + n_.Texto("SELO_FISCAL"));
  }

  // `linha` moves on with each line an observation row takes.
  void Item(int& linha, const Linha& l) {
    if (!l.produto) {
      if (!l.observacao.empty()) {
        int contador = 0;
        ImprimeTextoLinhas(rd_, linha, contador, l.observacao, f_.cTexto);
        return;
      }
      Imp(linha, 12, Copia(l.descricao, 1, 40));
      if (l.total > 0) Imp(linha, 120, RetRec(Mascara(kMoeda, l.total), 10));
      return;
    }
    double codigo = 0;
    // A numeric code goes through the mask and so loses leading zeros; a code with letters prints
    // as stored. Both are set flush right in 7 characters, and a longer one is not cut.
    Imp(linha, f_.cCodigo, RetRec(db::TryStrToFloat(l.codigo, codigo) ? Mascara("#######", codigo) : l.codigo, 7));
    Imp(linha, f_.cDescricao, Copia(l.descricao, 1, 40));
    if (f_.cPeso) Imp(linha, f_.cPeso, RetRec(Mascara("#####.00", l.peso), 7));
    Imp(linha, f_.cClassificacao, Copia(l.classificacao, 1, 4));
    Imp(linha, f_.cSituacao, l.situacao);
    Imp(linha, f_.cUnidade, Copia(l.unidade, 1, 3));
    // A quantity of zero leaves its column blank, whereas the unit price and total of a product
    // row print even when zero.
    if (l.quantidade != 0) Imp(linha, f_.cQuantidade, RetRec(Mascara("00#.###", l.quantidade), 7));
    Imp(linha, f_.cUnitario, RetRec(Mascara(kMoeda, l.unitario), 10));
    Imp(linha, f_.cTotal, RetRec(Mascara(kMoeda, l.total), 10));
    Imp(linha, f_.cAliquota, Mascara(f_.mascaraAliquota, l.aliquota));
    // These two columns are fixed because only the chemicals form switches them on.
    if (f_.ipi) {
      Imp(linha, 142, Mascara("#0", l.aliquotaIpi));
      Imp(linha, 150, Mascara(kMoeda, l.valorIpi));
    }
  }

  // Shared by the sheets that continue and the last one. The label is a parameter because the
  // Abrentix form reads "Total: " on its last sheet but "Valor Total: " on the earlier ones. The
  // amount is the whole invoice's on each of them, not the running total.
  void Rodape(const char* rotuloTotal) {
    Imp(f_.cliente, Copia("Cliente: " + n_.Texto("NOME_CLIENTE"), 1, f_.larguraCliente));
    Imp(f_.valorTotal, rotuloTotal + Mascara(kMoeda, n_.Valor("VALOR_TOTAL")));
    if (!n_.Nulo("FILIAL_LOCAL_ENTREGA"))
      Imp(f_.local, RemoveAcentosSimbolos(Copia("Local de Entrega: " + n_.Texto("FILIAL_LOCAL_ENTREGA"), 1, 70)));
    ImpF(f_.rodape, NumeroNota(), print::expandido);
  }

  // The boxes of a sheet that continues, its sheet line and its footer.
  void Continuacao(int folha) {
    Imp(f_.autorizacao, kAutorizacao);
    for (int l : {f_.lImpostos, f_.lTotais})
      for (int c : {12, 44, 80, 110, 138}) Imp(l, c, "******");
    const char* t1[] = {"****************", "**", "********", "********"};
    const char* t2[] = {"****************", "****************", "***", "*********"};
    const char* v[] = {"***", "*****", "*******", "*******"};
    for (size_t k = 0; k < 4; ++k) {
      Imp(f_.lTransp1, f_.asteriscosTransp1[k], t1[k]);
      Imp(f_.lTransp2, f_.transp2[k], t2[k]);
      Imp(f_.lVolume, f_.volume[k], v[k]);
    }
    Imp(f_.folha, "Folha " + Mascara("00", folha) + " / " + Mascara("00", folhas_) + " - Continua...");
    Rodape("Valor Total: ");
  }

  // Joins the text into one line and cuts it at the form's fixed pieces. On the Abrenta form 200
  // characters give a row of 143 and a row of 57. An empty piece takes no row, so `linha` ends on
  // the next free one, ready for the following note.
  void ImprimeObservacao(const std::string& texto, int& linha) {
    const std::string junto = JuntaLinhas(texto);
    for (const auto& [inicio, tamanho, coluna] : f_.pecasObservacao) {
      const std::string peca = Copia(junto, inicio, tamanho);
      if (peca.empty()) continue;
      Imp(linha, coluna, peca);
      ++linha;
    }
  }

  // Picks the observation statement by form and by whether either check query counted something,
  // then prints one note after another from `linha`. The check queries are only read if they are
  // already open; closed ones count as "no".
  void Observacoes(int& linha) {
    TF_Nota_Faturada& form = n_.f;
    db::Query& o = form.Q_Observacao;
    o.Close();
    const bool marchant = (form.Q_VerificaMarchant.Active() && !form.Q_VerificaMarchant.IsEmpty() &&
                           Numero(form.Q_VerificaMarchant, "QUANTIDADE") > 0) ||
                          (form.Q_VerificaDistribuicao.Active() && !form.Q_VerificaDistribuicao.IsEmpty() &&
                           Numero(form.Q_VerificaDistribuicao, "QUANTIDADE") > 0);
    // On this form the flag decides whose region selects the notes: the client of the order when
    // set, otherwise the client of the invoice.
    if (f_.modelo == Modelo::Quimica) {
      // The notes of the products' ICMS groups for the order's category and the
      // client's region; a note kept for the decree's regime only for a client under it.
      o.SQL().SetText(
          "SELECT " + f_.marca +
          " DISTINCT SUBSTR(REPLACE(IG.OBSERVACAO, CHR(13), ''), 1, 150) OBSERVACAO"
          "  FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
          "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
          "  JOIN TALVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA"
          "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO"
          "  JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = " +
          std::string(marchant ? "P" : "N") +
          ".CODIGO_CLIENTE"
          "  JOIN TALVO_MAT.ESTADO E ON E.UF = CL.UF"
          "  JOIN TALVO_VEN.ITEM_GRUPO_ICMS IG ON IG.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS"
          "       AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO"
          "       AND IG.CODIGO_REGIAO_UF = E.CODIGO_REGIAO_UF"
          " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND RTRIM(IG.OBSERVACAO) IS NOT NULL"
          "   AND (NVL(IG.REGIME_RICMS_DECRETO_49113, 0) = 0"
          "        OR (IG.REGIME_RICMS_DECRETO_49113 = 1 AND CL.REGIME_RICMS_DECRETO_49113 = 1))"
          " ORDER BY 1");
    } else {
      o.SQL().SetText(marchant ? form.Q_ObservacaoMarchant.SQL().Text() : form.Q_Observacao_MetodoC.SQL().Text());
    }
    o.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(chave_);
    o.Open();
    // When the ICMS base equals the product total to the cent, the Abrenta form prints no tax
    // observation. The other two forms set `observacaoSempre` and print the notes in any case.
    if (!f_.observacaoSempre && MesmoValor(n_.Valor("TOTAL_PRODUTOS"), n_.Valor("BASE_ICMS"))) return;
    for (; !o.Eof(); o.Next()) ImprimeObservacao(Campo(o, "OBSERVACAO"), linha);
  }

  // Fills the boxes of the last sheet from the invoice's row. Text columns may be passed on empty,
  // as Imp skips them, but amounts go through the mask and print even when zero.
  void Totais(bool semFrete) {
    const auto dinheiro = [&](const char* coluna) { return Mascara(kMoeda, n_.Valor(coluna)); };
    if (!n_.Nulo("OBSERVACOES")) Imp(f_.observacoes, n_.Texto("OBSERVACOES"));
    Imp(f_.lImpostos, 12, dinheiro("BASE_ICMS"));
    Imp(f_.lImpostos, 44, dinheiro("IMPOSTO_ICMS"));
    Imp(f_.lImpostos, 80, "0,00");
    Imp(f_.lImpostos, 110, "0,00");
    Imp(f_.lImpostos, 138, dinheiro("TOTAL_PRODUTOS"));
    Imp(f_.lTotais, 12, semFrete ? std::string("0,00") : dinheiro("FRETE"));
    Imp(f_.lTotais, 44, "0,00");
    Imp(f_.lTotais, 80, dinheiro("DESPESAS_ACESSORIAS"));
    Imp(f_.lTotais, 110, dinheiro("VALOR_TOTAL_IPI"));
    Imp(f_.lTotais, 138, dinheiro("VALOR_TOTAL"));
    Imp(f_.lTransp1, f_.transp1[0], n_.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    Imp(f_.lTransp1, f_.transp1[1], n_.Texto("TIPO_FRETE"));
    ImpF({f_.lTransp1, f_.transp1[2]}, n_.Texto("PLACA_VEICULO"), print::comp12);
    Imp(f_.lTransp1, f_.transp1[3], n_.Texto("CGC_TRANSPORTADORA"));
    Imp(f_.lTransp2, f_.transp2[0], n_.Texto("ENDERECO_TRANSPORTADORA"));
    Imp(f_.lTransp2, f_.transp2[1], n_.Texto("CIDADE_TRANSPORTADORA"));
    Imp(f_.lTransp2, f_.transp2[2], n_.Texto("UF_TRANSPORTADORA"));
    Imp(f_.lTransp2, f_.transp2[3], n_.Texto("INSCRICAO_ESTADUAL_TRANSP"));
    // Zero volumes leave the box blank. The mask shows decimals only when there are some, so 12
    // prints without any.
    if (n_.Valor("QUANTIDADE_VOLUMES") != 0)
      Imp(f_.lVolume, f_.volume[0], db::FormatFloat("0.##########", n_.Valor("QUANTIDADE_VOLUMES")));
    Imp(f_.lVolume, f_.volume[1], n_.Texto("ESPECIE_VOLUMES"));
    if (!Exportacao()) Imp(f_.lVolume, f_.cMarca, n_.Texto("MARCA"));
    Imp(f_.lVolume, f_.volume[2], Mascara("###.00", n_.Valor("PESO_BRUTO")));
    Imp(f_.lVolume, f_.volume[3], Mascara("###.00", n_.Valor("PESO_LIQUIDO")));
    Imp(f_.pedido, "Pedido No. - " + n_.Texto("NUMERO_PEDIDO"));
  }

  // The ICMS summary and the guideline-price lines; returns the counter.
  int Brasil(int linha) {
    TF_Nota_Faturada& form = n_.f;
    // The summary is printed only while the company's base percentage is zero.
    if (Numero(form.Q_Parametros, "PERCENTUAL_BASE") == 0) {
      Imp(f_.resumo, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
      linha = f_.resumo.l;
      db::Query& r = form.Q_Resumo;
      r.Close();
      r.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(chave_);
      r.Open();
      for (; !r.Eof(); r.Next()) {
        ++linha;
        Imp(linha, 2, AlinhaDireita(Campo(r, "CODIGO_NATUREZA_OPERACAO"), 7));
        Imp(linha, 11, RetRec(Mascara(kResumo, Numero(r, "BASE_CALCULO")), 12));
        Imp(linha, 24, AlinhaEsquerda(Campo(r, "OBSERVACAO"), 22));
        Imp(linha, 49, RetRec(Mascara(kResumo, Numero(r, "IMPOSTO_DEBITADO")), 12));
        Imp(linha, 66, Mascara("##0.00", Numero(r, "ALIQUOTA")));
      }
    }
    if (f_.modelo == Modelo::Abrentix && n_.Texto("ESPECIE") == "NS" && n_.Valor("CATEGORIA_PEDIDO_NOTA") == 99) {
      // The plant's new registration and address on its remittances.
      Imp(linha + 1, 2, "NOVA INSCRIÇÃO ESTADUAL: 283.615.904.127");
      Imp(linha + 2, 2, "NOVO ENDEREÇO: RODOVIA MS-395, KM 12, S/N");
      Imp(linha + 3, 2, "DISTRITO INDUSTRIAL - BATAGUASSU - MS - CEP- 79780-000");
      return linha;
    }
    // The heading gives way by one row when the last summary line landed on it. On the Abrenta
    // form the summary heading is on 50, so two lines end on 52 and the guideline heading moves to
    // 53; with one line it stays on 52.
    const int g = linha == f_.linhaPauta ? f_.linhaPauta + 1 : f_.linhaPauta;
    linha = g;
    // With several sheets one row is given up at the bottom, which on the Abrenta form keeps row
    // 56 free for the "Folha" line of Fechamento. From heading row 52 that form has room for four
    // products on a one-sheet invoice (53 to 56) and three otherwise.
    const int ultima = folhas_ <= 1 ? f_.linhaUltimaPauta : f_.linhaUltimaPauta - 1;
    const db::Value tabela = LeConfiguracao("tabela_pauta");
    for (const Linha& l : linhas_) {
      if (linha >= ultima) break;
      form.Q_VerificaReducao.Close();
      form.Q_VerificaReducao.ParamByName("sequencial_produto").SetValue(l.sequencialProduto);
      form.Q_VerificaReducao.ParamByName("sequencial_pedido").SetValue(pedido_);
      form.Q_VerificaReducao.Open();
      form.Q_VerificaPauta.Close();
      form.Q_VerificaPauta.ParamByName("sequencial_produto").SetValue(l.sequencialProduto);
      form.Q_VerificaPauta.ParamByName("sequencial_tabela_preco").SetValue(tabela);
      form.Q_VerificaPauta.Open();
      if (form.Q_VerificaPauta.IsEmpty()) continue;
      const double preco = Numero(form.Q_VerificaPauta, "PRECO");
      // A product is listed only when its guideline price is strictly above the price charged; an
      // equal price is left out. The row advances after this test, so skipped products leave no
      // gaps.
      if (!(preco > l.unitario)) continue;
      ++linha;
      const db::Query& red = form.Q_VerificaReducao;
      // Reduction and rate are taken only as a pair. If either is missing both count as zero: the
      // base is then the whole difference and the ICMS is zero.
      const bool temReducao = !red.IsEmpty() && !red.FieldByName("REDUCAO").IsNull() &&
                              !red.FieldByName("ALIQUOTA_ICMS").IsNull();
      const double reducao = temReducao ? Numero(red, "REDUCAO") / 100 : 0;
      const double aliquota = temReducao ? Numero(red, "ALIQUOTA_ICMS") / 100 : 0;
      // Weight times guideline price, less what was charged, is the amount to be taxed. With
      // weight 100, price 12.00, total 1,000.00, reduction 30 and rate 12: the difference is
      // 200.00, the base 200.00 - 60.00 = 140.00 and the ICMS 16.80.
      const double diferenca = db::RoundSignificant(db::RoundSignificant(l.peso * preco) - l.total);
      const double base = db::RoundSignificant(diferenca - diferenca * reducao);
      const double icms = db::RoundSignificant(base * aliquota);
      // The heading waits for the first product that qualifies, so an invoice with none has no
      // empty table.
      if (linha == g + 1) Imp(g, 2, "Pauta Fiscal:   Produto   Base Calculo   ICMS");
      double codigo = 0;
      Imp(linha, 16, RetRec(db::TryStrToFloat(l.codigo, codigo) ? Mascara("#######", codigo) : l.codigo, 7));
      Imp(linha, 28, RetRec(Mascara(kResumo, base), 12));
      Imp(linha, 35, RetRec(Mascara(kResumo, icms), 12));
    }
    // The 60 characters hold the label and three dates: 17 + 3 * 13 = 56.
    if (f_.modelo == Modelo::Quimica) Imp(56, 5, Copia(Vencimentos(), 1, 60));
    return f_.linhaFimBrasil;
  }

  // Contract, order note and the sale's exchange rate of a client abroad.
  int Exterior() {
    const db::Value contrato =
        c_.QueryValue("SELECT " + f_.marca + " TALVO_PCP.NUMERO_CONTRATO(:SEQUENCIAL_NOTA_SAIDA) NUMERO_CONTRATO FROM DUAL",
                      {{"SEQUENCIAL_NOTA_SAIDA", chave_}});
    if (!contrato.IsNull()) Imp(f_.contrato, contrato.AsString());
    const db::Value nota = c_.QueryValue("SELECT " + f_.marca +
                                             " REPLACE(P.OBSERVACAO_NOTA, CHR(13), '') OBSERVACAO_NOTA"
                                             "  FROM TALVO_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                                         {{"SEQUENCIAL_PEDIDO", pedido_}});
    int l = f_.linhaObservacaoNota;
    // The note is cut into pieces of 73 characters, one per row, up to the number the form has
    // room for: 100 characters give rows of 73 and 27.
    for (const std::string& peca : Pecas(nota.IsNull() ? std::string() : nota.AsString(), 73, f_.pecasObservacaoNota))
      Imp(l++, 2, peca);
    db::Query q(n_.nota.GetDatabase());
    q.SQL().SetText("SELECT " + f_.marca +
                    " IX.DESCRICAO, OV.VALOR_TAXA_CAMBIO"
                    "  FROM TALVO_VEN.CONTAINER C"
                    "  JOIN TALVO_VEN.CONTAINER_PRODUTO CP ON CP.ID_CONTAINER = C.ID_CONTAINER"
                    "  JOIN TALVO_VEN.INVOICE I ON I.ID_CONTAINER = C.ID_CONTAINER"
                    "  JOIN TALVO_VEN.ORDEM_VENDA OV ON OV.SEQUENCIAL_ORDEM_VENDA = I.SEQUENCIAL_ORDEM_VENDA"
                    "  JOIN TALVO_FIN.INDICE IX ON IX.CODIGO_INDICE = OV.CODIGO_INDICE"
                    " WHERE C.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
                    " ORDER BY C.ID_CONTAINER, I.ID_INVOICE, CP.ID_CONTAINER_PRODUTO");
    q.ParamByName("SEQUENCIAL_PEDIDO").SetValue(pedido_);
    q.Open();
    // Only the first row is used. The query may give one per container, invoice and container
    // product, and its ORDER BY makes the choice repeatable.
    if (!q.Eof())
      Imp(f_.cotacao, "COTACAO " + Campo(q, "DESCRICAO") + " R$" +
                          Mascara("###,###,##0.000", Numero(q, "VALOR_TAXA_CAMBIO")));
    return f_.linhaFimExterior;
  }

  // "Data Vencimento: " with the single title's date, or each date after " / ".
  std::string Vencimentos() {
    db::Query q(n_.nota.GetDatabase());
    q.SQL().SetText("SELECT " + f_.marca +
                    " TR.DATA_VENCIMENTO, COUNT(*) NUM"
                    "  FROM TALVO_MAT.NOTA_SAIDA NS"
                    "  JOIN TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER RTR"
                    "    ON RTR.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA"
                    "  JOIN TALVO_FIN.TITULO_RECEBER TR ON TR.SEQUENCIAL_TITULO_RECEBER = RTR.SEQUENCIAL_TITULO_RECEBER"
                    " WHERE NS.CODIGO_EMPRESA = :CODIGO_EMPRESA AND NS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"
                    " GROUP BY TR.DATA_VENCIMENTO ORDER BY TR.DATA_VENCIMENTO");
    q.ParamByName("CODIGO_EMPRESA").SetValue(n_.nota.FieldByName("CODIGO_EMPRESA").Value());
    q.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(chave_);
    q.Open();
    std::vector<std::string> datas;
    double titulos = 0;
    for (; !q.Eof(); q.Next()) {
      const db::Field& d = q.FieldByName("DATA_VENCIMENTO");
      datas.push_back(d.IsNull() ? std::string() : db::FormatDateTime("dd/mm/yyyy", d.AsDateTime()));
      titulos += Numero(q, "NUM");
    }
    std::string texto = "Data Vencimento: ";
    if (titulos <= 1) return datas.empty() ? texto : texto + datas[0];
    for (const std::string& d : datas) texto += " / " + d;
    return texto;
  }

  // Prints the last sheet's number, when there are several, and the classification block above the
  // footer. Where the sheet line goes differs by form, and `l` ends up as the first row of the
  // classifications.
  void Fechamento(int linha) {
    const std::string folha = "Folha " + Mascara("00", folhas_) + " / " + Mascara("00", folhas_);
    int l = linha;
    if (f_.modelo == Modelo::Abrentix) {
      l = 60;
      if (folhas_ > 1) Imp(f_.folha, folha);
    } else if (f_.modelo == Modelo::Quimica) {
      if (folhas_ > 1) Imp(56, 45, folha);
      ++l;
    } else {
      if (folhas_ > 1) Imp(l, 2, folha);
      ++l;
    }
    // Two rows of four, and no more than eight entries, so the block cannot run into the footer.
    // Entry 5, counted from 0, goes to the second row (5 / 4 = 1) and the second column (5 % 4 =
    // 1).
    for (size_t k = 0; k < classificacoes_.size() && k < 8; ++k)
      Imp(l + static_cast<int>(k / 4), f_.cClassificacoes[k % 4],
          classificacoes_[k].first + "-" + classificacoes_[k].second);
    Rodape(f_.rotuloTotalFinal);
  }

  const Forma& f_;
  NotaAtual& n_;
  print::ImpressoraMatricial& rd_;
  db::Connection& c_;
  // Kept as database values, just as read, and passed on as parameters without converting them to
  // a number or text.
  db::Value chave_, pedido_;
  std::vector<Linha> linhas_;
  std::vector<std::pair<std::string, std::string>> classificacoes_;
  int folhas_ = 1;
};

// The checks that come before anything of an invoice is composed: its
// printer port and its company's series. Returns the series.
std::string Verifica(const Forma& f, NotaAtual& n, db::Connection& c) {
  const double empresa = n.Valor("CODIGO_EMPRESA");
  if (f.portaPorTipo) {
    db::Query q(n.nota.GetDatabase());
    q.SQL().SetText("SELECT " + f.marca +
                    " PORTA_IMPRESSORA FROM TALVO_VEN.TIPO_FATURAMENTO WHERE ID_TIPO_FATURAMENTO = :tipo");
    q.ParamByName("tipo").SetAsFloat(TipoFaturamento(n.Texto("ESPECIE"), n.Valor("CATEGORIA_PEDIDO_NOTA")));
    q.Open();
    const std::string porta = q.Eof() ? std::string() : Apara(Campo(q, "PORTA_IMPRESSORA"));
    if (porta.empty()) {
      ui::MessageDlg("Não há cadastro de porta para impressão para o tipo de faturamento.", ui::mtWarning, ui::mbOK);
      ui::Abort();
    }
    // Set again for each invoice, since one selection may mix billing types. Imprime puts the
    // original port back at the end.
    n.rd.PortaComunicacao = porta;
  }
  const db::Value serie = c.QueryValue(
      "SELECT " + f.marca + " SERIE FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA",
      {{"CODIGO_EMPRESA", empresa}});
  if (serie.IsNull() || Apara(serie.AsString()).empty()) {
    ui::MessageDlg("É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba Faturamento, para a "
                   "empresa " +
                       db::FloatToStr(empresa) + ".",
                   ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  // The series is returned as stored; trimming served only to test for blanks.
  return serie.AsString();
}

// Runs one form over the selection: sets up the page and dialog, opens the print query, and gives
// Executa a callback that composes the current invoice and returns its write-back. The printer
// settings and the query are put back in order on success and on failure alike.
void Imprime(TF_Nota_Faturada& f, const Forma& forma) {
  print::ImpressoraMatricial& rd = f.RDprint;
  db::Database& banco = DataModule_Library->Database1;

  impressao::Execucao e;
  e.pagina.linhas = 66;
  e.pagina.colunas = forma.colunas;
  e.pagina.lpp = print::TamanhoLPP::Seis;
  e.pagina.fonte = print::FonteTamanho::S20cpp;
  e.pagina.gerenciador = forma.gerenciador;
  e.setup = forma.modelo == Modelo::Abrentix;
  e.umTrabalhoPorDocumento = true;
  TF_Nota_Faturada* form = &f;
  if (forma.modelo == Modelo::Quimica)
    e.confirma = [&rd, form] {
      if (!form->PrintDialog1->Execute()) return false;
      impressao::AplicaDialogoImpressao(*form->PrintDialog1, rd);
      return true;
    };
  // The Abrenta form's commands go straight to its port; the form's printer
  // gets its print-service choice and port back after the run.
  struct Restaura {
    // `rd` has to stay the first member: the two below are initialized from it, in declaration
    // order, which is how the old settings are saved. The destructor also runs when an exception
    // leaves Imprime.
    print::ImpressoraMatricial& rd;
    bool gerenciador = rd.UsaGerenciadorImpr;
    std::string porta = rd.PortaComunicacao;
    ~Restaura() {
      rd.UsaGerenciadorImpr = gerenciador;
      rd.PortaComunicacao = porta;
    }
  } restaura{rd};
  // Must come after `restaura` is built, otherwise the changed value would be saved as the
  // original.
  if (!forma.gerenciador) rd.UsaGerenciadorImpr = false;

  db::Query& q = f.Q_Imprime_Nota;
  q.Close();
  q.SQL().SetText(f.sql_impressao);
  // The condition is appended with AND, so the form's statement has to end inside its WHERE
  // clause. The second sort column settles the order of equal invoice numbers.
  q.SQL().Add(" AND N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0)");
  q.SQL().Add(" ORDER BY N.NOTA_SAIDA, N.SEQUENCIAL_NOTA_SAIDA");
  q.Open();

  try {
    impressao::Executa(rd, banco, q, e, [&]() -> impressao::Gravacao {
      db::Connection& c = banco.Session();
      NotaAtual n{f, rd, q};
      n.numero = q.FieldByName("NOTA_SAIDA").AsFloat();
      // NumeroNota reads this member on each header and footer, so it has to be set before Compoe
      // runs.
      f.numero_nota_inicial = n.numero;
      // Comes before the parameters and the composing so that a refusal leaves nothing half
      // printed; the series it returns is kept for the write-back.
      const std::string serie = Verifica(forma, n, c);
      f.Q_Parametros.Close();
      f.Q_Parametros.ParamByName("codigo_empresa").SetValue(static_cast<double>(EmpresaAtual()));
      f.Q_Parametros.Open();
      Composicao(forma, n, c).Compoe();
      // The write-back runs later, so it carries its own copies of the keys, series and tag and
      // does not depend on the row the print query stands on by then.
      const db::Value chave = q.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value();
      const db::Value pedido = q.FieldByName("SEQUENCIAL_PEDIDO").Value();
      const std::string marca = forma.marca;
      return [chave, pedido, serie, marca](db::Connection& c) {
        c.ExecuteWith("UPDATE " + marca +
                          " TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'I', SERIE = :SERIE"
                          " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
                      {{"SERIE", serie}, {"SEQUENCIAL_NOTA_SAIDA", chave}});
        // The print date comes from the database clock, so it does not depend on the
        // workstation's.
        c.ExecuteWith("UPDATE " + marca +
                          " TALVO_VEN.PEDIDO SET DATA_IMPRESSAO_NOTA = SYSDATE"
                          " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                      {{"SEQUENCIAL_PEDIDO", pedido}});
      };
    });
  } catch (...) {
    q.Close();
    throw;
  }
  q.Close();
}

}  // namespace

void ImprimeNotaSaidaAbrentaQuimica(void* formulario) {
  // Built on the first call and then reused. It is never modified, so the reference that each run
  // keeps stays valid.
  static const Forma f = FormaQuimica();
  Imprime(FormDoArgumento(formulario), f);
}

void ImprimeNotaSaidaAbrenta(void* formulario) {
  // Company 6 prints the whole selection on its chemicals form.
  impressao::DespachaIrma(impressao::EmpresaDaSelecao(DataModule_Library->Database1),
                          {{6, [&] { ImprimeNotaSaidaAbrentaQuimica(formulario); }}});
  static const Forma f = FormaAbrenta();
  Imprime(FormDoArgumento(formulario), f);
}

void ImprimeNotaSaidaAbrentix(void* formulario) {
  static const Forma f = FormaAbrentix();
  Imprime(FormDoArgumento(formulario), f);
}

// The chemicals layout is not registered here by name: ImprimeNotaSaidaAbrenta hands company 6
// over to it. The registered names are the keys of the layouts, so renaming a function does not
// require changing them.
void RegistraLayoutsNotaSaidaAbrenta() {
  RegistraLayoutImpressao("ImprimeNotaSaidaAbrenta", TipoImpressao::NotaSaida, &ImprimeNotaSaidaAbrenta);
  RegistraLayoutImpressao("ImprimeNotaSaidaAbrentix", TipoImpressao::NotaSaida, &ImprimeNotaSaidaAbrentix);
}

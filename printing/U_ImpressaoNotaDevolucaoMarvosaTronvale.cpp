// The Marvosa and Tronvale return forms on the return family's run (dialog,
// Setup, the ledger's write-back) with their own item query: each returned
// item once (its product's first line on the returned invoice, its ICMS-group
// row, its order item's billing unit), then the returned invoices' discounts
// and one Suframa row per invoice whose category checks a valid registration.
// A return is composed twice: a dry run counts its pages for the page lines,
// then the real one prints.
#include "printing/U_ImpressaoNotaDevolucaoMarvosaTronvale.h"

#include <memory>
#include <string>
#include <vector>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_TALVO_Checks.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Decimal.h"
#include "platform/db/FormatFloat.h"
#include "printing/U_ImpressaoNotaDevolucao.h"
#include "printing/U_ImpressaoNotaSaida.h"
#include "printing/CamposConsulta.h"

using namespace nota_saida;
using nota_devolucao::NotaDevolucao;

namespace {

constexpr const char* kMoeda = "###,###,##0.00";

// One row of the item area.
struct Linha {
  // The values follow ORDEM in SqlItens (0, 1, 2), and Linhas maps them one by one. The forms
  // treat anything but Produto as a plain text row with an optional value.
  enum Tipo { Produto, Desconto, Suframa } tipo = Produto;
  double notaSaida = 0;  // the returned invoice (product rows)
  // On discount and Suframa rows the query selects NULL for these fields apart from the
  // description, so the forms must branch on tipo before laying out product columns.
  std::string codigo, descricao, unidade, classificacao, situacao;
  std::string natureza;  // the reverse nature of its ICMS group row's nature
  // The total comes ready from the query and is not recomputed from quantity, weight and price
  // here, so a change to the billing-unit rule belongs in SqlItens.
  double quantidade = 0, peso = 0, unitario = 0, total = 0, aliquota = 0;
  bool temTotal = false;  // a Suframa row has no value
};

using impressao::Campo;
using impressao::Numero;
using impressao::Nulo;

// Product rows first (Marvosa by product code), then the discounts, then the
// Suframa rows. The item's value follows its order item's billing unit, the
// product's without one: weight times price for "KG", quantity times price otherwise.
std::string SqlItens(bool porCodigo) {
  // The three branches of the UNION ALL must keep the same 19 columns in the same order, since
  // Linhas reads them by the names of the first branch: the discount's VALOR sits in the
  // VALOR_TOTAL_PRODUTO position. The MIN subqueries pick a single row for each LEFT JOIN,
  // otherwise a product on two invoice lines would print its return twice. NVL around
  // TIPO_DESCONTO keeps discounts without a type, which a bare comparison with NULL would drop.
  // CHAVE settles ties, so the row order is repeatable.
  return "SELECT X.* FROM ("
         "SELECT 0 ORDEM, DCI.ID_DEVOLUCAO_CLIENTE_ITEM CHAVE, DCN.SEQUENCIAL_NOTA_SAIDA, P.CODIGO_PRODUTO,"
         " NVL(IP.DESCRICAO_FATURAMENTO, NVL(P.DESCRICAO_FATURAMENTO, P.DESCRICAO)) DESCRICAO_PRODUTO,"
         // the reverse nature of the row's nature of operation: "9999", or "9999.9" with a decimal
         " CASE WHEN MOD(TRUNC(NOP.CODIGO_NATUREZA_REVERSA * 10), 10) = 0 THEN TO_CHAR(NOP.CODIGO_NATUREZA_REVERSA, '9999')"
         "      ELSE TO_CHAR(NOP.CODIGO_NATUREZA_REVERSA, '9999.9') END NATUREZA_REVERSA,"
         " NVL(ISP.CODIGO_UNIDADE_MEDIDA, P.UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA,"
         " CF.CODIGO_NCM CLASSIFICACAO_FISCAL, IG.CODIGO_SITUACAO_TRIBUTARIA, IG.ALIQUOTA_ICMS,"
         " DCI.QUANTIDADE, DCI.PESO, DCI.VALOR_UNITARIO,"
         " CASE WHEN NVL(IP.UNIDADE_MEDIDA_FATURAMENTO, P.UNIDADE_MEDIDA) = 'KG' THEN DCI.PESO * DCI.VALOR_UNITARIO"
         "      ELSE DCI.QUANTIDADE * DCI.VALOR_UNITARIO END VALOR_TOTAL_PRODUTO,"
         " NULL TIPO_DESCONTO, NULL PERCENTUAL,"
         " DCI.CODIGO_ALMOXARIFADO, DCI.SEQUENCIAL_CONTA_CORRENTE, DCI.SEQUENCIAL_CONTA_CORRENTE_CANC"
         "  FROM TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM DCI"
         "  JOIN TALVO_VEN.DEVOLUCAO_CLIENTE_NOTA DCN ON DCN.ID_DEVOLUCAO_CLIENTE_NOTA = DCI.ID_DEVOLUCAO_CLIENTE_NOTA"
         "  JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = DCI.SEQUENCIAL_PRODUTO"
         "  JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA"
         "  LEFT JOIN TALVO_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL"
         "  LEFT JOIN TALVO_FIN.CLIENTE C2 ON C2.CODIGO_CLIENTE = NS.CODIGO_CLIENTE"
         "  LEFT JOIN TALVO_MAT.ESTADO ES ON ES.UF = C2.UF"
         "  LEFT JOIN TALVO_VEN.ITEM_SAIDA_PRODUTO ISP ON ISP.ID_ITEM_SAIDA_PRODUTO ="
         "       (SELECT MIN(I.ID_ITEM_SAIDA_PRODUTO) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
         "         WHERE I.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA AND I.SEQUENCIAL_PRODUTO = DCI.SEQUENCIAL_PRODUTO)"
         "  LEFT JOIN TALVO_VEN.ITEM_GRUPO_ICMS IG ON IG.ID_ITEM_GRUPO_ICMS ="
         "       (SELECT MIN(G.ID_ITEM_GRUPO_ICMS) FROM TALVO_VEN.ITEM_GRUPO_ICMS G"
         "         WHERE G.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS AND G.CODIGO_REGIAO_UF = ES.CODIGO_REGIAO_UF"
         "           AND G.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO)"
         "  LEFT JOIN TALVO_MAT.NATUREZA_OPERACAO NOP ON NOP.CODIGO_NATUREZA_OPERACAO = IG.CODIGO_NATUREZA_OPERACAO"
         "  LEFT JOIN TALVO_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO ="
         "       (SELECT MIN(O.SEQUENCIAL_ITEM_PEDIDO) FROM TALVO_VEN.ITEM_PEDIDO O"
         "         WHERE O.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO"
         "           AND NVL(O.SEQUENCIAL_PRODUTO_FATURAMENTO, O.SEQUENCIAL_PRODUTO) = DCI.SEQUENCIAL_PRODUTO)"
         " WHERE DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE"
         " UNION ALL"
         " SELECT 1, NSD.ID_NOTA_SAIDA_DESCONTO, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
         " NSD.VALOR, NSD.TIPO_DESCONTO, NSD.PERCENTUAL, NULL, NULL, NULL"
         "  FROM TALVO_MAT.NOTA_SAIDA_DESCONTO NSD"
         "  JOIN TALVO_VEN.DEVOLUCAO_CLIENTE_NOTA DCN ON DCN.SEQUENCIAL_NOTA_SAIDA = NSD.SEQUENCIAL_NOTA_SAIDA"
         " WHERE NVL(NSD.TIPO_DESCONTO, ' ') <> 'ES' AND DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE"
         " UNION ALL"
         " SELECT 2, NS.SEQUENCIAL_NOTA_SAIDA, NULL, NULL, 'Cod. Suframa: ' || C.SUFRAMA, NULL, NULL, NULL, NULL, NULL,"
         " NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL"
         "  FROM TALVO_VEN.DEVOLUCAO_CLIENTE_NOTA DCN"
         "  JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA"
         "  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE"
         "  LEFT JOIN TALVO_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO"
         "  JOIN TALVO_VEN.CATEGORIA_PEDIDO CP"
         "    ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(PE.SEQUENCIAL_CATEGORIA_PEDIDO, NS.SEQUENCIAL_CATEGORIA_PEDIDO)"
         " WHERE DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE AND CP.VALIDA_SUFRAMA = 1"
         "   AND LENGTH(TRIM(C.SUFRAMA)) > 0 AND C.DATA_VALIDADE_SUFRAMA >= TRUNC(NS.DATA_EMISSAO)"
         ") X ORDER BY X.ORDEM, " +
         std::string(porCodigo ? "X.CODIGO_PRODUTO, " : "") + "X.CHAVE";
}

// "DESCONTO CONCEDIDO.......:  2.50%", "DESCONTO DE 12.00% (Art. 84 do anexo I do RICMS)".
std::string RotuloDesconto(const std::string& tipo, const db::Query& i) {
  // Each known type has its own wording; an unknown one gets no prefix, so its row shows the
  // percentage alone.
  const std::string prefixo = tipo == "PR"   ? "DESCONTO PROMOCIONAL.....:  "
                              : tipo == "CO" ? "DESCONTO CONCEDIDO.......:  "
                              : tipo == "SF" ? "DESCONTO DE "
                                             : "";
  std::string percentual;
  if (!Nulo(i, "PERCENTUAL")) {
    // FormatFloat may give a decimal comma, so the loop below turns it into a point and 2.5 prints
    // as "2.50".
    percentual = db::FormatFloat("0.00", Numero(i, "PERCENTUAL"));
    for (char& ch : percentual)
      if (ch == ',') ch = '.';
  }
  // Trimming covers just the part after the prefix: it removes the blank left behind "%" when no
  // legal text follows, and keeps the prefix's own two spaces before the number.
  return prefixo + RetiraEspacos(percentual + "% " + (tipo == "SF" ? "(Art. 84 do anexo I do RICMS)" : ""));
}

// Reads the whole query into memory, so that the page count and the printing work from identical
// rows and the query is closed before the first line goes out.
std::vector<Linha> Linhas(NotaDevolucao& n, bool porCodigo) {
  db::Query i(n.nota.GetDatabase());
  i.SQL().SetText(SqlItens(porCodigo));
  // One assignment by name serves the three places where the statement uses this parameter, one in
  // each branch of the union.
  i.ParamByName("ID_DEVOLUCAO_CLIENTE").SetValue(n.nota.FieldByName("ID_DEVOLUCAO_CLIENTE").Value());
  i.Open();
  std::vector<Linha> linhas;
  for (; !i.Eof(); i.Next()) {
    Linha l;
    const int ordem = static_cast<int>(Numero(i, "ORDEM"));
    // An ORDEM other than 0 or 1 becomes a Suframa row, so a fourth branch in the query would need
    // its own case here.
    l.tipo = ordem == 0 ? Linha::Produto : ordem == 1 ? Linha::Desconto : Linha::Suframa;
    l.notaSaida = Numero(i, "SEQUENCIAL_NOTA_SAIDA");
    l.codigo = Campo(i, "CODIGO_PRODUTO");
    // The query leaves a discount's description NULL; its text is built here from the type and the
    // percentage.
    l.descricao = l.tipo == Linha::Desconto ? RotuloDesconto(Campo(i, "TIPO_DESCONTO"), i) : Campo(i, "DESCRICAO_PRODUTO");
    l.unidade = Campo(i, "CODIGO_UNIDADE_MEDIDA");
    l.classificacao = Campo(i, "CLASSIFICACAO_FISCAL");
    l.situacao = Campo(i, "CODIGO_SITUACAO_TRIBUTARIA");
    l.natureza = Campo(i, "NATUREZA_REVERSA");
    l.quantidade = Numero(i, "QUANTIDADE");
    l.peso = Numero(i, "PESO");
    l.unitario = Numero(i, "VALOR_UNITARIO");
    // Kept apart from the amount so that a discount of zero still prints its 0.00 while a Suframa
    // row leaves the value column blank.
    l.temTotal = !Nulo(i, "VALOR_TOTAL_PRODUTO");
    l.total = Numero(i, "VALOR_TOTAL_PRODUTO");
    l.aliquota = Numero(i, "ALIQUOTA_ICMS");
    linhas.push_back(l);
  }
  i.Close();
  return linhas;
}

// The client's Suframa registration (an empty one lets the rows show their ICMS rate).
std::string SuframaCliente(const NotaDevolucao& n) {
  // Looks up the client of the return itself, not those of the returned invoices. It tests neither
  // the expiry date nor the order category, unlike the Suframa rows of SqlItens, so the rate
  // column can be blank on a form that has no Suframa row.
  db::Query q(n.nota.GetDatabase());
  q.SQL().SetText("SELECT SUFRAMA FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE");
  q.ParamByName("CODIGO_CLIENTE").SetValue(n.nota.FieldByName("CODIGO_CLIENTE").Value());
  q.Open();
  // No client row and a blank registration both end as an empty string, which is what the forms
  // test before printing the rate.
  const std::string s = q.Eof() ? std::string() : RetiraEspacos(Campo(q, "SUFRAMA"));
  q.Close();
  return s;
}

// The carrier's company number: "." and a number without any digit (no
// carrier, none registered) as stored, any other through the company mask.
std::string CnpjTransportadora(const NotaDevolucao& n) {
  std::string cgc = n.Texto("CGC_TRANSPORTADORA");
  if (cgc == "." || SomenteNumeros(cgc).empty()) return cgc;
  return FormataCnpj(cgc);
}

// The nature code "1202" as "1.202"; a code stored with its point as it is.
std::string CodigoNatureza(const NotaDevolucao& n) {
  const std::string c = RetiraEspacos(n.Texto("CODIGO_NATUREZA_OPERACAO"));
  return c.find('.') != std::string::npos ? c : CodigoOperacao(c);
}

std::string Codigo(const std::string& codigo) {
  // A code that reads as a number goes through the numeric mask and any other is used as text;
  // both are then fitted to the five positions of the code column.
  double v = 0;
  return RetRec(db::TryStrToFloat(codigo, v) ? Mascara("#####", v) : codigo, 5);
}

std::string Dinheiro(double v, int largura = 10) { return RetRec(Mascara(kMoeda, v), largura); }

// One return on one form; without a printer (the dry run) only counts pages.
class Formulario {
 public:
  // Building a form already runs the client query, so a return runs it twice, once for the dry run
  // and once for the real one. With rd null, paginas is a placeholder of 1 that has no effect on
  // the count returned.
  Formulario(NotaDevolucao& n, print::ImpressoraMatricial* rd, int paginas)
      : n_(n), rd_(rd), paginas_(paginas), suframa_(SuframaCliente(n)) {}
  virtual ~Formulario() = default;

  // Prints the rows over as many pages as they take; returns how many.
  int Compoe(const std::vector<Linha>& linhas) {
    // Lays out the first page's heading before looking at the rows, so a return without rows still
    // gives one page with heading and closing, and the count is never 0.
    Cabecalho();
    // linha holds the last line used and is raised before each row: on Marvosa it starts at 24, so
    // the first row lands on 25.
    int linha = LinhaAntes(), naPagina = 0, pagina = 1;
    double soma = 0;
    bool pendente = false;
    for (size_t k = 0; k < linhas.size(); ++k) {
      ++linha;
      // A carry of nothing waits for the first row that brings a value.
      if (pendente && soma > 0) {
        // The carry takes a line but does not count in naPagina. A Marvosa page that opens with it
        // has the carry on 25 and rows on 26 to 35, ten instead of eleven; on Tronvale the carry
        // is on 32 and the fifteen rows run from 33 to 47.
        DeTransporte(linha, soma);
        pendente = false;
        ++linha;
      }
      ++naPagina;
      Item(linha, linhas[k]);
      // Rounding after each addition keeps binary residue from building up in the carry and from
      // making a sum of nothing test as greater than zero.
      soma = db::RoundSignificant(soma + linhas[k].total);
      // The next row needs its line, and one more while a carry waits to print.
      const int precisa = pendente && soma > 0 ? 2 : 1;
      const bool cheia = naPagina == PorPagina() || (UltimaLinha() > 0 && linha + precisa > UltimaLinha());
      // A full page breaks only when another row follows: eleven rows stay on one Marvosa page and
      // twelve make two, so the closing never falls on a page without rows unless the return has
      // none.
      if (cheia && k + 1 < linhas.size()) {
        pendente = true;
        ++linha;
        ATransportar(linha, soma);
        // Must run before the page change and before pagina is raised, since it fills the sheet
        // being left and prints that sheet's number.
        Continuada(pagina);
        // The dry run skips just the page feed; the counters around it move the same way in both
        // runs, which keeps the total right.
        if (rd_) rd_->Novapagina();
        ++pagina;
        Cabecalho();
        linha = LinhaAntes();
        naPagina = 0;
      }
    }
    // Runs once, on the last sheet, which is the one that gets the real totals.
    Fechamento(linhas);
    return pagina;
  }

 protected:
  virtual int LinhaAntes() const = 0;   // the line before a page's first row
  virtual int PorPagina() const = 0;    // rows a page holds
  virtual int UltimaLinha() const = 0;  // the item area's last line (0: rows alone count)
  virtual void Cabecalho() = 0;
  virtual void Item(int linha, const Linha& l) = 0;
  virtual void Continuada(int pagina) = 0;  // the fill of a page that continues
  virtual void Fechamento(const std::vector<Linha>& linhas) = 0;

  // With no printer the text is dropped here, so the forms can draw without asking which run they
  // are in. Code that reaches rd_ directly needs its own test.
  void Imp(int l, int c, const std::string& t) {
    if (rd_) rd_->Imp(l, c, t);
  }
  void ImpF(int l, int c, const std::string& t, print::TipoFonte f) {
    if (rd_) rd_->ImpF(l, c, t, {f});
  }
  void DeTransporte(int linha, double total) {
    Imp(linha, 8, "DE TRANSPORTE" + RepeteCaractere(".", 43));
    Imp(linha, 65, Dinheiro(total));
  }
  void ATransportar(int linha, double total) {
    // Label and dots take 56 positions, from column 8 to 63. The amount starts at 66 with width 9
    // where DeTransporte starts at 65 with width 10, so both end on column 74.
    Imp(linha, 8, "A TRANSPORTAR" + RepeteCaractere(".", 43));
    Imp(linha, 66, RetRec(Mascara("##,###,##0.00", total), 9));
  }
  // Type "E" decides two things on both forms: the state registration prints as "ISENTO", and the
  // gross weight is printed.
  bool Estrangeiro() const { return n_.Texto("TIPO_PESSOA") == "E"; }
  std::string Documento() const { return DocumentoCliente(n_.Texto("TIPO_PESSOA"), n_.Texto("CGC_CLIENTE")); }
  std::string Inscricao() const { return Estrangeiro() ? "ISENTO" : n_.Texto("INSCRICAO_ESTADUAL_CLIENTE"); }
  std::string Volumes() const {
    // A missing quantity leaves the box blank instead of showing 0; the mask drops unneeded
    // decimals, so 3 prints as "3".
    return n_.Nulo("QUANTIDADE_VOLUMES") ? "" : db::FormatFloat("0.##########", n_.Valor("QUANTIDADE_VOLUMES"));
  }
  std::string Peso(const char* coluna) const { return RetRec(Mascara("###.00", n_.Valor(coluna)), 10); }
  // The returned invoices, at most `maximo`, one a line from `primeira`; how many were listed.
  int Referenciadas(int cabecalho, int maximo) {
    // Listing moves the cursor of a query that n_ lends out, so the dry run leaves it untouched
    // for the real one and reports nothing listed. The page count does not depend on this result.
    if (!rd_) return 0;
    db::Query& r = n_.Referenciadas();
    // The heading is written only when there is at least one invoice to list below it.
    if (!r.Eof()) Imp(cabecalho, 2, "ENTRADA DEVOLUCAO REFERENTE A:");
    int k = 0;
    for (; k < maximo && !r.Eof(); ++k, r.Next())
      Imp(cabecalho + 1 + k, 2,
          "NOTA FISCAL Nro. " + Campo(r, "NOTA_SAIDA") + " EMITIDA EM: " +
              (Nulo(r, "DATA_EMISSAO") ? std::string()
                                       : db::FormatDateTime("dd/mm/yyyy", r.FieldByName("DATA_EMISSAO").AsDateTime())));
    return k;
  }

  // Neither the return nor the printer is owned: both must outlive the form, which lasts for a
  // single Compoe call.
  NotaDevolucao& n_;
  print::ImpressoraMatricial* rd_;
  int paginas_;  // the return's page count, from the dry run
  std::string suframa_;
};

// Positions are lines and columns of a preprinted layout: items on 25 to 35, carry on 36, totals
// and carrier on 47 to 56, references from 59, sheet number on 65 and the receipt strip on 69.
// Moving one block means checking its neighbours, as nothing here detects an overlap.
class Marvosa : public Formulario {
 public:
  using Formulario::Formulario;

 protected:
  int LinhaAntes() const override { return 24; }
  int PorPagina() const override { return 11; }
  // "A TRANSPORTAR" on 36 at most: the authorisation text of a continued page is on 37.
  int UltimaLinha() const override { return 35; }

  void Cabecalho() override {
    Imp(6, 61, "XX");
    ImpF(6, 70, n_.NumeroImpresso(), print::expandido);
    ImpF(11, 2, n_.DescricaoNatureza(), print::comp17);
    ImpF(11, 28, CodigoNatureza(n_), print::comp20);
    ImpF(14, 2, Copia(n_.Texto("RAZAO_SOCIAL_CLIENTE"), 1, 94), print::comp17);
    Imp(14, 53, Documento());
    Imp(14, 73, n_.Data("DATA_EMISSAO"));
    // The cut is counted in condensed characters while fields are placed by column: 77 characters
    // from column 2 would run past the district at 49 in normal print.
    ImpF(16, 2, Copia(n_.Texto("ENDERECO_CLIENTE"), 1, 77), print::comp17);
    ImpF(16, 49, Copia(n_.Texto("BAIRRO_CLIENTE"), 1, 23), print::comp17);
    Imp(16, 62, n_.Texto("CEP_CLIENTE"));
    Imp(16, 73, n_.Data("DATA_ENTRADA"));
    Imp(18, 2, n_.Texto("CIDADE_CLIENTE"));
    ImpF(18, 38, n_.Texto("FONE_CLIENTE"), print::comp17);
    Imp(18, 49, n_.Texto("UF_CLIENTE"));
    Imp(18, 53, Inscricao());
  }

  void Item(int linha, const Linha& l) override {
    const auto imp = [&](int c, const std::string& t) { ImpF(linha, c, t, print::comp12); };
    // Discount and Suframa rows share the product rows' lines and count toward the page limit, but
    // fill just the description and, when present, the value.
    if (l.tipo != Linha::Produto) {
      imp(8, Copia(l.descricao, 1, 50));
      if (l.temTotal) imp(65, Dinheiro(l.total));
      return;
    }
    const bool kg = l.unidade == "KG";
    imp(2, Codigo(l.codigo));
    // For a product sold by weight the quantity column below shows kilograms, so the piece count
    // is appended to the description, which is cut to 20 characters instead of 27 to make room.
    imp(8, kg ? Copia(l.descricao, 1, 20) + " - " + Mascara("00#.###", l.quantidade) : Copia(l.descricao, 1, 27));
    imp(31, Copia(l.natureza, 1, 25));
    imp(36, Copia(l.classificacao, 1, 4));
    imp(40, l.situacao);
    imp(44, Copia(l.unidade, 1, 2));
    // Shows weight or pieces according to the printed unit; the total two lines down is the one
    // computed in the query.
    imp(45, RetRec(Mascara("##,###.000", kg ? l.peso : l.quantidade), 12));
    imp(55, Dinheiro(l.unitario, 9));
    imp(65, Dinheiro(l.total));
    if (suframa_.empty()) imp(76, Mascara("#0", l.aliquota));
  }

  void Continuada(int pagina) override {
    Imp(37, 8, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");
    // Asterisks go in the boxes that Fechamento fills on the last sheet, so a continued sheet
    // cannot be taken for one with totals. A box moved there has to be moved here as well.
    const std::string dez = RepeteCaractere("*", 10), vinte = RepeteCaractere("*", 20);
    for (int l : {47, 49})
      for (int c : {2, 20, 36, 50, 67}) Imp(l, c, dez);
    Imp(52, 2, vinte);
    Imp(52, 53, dez);
    Imp(52, 63, "**");
    Imp(52, 67, dez);
    Imp(54, 2, vinte);
    Imp(54, 44, vinte);
    Imp(54, 63, "**");
    Imp(54, 67, dez);
    Imp(56, 2, "**");
    for (int c : {15, 33, 44, 57, 71}) Imp(56, c, dez);
    // The first of two sheets reads "Folha 01 / 02 - Continua..." and the last one "Folha 02 /
    // 02"; the total is known here only because the dry run came first.
    Imp(65, 13, "Folha " + db::FormatFloat("00", pagina) + " / " + db::FormatFloat("00", paginas_) + " - Continua...");
    Recibo();
  }

  void Fechamento(const std::vector<Linha>& linhas) override {
    Imp(47, 3, Dinheiro(n_.Valor("BASE_ICMS")));
    Imp(47, 20, Dinheiro(n_.Valor("IMPOSTO_ICMS")));
    Imp(47, 70, Dinheiro(n_.Valor("TOTAL_PRODUTOS")));
    Imp(49, 3, Dinheiro(n_.Valor("FRETE")));
    Imp(49, 36, Dinheiro(n_.Valor("DESPESAS_ACESSORIAS")));
    Imp(49, 50, Dinheiro(n_.Valor("VALOR_TOTAL_IPI")));
    Imp(49, 70, Dinheiro(n_.Valor("VALOR_TOTAL")));
    Imp(52, 2, n_.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    Imp(52, 50, n_.Texto("TIPO_FRETE"));
    ImpF(52, 53, n_.Texto("PLACA_VEICULO"), print::comp12);
    Imp(52, 65, CnpjTransportadora(n_));
    Imp(54, 2, n_.Texto("ENDERECO_TRANSPORTADORA"));
    Imp(54, 44, n_.Texto("CIDADE_TRANSPORTADORA"));
    Imp(54, 63, n_.Texto("UF_TRANSPORTADORA"));
    Imp(54, 66, n_.Texto("INSCRICAO_ESTADUAL_TRANSP"));
    Imp(56, 6, Volumes());
    Imp(56, 19, n_.Texto("ESPECIE_VOLUMES"));
    if (Estrangeiro()) Imp(56, 56, Peso("PESO_BRUTO"));
    Imp(56, 70, Peso("PESO_LIQUIDO"));
    // A return that fits on one sheet carries no sheet number.
    if (paginas_ > 1)
      Imp(65, 13, "Folha " + db::FormatFloat("00", paginas_) + " / " + db::FormatFloat("00", paginas_));
    const int listadas = Referenciadas(59, 3);
    // Leaves one blank line after the list: with two invoices on 60 and 61, the notes start on 63.
    // With none listed they start on 60. The invoice used below is that of the first row, and
    // product rows sort first, so it belongs to the lowest product code.
    int linha = listadas == 0 ? 60 : 61 + listadas;
    // A reduced ICMS base: the ICMS-group notes of the first returned invoice.
    if (rd_ && n_.Valor("TOTAL_PRODUTOS") != n_.Valor("BASE_ICMS"))
      for (const std::string& nota : Observacoes(linhas.empty() ? 0 : linhas.front().notaSaida))
        for (const std::string& p : Pecas(JuntaLinhas(nota), 70, 3)) ImpF(linha++, 2, p, print::comp17);
    Recibo();
  }

 private:

  // Called from both Continuada and Fechamento, so each sheet's strip bears the client, the
  // invoice number and the return's full total, even on a sheet whose total boxes hold asterisks.
  void Recibo() {
    ImpF(69, 24, Copia(n_.Texto("RAZAO_SOCIAL_CLIENTE"), 1, 60), print::comp17);
    Imp(69, 57, RetRec(Mascara("#0.00", n_.Valor("VALOR_TOTAL")), 10));
    ImpF(69, 71, n_.NumeroImpresso(), print::expandido);
  }

  // The distinct ICMS-group notes (450 characters, carriage returns removed)
  // of the rows that apply to the invoice's lines.
  std::vector<std::string> Observacoes(double notaSaida) {
    // The order's category takes precedence over the invoice's when choosing the ICMS-group row.
    // Because the text is cut before DISTINCT, notes that differ only after character 450 count as
    // one, and the sort keeps their order the same on each printing.
    db::Query o(n_.nota.GetDatabase());
    o.SQL().SetText(
        "SELECT DISTINCT REPLACE(SUBSTR(IG.OBSERVACAO, 1, 450), CHR(13), '') OBSERVACAO"
        "  FROM TALVO_VEN.ITEM_SAIDA_PRODUTO ISP"
        "  JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = ISP.SEQUENCIAL_PRODUTO"
        "  JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = ISP.SEQUENCIAL_NOTA_SAIDA"
        "  LEFT JOIN TALVO_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO"
        "  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE"
        "  JOIN TALVO_MAT.ESTADO ES ON ES.UF = C.UF"
        "  JOIN TALVO_VEN.ITEM_GRUPO_ICMS IG ON IG.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS"
        "   AND IG.CODIGO_REGIAO_UF = ES.CODIGO_REGIAO_UF"
        "   AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(PE.SEQUENCIAL_CATEGORIA_PEDIDO, NS.SEQUENCIAL_CATEGORIA_PEDIDO)"
        " WHERE ISP.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND IG.OBSERVACAO IS NOT NULL"
        " ORDER BY 1");
    o.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetAsFloat(notaSaida);
    o.Open();
    std::vector<std::string> notas;
    for (; !o.Eof(); o.Next()) {
      const std::string t = Campo(o, "OBSERVACAO");
      // The query already leaves out NULL notes; this drops those that hold nothing but blanks,
      // which would otherwise use up a line.
      if (!RetiraEspacos(t).empty()) notas.push_back(t);
    }
    o.Close();
    return notas;
  }
};

class Tronvale : public Formulario {
 public:
  using Formulario::Formulario;

 protected:
  int LinhaAntes() const override { return 31; }
  int PorPagina() const override { return 15; }
  int UltimaLinha() const override { return 0; }

  void Cabecalho() override {
    Imp(4, 125, "XX");
    Imp(4, 155, n_.NumeroImpresso());
    Imp(11, 2, n_.DescricaoNatureza());
    Imp(11, 62, CodigoNatureza(n_));
    Imp(15, 2, n_.Texto("RAZAO_SOCIAL_CLIENTE"));
    Imp(15, 110, Documento());
    Imp(15, 151, n_.Data("DATA_EMISSAO"));
    Imp(17, 2, n_.Texto("ENDERECO_CLIENTE"));
    Imp(17, 90, n_.Texto("BAIRRO_CLIENTE"));
    Imp(17, 130, n_.Texto("CEP_CLIENTE"));
    Imp(17, 151, n_.Data("DATA_ENTRADA"));
    Imp(20, 2, n_.Texto("CIDADE_CLIENTE"));
    Imp(20, 75, n_.Texto("FONE_CLIENTE"));
    Imp(20, 103, n_.Texto("UF_CLIENTE"));
    Imp(20, 115, Inscricao());
  }

  void Item(int linha, const Linha& l) override {
    if (l.tipo != Linha::Produto) {
      Imp(linha, 11, Copia(l.descricao, 1, 50));
      if (l.temTotal) Imp(linha, 145, Dinheiro(l.total));
      return;
    }
    Imp(linha, 1, Codigo(l.codigo));
    Imp(linha, 11, Copia(l.descricao, 1, 27));
    Imp(linha, 87, Copia(l.classificacao, 1, 4));
    Imp(linha, 93, l.situacao);
    Imp(linha, 100, Copia(l.unidade, 1, 2));
    // Weight and pieces have separate columns on this form, so no choice by unit is needed and the
    // description stays free of the quantity.
    Imp(linha, 69, RetRec(Mascara("##,###.000", l.peso), 12));
    Imp(linha, 103, RetRec(Mascara("##,###.000", l.quantidade), 12));
    Imp(linha, 122, Dinheiro(l.unitario, 9));
    Imp(linha, 145, Dinheiro(l.total));
    if (suframa_.empty()) Imp(linha, 160, Mascara("#0", l.aliquota));
  }

  void Continuada(int pagina) override {
    const std::string dez = RepeteCaractere("*", 10), vinte = RepeteCaractere("*", 20);
    for (int l : {60, 63})
      for (int c : {3, 40, 77, 115, 145}) Imp(l, c, dez);
    Imp(67, 3, vinte);
    Imp(67, 89, "**");
    Imp(67, 105, dez);
    Imp(67, 124, "**");
    Imp(67, 135, dez);
    Imp(69, 3, vinte);
    Imp(69, 75, vinte);
    Imp(69, 124, "**");
    Imp(69, 135, dez);
    Imp(72, 3, "**");
    for (int c : {30, 45, 75, 105, 150}) Imp(72, c, dez);
    Imp(89, 153, db::FormatFloat("00", pagina) + " / " + db::FormatFloat("00", paginas_));
    // The invoice number is repeated at the foot of continued sheets, as Fechamento does on the
    // last, so that loose sheets can be matched.
    Imp(90, 151, n_.NumeroImpresso());
  }

  void Fechamento(const std::vector<Linha>&) override {
    Imp(60, 3, Dinheiro(n_.Valor("BASE_ICMS")));
    Imp(60, 40, Dinheiro(n_.Valor("IMPOSTO_ICMS")));
    Imp(60, 145, Dinheiro(n_.Valor("TOTAL_PRODUTOS")));
    Imp(63, 3, Dinheiro(n_.Valor("FRETE")));
    Imp(63, 40, Dinheiro(n_.Valor("DESPESAS_ACESSORIAS")));
    Imp(63, 110, Dinheiro(n_.Valor("VALOR_TOTAL_IPI")));
    Imp(63, 145, Dinheiro(n_.Valor("VALOR_TOTAL")));
    Imp(67, 2, n_.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    Imp(67, 89, n_.Texto("TIPO_FRETE"));
    Imp(67, 105, n_.Texto("PLACA_VEICULO"));
    Imp(67, 135, CnpjTransportadora(n_));
    Imp(69, 2, n_.Texto("ENDERECO_TRANSPORTADORA"));
    Imp(69, 75, n_.Texto("CIDADE_TRANSPORTADORA"));
    Imp(69, 124, n_.Texto("UF_TRANSPORTADORA"));
    Imp(69, 135, n_.Texto("INSCRICAO_ESTADUAL_TRANSP"));
    Imp(72, 6, Volumes());
    Imp(72, 30, n_.Texto("ESPECIE_VOLUMES"));
    if (Estrangeiro()) Imp(72, 90, Peso("PESO_BRUTO"));
    Imp(72, 150, Peso("PESO_LIQUIDO"));
    if (paginas_ > 1) Imp(89, 153, db::FormatFloat("00", paginas_) + " / " + db::FormatFloat("00", paginas_));
    // Heading on 50 and up to six invoices on 51 to 56, above the totals already written. This
    // relies on Imp placing text by its line argument and not by the order of calls.
    Referenciadas(50, 6);
    Imp(90, 151, n_.NumeroImpresso());
  }
};

// Both runs must use the same form class and the same rows, as the page breaks depend on them. A
// second object is needed because the page count is fixed at construction. Any new page-break rule
// must not depend on rd_ or paginas_, or the printed "01 / 02" would stop matching the sheets.
template <class F>
void Compoe(NotaDevolucao& n, bool porCodigo) {
  const std::vector<Linha> linhas = Linhas(n, porCodigo);
  const int paginas = F(n, nullptr, 1).Compoe(linhas);
  F(n, &n.rd, paginas).Compoe(linhas);
}

nota_devolucao::Layout Comum() {
  nota_devolucao::Layout l;
  l.consultas.substituicao = false;
  // The discount rows come from SqlItens, as part of the item list.
  l.consultas.descontos = false;
  l.consultas.observacaoDevolucao = true;
  l.setup = true;
  // The entry invoice printed or cancelled before: printed again, nothing written.
  l.guarda = nota_devolucao::Guarda::Entrada;
  l.pulaCancelada = true;
  l.numero = nota_devolucao::Numero::Guardado;
  return l;
}

}  // namespace

void ImprimeNotaDevolucaoMarvosa(void* dono, void* impressora) {
  nota_devolucao::Layout l = Comum();
  // 72 lines at six to the inch make a 12-inch page, the same height as Tronvale's 96 at eight;
  // the positions in each class hold only for its own pitch.
  l.pagina = {72, 83, print::TamanhoLPP::Seis, print::FonteTamanho::S10cpp};
  l.confirma = true;
  // Passing true sorts product rows by code; Tronvale passes false and keeps them in the order of
  // their item keys.
  l.compoe = [](NotaDevolucao& n) { Compoe<Marvosa>(n, true); };
  nota_devolucao::Imprime(dono, impressora, l);
}

void ImprimeNotaDevolucaoTronvale(void* dono, void* impressora) {
  nota_devolucao::Layout l = Comum();
  l.pagina = {96, 175, print::TamanhoLPP::Oito, print::FonteTamanho::S20cpp};
  l.pagina.preview = true;
  l.compoe = [](NotaDevolucao& n) { Compoe<Tronvale>(n, false); };
  nota_devolucao::Imprime(dono, impressora, l);
}

void RegistraLayoutsNotaDevolucaoMarvosaTronvale() {
  // The registry gets the name as a string, separate from the function's symbol: renaming the
  // function does not rename the layout, and both arguments must be checked together.
  RegistraLayoutImpressao("ImprimeNotaDevolucaoMarvosa", TipoImpressao::NotaDevolucao, ImprimeNotaDevolucaoMarvosa);
  RegistraLayoutImpressao("ImprimeNotaDevolucaoTronvale", TipoImpressao::NotaDevolucao, ImprimeNotaDevolucaoTronvale);
}

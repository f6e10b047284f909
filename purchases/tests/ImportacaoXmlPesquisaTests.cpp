// The lookups of the XML import screens: for each kind the rows and columns the dialog offers, the
// column the search starts on and the code that comes back; every value of the screen that a lookup
// uses is planted with quotes or SQL so that it would change the statement were it written into it.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ImportacaoXmlBaseFixture.h"
#include "database/Schema.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/ui/testing/ScreenTest.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/U_ImportacaoXmlPesquisa.h"

namespace {

using nota_entrada_teste::ImportacaoXmlBase;
using compras::EntradaPesquisa;

// Fixture for the lookup tests. Dados plants the rows, MontaPesquisa turns a kind and a set of
// screen values into a lookup, and AbrePesquisa opens its dialog, which a scripted reply answers.
// What the dialog showed is kept in three members, so a test can check the offered rows as well as
// the returned code.
class ImportacaoXmlPesquisa : public ImportacaoXmlBase {
public:
  // Beside the rows a lookup must offer stand near misses it must leave out: blocked, inactive,
  // cancelled, of another company or of an exit operation. The expected lists of both case tables
  // and of the model test rest on these rows, so one added or changed here can alter several of
  // them.
  void Dados() {
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (1, 'Frigorifico Talvo Ltda', 'MS'),"
        " (2, 'Talvo Filial Cuiabá', 'MT')");
    // Makes company 2 a branch of company 1. The accounts below belong to company 1 alone, so this
    // link is what lets a cost object lookup made in company 2 find account 300.
    Sql("INSERT INTO TALVO_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (1, 2)");
    // Entity 100 has its CNPJ punctuated while the screen value in Entrada is bare digits, so
    // finding supplier 10 depends on a comparison that ignores the punctuation.
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, ATIVA) VALUES"
        " (100, 'D''Ávila Rações', '04.252.011/0001-10', 1), (101, 'Transportes Pantanal', '33444555000199', 1)");
    Sql("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, UF) VALUES"
        " (10, 100, 'D''Ávila Rações', 'MS'), (11, 101, 'Transportes Pantanal', 'MT')");
    // Material 9 is blocked and must stay out of the lists even though order 2015/13 contains it.
    // Materials 8 and 10 have no import product code and must still be offered.
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, NOME, SITUACAO, CODIGO_FAMILIA, CODIGO_GRUPO,"
        " CODIGO_PRODUTO_IMPORTACAO) VALUES (7, 'Ração 40kg', 'D', 1, 1, 'RAC-01'), (8, 'Sal mineral', 'D', 1, 2, NULL),"
        " (9, 'Bloqueado', 'B', 1, 1, NULL), (10, 'Serviço geral', 'D', 1, 3, NULL)");
    // Order 2015/13 brings material 7 to the front of the list. Order 2015/12 holds material 8, so
    // a second 8 in that list would show that the malformed order line had been taken up.
    Sql("INSERT INTO TALVO_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA, CODIGO_MATERIAL)"
        " VALUES (1, 12, 2015, 8), (2, 13, 2015, 7), (3, 13, 2015, 9)");
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL) VALUES"
        " (50, 'P50', 'Sal a granel', 8), (51, 'P51', 'Ração a granel', 7)");
    // Leads from report 5 to product 50 and from there to material 8, the single row expected when
    // a report is chosen.
    Sql("INSERT INTO TALVO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA_DEV,"
        " SEQUENCIAL_PRODUTO) VALUES (1, 5, 50)");
    // DE is listed for a supplier in the company's state and FE for one outside it or not found.
    // EI shows up just with the state exception, and 5101 is an exit, so it belongs in none of the
    // lists.
    Sql("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, OPERACAO) VALUES"
        " ('1101', 'Compra para industrialização', 'DE', 'E'), ('1102', 'Compra para comercialização', 'DE', 'E'),"
        " ('2101', 'Compra de outro estado', 'FE', 'E'), ('3101', 'Compra do exterior', 'EI', 'E'),"
        " ('5101', 'Venda de produção', 'DE', 'S')");
    Sql("INSERT INTO TALVO_MAT.CATEGORIA_EXCECAO_UF_CFOP (SEQUENCIAL_CATEGORIA_ENTRADA, UF) VALUES (1, 'MS')");
    // Planted with 10 before 00 while the tests expect 00,10, so the list has to come sorted by
    // code. Sorting by description would also put 10 first.
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO) VALUES"
        " ('10', 'Tributada com ST'), ('00', 'Tributada integralmente')");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO) VALUES"
        " ('00', 'Entrada com crédito', 'E'), ('49', 'Outras entradas', 'E'), ('50', 'Saída tributada', 'S')");
    // Code 50 is an entry here but an exit in the IPI table above, so each lookup must filter on
    // the operation of its own table.
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO) VALUES"
        " ('50', 'Com crédito', 'E'), ('01', 'Tributável', 'S'), ('70', 'Sem crédito', 'E')");
    // For material 7 in company 1 just 501 qualifies: 502 stocks only material 8, 503 belongs to
    // company 2 and 504 is inactive.
    Sql("INSERT INTO TALVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, ATIVO, CODIGO_EMPRESA) VALUES"
        " (501, 'Central', 1, 1), (502, 'Sem estoque', 1, 1), (503, 'Da filial', 1, 2), (504, 'Desativado', 0, 1)");
    Sql("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (501, 7), (503, 7), (504, 7),"
        " (502, 8)");
    Sql("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('KG', 'Quilo'),"
        " ('SC', 'Saco'), ('UN', 'Unidade')");
    Sql("INSERT INTO TALVO_MAT.CONVERSAO_UNIDADE (ID_CONVERSAO_UNIDADE, CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO)"
        " VALUES (1, 7, 'SC'), (2, 8, 'KG')");
    // Accounts: group 1 has its own, group 2 lists two (one inactive), group 3 allows every one.
    Sql("INSERT INTO TALVO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'Despesas', 'D'),"
        " (2, 'Receitas', 'R')");
    // A group that allows every account gets 300 and 301: 302 is inactive and 303 belongs to the
    // revenue group.
    Sql("INSERT INTO TALVO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO) VALUES"
        " (300, 'Insumos', 1, 1), (301, 'Manutenção', 1, 1), (302, 'Inativa', 1, 0), (303, 'Receita', 2, 1)");
    Sql("INSERT INTO TALVO_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME, CODIGO_EMPENHO, PERMITE_TODAS_CONTAS_CONSUMO)"
        " VALUES (1, 1, 'Rações', 300, 0), (1, 2, 'Sais', NULL, 0), (1, 3, 'Serviços', NULL, 1)");
    // Group 1 lists account 301 here but also has its own account 300, and the tests expect 300
    // alone: the group's own account takes precedence over its list.
    Sql("INSERT INTO TALVO_MAT.GRUPO_OBJETO_EMPENHO (CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_EMPENHO) VALUES"
        " (1, 2, 301), (1, 2, 302), (1, 1, 301)");
    // Cost objects: account 300 of the head office has two; the clerk may use 41, 43 and the inactive 44.
    Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, CODIGO_EMPRESA) VALUES (900, '300', 1),"
        " (901, '301', 1)");
    // The number of objects per account matters. Account 300 has two, so the list is narrowed to
    // them; account 301 has one, so the user gets all of their own active objects.
    Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES"
        " (900, 41), (900, 42), (901, 43)");
    Sql("INSERT INTO TALVO_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (41, 'Abate', 1),"
        " (42, 'Desossa', 1), (43, 'Expedição', 1), (44, 'Antigo', 0)");
    // Employee 1 takes the name of the current user, because the cost object lookup finds the
    // permitted objects through it. Object 42 is granted to the other employee and so must not
    // appear.
    Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, USERNAME) VALUES"
        " (1, 1, 'Escriturário', :u), (2, 2, 'Outro', 'OUTRO')",
        {{"u", db::Value(UsuarioAtual())}});
    Sql("INSERT INTO TALVO_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) VALUES (41, 1), (43, 1),"
        " (44, 1), (42, 2)");
    // Storage remittances to the supplier's entity: 501 carries material 7; 502 is no remittance, 503 cancelled.
    Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, REMESSA_ARMAZENAGEM) VALUES"
        " (1, 'Remessa para armazém', 1), (2, 'Venda', 0)");
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (20, 100, 'D''Ávila Rações')");
    // Customer 20 shares entity 100 with supplier 10, which is how the notes are tied to the
    // supplier. Note 504 passes on category and status but carries material 8, so a search for
    // material 7 leaves just 501.
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, DATA_SAIDA, CODIGO_CLIENTE,"
        " SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO) VALUES (1, 1, 501, :d, 20, 1, 'I'), (2, 1, 502, :d, 20, 2, 'I'),"
        " (3, 1, 503, :d, 20, 1, 'C'), (4, 1, 504, :d, 20, 1, 'I')",
        {db::Param{"d", db::Value(42000.0), true}});
    Sql("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO)"
        " VALUES (1, 1, 51), (2, 2, 51), (3, 3, 51), (4, 4, 50)");
  }

  // Runs the lookup of a kind; the dialog's rows (first column), titles and starting column are
  // kept, and the row whose first column is `escolha` is picked (none: the dialog is cancelled).
  std::string Pesquisa(int tipo, const EntradaPesquisa& e, const std::string& escolha) {
    // Cleared first so that a lookup that opens no dialog cannot pass on what an earlier case left
    // behind.
    linhas.clear();
    titulos.clear();
    campoInicial.clear();
    const auto p = compras::MontaPesquisa(tipo, e, module_.Database1);
    // This text matches no expected code, so a missing lookup fails the comparison instead of
    // passing for a cancelled dialog, which gives an empty string.
    if (!p) return "<sem pesquisa>";
    // The reply has to be registered before AbrePesquisa, which opens the dialog and returns once
    // it has been answered.
    nota_entrada_teste::RespondePesquisa5(*dialogs, escolha, titulos, linhas, campoInicial);
    return compras::AbrePesquisa(*p, app.get());
  }

  std::string linhas, titulos, campoInicial;
};

// Baseline that the cases alter: an issuer in the company's own state. Category 1 has an exception
// for MS, but it has no effect until a case sets vPermiteTrasporteInterestadual.
EntradaPesquisa Entrada() {
  EntradaPesquisa e;
  e.CodigoEmpresa = 1;
  e.codigo_fornecedor = 10;
  e.CNPJEmitente = "04252011000110";
  e.UfDestinatario = "MS";
  e.categoriaEntrada = "1";
  return e;
}

// One lookup and what it must show. An empty linhas means the dialog opens without rows, which
// differs from a kind that has no lookup at all.
struct Caso {
  const char* nome;
  int tipo;
  EntradaPesquisa entrada;
  const char* linhas;   // first column of the rows offered, in order
  const char* titulos;
  const char* campo;    // the column the search starts on
  const char* escolha;  // the row picked (empty: cancelled)
};

TEST_F(ImportacaoXmlPesquisa, EachKindListsItsRowsWithTheScreensValuesBound) {
  // Applies a change to a fresh baseline, so no value set for one case reaches the next.
  const auto com = [](auto&& muda) {
    EntradaPesquisa e = Entrada();
    muda(e);
    return e;
  };
  const Caso casos[] = {
      {"material: the orders' materials first, then every free one; a line that is no order is skipped", 0,
       com([](auto& e) { e.ordensCompra = {"2015/13", "2015/12') OR ('1'='1"}; }), "7,7,8,10",
       "Código|Ordem Compra|Descrição", "Ordem Compra", "8"},
      {"material without orders", 0, com([](auto&) {}), "7,8,10", "Código Material|Código Produto|Descrição",
       "Descrição", "7"},
      {"material of the occurrence report chosen", 0,
       com([](auto& e) {
         // The flag and the report number are set together; the list then shrinks from 7,8,10 to
         // material 8.
         e.solicita_boletim_ocorrencia = 1;
         e.idBoletimOcorrencia = 5;
       }),
       "8", "Código Material|Código Produto|Descrição", "Descrição", "8"},
      {"material on the NF-e 3.10 screen", 0, com([](auto& e) { e.geracaoV2 = true; }), "7,8,10", "Código|Descrição",
       "Descrição", "10"},
      {"CFOP: the supplier of the company's state gets the natures inside the state", 1, com([](auto&) {}),
       "1101,1102", "Código|Descrição", "Descrição", "1102"},
      {"CFOP: a CNPJ carrying SQL finds no supplier, so the natures from outside the state", 1,
       com([](auto& e) { e.CNPJEmitente = "04252011000110' OR '1'='1"; }), "2101", "Código|Descrição", "Descrição", "2101"},
      {"CFOP: an item of CFOP 6xxx keeps to the natures beginning with 2", 1, com([](auto& e) { e.CfopDe = "6101"; }),
       "2101", "Código|Descrição", "Descrição", "2101"},
      {"CFOP: a CT-e makes no item rule", 1,
       com([](auto& e) {
         // With CFOP 6101 an NF-e would be held to the natures beginning with 2. As a CT-e it
         // falls back to the supplier's state, MS, which gives 1101 and 1102.
         e.nfe = false;
         e.CfopDe = "6101";
       }),
       "1101,1102", "Código|Descrição", "Descrição", "1101"},
      {"CFOP: carrier of another state, category with the state's exception: every entry nature", 1,
       com([](auto& e) {
         // This CNPJ belongs to supplier 11 in MT, so the state alone would give 2101. With the
         // permission set and category 1 excepted for MS, the state filter falls away and the four
         // entry natures remain.
         e.CNPJEmitente = "33444555000199";
         e.vPermiteTrasporteInterestadual = 1;
       }),
       "1101,1102,2101,3101", "Código|Descrição", "Descrição", "3101"},
      {"CFOP: a category text carrying SQL matches no exception", 1,
       com([](auto& e) {
         e.CNPJEmitente = "33444555000199";
         e.vPermiteTrasporteInterestadual = 1;
         // Written into the statement, this text would match the exception of category 1 and bring
         // all four entry natures. As a bound value it matches none, so the list stays at 2101.
         e.categoriaEntrada = "0 OR 1=1";
       }),
       "2101", "Código|Descrição", "Descrição", "2101"},
      {"ICMS situations", 2, com([](auto&) {}), "00,10", "Código|Descrição", "Descrição", "10"},
      {"IPI situations of entries", 3, com([](auto&) {}), "00,49", "Código|Descrição", "Descrição", "49"},
      {"PIS/COFINS situations of entries", 4, com([](auto&) {}), "50,70", "Código|Descrição", "Descrição", ""},
      {"warehouses of the company holding the material", 5, com([](auto& e) { e.ProdutoPara = "7"; }), "501",
       "Código|Descrição", "Descrição", "501"},
      {"warehouses: a material text carrying SQL lists none", 5, com([](auto& e) { e.ProdutoPara = "7 OR 1=1"; }), "",
       "Código|Descrição", "Descrição", ""},
      {"suppliers", 6, com([](auto&) {}), "10,11", "Código|Razão Social", "Razão Social", "11"},
      {"units the material converts from", 7, com([](auto& e) { e.ProdutoPara = "7"; }), "SC", "Código|Descrição",
       "Descrição", "SC"},
      {"units: a material text carrying SQL lists none", 7, com([](auto& e) { e.ProdutoPara = "7') OR ('1'='1"; }), "",
       "Código|Descrição", "Descrição", ""},
      {"accounts: the group's own account", 8, com([](auto& e) { e.ProdutoPara = "7"; }), "300",
       "Conta Contábil|Descrição", "Descrição", "300"},
      {"accounts: the group's listed accounts, active only", 8, com([](auto& e) { e.ProdutoPara = "8"; }), "301",
       "Conta Contábil|Descrição", "Descrição", "301"},
      {"accounts: a group allowing all: every active expense account", 8, com([](auto& e) { e.ProdutoPara = "10"; }),
       "300,301", "Conta Contábil|Descrição", "Descrição", "300"},
      {"cost objects of an account with two: the user's among them", 9,
       com([](auto& e) { e.CodigoContaContabil = "300"; }), "41", "Código|Descrição", "Descrição", "41"},
      {"cost objects of an account with one: all the user's active ones", 9,
       com([](auto& e) { e.CodigoContaContabil = "301"; }), "41,43", "Código|Descrição", "Descrição", "43"},
      {"cost objects of a branch reach the head office's account", 9,
       com([](auto& e) {
         // Company 2 reaches account 300 through company 1. The account has objects 41 and 42, of
         // which the user holds 41. Were the account not found, the list would be 41,43, as in the
         // next case.
         e.CodigoEmpresa = 2;
         e.CodigoContaContabil = "300";
       }),
       "41", "Código|Descrição", "Descrição", "41"},
      {"cost objects: an account text carrying SQL is no account", 9,
       com([](auto& e) { e.CodigoContaContabil = "300' OR '1'='1"; }), "41,43", "Código|Descrição", "Descrição", ""},
      {"storage remittances of the supplier carrying the material", 10, com([](auto& e) { e.ProdutoPara = "7"; }),
       "501", "Nota Saída|Data Saída", "Data Saída", "501"},
      {"storage remittances: a material text carrying SQL lists none", 10,
       com([](auto& e) { e.ProdutoPara = "0 OR 1=1"; }), "", "Nota Saída|Data Saída", "Data Saída", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Serves picks and cancellations alike, since a cancelled dialog must return the same empty
    // string that escolha holds.
    EXPECT_EQ(Pesquisa(c.tipo, c.entrada, c.escolha), c.escolha);
    EXPECT_EQ(linhas, c.linhas);
    // The server gives the column titles in upper case.
    EXPECT_EQ(Maiusculas(titulos), Maiusculas(c.titulos));
    EXPECT_EQ(Maiusculas(campoInicial), Maiusculas(c.campo));
  }
}

// The NF-e 3.10 screen's kinds 0 to 9: every search starts on the second column; the supplier of the
// CFOP list is the one whose own CGC is the issuer's, its state always counts, and a CT-e keeps the
// item's first-digit rule.
TEST_F(ImportacaoXmlPesquisa, TheNfe310ScreensKindsListTheirRows) {
  // This screen matches the issuer against the supplier's own CGC, which Dados leaves unset.
  // Without the update the first CFOP case would find no supplier and list 2101 instead of
  // 1101,1102. Supplier 11 stays without a CGC, as the entity case below needs.
  Sql("UPDATE TALVO_MAT.FORNECEDOR SET CGC = '04252011000110' WHERE CODIGO_FORNECEDOR = 10");
  // Sets geracaoV2 ahead of the case's own change, so each case in this table runs against the
  // NF-e 3.10 rules.
  const auto com = [](auto&& muda) {
    EntradaPesquisa e = Entrada();
    e.geracaoV2 = true;
    muda(e);
    return e;
  };
  const Caso casos[] = {
      {"material: the orders' materials first, then every free one", 0,
       com([](auto& e) { e.ordensCompra = {"2015/13"}; }), "7,7,8,10", "Código|Ordem Compra|Descrição",
       "Ordem Compra", "7"},
      {"material without orders", 0, com([](auto&) {}), "7,8,10", "Código|Descrição", "Descrição", "8"},
      {"CFOP: the supplier by its CGC, of the company's state", 1, com([](auto&) {}), "1101,1102",
       "Código|Descrição", "Descrição", "1101"},
      {"CFOP: an entity's CNPJ alone finds no supplier; no interstate exception on this screen", 1,
       com([](auto& e) {
         // Entity 101 has this CNPJ, but no supplier has it as CGC, so the natures from outside
         // the state are listed. The permission and category 1 would yield four natures on the
         // other screen; here they change nothing.
         e.CNPJEmitente = "33444555000199";
         e.vPermiteTrasporteInterestadual = 1;
       }),
       "2101", "Código|Descrição", "Descrição", "2101"},
      {"CFOP: a CT-e keeps the item's rule", 1,
       com([](auto& e) {
         // The same values give 1101,1102 on the other screen, where a CT-e drops the item's rule.
         // Here 6101 still restricts the list to codes beginning with 2.
         e.nfe = false;
         e.CfopDe = "6101";
       }),
       "2101", "Código|Descrição", "Descrição", ""},
      {"ICMS situations", 2, com([](auto&) {}), "00,10", "Código|Descrição", "Descrição", "00"},
      {"IPI situations of entries", 3, com([](auto&) {}), "00,49", "Código|Descrição", "Descrição", "00"},
      {"PIS/COFINS situations of entries", 4, com([](auto&) {}), "50,70", "Código|Descrição", "Descrição", "70"},
      {"warehouses of the company holding the material", 5, com([](auto& e) { e.ProdutoPara = "7"; }), "501",
       "Código|Descrição", "Descrição", "501"},
      {"suppliers", 6, com([](auto&) {}), "10,11", "Código|Razão Social", "Razão Social", "10"},
      {"units the material converts from", 7, com([](auto& e) { e.ProdutoPara = "8"; }), "KG", "Código|Descrição",
       "Descrição", "KG"},
      {"accounts the material's group allows", 8, com([](auto& e) { e.ProdutoPara = "8"; }), "301",
       "Conta Contábil|Descrição", "Descrição", "301"},
      {"cost objects of the row's account", 9, com([](auto& e) { e.CodigoContaContabil = "300"; }), "41",
       "Código|Descrição", "Descrição", "41"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(Pesquisa(c.tipo, c.entrada, c.escolha), c.escolha);
    EXPECT_EQ(linhas, c.linhas);
    EXPECT_EQ(Maiusculas(titulos), Maiusculas(c.titulos));
    EXPECT_EQ(Maiusculas(campoInicial), Maiusculas(c.campo));
  }
}

TEST_F(ImportacaoXmlPesquisa, KindsOutsideTheRangeOpenNoDialog) {
  // The values just below and just above the valid range of 0 to 10. MontaPesquisa reports them
  // with an empty result, which callers must test before they dereference it.
  for (int tipo : {-1, 11}) EXPECT_FALSE(compras::MontaPesquisa(tipo, Entrada(), module_.Database1)) << tipo;
  EntradaPesquisa v2 = Entrada();
  v2.geracaoV2 = true;
  EXPECT_FALSE(compras::MontaPesquisa(10, v2, module_.Database1));  // the NF-e 3.10 screen has no remittance lookup
}

// The first digit of the issuer's exit CFOP selects the entry natures: 5 gives 1, 6 gives 2 and 7
// gives 3. A CFOP that already begins with 1, an empty one, or a document that is no NF-e sets no
// rule.
TEST_F(ImportacaoXmlPesquisa, CfopRuleOfTheItemFollowsTheFirstDigit) {
  const struct {
    const char* cfop;
    bool nfe, regra;
    const char* prefixo;
  } casos[] = {{"5101", true, true, "'1%'"}, {"6102", true, true, "'2%'"}, {"7101", true, true, "'3%'"},
               {"1101", true, false, ""},    {"", true, false, ""},         {"5101", false, false, ""}};
  // The NF-e 3.10 screen keeps the rule for a CT-e.
  EntradaPesquisa cte = Entrada();
  // A CT-e with 5101 gets no rule in the table above, so geracaoV2 alone makes the difference
  // here.
  cte.geracaoV2 = true;
  cte.nfe = false;
  cte.CfopDe = "5101";
  EXPECT_TRUE(compras::defineRegraCFOP(cte).ExisteRegraNFE);
  for (const auto& c : casos) {
    EntradaPesquisa e = Entrada();
    e.CfopDe = c.cfop;
    e.nfe = c.nfe;
    const auto r = compras::defineRegraCFOP(e);
    EXPECT_EQ(r.ExisteRegraNFE, c.regra) << c.cfop;
    // Checked just where a rule exists: the other rows have an empty prefix, and searching for an
    // empty string always succeeds, so the check would prove nothing.
    if (c.regra) { EXPECT_NE(r.SQLRegraCFOPNFE.find(c.prefixo), std::string::npos) << r.SQLRegraCFOPNFE; }
  }
}

// A database error of the statement reaches the caller (here: the table of the kind is gone).
TEST_F(ImportacaoXmlPesquisa, DatabaseErrorReachesTheCaller) {
  // The lookup is still expected to be built without its table. The failure must come when
  // AbrePesquisa runs the statement, and must not be turned into an empty list or a cancellation.
  Sql("DROP TABLE TALVO_FIS.SITUACAO_TRIBUTARIA");
  const auto p = compras::MontaPesquisa(2, Entrada(), module_.Database1);
  // Stops the test here if there is no lookup, since the next line dereferences it.
  ASSERT_TRUE(p);
  EXPECT_ANY_THROW(compras::AbrePesquisa(*p, app.get()));
}

// The model's lookup reads the current rows of its tables and its header, and keeps the item's CFOP rule.
TEST_F(ImportacaoXmlPesquisa, ModelLookupReadsItsCurrentRows) {
  // Takes the path the screen uses: the model gathers the lookup values from its header fields and
  // current rows, where the tests above fill an EntradaPesquisa by hand.
  compras::ImportacaoXml m(compras::ImportacaoXml::Geracao::V3, module_.Database1);
  m.CodigoEmpresa = 1;
  m.codigo_fornecedor = 10;
  m.CNPJEmitente = "04252011000110";
  // Marks the document as an NF-e, which the item's CFOP rule depends on in this generation.
  m.TipoDocumentoXML = "NFe";
  m.RxMemoryData.Append();
  // The material last: its change reads the material's data and posts the row.
  m.RxMemoryData.FieldByName("CfopDe").SetAsString("6101");
  m.RxMemoryData.FieldByName("ProdutoPara").SetAsString("7");
  m.RxMemoryData.Post();
  // The cost object lookup takes its account from the current row of this table, not from the item
  // row.
  m.RxMDistribuicaoCusto.Append();
  m.RxMDistribuicaoCusto.FieldByName("CodigoContaContabil").SetAsFloat(300);
  m.RxMDistribuicaoCusto.FieldByName("Valor").SetAsFloat(10);  // a row with an account needs its value
  m.RxMDistribuicaoCusto.Post();
  std::string oferecidas;
  // Sets the answer for the dialogs that follow, until the next call replaces it. The handler runs
  // after this lambda has returned, so it holds its own copy of escolha, while oferecidas is
  // shared by reference with the test.
  const auto escolhe = [&](const std::string& escolha) {
    dialogs->On("TF_PesquisaGlobal5", [&, escolha](ui::Form& f) {
      auto* ds = static_cast<TF_PesquisaGlobal5&>(f).DBGrid1->DataSource()->GetDataSet();
      oferecidas.clear();
      // Collects the codes with a comma after each, so one row reads "2101,". This happens before
      // the cancel check, so the offered rows are known for a cancelled dialog too.
      for (ds->First(); !ds->Eof(); ds->Next()) oferecidas += ds->Fields(0).AsString() + ",";
      if (escolha.empty()) return ui::mrCancel;
      // The loop leaves the dataset at its end, so the cursor has to be put back on the chosen row
      // before the dialog is confirmed.
      EXPECT_TRUE(ds->Locate(ds->Fields(0).FieldName(), db::Value(escolha)));
      return ui::mrOk;
    });
  };
  escolhe("2101");
  // The supplier is in the company's state, which alone would give 1101 and 1102. The item's 6101
  // leads to 2101 instead, and the rule stays readable in the model after the lookup.
  EXPECT_EQ(m.pesquisaCampo(1), "2101");
  EXPECT_EQ(oferecidas, "2101,");
  EXPECT_TRUE(m.ExisteRegraNFE);
  escolhe("501");
  EXPECT_EQ(m.pesquisaCampo(5), "501");
  escolhe("41");
  EXPECT_EQ(m.pesquisaCampo(9), "41");
  escolhe("");
  EXPECT_EQ(m.pesquisaCampo(7), "");  // cancelled
  EXPECT_EQ(oferecidas, "SC,");
  // An empty result alone cannot tell a refused kind from a cancelled dialog, and the reply still
  // in force cancels. The unchanged count shows that kind 11 opened nothing.
  const int abertas = dialogs->Count("TF_PesquisaGlobal5");
  EXPECT_EQ(m.pesquisaCampo(11), "");
  EXPECT_EQ(dialogs->Count("TF_PesquisaGlobal5"), abertas);
  // The NF-e 3.10 screen: no remittance lookup, the plain material list.
  compras::ImportacaoXml v2(compras::ImportacaoXml::Geracao::V2, module_.Database1);
  // This model has no header values and no item row. Kind 10 must be refused even so, and the
  // material list below needs neither.
  EXPECT_EQ(v2.pesquisaCampo(10), "");
  EXPECT_EQ(dialogs->Count("TF_PesquisaGlobal5"), abertas);
  escolhe("8");
  EXPECT_EQ(v2.pesquisaCampo(0), "8");
  EXPECT_EQ(oferecidas, "7,8,10,");
}

}  // namespace

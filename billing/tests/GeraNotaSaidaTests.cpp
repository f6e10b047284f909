// Manual outgoing invoices of a load list: the header checks and numbers, the
// items with their weighed lots (components, substitutes, the quantity limit,
// the ICMS group, the price table), removal, closing, the work inside the
// billing run's transaction, and the order list with its return to expedition.
#include "database/Schema.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

#include "billing/U_Faturamento_Detalhe.h"
#include "billing/U_Gera_Nota_Saida.h"
#include "billing/U_Gera_Nota_Saida_Produto.h"
#include "billing/tests/FaturamentoTeste.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/tests/NumericLocale.h"
#include "platform/ui/Messages.h"
#include "platform/db/tests/OutraMesa.h"

namespace fat {
namespace {

// Key of the one load list the fixture creates; the orders inserted here, the screens opened here
// and the headers filled by hand in the numbering test refer to it.
constexpr int kRomaneio = 10;
// Text of the balance refusal without its number. The tests append the balance they expect: 4
// shipped less 1 already invoiced gives "3", 4 less 2 gives "2".
const char* const kSaldo = "Quantidade maior que a existente no pedido!  O Saldo Atual o este produto é ";

// Fixture over the billing one: load list 10 with a single order of client 200, holding four units
// of product 1 at a price of 10. A test adds further orders, items and lots before AbreTela when
// the screen should find them. The screen under test is kept in tela and belongs to the fixture
// until TearDown.
class GeraNotaSaida : public FaturamentoTeste {
protected:
  void SetUp() override {
    FaturamentoTeste::SetUp();
    Parametros(1, db::Value(0));
    Cria({.seq = kRomaneio});
    Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SERIE, ESPECIE) "
        "VALUES (1, 'Venda', '1', 'NF')");
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, UF) VALUES "
        "(200, 'Mercado Central Ltda', 'Mercado Central', 'SC'), (201, 'Açougue Norte Ltda', 'Açougue Norte', 'SC')");
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA) VALUES "
        "(200, 200, 'Mercado Central Ltda', 'Mercado Central'), (201, 201, 'Açougue Norte Ltda', 'Açougue Norte')");
    Sql("INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL) VALUES (7, 'Agente Sul')");
    Sql("INSERT INTO TALVO_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (200, 7), (201, 7)");
    Sql("INSERT INTO TALVO_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('SC', 'Santa Catarina', 1)");
    // Product 1 joins ICMS group 5, the group of the rule inserted next. That rule also carries
    // category 1 and region 1, which are the category of the orders and the region of SC, the
    // clients' state. An item is refused when no rule fits; its empty tax situation is the one a
    // test expects to be stored as 040.
    Sql("UPDATE TALVO_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 5, UNIDADE_MEDIDA = 'KG' WHERE SEQUENCIAL_PRODUTO = 1");
    Sql("INSERT INTO TALVO_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, "
        "CODIGO_REGIAO_UF, CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO) VALUES (1, 5, 1, 1, NULL, '5101')");
    Pedido(1, 200);
    // Four carcasses shipped, weighed one by one (2 kg of packaging each).
    ItemPedido(1, 1, 1, 4, 10);
    // Gross weights are 100, 110, 120 and 130, so with 2 of packaging each the net weights are 98,
    // 108, 118 and 128. The weights and totals expected for product 1 follow from these numbers.
    for (int k = 1; k <= 4; ++k) Lote(k, 1, 90 + 10 * k);
  }
  void TearDown() override {
    // The manual-invoice screen goes before the base class tears down the billing screen it was
    // created on.
    if (tela) ui::Free(tela);
    tela = nullptr;
    // AbreTela points this global at the fixture's billing screen. It is cleared only if it still
    // points there, so that no later test finds the old pointer.
    if (F_Faturamento == f) F_Faturamento = nullptr;
    FaturamentoTeste::TearDown();
  }

  // The order is stored as billed ('F') and shipped, and its number equals its key. A test that
  // needs it shipped but not billed changes SITUACAO afterwards.
  void Pedido(int seq, int cliente, int ordem = 1) {
    Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, DATA_EMISSAO, "
        "SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_REPRESENTANTE, "
        "VALOR_FRETE) VALUES (:s, 1, :s, :c, :d, 'F', 1, :r, :o, 1, 7, 0)",
        {{"s", seq}, {"c", cliente}, {"d", hoje}, {"r", kRomaneio}, {"o", ordem}});
  }
  // Ordered, to-bill and shipped quantities get the same value, so the balance an item is checked
  // against starts at that quantity. QUANTIDADE_PESO stays 0, while the weights the tests expect
  // add up from the lots.
  void ItemPedido(int seq, int pedido, int produto, double quantidade, double preco) {
    Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
        "QUANTIDADE_FATURAR, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, VALOR_UNITARIO, DESCONTO, EXPEDIDO) "
        "VALUES (:s, :p, :pr, :q, :q, :q, 0, :v, 0, 1)",
        {{"s", seq}, {"p", pedido}, {"pr", produto}, {"q", quantidade}, {"v", preco}});
  }
  // One lot is one unit with 2 of packaging, not yet distributed and held by no invoice item. The
  // product is left null for a plain item and given for a kit, whose lots must tell which
  // component they weigh.
  void Lote(int id, int item, double peso, db::Value produto = db::Value()) {
    Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, "
        "QUANTIDADE, PESO, PESO_EMBALAGEM, DISTRIBUIDO) VALUES (:i, :it, :p, 1, :w, 2, 0)",
        {{"i", id}, {"it", item}, {"p", produto}, {"w", peso}});
  }
  // New products share ICMS group 5 with product 1 and so find the same tax rule. A composicao of
  // 1 marks a kit, whose components then go into COMPOSICAO.
  void Produto(int seq, const std::string& codigo, const std::string& descricao, int composicao = 0) {
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, TIPO_UNIDADE_MEDIDA, "
        "UNIDADE_MEDIDA, SEQUENCIAL_GRUPO_ICMS, ROMANEIO_COMPOSICAO) VALUES (:s, :c, :d, 'P', 'KG', 5, :k)",
        {{"s", seq}, {"c", codigo}, {"d", descricao}, {"k", composicao}});
  }

  // The billing screen on load list 10 and the manual-invoice screen over it, shown.
  TF_Gera_Nota_Saida* AbreTela() {
    Abre();
    F_Faturamento = f;
    MarcaSituacoes(true, true, true, true);
    f->b_executaClick(f);
    // The billing query has to stand on the load list before the manual screen is created over it.
    EXPECT_TRUE(f->Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", db::Value(kRomaneio)));
    tela = ui::Form::Create<TF_Gera_Nota_Saida>(f);
    tela->Show();
    return tela;
  }
  // Types a product and quantity in the item dialog and saves; false when the save was refused.
  static bool GravaItem(ui::Form& form, const std::string& codigo, double quantidade, bool pauta = true) {
    // The cast is unchecked: the form passed in must be the item dialog, which holds because the
    // callers are handlers registered under that dialog's name.
    auto& d = static_cast<TF_Gera_Nota_Saida_Produto&>(form);
    // Set before the product is typed, so that the choice between table price and order price is
    // already made when the product's exit handler runs.
    d.Tela()->CheckBox1->SetChecked(pauta);
    db::Query& q = *d.MainTable;
    q.FieldByName("CODIGO_PRODUTO").SetAsString(codigo);
    d.DBEdit1->Refresh();
    // The exit handler is called directly, as no focus moves here. It stands outside the try: a
    // product refused at this point raises EAbort through to the caller, with the new row still
    // pending, and the caller has to cancel it.
    d.DBEdit1Exit(d.DBEdit1);
    q.FieldByName("QUANTIDADE").SetAsFloat(quantidade);
    d.DBEdit2->Refresh();
    try {
      d.Grava();
      return true;
    } catch (const ui::EAbort&) {
      // Drops the pending row after a refused save, so the dialog's table is not left in the
      // middle of an insert. Exceptions other than EAbort pass through and fail the test.
      q.Cancel();
      return false;
    }
  }
  // Generates a header for the typed client and adds the items (product, quantity) through the dialog.
  void GeraNota(const std::string& cliente, std::vector<std::pair<std::string, double>> itens) {
    tela->Edit2->SetText(cliente);
    // Counts the items already typed. It advances only inside the handler, also when an item is
    // refused, so the header must be accepted for the loop below to finish.
    size_t proximo = 0;
    dialogs->On("TF_Gera_Nota_Saida_Produto", [&](ui::Form& d) {
      if (proximo < itens.size()) {
        GravaItem(d, itens[proximo].first, itens[proximo].second);
        ++proximo;
      } else {
        static_cast<TF_Gera_Nota_Saida_Produto&>(d).MainTable->Cancel();
      }
      return static_cast<int>(ui::mrCancel);
    });
    // An accepted header opens the first item dialog by itself, and the later items need a click
    // on the add button. For two items that makes one click here and one in the loop; with no
    // items the dialog opens once and is cancelled.
    tela->b_executa->Click();
    while (proximo < itens.size()) tela->SpeedButton1->Click();
    // The handler refers to proximo and itens, which end with this method, so it must not stay
    // registered.
    dialogs->Remove("TF_Gera_Nota_Saida_Produto");
  }
  // One expression over the items, in key order, separated by spaces.
  std::string Lista(const std::string& expressao) {
    db::Query q(&module_.Database1);
    // The expression goes into the SELECT as written and must yield one column. For two items at
    // different prices the result reads like "12.5/12.5 10/12.5".
    q.SQL().SetText("SELECT " + expressao + " FROM TALVO_VEN.ITEM_SAIDA_PRODUTO ORDER BY ID_ITEM_SAIDA_PRODUTO");
    q.Open();
    std::string s;
    for (; !q.Eof(); q.Next()) s += (s.empty() ? "" : " ") + q.Fields(0).AsString();
    return s;
  }
  // Counts the invoices of every company, including those a test inserted by hand.
  int Notas() { return static_cast<int>(Valor("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA").AsInteger()); }
  // "lot:item" for every lot, item keys numbered 1, 2 ... in order of appearance ("-" free).
  std::string Lotes() {
    db::Query q(&module_.Database1);
    q.SQL().SetText("SELECT ID_ITEM_PEDIDO_LOTE, ID_ITEM_SAIDA_PRODUTO, DISTRIBUIDO FROM TALVO_VEN.ITEM_PEDIDO_LOTE "
                    "ORDER BY ID_ITEM_PEDIDO_LOTE");
    q.Open();
    // Gives item keys small numbers, so the expected strings do not depend on the keys generated.
    // The numbering follows the lots, not the order in which items were added: a third item
    // holding lot 13 is numbered before a second one holding lot 31.
    std::map<int64_t, int> itens;
    std::string s;
    for (; !q.Eof(); q.Next()) {
      const db::Value item = q.FieldByName("ID_ITEM_SAIDA_PRODUTO").Value();
      std::string dono = "-";
      if (!item.IsNull()) {
        // The map's size is read before the insertion, so the first item gets 1. A key already
        // present keeps its number, because emplace changes nothing then.
        auto [it, novo] = itens.emplace(item.AsInteger(), static_cast<int>(itens.size()) + 1);
        dono = std::to_string(it->second);
        // A lot that has an item but is not marked as distributed shows as "1?", so an expected
        // string without question marks checks both columns.
        if (q.FieldByName("DISTRIBUIDO").AsInteger() != 1) dono += "?";
      }
      s += (s.empty() ? "" : " ") + q.FieldByName("ID_ITEM_PEDIDO_LOTE").AsString() + ":" + dono;
    }
    return s;
  }

  // Null while no screen is open. A test that frees the screen itself must also set this to null,
  // or TearDown would free it a second time.
  TF_Gera_Nota_Saida* tela = nullptr;
};

// --- opening and header ------------------------------------------------------------------------------

TEST_F(GeraNotaSaida, OpensOnTheFirstOrderAndWithoutOrdersCannotGenerate) {
  AbreTela();
  EXPECT_EQ(tela->Edit2->Text(), "200");
  EXPECT_EQ(tela->LabelCliente->Caption(), "Mercado Central");
  EXPECT_EQ(tela->LabelCategoria->Caption(), "Venda");
  EXPECT_TRUE(tela->b_executa->Enabled());
  EXPECT_FALSE(tela->SpeedButton1->Enabled());
  EXPECT_EQ(tela->Q_Item_Pedido.RecordCount(), 1);
  EXPECT_EQ(tela->Q_Item_Pedido.FieldByName("QUANTIDADE").AsFloat(), 4);
  ui::Free(tela);
  tela = nullptr;
  // The order leaves the load list while no manual screen exists, so the second screen opens with
  // nothing to invoice.
  Sql("UPDATE TALVO_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL");
  tela = ui::Form::Create<TF_Gera_Nota_Saida>(f);
  tela->Show();
  EXPECT_FALSE(tela->b_executa->Enabled());
}

// The cases run one after another on the same open screen. A block counts when it is the latest
// row by date and then by key: D with key 9 lifts B with key 8 on the same day. The Sintegra text
// must hold the order in characters 39 to 46: 38 padded characters, then seven blanks and "1". The
// same "1" at the start of a note is not accepted.
TEST_F(GeraNotaSaida, HeaderChecksOnClientBlockSintegraAndSameDate) {
  AbreTela();
  const double d = hoje;
  struct Caso {
    const char* nome;
    std::string cliente;
    std::vector<std::string> sql;
    std::string mensagem;  // empty: accepted
    // Button the scripted message box answers with; it decides the outcome only for the same-date
    // question.
    int resposta = ui::mrYes;
  } casos[] = {
      {"empty client", "", {}, "É necessário digitar os parâmetros corretamente! "},
      {"latest row of the latest date blocks",
       "201",
       {"INSERT INTO TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) VALUES "
        "(1, :d - 3, 'D', 201), (2, :d, 'D', 201), (3, :d, 'B', 201)"},
       "Não é possível realizar esta operação com um Cliente Bloqueado!"},
      {"an older block was lifted",
       "201",
       {"INSERT INTO TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) VALUES "
        "(1, :d - 3, 'B', 201), (2, :d - 1, 'D', 201)"},
       ""},
      {"same date: the greater key lifts it",
       "201",
       {"INSERT INTO TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) VALUES "
        "(8, :d, 'B', 201), (9, :d, 'D', 201)"},
       ""},
      {"Sintegra key elsewhere in the text",
       "201",
       {"UPDATE TALVO_VEN.PARAMETROS SET CONSULTA_SINTEGRA_MARCHANT = 1",
        "INSERT INTO TALVO_FIN.ANEXO_CLIENTE (ID_ANEXO, CODIGO_CLIENTE, OBSERVACAO) VALUES "
        "(1, 201, '1 consulta do pedido 1')"},
       "Cliente sem consulta no Sintegra para este Pedido!"},
      {"Sintegra key in characters 39 to 46",
       "201",
       {"UPDATE TALVO_VEN.PARAMETROS SET CONSULTA_SINTEGRA_MARCHANT = 1",
        "INSERT INTO TALVO_FIN.ANEXO_CLIENTE (ID_ANEXO, CODIGO_CLIENTE, OBSERVACAO) VALUES "
        "(1, 201, RPAD('Consulta Sintegra', 38, '.') || '       1 ok')"},
       ""},
      {"same-date invoice, No",
       "201",
       {"INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, CODIGO_CLIENTE, "
        "DATA_EMISSAO, SITUACAO) VALUES (900, 2, 5, 201, :d, 'C')"},
       "Já existe Nota para o cliente nesta data! Deseja continuar?",
       ui::mrNo},
      {"same-date invoice, Yes",
       "201",
       {"INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, CODIGO_CLIENTE, "
        "DATA_EMISSAO, SITUACAO) VALUES (900, 2, 5, 201, :d, 'C')"},
       "Já existe Nota para o cliente nesta data! Deseja continuar?",
       ui::mrYes},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // The date is bound only for statements that mention :d, as the parameter updates have no such
    // placeholder.
    for (const auto& s : c.sql) Sql(s, s.find(":d") != std::string::npos ? db::Params{{"d", d}} : db::Params{});
    // Counted after the case's own rows are in, so an invoice inserted by the case is not taken
    // for one the screen generated.
    const int antes = Notas();
    tela->Edit2->SetText(c.cliente);
    // Starts each case with the button in the same state, whatever the previous case left behind.
    tela->b_executa->SetEnabled(true);
    // True when the message begins with "Já existe", the one message here that is a Yes/No
    // question; the others are plain errors.
    const bool pergunta = c.mensagem.rfind("Já existe", 0) == 0;
    if (!c.mensagem.empty())
      messages->ExpectDlg(c.mensagem, pergunta ? ui::mtConfirmation : ui::mtError,
                          pergunta ? ui::mbYes | ui::mbNo : ui::mbOK, c.resposta);
    // A header goes through without any message, or when the question is answered with Yes.
    const bool aceita = c.mensagem.empty() || (pergunta && c.resposta == ui::mrYes);
    int dialogos = 0;
    dialogs->On("TF_Gera_Nota_Saida_Produto", [&](ui::Form& f) {
      ++dialogos;
      static_cast<TF_Gera_Nota_Saida_Produto&>(f).MainTable->Cancel();
      return static_cast<int>(ui::mrCancel);
    });
    try {
      // A refusal ends in EAbort, which is swallowed here. The outcome is judged by the messages,
      // the invoice count and the dialogs opened.
      tela->b_executaClick(tela);
    } catch (const ui::EAbort&) {
    }
    messages->VerifyDone();
    EXPECT_EQ(Notas() - antes, aceita ? 1 : 0);
    EXPECT_EQ(dialogos, aceita ? 1 : 0) << "an accepted header starts adding at once";
    EXPECT_EQ(tela->SpeedButton1->Enabled(), aceita);
    Sql("DELETE FROM TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE");
    Sql("DELETE FROM TALVO_FIN.ANEXO_CLIENTE");
    // Without this, an accepted case would leave an invoice of today for client 201, and the next
    // case would meet the same-date question it does not expect.
    Sql("DELETE FROM TALVO_MAT.NOTA_SAIDA");
    Sql("UPDATE TALVO_VEN.PARAMETROS SET CONSULTA_SINTEGRA_MARCHANT = 0");
    // Switched off so that finding it enabled after the next case proves that case enabled it.
    tela->SpeedButton1->SetEnabled(false);
  }
}

// A client or category typed that is no number is refused naming its field and
// starts no invoice, on a Brazilian workstation as in the C locale.
TEST_F(GeraNotaSaida, AMistypedClientOrCategoryIsRefusedByNameAndStartsNoInvoice) {
  AbreTela();
  // The category the screen opened with is valid, so the first case fails on the client alone. The
  // second pairs a valid client with a wrong category. "2O1" has the letter O in the middle.
  const std::string categoria = tela->Edit3->Text();
  ASSERT_FALSE(categoria.empty());
  struct Caso {
    std::string cliente, categoria, mensagem;
  } casos[] = {
      {"2O1", categoria, "\"2O1\" não é um número válido para o campo \"Cliente\"."},
      {"201", "abc", "\"abc\" não é um número válido para o campo \"Categoria\"."},
  };
  testlocale::UnderEachLocale([&] {
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.mensagem);
      tela->Edit2->SetText(c.cliente);
      tela->Edit3->SetText(c.categoria);
      tela->b_executa->SetEnabled(true);
      messages->ExpectDlg(c.mensagem, ui::mtWarning, ui::mbOK);
      // The refusal must abort the handler and not merely warn, since going on would number and
      // insert a header.
      EXPECT_THROW(tela->b_executaClick(tela), ui::EAbort);
      messages->VerifyDone();
      EXPECT_EQ(Notas(), 0);
      EXPECT_FALSE(tela->SpeedButton1->Enabled());
    }
  });
}

// Calls the numbering routine directly, without a screen. Outside production the next number is
// the greatest plus 200, so 150 gives 350 and an empty table gives 200. In production it is the
// greatest plus 1 among matching invoices: 9 of NFE gives 10 although an NF has 40, and 7 of DSV
// series D gives 8 although series X has 99.
TEST_F(GeraNotaSaida, NumbersSeriesAndSpeciesBySource) {
  Sql("UPDATE TALVO_VEN.PARAMETROS SET SERIE = '1', ESPECIE = 'NFE'");
  Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SERIE, ESPECIE, "
      "GERA_DOC_SEM_VALIDADE_FISCAL) VALUES (2, 'Sem validade', 'D', 'DSV', 1)");
  struct Caso {
    const char* nome;
    int nfe, ambiente, formulario, categoria;
    std::vector<std::string> existentes;
    double numero;
    std::string serie, especie;
  } casos[] = {
      {"outside NF-e, first invoice", 0, 2, 0, 1, {}, 200, "U", "NF"},
      {"outside NF-e, pre-printed forms", 0, 2, 1, 1, {}, 200, "-", "NF"},
      {"NF-e in homologation", 1, 2, 0, 1, {"150 NF U"}, 350, "U", "NF"},
      {"NF-e in production", 1, 1, 0, 1, {"40 NF U", "9 NFE NS"}, 10, "1", "NFE"},
      {"production, category without fiscal validity", 1, 1, 0, 2, {"7 DSV D", "99 DSV X"}, 8, "D", "DSV"},
  };
  // Runs on over all cases, so the invoices inserted by hand get distinct keys.
  int chave = 1000;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Each case must see only its own earlier invoices, as the number depends on what the tables
    // already hold.
    Sql("DELETE FROM TALVO_MAT.NOTA_SAIDA");
    Sql("DELETE FROM TALVO_MAT.NUMERACAO_NFE");
    Sql("UPDATE TALVO_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = :c", {{"c", c.categoria}});
    for (const auto& e : c.existentes) {
      // Splits a text such as "40 NF U" into number 40, species NF and series U. The parts are
      // separated by blanks, so none of them may contain one.
      std::istringstream in(e);
      double n;
      std::string especie, serie;
      in >> n >> especie >> serie;
      Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ESPECIE, SERIE) "
          "VALUES (:k, 1, :n, :e, :s)",
          {{"k", ++chave}, {"n", n}, {"e", especie}, {"s", serie}});
    }
    TCabecalhoNotaSaida cab;
    cab.empresa = 1;
    cab.romaneio = kRomaneio;
    cab.pedido = 1;
    cab.cliente = 200;
    cab.categoria = c.categoria;
    cab.emissao = cab.saida = hoje;
    cab.utiliza_nfe = c.nfe;
    cab.tipo_ambiente = c.ambiente;
    // With pre-printed forms the expected series is "-" instead of "U"; the number is the same in
    // both cases.
    cab.controla_formulario = c.formulario;
    // Series and species of the company. The production case with category 1 expects its species
    // NFE rather than the category's NF, while the category without fiscal validity keeps its own
    // D and DSV.
    cab.serieEmpresa = "1";
    cab.especieEmpresa = "NFE";
    const TNotaGerada n = NumeraEInsereNotaSaida(module_.Database1, cab);
    EXPECT_EQ(n.numero, c.numero);
    EXPECT_EQ(n.serie, c.serie);
    EXPECT_EQ(n.especie, c.especie);
    // Reads the stored row back, so the returned values and the written ones are both checked. The
    // last two parts are the fixed status G and freight type C: the last case gives "8/D/DSV/G/C".
    EXPECT_EQ(Valor("SELECT NOTA_SAIDA || '/' || SERIE || '/' || ESPECIE || '/' || SITUACAO || '/' || TIPO_FRETE "
                    "FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                    std::to_string(static_cast<int64_t>(n.sequencial)))
                  .AsString(),
              db::FormatFloat("0", c.numero) + "/" + c.serie + "/" + c.especie + "/G/C");
    EXPECT_FALSE(session_->InTransaction()) << "the header commits by itself outside the billing run";
  }
}

// Two workstations generate headers of one company at once: the second waits
// for the first's write lock and then reads the number the first wrote. On
// the embedded back-end the two share a database file, on the server a
// database.
TEST(GeraNotaSaidaDuasEstacoes, TwoConnectionsGetDifferentNumbers) {
  const char* backend = std::getenv("TALVO_TEST_BACKEND");
  const bool servidor = backend && std::string(backend) == "postgresql";
  // The process id in the name keeps test processes running at the same time from sharing a file.
  const auto caminho =
      std::filesystem::temp_directory_path() / ("talvo-gera-nota-" + std::to_string(::getpid()) + ".db");
  auto apaga = [&] {
    // Removes the database together with its side files. A file that does not exist is no error
    // for remove, so this also works before the first run.
    for (const char* s : {"", "-wal", "-shm", "-seq"}) std::filesystem::remove(caminho.string() + s);
  };
  std::unique_ptr<db::Connection> a, b;
  if (servidor) {
    a = database::NewTestDatabase();
    // The second session must join the database just made for the first; with a database of its
    // own there would be no lock to wait for.
    b = db::testing::OutraSessaoNoServidor(*a);
  } else {
    apaga();
    { database::NewTestDatabaseFile(caminho.string()); }
    // Two separate connections to one file, so that the file's write lock really stands between
    // them.
    a = db::Connection::OpenFile(caminho.string());
    b = db::Connection::OpenFile(caminho.string());
  }
  // Both connections are driven by this one thread, so A cannot commit while B waits. The short
  // timeout turns B's wait into a DbError the test can check.
  b->SetLockTimeout(50);
  db::Database baseA, baseB;
  baseA.AttachHandle(a.get());
  baseB.AttachHandle(b.get());
  TCabecalhoNotaSaida cab;
  cab.empresa = 1;
  cab.romaneio = 10;
  cab.cliente = 200;
  cab.categoria = 1;
  // A is inside a longer transaction (the billing run): B cannot read the greatest number meanwhile.
  a->StartTransaction();
  const TNotaGerada primeira = NumeraEInsereNotaSaida(baseA, cab);
  // A's uncommitted header holds the write lock, so B must fail here and not read a greatest
  // number that lacks A's invoice.
  EXPECT_THROW(NumeraEInsereNotaSaida(baseB, cab), db::DbError);
  EXPECT_FALSE(b->InTransaction()) << "B's refused header left nothing open";
  EXPECT_EQ(b->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA").AsInteger(), 0) << "B wrote nothing";
  a->Commit();
  // With A committed, B reads 200 as the greatest number and gets 400. Had it read before the
  // commit, both would have been numbered 200.
  const TNotaGerada segunda = NumeraEInsereNotaSaida(baseB, cab);
  EXPECT_EQ(primeira.numero, 200);
  EXPECT_EQ(segunda.numero, 400);
  EXPECT_NE(primeira.sequencial, segunda.sequencial);
  EXPECT_EQ(a->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA").AsInteger(), 2);
  // The Database objects only borrow the connections, so they let go before the owners close them.
  baseA.DetachHandle();
  baseB.DetachHandle();
  // The second session closes before the connection that created the test database, and the file
  // is deleted after both are closed.
  b.reset();
  a.reset();
  if (!servidor) apaga();
}

// --- items and lots ------------------------------------------------------------------------------------

TEST_F(GeraNotaSaida, ItemTakesLotsUpToItsQuantityAndTheHeaderWeighsThem) {
  AbreTela();
  GeraNota("200", {{"1001", 2}});
  // A quantity of 2 takes two lots, the free ones with the lowest keys.
  EXPECT_EQ(Lotes(), "1:1 2:1 3:- 4:-");
  const std::string nota = std::to_string(static_cast<int64_t>(tela->nota_saida));
  EXPECT_EQ(Valor("SELECT PESO || '/' || CODIGO_SITUACAO_TRIBUTARIA || '/' || CODIGO_NATUREZA_OPERACAO || '/' || "
                  "TIPO_UNIDADE_MEDIDA || '/' || VALOR_UNITARIO FROM TALVO_VEN.ITEM_SAIDA_PRODUTO")
                .AsString(),
            "206/040/5101/P/10")
      << "net weight of lots 1 and 2; an empty tax situation is stored as 040";
  // Gross is 100 + 110 = 210, and net is that less 2 x 2 of packaging. The total is 206 x 10 =
  // 2060: the price multiplies the net weight, not the two units.
  EXPECT_EQ(Valor("SELECT PESO_BRUTO || '/' || PESO_LIQUIDO || '/' || TOTAL_PRODUTOS || '/' || VALOR_TOTAL "
                  "FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + nota)
                .AsString(),
            "210/206/2060/2060");
  EXPECT_TRUE(tela->SpeedButton3->Enabled());
  EXPECT_EQ(tela->LabelTotalQuilos->Caption(), "Total Quilos: 206,00");
}

TEST_F(GeraNotaSaida, ComposedProductsAndSubstitutesMarkEveryLotTheyTook) {
  // A kit of one rib and two shanks per unit, weighed per component on its order item.
  Produto(2, "2001", "Kit churrasco", 1);
  Produto(3, "3001", "Costela");
  Produto(4, "4001", "Músculo");
  Sql("INSERT INTO TALVO_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (2, 3, 1), "
      "(2, 4, 2)");
  // Three kits would need three ribs and six shanks, but only five shanks get lots below. The last
  // kit therefore has to be saved with one shank fewer.
  ItemPedido(2, 1, 2, 3, 50);
  for (int k = 11; k <= 13; ++k) Lote(k, 2, 20, db::Value(3));
  for (int k = 21; k <= 25; ++k) Lote(k, 2, 10, db::Value(4));
  // A product whose lots weigh nothing, with a substitute weighed on another item.
  Produto(5, "5001", "Miúdos");
  Produto(6, "6001", "Fígado");
  // Product 6 becomes the substitute of product 5. An item of product 5 then takes lots of both,
  // which here lie on different order items.
  Sql("INSERT INTO TALVO_VEN.GRUPO_PRODUTO (SEQUENCIAL_PRODUTO, PRODUTO_SUBSTITUIDO) VALUES (5, 6)");
  ItemPedido(3, 1, 5, 2, 5);
  ItemPedido(4, 1, 6, 3, 5);
  Lote(31, 3, 0);
  Lote(32, 3, 0);
  Lote(41, 4, 8);
  Lote(42, 4, 9);
  Lote(43, 4, 7);
  AbreTela();
  GeraNota("200", {{"2001", 2}, {"5001", 2}, {"2001", 1}});
  EXPECT_EQ(Lotes(), "1:- 2:- 3:- 4:- 11:1 12:1 13:2 21:1 22:1 23:1 24:1 25:2 31:3 32:3 41:3 42:3 43:-")
      << "both components' lots, and the substitute's next to the product's own; the last kit (numbered 2 by "
         "its lots) finds only what the first left free";
  EXPECT_EQ(Lista("PESO"), "68 9 26")
      << "kit: 2 x 20 + 4 x 10 less 12 of packaging; offal: 8 + 9 less the packaging of its own two lots and the "
         "two taken; the last kit: one rib and the one shank left, less 4";
  // Gross weights of the three items: 80 for the first two kits, 17 for the offal and 30 for the
  // last kit.
  EXPECT_EQ(Valor("SELECT PESO_BRUTO FROM TALVO_MAT.NOTA_SAIDA").AsFloat(), 127);
  // A lot another item holds is never taken over: the mark refuses it and the save fails.
  tela->lotesItem = {11};
  tela->item_saida_produto = 777;
  EXPECT_THROW(tela->MarcaLotesItem(false), std::runtime_error);
  // The first 31 characters cover lots 1 to 13 with the blank after the last one, enough to show
  // that lot 11 kept its owner.
  EXPECT_EQ(Lotes().substr(0, 31), "1:- 2:- 3:- 4:- 11:1 12:1 13:2 ");
}

TEST_F(GeraNotaSaida, RefusedItemsWriteNothingAndLeaveTheWeightsAlone) {
  AbreTela();
  // Uses up one of the four units, so the balance is 3 and the first case's 4 exceeds it. The
  // second case asks for 1, which fits, so the missing tax rule alone refuses it.
  GeraNota("200", {{"1001", 1}});
  struct Caso {
    const char* nome;
    std::string codigo;
    double quantidade;
    std::string sql;
    std::string mensagem;
    ui::MsgDlgType tipo;
  } casos[] = {
      {"over the order's balance", "1001", 4, "", std::string(kSaldo) + "3", ui::mtInformation},
      {"no ICMS group for the category", "1001", 1, "UPDATE TALVO_VEN.ITEM_GRUPO_ICMS SET SEQUENCIAL_CATEGORIA_PEDIDO = 9",
       "Não existe Item Grupo ICMS cadastrado para o produto e categoria informada ! ", ui::mtError},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    if (!c.sql.empty()) Sql(c.sql);
    messages->ExpectDlg(c.mensagem, c.tipo, ui::mbOK);
    // Starts as true so that the check below also fails if the dialog never opens.
    bool gravou = true;
    dialogs->On("TF_Gera_Nota_Saida_Produto", [&](ui::Form& d) {
      gravou = GravaItem(d, c.codigo, c.quantidade);
      return static_cast<int>(ui::mrCancel);
    });
    tela->SpeedButton1->Click();
    messages->VerifyDone();
    EXPECT_FALSE(gravou);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO").AsInteger(), 1);
    EXPECT_EQ(Lotes(), "1:1 2:- 3:- 4:-");
    // Still the weights of lot 1 alone, 100 gross and 98 net.
    EXPECT_EQ(Valor("SELECT PESO_BRUTO || '/' || PESO_LIQUIDO FROM TALVO_MAT.NOTA_SAIDA").AsString(), "100/98")
        << "the refused item's lots weigh nothing on the header";
  }
  messages->ExpectDlg("Este produto não pertence a este pedido! ", ui::mtError, ui::mbOK);
  dialogs->On("TF_Gera_Nota_Saida_Produto", [&](ui::Form& d) {
    // An unknown product is refused on leaving the field, before any save, so the exception passes
    // through GravaItem and the handler cancels the row itself.
    EXPECT_THROW(GravaItem(d, "9999", 1), ui::EAbort);
    static_cast<TF_Gera_Nota_Saida_Produto&>(d).MainTable->Cancel();
    return static_cast<int>(ui::mrCancel);
  });
  tela->SpeedButton1->Click();
}

TEST_F(GeraNotaSaida, PriceFromTheTableOrTheOrderByUtilizaPauta) {
  // Table 9 prices product 1 at 12.5 while the order says 10, so the stored price shows which
  // source was used.
  Sql("UPDATE TALVO.CONFIG_TALVO SET TABELA_PAUTA = 9");
  Sql("INSERT INTO TALVO_VEN.ITEM_TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (9, 1, 12.5)");
  AbreTela();
  tela->Edit2->SetText("200");
  int n = 0;
  dialogs->On("TF_Gera_Nota_Saida_Produto", [&](ui::Form& d) {
    ++n;
    // The first dialog has the table price switched on, the second has it off.
    if (n <= 2) GravaItem(d, "1001", 1, n == 1);
    else static_cast<TF_Gera_Nota_Saida_Produto&>(d).MainTable->Cancel();
    return static_cast<int>(ui::mrCancel);
  });
  tela->b_executa->Click();
  tela->SpeedButton1->Click();
  // The box decides the price charged, 12.5 or 10; the table price is recorded beside it in both
  // cases.
  EXPECT_EQ(Lista("VALOR_UNITARIO || '/' || VALOR_UNITARIO_PAUTA"), "12.5/12.5 10/12.5");
}

TEST_F(GeraNotaSaida, RemovingAnItemFreesExactlyItsLots) {
  AbreTela();
  GeraNota("200", {{"1001", 1}, {"1001", 2}});
  EXPECT_EQ(Lotes(), "1:1 2:2 3:2 4:-");
  // Reloads the screen's item list before the search for the row to remove.
  tela->AtivaQuery();
  // Only the second item has quantity 2, so this makes it the current row, the one the delete
  // button removes.
  ASSERT_TRUE(tela->Q_Item_Saida.Locate("QUANTIDADE", db::Value(2)));
  messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  tela->SpeedButton2->Click();
  EXPECT_EQ(Lotes(), "1:1 2:- 3:- 4:-");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO").AsInteger(), 1);
  EXPECT_EQ(Valor("SELECT PESO_BRUTO || '/' || PESO_LIQUIDO || '/' || TOTAL_PRODUTOS || '/' || VALOR_TOTAL "
                  "FROM TALVO_MAT.NOTA_SAIDA")
                .AsString(),
            "100/98/980/980")
      << "the header counts only the item left, at once, not at the next addition";
  // The screen's own running weight must follow the removal too, not just the stored header.
  EXPECT_EQ(tela->peso_bruto, 100);
  // The freed lots go to the next item.
  dialogs->On("TF_Gera_Nota_Saida_Produto", [&](ui::Form& d) {
    GravaItem(d, "1001", 3);
    return static_cast<int>(ui::mrCancel);
  });
  tela->SpeedButton1->Click();
  // Lots 2 and 3 are taken again, together with lot 4, which was never used. The new item shows as
  // 2 because numbers follow appearance, not keys.
  EXPECT_EQ(Lotes(), "1:1 2:2 3:2 4:2");
}

// "&Nova Nota" and the closing tax the invoice just filled (the package's taxation writes each item's
// ICMS from its group row), an invoice whose items the screen only inserted.
TEST_F(GeraNotaSaida, NextInvoiceAndClosingTaxTheInvoiceJustFilled) {
  // Gives the rule a rate, so that a taxed item can be told from an untaxed one by its ICMS rate
  // no longer being null.
  Sql("UPDATE TALVO_VEN.ITEM_GRUPO_ICMS SET ALIQUOTA_ICMS = 12, CODIGO_SITUACAO_TRIBUTARIA = '000'");
  // The second order gives the second invoice its client. With as many invoices as orders, closing
  // is not refused at the end.
  Pedido(2, 201, 2);
  ItemPedido(2, 2, 1, 4, 10);
  for (int k = 5; k <= 8; ++k) Lote(k, 2, 100);
  AbreTela();
  const std::string semImposto = "CASE WHEN ALIQUOTA_ICMS IS NULL THEN 'a tributar' ELSE 'tributado' END";
  GeraNota("200", {{"1001", 2}});
  EXPECT_EQ(Lista(semImposto), "a tributar") << "the item as the screen inserted it";
  // Starting the next invoice is what taxes the one just filled; adding items did not.
  tela->SpeedButton3->Click();
  EXPECT_EQ(Lista(semImposto), "tributado");
  GeraNota("201", {{"1001", 2}});
  // In key order: the first invoice's item is taxed, and the second's waits until its own invoice
  // is finished.
  EXPECT_EQ(Lista(semImposto), "tributado a tributar");
  messages->ExpectBox("Deseja Sair?", "Confirmação", ui::IDYES);
  tela->Close();
  EXPECT_EQ(Lista(semImposto), "tributado tributado") << "the last invoice taxed on closing";
}

// --- closing -----------------------------------------------------------------------------------------

TEST_F(GeraNotaSaida, ClosingAsksDeletesEmptyInvoicesAndUndoesOrRefuses) {
  AbreTela();
  std::vector<std::string> blocos;
  // Watches the statements sent to the database and notes which of the two blocks ran, in order.
  // Other statements are ignored.
  session_->Trace = [&](std::string_view s) {
    if (s.find("DESFAZER_FATURAMENTO") != std::string_view::npos || s.find("TRIBUTACAO") != std::string_view::npos)
      blocos.emplace_back(s.find("DESFAZER") != std::string_view::npos ? "desfaz" : "tributa");
  };
  // With no items the dialog is cancelled at once, which leaves a header without items.
  GeraNota("200", {});
  ASSERT_EQ(Notas(), 1);
  messages->ExpectBox("Deseja Sair?", "Confirmação", ui::IDNO);
  tela->Close();
  // Answering No leaves both the screen and the empty invoice as they were.
  EXPECT_TRUE(tela->Visible());
  EXPECT_EQ(Notas(), 1);
  // Yes: the empty invoice goes and, with none left, the billing of the load list is undone.
  messages->ExpectBox("Deseja Sair?", "Confirmação", ui::IDYES);
  tela->Close();
  EXPECT_EQ(Notas(), 0);
  EXPECT_EQ(blocos, (std::vector<std::string>{"desfaz"})) << "an invoice without items has nothing to tax";
  // The trace writes into a local vector, so it is taken off before the vector ends; the teardown
  // may still run statements.
  session_->Trace = nullptr;
}

TEST_F(GeraNotaSaida, FewerInvoicesThanOrdersKeepsTheScreenOpen) {
  // A second order on the load list, left without an invoice for now.
  Pedido(2, 201, 2);
  AbreTela();
  GeraNota("200", {{"1001", 1}});
  messages->ExpectBox("Deseja Sair?", "Confirmação", ui::IDYES);
  messages->ExpectDlg("Quantidade de Notas inferior à Quantidade de Pedidos! ", ui::mtError, ui::mbOK);
  // Answering Yes is not enough: one invoice for two orders is refused, and the invoice already
  // made is kept.
  tela->Close();
  EXPECT_TRUE(tela->Visible());
  EXPECT_EQ(Notas(), 1);
  // "&Nova Nota", a second invoice for the second client: now it closes.
  tela->SpeedButton3->Click();
  // The client is cleared for the next invoice, so the last one's client is not carried over by
  // mistake.
  EXPECT_EQ(tela->Edit2->Text(), "");
  EXPECT_TRUE(tela->b_executa->Enabled());
  GeraNota("201", {{"1001", 1}});
  messages->ExpectBox("Deseja Sair?", "Confirmação", ui::IDYES);
  tela->Close();
  EXPECT_FALSE(tela->Visible());
  EXPECT_EQ(Notas(), 2);
}

// --- inside the billing run -----------------------------------------------------------------------------

TEST_F(GeraNotaSaida, InsideAnOpenTransactionNothingCommitsAndARollbackUndoesAll) {
  // Sums up the state as invoices/items/distributed lots. Comparing two such texts shows whether
  // anything changed.
  auto dump = [&] {
    return Valor("SELECT (SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA) || '/' || "
                 "(SELECT COUNT(*) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO) || '/' || "
                 "(SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO_LOTE WHERE DISTRIBUIDO = 1) FROM DUAL")
        .AsString();
  };
  AbreTela();
  const std::string antes = dump();
  // What the billing run holds open when it asks "Deseja distribuir?".
  session_->StartTransaction();
  Sql("UPDATE TALVO_VEN.PEDIDO SET SITUACAO = 'F'");
  // The header and item now join the transaction opened above, where outside it the header would
  // commit by itself.
  GeraNota("200", {{"1001", 2}});
  // A refused item inside the run undoes only itself.
  messages->ExpectDlg(std::string(kSaldo) + "2", ui::mtInformation, ui::mbOK);
  dialogs->On("TF_Gera_Nota_Saida_Produto", [&](ui::Form& d) {
    EXPECT_FALSE(GravaItem(d, "1001", 3));
    return static_cast<int>(ui::mrCancel);
  });
  tela->SpeedButton1->Click();
  messages->VerifyDone();
  // Asserted rather than expected: with the transaction gone, the rollback below would prove
  // nothing.
  ASSERT_TRUE(session_->InTransaction()) << "no block or save of the screen committed the run";
  // One invoice, one item and its two lots: the refused item for 3 units added nothing, and the
  // accepted work before it survived.
  EXPECT_EQ(dump(), "1/1/2");
  messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  tela->SpeedButton2->Click();
  EXPECT_TRUE(session_->InTransaction());
  EXPECT_EQ(Lotes(), "1:- 2:- 3:- 4:-");
  // The run fails afterwards (its webhook, say): everything goes.
  session_->Rollback();
  // The rollback also takes back the header, which the removal of its item had left in place.
  EXPECT_EQ(dump(), antes);
}

// --- order list of a load list ---------------------------------------------------------------------------

TEST_F(GeraNotaSaida, BackToExpeditionOnlyForShippedOrdersNotBilled) {
  // With 'P' the button for returning an order to expedition is shown; with 'R', at the end, it is
  // hidden.
  Sql("UPDATE TALVO.CONFIG_TALVO SET FORMA_FATURAMENTO = 'P'");
  Pedido(2, 201, 2);
  // Order 2 is now shipped but not billed, the one state in which the return is accepted. Order 1
  // stays billed.
  Sql("UPDATE TALVO_VEN.PEDIDO SET SITUACAO = 'E' WHERE SEQUENCIAL_PEDIDO = 2");
  // Created without an owner, so the test frees it itself.
  auto* d = ui::Form::Create<TF_Faturamento_Detalhe>(nullptr);
  d->AbrePedidos(kRomaneio);
  EXPECT_TRUE(d->b_VoltarExpedicao->Visible());
  EXPECT_EQ(d->Q_Pedido.RecordCount(), 2);
  EXPECT_EQ(d->Q_Pedido.FieldByName("DESCRICAO_SITUACAO").AsString(), "FATURADO");
  messages->ExpectDlg("ATENÇÃO: É necessário desfazer o faturamento deste pedido antes de voltar para expedição.!",
                      ui::mtInformation, ui::mbOK);
  // On billed order 1 the handler warns and aborts, and the query that follows confirms the order
  // is still marked as shipped.
  EXPECT_THROW(d->b_VoltarExpedicaoClick(d), ui::EAbort);
  EXPECT_EQ(Valor("SELECT EXPEDIDO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1").AsInteger(), 1);
  d->Q_Pedido.Next();
  EXPECT_TRUE(d->b_VoltarExpedicao->Enabled());
  d->b_VoltarExpedicaoClick(d);
  // The return only needs to clear the shipped flag, and the list is then reloaded on the same
  // order with the button disabled, as there is nothing left to return.
  EXPECT_EQ(Valor("SELECT EXPEDIDO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 2").AsInteger(), 0);
  EXPECT_EQ(d->Q_Pedido.FieldByName("SEQUENCIAL_PEDIDO").AsInteger(), 2) << "reopened on the same order";
  EXPECT_FALSE(d->b_VoltarExpedicao->Enabled());
  Sql("UPDATE TALVO.CONFIG_TALVO SET FORMA_FATURAMENTO = 'R'");
  // Opening the list again applies the changed setting to a form that already exists.
  d->AbrePedidos(kRomaneio);
  EXPECT_FALSE(d->b_VoltarExpedicao->Visible());
  ui::Free(d);
}

}  // namespace
}  // namespace fat

namespace fat {
namespace {

// --- review pictures ---------------------------------------------------------------------------------------

TEST_F(GeraNotaSaida, ReviewPictures) {
  Produto(2, "2001", "Costela bovina resfriada");
  ItemPedido(2, 1, 2, 3, 18.9);
  for (int k = 11; k <= 13; ++k) Lote(k, 2, 25 + k);
  Pedido(2, 201, 2);
  AbreTela();
  GeraNota("200", {{"1001", 2}});
  tela->Edit2->SetText("200");
  dialogs->On("TF_Gera_Nota_Saida_Produto", [&](ui::Form& d) {
    auto& p = static_cast<TF_Gera_Nota_Saida_Produto&>(d);
    // No quantity is typed in this dialog, yet the item count of 2 checked below requires the save
    // to succeed.
    p.MainTable->FieldByName("CODIGO_PRODUTO").SetAsString("2001");
    p.DBEdit1->Refresh();
    p.DBEdit1Exit(p.DBEdit1);
    // Lets pending interface messages run first, so the picture shows the product just entered.
    ui::Application::ProcessMessages();
    EXPECT_FALSE(Foto(&d, "TF_Gera_Nota_Saida_Produto").empty());
    p.Grava();
    return static_cast<int>(ui::mrCancel);
  });
  tela->SpeedButton1->Click();
  dialogs->Remove("TF_Gera_Nota_Saida_Produto");
  ui::Application::ProcessMessages();
  EXPECT_EQ(tela->Q_Item_Saida.RecordCount(), 2);
  EXPECT_FALSE(Foto(tela, "TF_Gera_Nota_Saida").empty());

  Sql("UPDATE TALVO.CONFIG_TALVO SET FORMA_FATURAMENTO = 'P'");
  // One order is billed and the other only shipped, so the picture of the list shows both states.
  Sql("UPDATE TALVO_VEN.PEDIDO SET SITUACAO = 'E' WHERE SEQUENCIAL_PEDIDO = 2");
  auto* d = ui::Form::Create<TF_Faturamento_Detalhe>(nullptr);
  d->AbrePedidos(kRomaneio);
  d->Show();
  // Moves to the shipped order, the one for which the return button is enabled.
  d->Q_Pedido.Last();
  ui::Application::ProcessMessages();
  EXPECT_FALSE(Foto(d, "TF_Faturamento_Detalhe").empty());
  ui::Free(d);
}

}  // namespace
}  // namespace fat

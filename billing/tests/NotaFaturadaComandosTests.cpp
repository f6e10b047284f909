// The issued-invoice list's commands and the rules every save and delete of
// its rows runs: new rows and their numbers, the checks at save, deletion in
// one transaction, undoing a billing, releasing printed invoices, the body
// observation, volumes and the cancel dialog.
#include <gtest/gtest.h>

#include <set>

#include "billing/NotaFiscalRegras.h"
#include "billing/U_AtualizaObservacaoNota.h"
#include "billing/U_Faturamento_Nota_Saida.h"
#include "billing/U_Nota_Faturada.h"
#include "billing/U_Nota_Faturada_Volumes.h"
#include "billing/U_Nota_Fiscal_Cancela.h"
#include "billing/tests/FaturamentoTeste.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

namespace fat {
namespace {

// Expected when a row is posted whose order is 0 or belongs to another load list than the one on
// screen.
const char* kSemPedido = "O Pedido digitado não consta no Romaneio a ser Faturado !";
const char* kSemSelecao = "ATENÇÃO: É necessário selecionar a(s) nota(s) !";

// Base data comes from SetUp, and each test then builds upward: a load list, its orders, their
// invoices, then titles and lots. The helpers use fixed keys and look up what an earlier helper
// stored, so calling them out of that order gives rows with no agent or no load list item.
class ComandosNota : public FaturamentoTeste {
protected:
  void SetUp() override {
    FaturamentoTeste::SetUp();
    // Some tests call TearDown and SetUp again for each case on the same fixture object. Without
    // this clear, a list 10 marked as merchant in one case would still give its orders agent 880
    // in the next.
    romaneiosMarchant_.clear();
    // Entity 77 is what ties this client to an agent: agents 50, 51 and 880 carry the same entity,
    // agent 52 does not. Client 200 is the one on every order and invoice the helpers insert.
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, NOME_FANTAZIA, UF, CIDADE) "
        "VALUES (200, 77, 'Mercado Central Ltda', 'Mercado Central', 'SC', 'Chapecó')");
    // PedidoDe puts category 1 on each order, so this row has to exist before any order is
    // created.
    Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SERIE, ESPECIE, OPERACAO) "
        "VALUES (1, 'Venda', '1', 'NF', 'V')");
    // The employee's user name is taken from the database session itself, so whichever account
    // runs the tests is an employee with both permissions set to 1.
    Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, ALTERAR_NOTA_SAIDA, CANCELAR_PEDIDO) "
        "SELECT 950, 'Faturista', TRIM(USER), 1, 1 FROM DUAL");
    // The tests' audit expectations hold with ATIVA_LOG_AUDITORIA at 0. Tests that need a
    // particular CALCULO_FATURAMENTO set it themselves after this point.
    Sql("UPDATE TALVO.CONFIG_TALVO SET CONTROLA_FORMULARIO = 1, FORMA_FATURAMENTO = 'P', FATURAMENTO_MANUAL = 1, "
        "ATIVA_LOG_AUDITORIA = 0");
  }

  // Transporter 9 stored here is the one a new invoice row is later expected to show. Seal control
  // stays off unless the caller passes 1.
  void ParametrosEmpresa(int empresa, const std::string& serie, int selo = 0) {
    Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, SERIE, UTILIZA_SELO_FISCAL, SEQUENCIAL_TRANSPORTADORA) "
        "VALUES (:e, :s, :u, 9)",
        {{"e", empresa}, {"s", serie}, {"u", selo}});
  }
  // A merchant load list's orders are sold by the client's own agent (commission composition "R").
  void RomaneioDe(int romaneio, int empresa, int marchant = 0, const std::string& distribuir = "") {
    Romaneio r;
    r.seq = romaneio;
    r.empresa = empresa;
    Cria(r);
    // Runs after Cria because it updates the row Cria made. An omitted distribuir is bound as
    // NULL, not as empty text.
    Sql("UPDATE TALVO_VEN.ROMANEIO SET DISTRIBUIR = :d WHERE SEQUENCIAL_ROMANEIO = :r",
        {{"d", distribuir.empty() ? db::Value() : db::Value(distribuir)}, {"r", romaneio}});
    // Only whether marchant is above zero matters; the number itself is stored nowhere. The list
    // is remembered here so that PedidoDe can give its orders the agent.
    if (marchant > 0) {
      romaneiosMarchant_.insert(romaneio);
      // Commission type 5 and agent 880 are inserted with the first merchant list only; a further
      // merchant list in the same test reuses them instead of inserting the same keys twice.
      if (Valor("SELECT COUNT(*) FROM TALVO_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 880").AsInteger() == 0) {
        Sql("INSERT INTO TALVO_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (5, 'Revenda', 'R')");
        Sql("INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, ID_TIPO_COMISSAO) VALUES (880, 77, 5)");
      }
    }
  }
  // The order's key doubles as its number. The default situation "F" is the billed state that
  // undoing turns into "A" and cancelling into "C".
  void PedidoDe(int seq, int romaneio, int empresa, const std::string& situacao = "F") {
    // Read when the order is created, so RomaneioDe must have run first for this load list;
    // otherwise the agent is NULL and the order counts as an ordinary one.
    const db::Value agente = romaneiosMarchant_.count(romaneio) ? db::Value(880) : db::Value();
    Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, SITUACAO, "
        "SEQUENCIAL_ROMANEIO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_REPRESENTANTE) "
        "VALUES (:s, :e, :s, 200, :sit, :r, 1, 1, :a)",
        {{"s", seq}, {"e", empresa}, {"sit", situacao}, {"r", romaneio}, {"a", agente}});
  }
  // Load lists created as merchant lists in the current database, filled by RomaneioDe and read by
  // PedidoDe.
  std::set<int> romaneiosMarchant_;
  // Takes both the invoice's key and its printed number, which differ in most tests: key 5001 may
  // hold number 1233. The total of 1000 equals the two titles of 500 that TitulosELotes adds.
  void NotaDe(int chave, int romaneio, int pedido, int empresa, const std::string& situacao, int numero,
              const std::string& serie = "1", const std::string& especie = "NF") {
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
        "DATA_EMISSAO, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, SITUACAO, ORIGEM, VALOR_TOTAL) "
        "VALUES (:c, :e, :n, :serie, :esp, :d, 200, :r, :p, :sit, 'A', 1000)",
        {{"c", chave}, {"e", empresa}, {"n", numero}, {"serie", serie}, {"esp", especie}, {"d", hoje},
         {"r", romaneio}, {"p", pedido}, {"sit", situacao}});
  }
  // Two titles of the invoice, an item of it and a lot that item took.
  void TitulosELotes(int chave, int pedido) {
    // Title keys derive from the invoice key: invoice 1001 gets titles 10011 and 10012. Estado
    // rebuilds the same two keys, so both must change together.
    for (int i = 1; i <= 2; ++i) {
      Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR) "
          "VALUES (:t, 1, :n, 500)",
          {{"t", chave * 10 + i}, {"n", std::to_string(chave) + "-" + std::to_string(i)}});
      // The link row reuses the title's key as its own and names both invoice and order.
      Sql("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
          "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (:t, :t, :c, :p)",
          {{"t", chave * 10 + i}, {"c", chave}, {"p", pedido}});
    }
    // The item takes the invoice's key as its own, which lets the lot below point to it without a
    // lookup.
    Sql("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO) "
        "VALUES (:i, :c, 1)",
        {{"i", chave}, {"c", chave}});
    // DISTRIBUIDO 1 marks the lot as taken. Its key is again the invoice key, and that is how
    // Estado and the cancellation test find it.
    Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
        "DISTRIBUIDO, ID_ITEM_SAIDA_PRODUTO) VALUES (:i, :p, :p, 1, :i)",
        {{"i", chave}, {"p", pedido}});
    // The load list number is copied from the invoice, so the invoice must already exist. With no
    // such invoice the SELECT gives no row and nothing is inserted, without an error.
    Sql("INSERT INTO TALVO_VEN.ITEM_ROMANEIO (ID_ITEM_ROMANEIO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_NOTA_SAIDA) "
        "SELECT :c, SEQUENCIAL_ROMANEIO, :c FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :c",
        {{"c", chave}});
  }
  // What deletion or cancellation may change of an invoice: itself, titles, links, lots.
  std::string Estado(int chave) {
    // Gives text such as "G/1234 t2 r2 l1": situation and number, titles, links, taken lots. MAX
    // returns a row even when the invoice is gone, so a deleted one reads "-/0" instead of
    // failing. Titles are counted by key, not through their links, so a title left behind after
    // its link was removed still shows.
    return Valor("SELECT NVL(MAX(N.SITUACAO), '-') || '/' || TO_CHAR(NVL(MAX(N.NOTA_SAIDA), 0)) FROM TALVO_MAT.NOTA_SAIDA N "
                 "WHERE N.SEQUENCIAL_NOTA_SAIDA = " + std::to_string(chave))
               .AsString() +
           " t" + Valor("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (" +
                        std::to_string(chave * 10 + 1) + ", " + std::to_string(chave * 10 + 2) + ")")
                      .AsString() +
           " r" + Valor("SELECT COUNT(*) FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = " +
                        std::to_string(chave))
                      .AsString() +
           " l" + Valor("SELECT NVL(SUM(DISTRIBUIDO), 0) FROM TALVO_VEN.ITEM_PEDIDO_LOTE WHERE ID_ITEM_PEDIDO_LOTE = " +
                        std::to_string(chave))
                      .AsString();
  }
  TF_Nota_Faturada* Lista(int romaneio) {
    // Opens the billing screen on the first call only; later calls in the same test reuse it and
    // just reload the list. After a TearDown and SetUp the pointer from an earlier call must be
    // fetched anew.
    if (!f) Abre();
    F_Nota_Faturada->MostraRomaneio(romaneio);
    return F_Nota_Faturada;
  }
  void SelecionaTodas(TF_Nota_Faturada* l) {
    l->b_Selecionar->Click();
  }
  // Returns the issued-invoice list's audit entries as action and text, the form the tests compare
  // as whole vectors, so an extra or missing entry also fails.
  std::vector<std::string> Auditorias() {
    std::vector<std::string> out;
    auto st = session_->Prepare("SELECT ACTION || ' ' || OBSERVACAO FROM TALVO.LOG_TALVO WHERE FORM = 'F_Nota_Faturada' "
                                "ORDER BY ROWID");
    while (st.Step()) {
      std::string s = st.Column(0).AsString();
      // Cuts off the user name and whatever follows it, which vary with the session. When the
      // marker is absent, find gives npos and the whole text is kept.
      s = s.substr(0, s.find(" - Usuário: "));
      out.push_back(s);
    }
    return out;
  }
  // The rows of a one-column statement joined by ",".
  std::string Linhas(const std::string& sql) {
    // Values come in the statement's order, so callers that expect several rows put an ORDER BY in
    // it. No rows give an empty string.
    auto st = session_->Prepare(sql);
    std::string out;
    while (st.Step()) out += (out.empty() ? "" : ",") + st.Column(0).AsString();
    return out;
  }
  // Makes the database itself fail in the middle of an operation. The trigger fires per updated
  // row: inserts, deletes and updates that match no row still pass. Its name is fixed, so a second
  // call replaces the first, and it stays in force until dropped.
  void FalhaAo(const std::string& tabela) {
    Sql("CREATE OR REPLACE TRIGGER TALVO_VEN.TRG_FALHA BEFORE UPDATE ON " + tabela +
        " FOR EACH ROW BEGIN RAISE_APPLICATION_ERROR(-20001, 'falha injetada'); END;");
  }
};

// --- new rows -------------------------------------------------------------------------------------------

TEST_F(ComandosNota, RowsComeOnlyThroughTheAddCommand) {
  ParametrosEmpresa(1, "1");
  RomaneioDe(10, 1);
  TF_Nota_Faturada* l = Lista(10);
  // novo_registro has not been set to 1 here, as the other tests do before Insert. The insert
  // aborts, and the data set must fall back to browsing with no half-made row.
  EXPECT_THROW(l->Q_Nota_Fiscal.Insert(), ui::EAbort);
  EXPECT_EQ(l->Q_Nota_Fiscal.State(), db::DataSetState::Browse);
  EXPECT_EQ(l->Q_Nota_Fiscal.RecordCount(), 0);
}

TEST_F(ComandosNota, AFrigNumberIsTheGreatestOfItsSeriesPlusOneOverAllCompaniesAndSpecies) {
  // Series "7" has no invoice, so numbering starts at 1. The third series contains quotes and an
  // OR; taken as a plain value it matches no row and also gives 1, while a statement that read it
  // as a condition would count other series.
  const struct {
    const char* serie;
    double esperado;
  } casos[] = {{"1", 1234}, {"7", 1}, {"1' OR '1'='1", 1}};
  // Series "1": 1233 of another company and species is the greatest.
  RomaneioDe(90, 100);
  PedidoDe(900, 90, 100);
  // The greatest number of series "1" is 1233, giving 1234. The lower 1200 must not win for being
  // inserted later, and 5000 belongs to series "2", so it must not lead to 5001.
  NotaDe(9001, 90, 900, 100, "I", 1233, "1", "NFE");
  NotaDe(9002, 90, 900, 100, "G", 1200, "1", "NF");
  NotaDe(9003, 90, 900, 100, "G", 5000, "2", "NF");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.serie);
    EXPECT_DOUBLE_EQ(TRegrasNotaFiscal::ProximoNumeroSerie(c.serie), c.esperado);
  }
}

TEST_F(ComandosNota, ANewFrigRowTakesItsDefaultsAndIsSavedOnlyWithAnOrderOfTheLoadList) {
  ParametrosEmpresa(1, "1");
  RomaneioDe(10, 1);
  PedidoDe(1001, 10, 1);
  RomaneioDe(11, 1);
  PedidoDe(1101, 11, 1);
  // The greatest number of the series sits on another load list. List 10 has no invoice yet, but
  // its new row must still start at 1234.
  NotaDe(5001, 11, 1101, 1, "I", 1233);
  TF_Nota_Faturada* l = Lista(10);
  // Stands in for the add command: with this flag set the data set accepts an Insert.
  l->novo_registro = 1;
  db::Query& q = l->Q_Nota_Fiscal;
  q.Insert();
  // Values the row must hold before anything is typed. 1234 follows from invoice 1233, and 9 is
  // the transporter ParametrosEmpresa stored. Order 0 means none has been chosen, which the save
  // below refuses.
  const struct {
    const char* campo;
    db::Value valor;
  } padroes[] = {{"NOTA_SAIDA", 1234},     {"SERIE", "1"},          {"ESPECIE", "NF"},
                 {"SITUACAO", "G"},        {"TIPO_FRETE", "C"},     {"SEQUENCIAL_PEDIDO", 0},
                 {"SEQUENCIAL_ROMANEIO", 10}, {"CODIGO_EMPRESA", 1}, {"ESPECIE_VOLUMES", "CARNE BOVINA"},
                 {"SEQUENCIAL_TRANSPORTADORA", 9}, {"BOLETO", "Não"},  {"DUPLICATA", "Não"}};
  for (const auto& p : padroes) EXPECT_EQ(q.FieldByName(p.campo).AsString(), p.valor.AsString()) << p.campo;
  // The key is already assigned on insert, before the row is saved.
  EXPECT_GT(q.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat(), 0);

  // Order 0 (none typed yet), then an order of another load list: refused.
  for (int pedido : {0, 1101}) {
    // The refused post leaves the row in Insert state with its values, so the next order can be
    // set on the same row without starting over.
    q.FieldByName("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
    messages->ExpectDlg(kSemPedido, ui::mtInformation, ui::mbOK);
    EXPECT_THROW(q.Post(), ui::EAbort) << pedido;
    EXPECT_EQ(q.State(), db::DataSetState::Insert);
  }
  // Neither refused post may have left a row behind.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 10").AsInteger(), 0);

  // Another invoice of the series took 1234 meanwhile: refused too.
  NotaDe(5002, 11, 1101, 1, "G", 1234);
  // Order 1001 belongs to list 10, so the order check passes and the number is the only thing left
  // to refuse. The default 1234 was free when proposed; the check at save has to look at the table
  // again.
  q.FieldByName("SEQUENCIAL_PEDIDO").SetAsFloat(1001);
  messages->ExpectDlg("O número de Nota 1234 da série 1 já foi utilizado por outra nota! Informe o número correto! ",
                      ui::mtInformation, ui::mbOK);
  EXPECT_THROW(q.Post(), ui::EAbort);

  // Typing a free number on the same pending row is enough; the key and other values stay.
  q.FieldByName("NOTA_SAIDA").SetAsFloat(1235);
  q.Post();
  EXPECT_EQ(Linhas("SELECT NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 10"), "1235");
  // The new row started with "Não", so the save itself works out this value from the order.
  EXPECT_EQ(q.FieldByName("BOLETO").AsString(), "Sim");  // the order's collection kind is "CO"
  // The save must reach the table, not remain as a pending change of the data set.
  EXPECT_FALSE(q.UpdatesPending());
  // One entry only: the three refused posts logged nothing. A new row is logged under "update" as
  // well, and its total is blank because none was entered.
  EXPECT_EQ(Auditorias(), (std::vector<std::string>{"update (Gravação) -  Nota Saída: 1235 - Valor Total: "}));
}

// Changing the number of a saved row runs the check of a new one: a number
// another invoice of the series holds is refused, a free one is saved.
TEST_F(ComandosNota, ChangingTheNumberOfASavedFrigRowIsCheckedLikeANewOne) {
  ParametrosEmpresa(1, "1");
  RomaneioDe(10, 1);
  PedidoDe(1001, 10, 1);
  NotaDe(5001, 10, 1001, 1, "G", 1233);
  RomaneioDe(11, 1);
  PedidoDe(1101, 11, 1);
  NotaDe(5002, 11, 1101, 1, "G", 1234);
  TF_Nota_Faturada* l = Lista(10);
  db::Query& q = l->Q_Nota_Fiscal;
  // The number to collide with, 1234, is on list 11, so the check must reach beyond the list on
  // screen.
  q.Edit();
  q.FieldByName("NOTA_SAIDA").SetAsFloat(1234);
  messages->ExpectDlg("O número de Nota 1234 da série 1 já foi utilizado por outra nota! Informe o número correto! ",
                      ui::mtInformation, ui::mbOK);
  EXPECT_THROW(q.Post(), ui::EAbort);
  EXPECT_EQ(Linhas("SELECT NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5001"), "1233");

  // No second Edit call: the refusal left the row in edit, ready for another number.
  q.FieldByName("NOTA_SAIDA").SetAsFloat(1235);
  q.Post();
  EXPECT_EQ(Linhas("SELECT NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5001"), "1235");
}

TEST_F(ComandosNota, ThePrintedSealIsRefusedWhileEditingButNotOnANewRow) {
  // The last argument switches on the fiscal seal for company 1; the other tests leave it off.
  ParametrosEmpresa(1, "1", 1);
  RomaneioDe(10, 1);
  PedidoDe(1001, 10, 1);
  NotaDe(5001, 10, 1001, 1, "G", 1233);
  // The seal's earlier use is on a printed invoice of company 3 and series "9", with no load list.
  // Being refused in spite of these differences shows that the seal is looked up across companies
  // and series.
  Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, SITUACAO, "
      "SELO_FISCAL, ORIGEM) VALUES (7000, 3, 10, '9', 'I', '12345678', 'M')");
  TF_Nota_Faturada* l = Lista(10);
  db::Query& q = l->Q_Nota_Fiscal;
  q.Edit();
  q.FieldByName("SELO_FISCAL").SetAsString("12345678");
  messages->ExpectDlg("Este número de Selo Fiscal já foi impresso em outra nota! Informe o número correto! ",
                      ui::mtInformation, ui::mbOK);
  EXPECT_THROW(q.Post(), ui::EAbort);
  // Still the same edit as the refused one; a seal no other invoice carries goes through.
  q.FieldByName("SELO_FISCAL").SetAsString("87654321");
  q.Post();
  EXPECT_EQ(Valor("SELECT SELO_FISCAL FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5001").AsString(),
            "87654321");

  // The seal check covers edits of existing rows. A new row with the already printed seal is
  // saved, so two invoices hold it afterwards: 7000 and the new one.
  l->novo_registro = 1;
  q.Insert();
  q.FieldByName("SEQUENCIAL_PEDIDO").SetAsFloat(1001);
  q.FieldByName("SELO_FISCAL").SetAsString("12345678");
  q.Post();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE SELO_FISCAL = '12345678'").AsInteger(), 2);
}

TEST_F(ComandosNota, AMerchantBuyingForResaleTakesTheConditionTheEditorShows) {
  ParametrosEmpresa(1, "1");
  RomaneioDe(10, 1);
  // Composition "R" is the one the rule looks for. Type 4 with "C" is there to show that sharing
  // the client's entity is not enough.
  Sql("INSERT INTO TALVO_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (3, 'Revenda', 'R'), "
      "(4, 'Comissão', 'C')");
  Sql("INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, RAZAO_SOCIAL, ID_TIPO_COMISSAO) "
      "VALUES (50, 77, 'Mercado Central', 3), (51, 77, 'Mercado Central', 4), (52, 78, 'Outro', 3)");
  Sql("INSERT INTO TALVO_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
      "VALUES (7, '15', '15 dias')");
  // Condition code "15" resolves to key 7. It is taken only when the agent shares the client's
  // entity, has composition "R", and the invoice's condition is empty or 0. So agent 50 gives 7
  // twice, keeps an existing 3, and code "0" leaves it empty; agent 51 fails on the composition
  // and agent 52 on the entity.
  const struct {
    int representante;
    const char* codigo;
    db::Value condicao;
    db::Value esperado;
  } casos[] = {{50, "15", db::Value(), 7},         {50, "15", 0, 7},           {50, "0", db::Value(), db::Value()},
               {50, "15", 3, 3},                   {51, "15", db::Value(), db::Value()},
               {52, "15", db::Value(), db::Value()}};
  // Raised before use, so the cases run as 5001 to 5006. One value serves as order key, invoice
  // key and invoice number, which keeps the six rows of list 10 apart.
  int chave = 5000;
  for (const auto& c : casos) {
    ++chave;
    SCOPED_TRACE(chave);
    PedidoDe(chave, 10, 1);
    Sql("UPDATE TALVO_VEN.PEDIDO SET CODIGO_REPRESENTANTE = :r WHERE SEQUENCIAL_PEDIDO = :p",
        {{"r", c.representante}, {"p", chave}});
    NotaDe(chave, 10, chave, 1, "G", chave);
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SEQUENCIAL_CONDICAO_PAGAMENTO = :c WHERE SEQUENCIAL_NOTA_SAIDA = :n",
        {{"c", c.condicao}, {"n", chave}});
    TF_Nota_Faturada* l = Lista(10);
    const std::string codigo = c.codigo;
    // Replaces the source of the typed condition code. The text is captured by copy, so the
    // function does not depend on the loop variable. It is set again in each case, before the post
    // that reads it.
    l->Regras->CondicaoDigitada = [codigo] { return codigo; };
    // Invoices of earlier cases remain in list 10, so the current row has to be found explicitly.
    ASSERT_TRUE(l->Q_Nota_Fiscal.Locate("SEQUENCIAL_NOTA_SAIDA", db::Value(chave)));
    l->Q_Nota_Fiscal.Edit();
    // A change unrelated to the payment condition; it makes the post run the save rules, which
    // then fill the condition in.
    l->Q_Nota_Fiscal.FieldByName("MARCA").SetAsString("X");
    l->Q_Nota_Fiscal.Post();
    const db::Value v = Valor("SELECT SEQUENCIAL_CONDICAO_PAGAMENTO FROM TALVO_MAT.NOTA_SAIDA WHERE "
                              "SEQUENCIAL_NOTA_SAIDA = " + std::to_string(chave));
    EXPECT_EQ(v.AsString(), c.esperado.AsString());
  }
}

// --- deletion ----------------------------------------------------------------------------------------------

TEST_F(ComandosNota, DeletingAFrigInvoiceTakesTitlesItemsAndLotsInOneTransaction) {
  ParametrosEmpresa(1, "1");
  RomaneioDe(10, 1, 1);
  PedidoDe(1001, 10, 1);
  NotaDe(1001, 10, 1001, 1, "G", 1234);
  TitulosELotes(1001, 1001);
  TF_Nota_Faturada* l = Lista(10);
  // Confirms the starting state, so that the unchanged state after the failure and the empty one
  // after success both mean something.
  ASSERT_EQ(Estado(1001), "G/1234 t2 r2 l1");

  // A failure between the title and the lot steps keeps everything.
  FalhaAo("TALVO_VEN.ITEM_PEDIDO_LOTE");
  // The question is answered with yes, so the deletion really starts and is stopped by the trigger
  // when it updates the lot.
  messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  EXPECT_THROW(l->b_excluirClick(l), std::exception);
  // The titles were already handled when the lot step failed; finding both again shows the
  // rollback reached back over the earlier steps.
  EXPECT_EQ(Estado(1001), "G/1234 t2 r2 l1");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.ITEM_ROMANEIO").AsInteger(), 1);
  // The list on screen must agree with the database and still show the invoice.
  EXPECT_EQ(l->Q_Nota_Fiscal.RecordCount(), 1);

  // With the trigger gone, the same command on the same row succeeds, so the failed attempt left
  // nothing that blocks a retry.
  Sql("DROP TRIGGER TALVO_VEN.TRG_FALHA");
  messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  l->b_excluirClick(l);
  EXPECT_EQ(Estado(1001), "-/0 t0 r0 l0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.ITEM_ROMANEIO").AsInteger(), 0);
  // Holds the key 1001 of the deleted invoice, not its number 1234.
  EXPECT_EQ(l->numero_nota, 1001);
  // Two entries for one deletion: the failed attempt's entry outlived the rollback, so the log is
  // not part of the deletion's transaction.
  EXPECT_EQ(Auditorias(), (std::vector<std::string>{"delete (Exclusão) - Nota Saída: 1234",
                                                     "delete (Exclusão) - Nota Saída: 1234"}));
}

TEST_F(ComandosNota, OutsideFrigOnlyTheInvoiceIsDeleted) {
  // Company 3 is outside FRIG. Everything else matches the previous test, merchant list included,
  // so the company alone makes the difference.
  RomaneioDe(10, 3, 1);
  PedidoDe(1001, 10, 3);
  NotaDe(1001, 10, 1001, 3, "G", 1234);
  TitulosELotes(1001, 1001);
  TF_Nota_Faturada* l = Lista(10);
  messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  l->b_excluirClick(l);
  // The invoice row is gone while both titles, their links and the taken lot stay as they were.
  EXPECT_EQ(Estado(1001), "-/0 t2 r2 l1");
}

TEST_F(ComandosNota, WithLotsDistributedDeleteIsOfferedOnlyWhileTheManualGeneratorIsOpen) {
  RomaneioDe(10, 1, 1);
  PedidoDe(1001, 10, 1);
  NotaDe(1001, 10, 1001, 1, "I", 1234);
  TitulosELotes(1001, 1001);
  TF_Nota_Faturada* l = Lista(10);
  EXPECT_FALSE(l->b_excluir->Enabled());
  // Only whether the generator's screen exists counts.
  ui::Form gerador(nullptr, "F_Gera_Nota_Saida");
  // The global pointer is given a plain form through reinterpret_cast. That works only as long as
  // the code just compares it with null; using any member of the generator through it would be
  // undefined.
  F_Gera_Nota_Saida = reinterpret_cast<TF_Gera_Nota_Saida*>(&gerador);
  // The button's state is worked out when the list is shown, so the reload has to happen while the
  // pointer is set.
  l->MostraRomaneio(10);
  // Cleared before gerador goes out of scope, otherwise the global would point to a destroyed form
  // for later tests. The button keeps the state from the reload above.
  F_Gera_Nota_Saida = nullptr;
  EXPECT_TRUE(l->b_excluir->Enabled());
}

// --- undo a billing ------------------------------------------------------------------------------------------

TEST_F(ComandosNota, UndoBillingRemovesTheOrdersInvoiceOrNothingOnFailure) {
  RomaneioDe(10, 1);
  PedidoDe(1001, 10, 1);
  PedidoDe(1002, 10, 1);
  NotaDe(1001, 10, 1001, 1, "G", 1233);
  NotaDe(1002, 10, 1002, 1, "G", 1234);
  TF_Nota_Faturada* l = Lista(10);
  // Undoing works on the current row, so the second order's invoice is selected; the first must
  // survive.
  ASSERT_TRUE(l->Q_Nota_Fiscal.Locate("NOTA_SAIDA", db::Value(1234.0)));

  // Answering no ends in EAbort instead of a plain return.
  messages->ExpectDlg("Deseja desfazer faturamento?", ui::mtConfirmation, ui::mbYesNo, ui::mrNo);
  EXPECT_THROW(l->B_DesfazerClick(l), ui::EAbort);

  // Undoing puts the order back to "A". Making that update fail must also keep the invoice.
  FalhaAo("TALVO_VEN.PEDIDO");
  messages->ExpectDlg("Deseja desfazer faturamento?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  EXPECT_THROW(l->B_DesfazerClick(l), std::exception);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA").AsInteger(), 2);
  // A transaction left open here would swallow the next command's work or make its start fail.
  EXPECT_FALSE(DataModule_Library->Database1.InTransaction());

  Sql("DROP TRIGGER TALVO_VEN.TRG_FALHA");
  messages->ExpectDlg("Deseja desfazer faturamento?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  messages->ExpectDlg("Processamento Concluído!", ui::mtInformation, ui::mbOK);
  l->B_DesfazerClick(l);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA").AsInteger(), 1) << "only the current order's";
  // The order returns from "F" to "A", so its state changes together with the removal of the
  // invoice.
  EXPECT_EQ(Valor("SELECT SITUACAO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1002").AsString(), "A");
  // The count on screen is refreshed too: one invoice of the two is left.
  EXPECT_EQ(l->lblQuantidade->Caption(), "Quantidade: 1");
}

// --- release printed invoices ----------------------------------------------------------------------------------

TEST_F(ComandosNota, ReleaseRaisesOnlyPrintedInvoicesAndRefusesACollision) {
  RomaneioDe(10, 1);
  PedidoDe(1001, 10, 1);
  // One invoice in each of three situations on the same list. Only the printed one, "I", may be
  // released; "C" and "R" are selected with it but must be passed over.
  NotaDe(1001, 10, 1001, 1, "I", 1234);
  NotaDe(1002, 10, 1001, 1, "C", 1235);
  NotaDe(1003, 10, 1001, 1, "R", 1236);
  TF_Nota_Faturada* l = Lista(10);
  // Number and situation in one text, such as "1234I", so a change to either shows up.
  auto numeros = [&] {
    return Linhas("SELECT NOTA_SAIDA || SITUACAO FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 10 "
                  "ORDER BY SEQUENCIAL_NOTA_SAIDA");
  };

  // With no row selected the command stops before asking anything.
  messages->ExpectDlg(kSemSelecao, ui::mtInformation, ui::mbOK);
  EXPECT_THROW(l->SpeedButton1Click(l), ui::EAbort);

  // 2234 exists already for the company, series and species: nothing changes.
  RomaneioDe(11, 1);
  // Releasing adds 1000 to the number, so 1234 would become 2234. This invoice on another load
  // list already holds that number for the same company, series and species.
  NotaDe(1101, 11, 1001, 1, "G", 2234);
  SelecionaTodas(l);
  messages->ExpectDlg("Deseja liberar as Notas Selecionadas para uma nova impressão? ", ui::mtConfirmation,
                      ui::mbYesNo, ui::mrYes);
  // The collision is reported after the user has confirmed, and it stops the whole release, not
  // just the colliding invoice.
  messages->ExpectDlg("A Nota 1234 não pode ser liberada: já existe a Nota 2234 da mesma empresa, série e espécie. "
                      "Nenhuma nota foi liberada.",
                      ui::mtInformation, ui::mbOK);
  EXPECT_THROW(l->SpeedButton1Click(l), ui::EAbort);
  EXPECT_EQ(numeros(), "1234I,1235C,1236R");

  // Moving the other invoice to series "2" removes the collision, since the same number may exist
  // in different series. The rows are not selected again: the selection survived the refusal.
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SERIE = '2' WHERE SEQUENCIAL_NOTA_SAIDA = 1101");
  messages->ExpectDlg("Deseja liberar as Notas Selecionadas para uma nova impressão? ", ui::mtConfirmation,
                      ui::mbYesNo, ui::mrYes);
  messages->ExpectDlg("Processo concluído com sucesso!", ui::mtInformation, ui::mbOK);
  l->SpeedButton1Click(l);
  // 1234 becomes 2234 and goes from "I" back to "G", which makes it printable again; the other two
  // keep both number and situation.
  EXPECT_EQ(numeros(), "2234G,1235C,1236R");
  // Only the released invoice is logged, and the refused attempt left no entry.
  EXPECT_EQ(Auditorias(), (std::vector<std::string>{"update (Liberação) - Nota Saída: 1234"}));
}

// --- body observation ---------------------------------------------------------------------------------------------

TEST_F(ComandosNota, ObservationIsReplacedOrAppendedOnlyOnGeneratedInvoices) {
  // Appending joins old and new text with a space. Invoice 1002 has no earlier text, so its result
  // starts with that space: " Entregar cedo".
  const struct {
    bool acrescentar;
    const char* primeira;
    const char* segunda;
  } casos[] = {{false, "Entregar cedo", "Entregar cedo"}, {true, "Frágil Entregar cedo", " Entregar cedo"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.acrescentar);
    // Each case needs untouched invoices, so the fixture is rebuilt by hand. The framework's own
    // SetUp and final TearDown frame the loop, which keeps the calls paired.
    TearDown();
    SetUp();
    RomaneioDe(10, 1);
    PedidoDe(1001, 10, 1);
    NotaDe(1001, 10, 1001, 1, "G", 101);
    NotaDe(1002, 10, 1001, 1, "G", 102);
    NotaDe(1003, 10, 1001, 1, "I", 103);
    // Of the three invoices 1001 has a text, 1002 has none, and 1003 has a text but is printed, so
    // it must stay as it is.
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'Frágil' WHERE SEQUENCIAL_NOTA_SAIDA IN (1001, 1003)");
    TF_Nota_Faturada* l = Lista(10);
    SelecionaTodas(l);
    std::string mostrado;
    // Plays the user's part when the dialog opens, so it has to be registered before the button is
    // clicked.
    dialogs->On("TF_AtualizaObservacaoNota", [&](ui::Form& form) {
      auto& d = dynamic_cast<TF_AtualizaObservacaoNota&>(form);
      mostrado = d.Memo1->Text();
      d.Memo1->SetText("Entregar cedo");
      (c.acrescentar ? d.DezeziRadioButton2 : d.DezeziRadioButton1)->SetChecked(true);
      // The picture is taken in the replace case only, so the second pass does not write it again.
      if (!c.acrescentar) Foto(&d, "F_AtualizaObservacaoNota");
      d.B_OK->Click();
      return ui::mrOk;
    });
    l->SpeedButton2->Click();
    EXPECT_EQ(mostrado, "Frágil");
    auto obs = [&](int chave) {
      return Valor("SELECT OBSERVACOES_CORPO FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                   std::to_string(chave))
          .AsString();
    };
    EXPECT_EQ(obs(1001), c.primeira);
    EXPECT_EQ(obs(1002), c.segunda);
    // The printed invoice was selected as well, yet its text is unchanged in both modes.
    EXPECT_EQ(obs(1003), "Frágil");
    EXPECT_EQ(l->Q_Nota_Fiscal.FieldByName("NOTA_SAIDA").AsFloat(), 103) << "stays on the last selected row";
  }
}

// --- volumes ----------------------------------------------------------------------------------------------------------

TEST_F(ComandosNota, VolumesAreTypedInTheGridAndSavedThroughTheRules) {
  // Company 4 is created here, as the volumes button is expected to be visible for it.
  Empresa(4, "Comercial Outros", "OUTR");
  RomaneioDe(10, 4);
  PedidoDe(1001, 10, 4);
  NotaDe(1001, 10, 1001, 4, "G", 101);
  NotaDe(1002, 10, 1001, 4, "G", 102);
  TF_Nota_Faturada* l = Lista(10);
  ASSERT_TRUE(l->b_volumes->Visible());
  // The dialog's grid edits the list's own query. The test can therefore change values through
  // Q_Nota_Fiscal, and what it stores there is what the list holds.
  dialogs->On("TF_Nota_Faturada_Volumes", [&](ui::Form& form) {
    auto& d = dynamic_cast<TF_Nota_Faturada_Volumes&>(form);
    // The number is shown for orientation and must not be editable; the volumes column is the one
    // to type in.
    EXPECT_TRUE(d.DBGrid1->ColumnByFieldName("NOTA_SAIDA")->ReadOnly());
    EXPECT_FALSE(d.DBGrid1->ColumnByFieldName("QUANTIDADE_VOLUMES")->ReadOnly());
    l->Q_Nota_Fiscal.FieldByName("QUANTIDADE_VOLUMES").SetAsFloat(12);
    l->Q_Nota_Fiscal.Next();  // the row's post writes it
    l->Q_Nota_Fiscal.Edit();
    l->Q_Nota_Fiscal.FieldByName("QUANTIDADE_VOLUMES").SetAsFloat(30);
    // No move off the second row follows its edit, so the 30 depends on the steps from here to
    // B_Grava, whereas the 12 was written by Next.
    d.DBGrid1->Flush();
    Foto(&d, "F_Nota_Faturada_Volumes");
    d.B_Grava->Click();
    return ui::mrOk;
  });
  l->b_volumes->Click();
  EXPECT_EQ(Linhas("SELECT QUANTIDADE_VOLUMES FROM TALVO_MAT.NOTA_SAIDA ORDER BY NOTA_SAIDA"), "12,30");
}

// --- cancellation ------------------------------------------------------------------------------------------------------

struct CasoCancela {
  // Shown in failure traces and also compared by text: the case named "frig merchant reprint" is
  // the one that takes the dialog's picture, so renaming it drops the picture.
  const char* nome;
  int empresa;           // 1 FRIG, 3 PEC
  const char* metodo;    // calculo_faturamento
  // Passed to RomaneioDe; 1 makes the list a merchant list, with agent 880 on its orders.
  int marchant;
  bool outraAtiva;       // the order has another active invoice
  // State of the dialog's reprint box. When set, the order is marked for reprint and keeps its
  // lot.
  bool reimprimir;
  // expected
  const char* nota;      // invoice situation after
  // Situation and REIMPRIMIR_NOTA joined, so "C/1" is a cancelled order flagged for reprint.
  const char* pedido;    // order situation/reprint after
  // Expected DISTRIBUIDO: 1 while the lot is still taken, 0 once it is given back.
  int lote;              // lot still taken
};

TEST_F(ComandosNota, CancellationFollowsThePackageRoadOrTheOther) {
  // On the package road the invoice becomes "C". For FRIG merchant lists the lot is freed unless
  // reprint is chosen, and the order stays "F" while another invoice of it is active. Off that
  // road the invoice keeps "I" and the lot stays taken; the order turns "C" even with another
  // active invoice, but stays "F" on a merchant list.
  const CasoCancela casos[] = {
      {"frig merchant", 1, "METODO_A", 1, false, false, "C", "C/0", 0},
      {"frig merchant reprint", 1, "METODO_A", 1, false, true, "C", "C/1", 1},
      {"frig other active invoice", 1, "METODO_A", 1, true, false, "C", "F/0", 0},
      {"method B ordinary", 3, "METODO_B", 0, false, false, "C", "C/0", 1},
      {"off the package road", 3, "METODO_A", 0, true, false, "I", "C/0", 1},
      {"off the road, merchant list", 3, "METODO_A", 1, false, false, "I", "F/0", 1},
  };
  for (const CasoCancela& c : casos) {
    SCOPED_TRACE(c.nome);
    TearDown();
    SetUp();
    // Without a WHERE, like the setting in SetUp. It has to follow SetUp, which rebuilds the data
    // for the case.
    Sql("UPDATE TALVO.CONFIG_TALVO SET CALCULO_FATURAMENTO = :m", {{"m", c.metodo}});
    RomaneioDe(10, c.empresa, c.marchant);
    PedidoDe(1001, 10, c.empresa);
    NotaDe(1001, 10, 1001, c.empresa, "I", 1234);
    TitulosELotes(1001, 1001);
    // Added after the titles and lots, which belong to invoice 1001 alone, so this one counts only
    // as a further active invoice of the order.
    if (c.outraAtiva) NotaDe(1002, 10, 1001, c.empresa, "G", 1235);
    TF_Nota_Faturada* l = Lista(10);
    // The list may hold two invoices, and cancelling acts on the current row.
    ASSERT_TRUE(l->Q_Nota_Fiscal.Locate("SEQUENCIAL_NOTA_SAIDA", db::Value(1001.0)));
    dialogs->On("TF_Nota_Fiscal_Cancela", [&](ui::Form& form) {
      auto& d = dynamic_cast<TF_Nota_Fiscal_Cancela&>(form);
      // The invoices here are printed, so the method alone decides: the box is enabled for
      // METODO_A and disabled for METODO_B.
      EXPECT_EQ(d.CheckBox1->Enabled(), std::string(c.metodo) == "METODO_A");
      d.Edit1->SetText("Cliente desistiu");
      d.CheckBox1->SetChecked(c.reimprimir);
      if (std::string(c.nome) == "frig merchant reprint") Foto(&d, "F_Nota_Fiscal_Cancela");
      d.B_OKClick(d.B_OK);
      return ui::mrOk;
    });
    // The confirmation and the closing message are expected in each case, whichever road the
    // cancellation takes.
    messages->ExpectDlg("Confirma o cancelamento da Nota de Saida!", ui::mtInformation, ui::mbYesNo, ui::mrYes);
    messages->ExpectDlg("Cancelamento Concluído!", ui::mtInformation, ui::mbOK);
    l->b_CancelarClick(l);
    // The typed reason is stored in every case, also where the invoice's situation stays "I".
    EXPECT_EQ(Valor("SELECT SITUACAO || '/' || OBSERVACOES_LIVROS_FISCAIS FROM TALVO_MAT.NOTA_SAIDA WHERE "
                    "SEQUENCIAL_NOTA_SAIDA = 1001")
                  .AsString(),
              std::string(c.nota) + "/Cliente desistiu");
    EXPECT_EQ(Valor("SELECT SITUACAO || '/' || NVL(REIMPRIMIR_NOTA, 0) FROM TALVO_VEN.PEDIDO WHERE "
                    "SEQUENCIAL_PEDIDO = 1001")
                  .AsString(),
              c.pedido);
    EXPECT_EQ(Valor("SELECT DISTRIBUIDO FROM TALVO_VEN.ITEM_PEDIDO_LOTE WHERE ID_ITEM_PEDIDO_LOTE = 1001").AsInteger(),
              c.lote);
    // The package takes the titles of the invoices it cancels.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER").AsInteger(), std::string(c.nota) == "C" ? 0 : 2);
    // Each case logs one cancellation under the invoice number, including those off the package
    // road.
    EXPECT_EQ(Auditorias(), (std::vector<std::string>{"update (Cancelamento) - Nota Saída: 1234"}));
  }
}

TEST_F(ComandosNota, TheReprintBoxIsOfferedOnlyForPrintedInvoicesOutsideMethodsBAndH) {
  // Both conditions are needed: situation "I" and a method other than B or H. The last case keeps
  // METODO_A and changes the situation alone.
  const struct {
    const char* situacao;
    const char* metodo;
    bool habilitado;
  } casos[] = {{"I", "METODO_A", true}, {"I", "METODO_B", false}, {"I", "METODO_H", false}, {"G", "METODO_A", false}};
  RomaneioDe(10, 3);
  PedidoDe(1001, 10, 3);
  NotaDe(1001, 10, 1001, 3, "I", 1234);
  TF_Nota_Faturada* l = Lista(10);
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.situacao) + c.metodo);
    Sql("UPDATE TALVO.CONFIG_TALVO SET CALCULO_FATURAMENTO = :m", {{"m", c.metodo}});
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = :s", {{"s", c.situacao}});
    // Reloads the list so that the situation just written reaches the row on screen before the
    // command runs.
    l->Ativa_Query(10);
    // Starts at the opposite of the expected value, so the check also fails when the dialog does
    // not open and the handler never runs.
    bool habilitado = !c.habilitado;
    dialogs->On("TF_Nota_Fiscal_Cancela", [&](ui::Form& form) {
      habilitado = dynamic_cast<TF_Nota_Fiscal_Cancela&>(form).CheckBox1->Enabled();
      return ui::mrCancel;
    });
    l->b_CancelarClick(l);
    EXPECT_EQ(habilitado, c.habilitado);
  }
  EXPECT_EQ(Valor("SELECT SITUACAO FROM TALVO_VEN.PEDIDO").AsString(), "F") << "closing changes nothing";
}

// An invoice whose NF-e the authority holds is not cancelled here alone: the list says where.
TEST_F(ComandosNota, AnInvoiceWithAnNFeAtTheAuthorityIsSentToTheManagersCancellation) {
  // An NF-e in situation "A" or "P" stops the command with a message naming its state; "C" and "D"
  // let the dialog open.
  const struct {
    const char* nfe;
    const char* como;  // "" when the dialog opens
  } casos[] = {{"A", "autorizada"}, {"P", "em processamento"}, {"C", ""}, {"D", ""}};
  RomaneioDe(10, 3);
  PedidoDe(1001, 10, 3);
  NotaDe(1001, 10, 1001, 3, "I", 1234);
  // Links the invoice to its NF-e; the row inserted next points back to the same invoice.
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 501 WHERE SEQUENCIAL_NOTA_SAIDA = 1001");
  Sql("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, NUMERO_DOCUMENTO) "
      "VALUES (501, 3, 1001, 1234)");
  TF_Nota_Faturada* l = Lista(10);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nfe);
    // The list was loaded before this change and is not reloaded, so the NF-e's situation has to
    // be looked up when the command runs.
    Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET SITUACAO = :s", {{"s", c.nfe}});
    bool aberto = false;
    dialogs->On("TF_Nota_Fiscal_Cancela", [&](ui::Form&) {
      aberto = true;
      return ui::mrCancel;
    });
    // A message is expected only in the refused cases; in the others the dialog opens instead and
    // is closed with cancel.
    if (*c.como)
      messages->ExpectDlg(std::string("A nota fiscal 1234 tem NF-e ") + c.como +
                              " pela SEFAZ.\rPara cancelá-la utilize o botão \"Cancela\" do e-Doc, que pede o "
                              "cancelamento à SEFAZ.",
                          ui::mtInformation, ui::mbOK);
    l->b_CancelarClick(l);
    // Checked inside the loop so that a message that did not appear is reported under its own
    // case.
    messages->VerifyDone();
    EXPECT_EQ(aberto, !*c.como);
  }
  EXPECT_EQ(Valor("SELECT SITUACAO FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1001").AsString(), "I");
}

TEST_F(ComandosNota, CancellationRefusedOrFailedChangesNothing) {
  RomaneioDe(10, 1, 1);
  PedidoDe(1001, 10, 1);
  NotaDe(1001, 10, 1001, 1, "I", 1234);
  TitulosELotes(1001, 1001);
  TF_Nota_Faturada* l = Lista(10);
  // Reads "I/1234 t2 r2 l1"; each of the three attempts below must leave exactly this.
  const std::string antes = Estado(1001);
  // The answer is registered anew before each attempt that should reach the dialog.
  auto dialogo = [&] {
    dialogs->On("TF_Nota_Fiscal_Cancela", [&](ui::Form& form) {
      auto& d = dynamic_cast<TF_Nota_Fiscal_Cancela&>(form);
      d.Edit1->SetText("Erro de digitação");
      d.B_OKClick(d.B_OK);
      return ui::mrOk;
    });
  };
  // No to the confirmation.
  dialogo();
  messages->ExpectDlg("Confirma o cancelamento da Nota de Saida!", ui::mtInformation, ui::mbYesNo, ui::mrNo);
  // Unlike undoing a billing, a no here returns quietly instead of raising EAbort.
  l->b_CancelarClick(l);
  EXPECT_EQ(Estado(1001), antes);

  // The order update fails: the invoice, its reason, titles and lots stay.
  FalhaAo("TALVO_VEN.PEDIDO");
  dialogo();
  messages->ExpectDlg("Confirma o cancelamento da Nota de Saida!", ui::mtInformation, ui::mbYesNo, ui::mrYes);
  EXPECT_THROW(l->b_CancelarClick(l), std::exception);
  EXPECT_EQ(Estado(1001), antes);
  // The reason is written in the same transaction as the rest, so the rollback must clear it too.
  EXPECT_TRUE(Valor("SELECT OBSERVACOES_LIVROS_FISCAIS FROM TALVO_MAT.NOTA_SAIDA").IsNull());
  EXPECT_FALSE(DataModule_Library->Database1.InTransaction());

  // Production NF-e through the outside emitter: only the message.
  l->utiliza_nfe = l->tipo_ambiente = l->tipo_emissor = 1;
  messages->ExpectDlg("Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor Talvo.", ui::mtInformation,
                      ui::mbOK);
  l->b_CancelarClick(l);
  EXPECT_EQ(Estado(1001), antes);
}

TEST_F(ComandosNota, ThePackageRefusesAnInvoiceWithAReceivedTitle) {
  RomaneioDe(10, 1);
  PedidoDe(1001, 10, 1);
  NotaDe(1001, 10, 1001, 1, "I", 1234);
  TitulosELotes(1001, 1001);
  // Title 10012 is the second one of invoice 1001 (1001 * 10 + 2). A partial receipt of 10 out of
  // 500 on one title is enough for the refusal.
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET VALOR_BAIXADO = 10 WHERE SEQUENCIAL_TITULO_RECEBER = 10012");
  try {
    // Calls the package directly, without the screen, so the refusal is shown to come from the
    // database whoever calls it. FAIL returns from the test rather than throwing, so the catch
    // below cannot hide it.
    Sql("BEGIN TALVO_VEN.PKG_PEDIDO.CANCELAR_NOTA_SAIDA(1001, 1001, 0); END;");
    FAIL() << "refused";
  } catch (const std::exception& e) {
    // Only a part of the text is searched, because the database adds its error code and call stack
    // around the message.
    EXPECT_NE(std::string(e.what()).find("A nota fiscal 1234 possui títulos com recebimento"), std::string::npos)
        << e.what();
  }
  EXPECT_EQ(Estado(1001), "I/1234 t2 r2 l1");
}

// --- delivery order ----------------------------------------------------------------------------------------------------

TEST_F(ComandosNota, ADeliveryOrderOfOnlyCancelledInvoicesHasNothingToPrint) {
  RomaneioDe(10, 2);
  PedidoDe(1001, 10, 2);
  // One "C" and one "R" invoice: neither situation counts for a delivery order.
  NotaDe(1001, 10, 1001, 2, "C", 101);
  NotaDe(1002, 10, 1001, 2, "R", 102);
  TF_Nota_Faturada* l = Lista(10);
  ASSERT_TRUE(l->b_ordem_entrega->Visible());
  messages->ExpectDlg("Não há ordens de entrega a serem impressas !", ui::mtInformation, ui::mbOK);
  EXPECT_THROW(l->b_ordem_entregaClick(l), ui::EAbort);
  // The command stores the invoices to print under key 0 of this table; when it refuses, no row
  // may remain there.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0").AsInteger(), 0);

  // The list is not reloaded, so the situation has to be read from the database when the button is
  // pressed.
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 1002");
  bool previsto = false;
  dialogs->On("TF_Preview", [&](ui::Form&) {
    previsto = true;
    return ui::mrOk;
  });
  l->b_ordem_entregaClick(l);
  EXPECT_TRUE(previsto);
  // The stored value is the invoice key 1002, not its number 102, and the cancelled 1001 is left
  // out.
  EXPECT_EQ(Linhas("SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0"), "1002");
}

}  // namespace
}  // namespace fat

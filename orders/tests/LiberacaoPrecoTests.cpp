// Price releases over a small company: the table price a release starts from (quantity steps,
// discount, the condition's surcharge and limit at its precision), the save rules with the user's
// authority bands as one table of cases, the detail's suggestions, condition lock and agreement,
// and the order hand-over opening a new release or altering the item's own.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "database/Schema.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/LibraryApplication.h"
#include "foundation/ListagemGrid.h"
#include "foundation/U_Datamodule_Library.h"
#include "orders/U_LiberacaoPreco.h"
#include "orders/U_LiberacaoPrecoDetalhe.h"
#include "orders/U_LiberacaoPrecoProduto.h"
#include "orders/tests/LinhasSql.h"
#include "platform/ui/testing/ScreenTest.h"

namespace {

const char* const kDetalhe = "TF_LiberacaoPrecoDetalhe";

class LiberacaoPreco : public ui::testing::ScreenTest {
protected:
  void SetUp() override {
    ScreenTest::SetUp();
    session_ = database::NewTestDatabase();
    previous_ = DataModule_Library;
    DataModule_Library = &module_;
    module_.Database1.AttachHandle(session_.get());
    previousApp_ = Application;
    Application = app.get();
    session_->CreateUser("SUPERVISOR", "pw");
    session_->Login("SUPERVISOR", "pw");
    usuario_ = session_->QueryValue("SELECT USER FROM DUAL").AsString();
    Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'FRIGORIFICO TALVO')");
    Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, TABELA_PRECO_DESCENTRALIZADA) VALUES (1, 1)");
    session_->ExecuteWith("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) VALUES (:u, 1)",
                          {{"u", db::Value(usuario_)}});
    session_->ExecuteWith("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME) VALUES (1, 'SUP', :u)",
                          {{"u", db::Value(usuario_)}});
    // Entities 10 (client 1) and 20 (agent 2) active, 11 (client 3) and 21 (agent 4) inactive.
    for (const auto& [id, codigo, nome, ativa] :
         {std::tuple{1, 10, "ACOUGUE CENTRAL", 1}, std::tuple{2, 20, "JOAO REPRESENTACOES", 1},
          std::tuple{3, 11, "ACOUGUE FECHADO", 0}, std::tuple{4, 21, "AGENTE ANTIGO", 0}})
      session_->ExecuteWith("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, ATIVA) "
                            "VALUES (:i, :c, :n, :n, :a)",
                            {{"i", id}, {"c", codigo}, {"n", nome}, {"a", ativa}});
    Sql("INSERT INTO TALVO_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, CODIGO_SITUACAO, DESCRICAO) "
        "VALUES (1, 10, 'LIBERADO')");
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, CGC, SEQUENCIAL_SITUACAO_CLIENTE) "
        "VALUES (1, 1, 'ACOUGUE CENTRAL', '11222333000181', 1)");
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, SEQUENCIAL_SITUACAO_CLIENTE) "
        "VALUES (3, 3, 'ACOUGUE FECHADO', 1)");
    Sql("INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE) VALUES (2, 2)");
    Sql("INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE) VALUES (4, 4)");
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (1, '100', 'PICANHA')");
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (2, '200', 'CUPIM')");
    // Tables: 501 by listed conditions, 502 one price for every condition, 503 a price per condition
    // varying with the quantity sold.
    for (const auto& [seq, numero, tipo, varia] :
         {std::tuple{1, 501, "CA", 0}, std::tuple{2, 502, "UN", 0}, std::tuple{3, 503, "CO", 1}})
      session_->ExecuteWith("INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, "
                            "TIPO_PRECO, VARIACAO_UNIDADE_VENDIDA, CODIGO_EMPRESA) VALUES (:s, :n, :d, :t, :v, 1)",
                            {{"s", seq}, {"n", numero}, {"d", std::string("TABELA ") + tipo}, {"t", tipo}, {"v", varia}});
    for (const auto& [seq, codigo] : {std::pair{1, "30"}, std::pair{2, "60"}, std::pair{3, "90"}})
      session_->ExecuteWith("INSERT INTO TALVO_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, "
                            "CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (:s, :c, :d)",
                            {{"s", seq}, {"c", codigo}, {"d", std::string(codigo) + " DIAS"}});
    // The client's situation admits 30 and 60 days (60 the principal); 90 is nobody's.
    Sql("INSERT INTO TALVO_FIN.CONDICAO_SITUACAO (ID_CONDICAO_SITUACAO, SEQUENCIAL_SITUACAO_CLIENTE, "
        "SEQUENCIAL_CONDICAO_PAGAMENTO, PRINCIPAL) VALUES (1, 1, 1, 0)");
    Sql("INSERT INTO TALVO_FIN.CONDICAO_SITUACAO (ID_CONDICAO_SITUACAO, SEQUENCIAL_SITUACAO_CLIENTE, "
        "SEQUENCIAL_CONDICAO_PAGAMENTO, PRINCIPAL) VALUES (2, 1, 2, 1)");
    // Table 501 lists 30 days only.
    Sql("INSERT INTO TALVO_VEN.TABELA_PRECO_CONDICAO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO) "
        "VALUES (1, 1)");
    Preco(1, 1, 1, 20.00);
    Preco(2, 2, 1, 20.00);
    Preco(3, 3, 1, 20.00);
  }
  void TearDown() override {
    liberacao_.reset();
    if (lista_) ui::Free(lista_);
    ScreenTest::TearDown();
    Application = previousApp_;
    module_.Database1.DetachHandle();
    DataModule_Library = previous_;
  }
  void Sql(const std::string& s) { session_->Execute(s); }
  void Preco(int id, int tabela, int produto, double preco, int condicao = 1) {
    session_->ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PRECO (ID_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO, "
                          "SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, PRECO, PRECO_CUSTO) "
                          "VALUES (:i, :t, :c, :p, :v, 12)",
                          {{"i", id}, {"t", tabela}, {"c", condicao}, {"p", produto}, {"v", preco}});
  }
  // Bands "P" (percentage) or "V" (amount) of the session user.
  void Faixa(int id, double minimo, double maximo, const char* tipo = "P") {
    session_->ExecuteWith("INSERT INTO TALVO_VEN.FAIXA_LIBERACAO_PRECO (ID_FAIXA_LIBERACAO_PRECO, PERCENTUAL_MINIMO, "
                          "PERCENTUAL_MAXIMO, TIPO_FAIXA) VALUES (:i, :a, :b, :t)",
                          {{"i", id}, {"a", minimo}, {"b", maximo}, {"t", tipo}});
    session_->ExecuteWith("INSERT INTO TALVO_VEN.FAIXA_LIBERACAO_PRECO_USER (ID_FAIXA_LIBERACAO_PRECO, USUARIO) "
                          "VALUES (:i, :u)",
                          {{"i", id}, {"u", db::Value(" " + usuario_ + " ")}});
  }
  void Permissao(int p) {
    session_->ExecuteWith("UPDATE TALVO_RH.FUNCIONARIO SET PERMITE_PREC_FORA_FX_LIBERACAO = :p", {{"p", p}});
  }
  TF_LiberacaoPreco* Lista() {
    if (!lista_) {
      lista_ = app->CreateForm<TF_LiberacaoPreco>();
      lista_->SelecionaEmpresa(1);
      lista_->B_LocalizaClick(lista_->B_Localiza);
    }
    return lista_;
  }
  std::string Linhas(const std::string& sql) { return pedido_teste::LinhasSql(*session_, sql); }
  int Conta() {
    return static_cast<int>(session_->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.LIBERACAO_PRECO").AsInteger());
  }

  std::unique_ptr<db::Connection> session_;
  TDataModule_Library module_;
  TF_LiberacaoPreco* lista_ = nullptr;
  std::unique_ptr<LiberacaoPrecoPedido> liberacao_;
  std::string usuario_;

private:
  TDataModule_Library* previous_ = nullptr;
  ui::Application* previousApp_ = nullptr;
};

// The record of a valid release of product 100 under table 501 at 30 days for client 10 and agent 20.
void Preenche(db::Query& t) {
  const std::pair<const char*, db::Value> campos[] = {
      {"CODIGO_CLIENTE", db::Value(1)},           {"CODIGO_ENTIDADE_CLIENTE", db::Value(10)},
      {"CODIGO_REPRESENTANTE", db::Value(2)},     {"CODIGO_ENTIDADE_REPRESENTANTE", db::Value(20)},
      {"SEQUENCIAL_TABELA_PRECO", db::Value(1)},  {"Número Tabela", db::Value(501)},
      {"SEQUENCIAL_CONDICAO_PAGAMENTO", db::Value(1)}, {"SEQUENCIAL_PRODUTO", db::Value(1)},
      {"Preço Anterior", db::Value(20.0)}};
  for (const auto& [c, v] : campos) t.FieldByName(c).SetValue(v);
}

}  // namespace

// The table price: the quantity step that holds the quantity (on and around each limit, an empty
// next limit closing the steps), the row's discount only where allowed, the condition's surcharge
// and limit rounded at its precision, and no price where the table has no row.
TEST_F(LiberacaoPreco, TablePriceFollowsTheQuantityStepsDiscountAndConditionPrecision) {
  Sql("UPDATE TALVO_VEN.ITEM_PRECO SET DESCONTO = 10, PERMITE_DESCONTO = 1, FAIXA1 = 10, FAIXA2 = 20, FAIXA3 = 30, "
      "FAIXA4 = 40, FAIXA5 = 50, FAIXA6 = 60, VLR_DESCONTO_FAIXA = -1, VLR_DESCONTO_FAIXA2 = -2, "
      "VLR_DESCONTO_FAIXA3 = -3, VLR_DESCONTO_FAIXA4 = -4, VLR_DESCONTO_FAIXA5 = -5, VLR_DESCONTO_FAIXA6 = -6 "
      "WHERE ID_ITEM_PRECO = 3");
  // Cupim under 503: steps 1 and 2 only (FAIXA3 empty), no discount allowed.
  Preco(4, 3, 2, 30.00);
  Sql("UPDATE TALVO_VEN.ITEM_PRECO SET DESCONTO = 10, PERMITE_DESCONTO = 0, FAIXA1 = 10, FAIXA2 = 20, "
      "VLR_DESCONTO_FAIXA = 1, VLR_DESCONTO_FAIXA2 = 2, VLR_DESCONTO_FAIXA3 = 3 WHERE ID_ITEM_PRECO = 4");
  struct Caso {
    const char* nome;
    int tabela, produto;
    double quantidade;
    bool encontrado;
    double preco;
  } casos[] = {
      {"step 1 at its limit", 3, 1, 10, true, 17},      {"step 2 just past 1", 3, 1, 10.001, true, 16},
      {"step 2 at its limit", 3, 1, 20, true, 16},      {"step 3", 3, 1, 25, true, 15},
      {"step 5 at its limit", 3, 1, 50, true, 13},      {"past step 5", 3, 1, 50.5, true, 12},
      {"far past every step", 3, 1, 1000, true, 12},    {"no quantity: step 1", 3, 1, 0, true, 17},
      {"empty FAIXA3 closes at 2", 3, 2, 500, true, 32}, {"no discount allowed", 3, 2, 5, true, 31},
      {"no variation: the price", 1, 1, 999, true, 20}, {"no row", 1, 2, 0, false, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const auto p = liberacao_preco::PrecoTabelaProduto(db::Value(c.tabela), db::Value(c.produto), db::Value(1), c.quantidade);
    EXPECT_EQ(p.encontrado, c.encontrado);
    EXPECT_NEAR(p.preco, c.preco, 1e-9);
  }
  // Surcharge 3.333 % and limit 1.111 % of 20.00 at 2 and at 4 decimals.
  Sql("UPDATE TALVO_VEN.TABELA_PRECO_CONDICAO SET ACRESCIMO = 3.333, LIMITE_DESCONTO = 1.111, PRECISAO = 2");
  EXPECT_NEAR(liberacao_preco::PrecoTabelaProduto(db::Value(1), db::Value(1), db::Value(1), 0).preco, 20.45, 1e-9);
  Sql("UPDATE TALVO_VEN.TABELA_PRECO_CONDICAO SET PRECISAO = 4");
  EXPECT_NEAR(liberacao_preco::PrecoTabelaProduto(db::Value(1), db::Value(1), db::Value(1), 0).preco, 20.4444, 1e-9);
  // Another condition has no row of its own: no surcharge.
  EXPECT_NEAR(liberacao_preco::PrecoTabelaProduto(db::Value(1), db::Value(1), db::Value(2), 0).preco, 20.0, 1e-9);
  EXPECT_NEAR(liberacao_preco::PrecoTabelaProduto(db::Value(1), db::Value(1), db::Value(1), 0).custo, 12.0, 1e-9);
}

// The save rules in order, each refusal with its message and nothing written; a band that holds
// the reduction still leaves the table, condition and quantity checks to run.
TEST_F(LiberacaoPreco, SaveRulesCheckEntitiesPriceBandsTableConditionAndQuantity) {
  const char* const kSemBanda = "Usuário não tem permissão para liberação de preço.";
  struct Caso {
    const char* nome;
    std::vector<std::tuple<double, double, const char*>> faixas;
    int permissao;
    std::function<void(db::Query&)> muda;
    const char* mensagem;  // null: saved
    ui::MsgDlgType tipo;
    const char* gravado;   // PRECO_LIBERADO:LIBERADO_PRECO_FORA_ALCADA:condition:USUARIO set
  } casos[] = {
      {"inactive client", {{0, 10, "P"}}, 0, [](db::Query& t) { t.FieldByName("CODIGO_ENTIDADE_CLIENTE").SetAsFloat(11); },
       "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", ui::mtError, nullptr},
      {"inactive agent", {{0, 10, "P"}}, 0,
       [](db::Query& t) { t.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").SetAsFloat(21); },
       "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", ui::mtError, nullptr},
      {"no product", {{0, 10, "P"}}, 0, [](db::Query& t) { t.FieldByName("SEQUENCIAL_PRODUTO").Clear(); },
       "Não foi informado o produto. Por favor, verifique!", ui::mtError, nullptr},
      {"no released price", {{0, 10, "P"}}, 0, [](db::Query& t) { t.FieldByName("Preço Liberado").Clear(); },
       "Não foi informado o Preço Liberado. Por favor, verifique!", ui::mtError, nullptr},
      {"7 % in the second band", {{0, 5, "P"}, {5.01, 10, "P"}}, 0,
       [](db::Query& t) { t.FieldByName("Preço Liberado").SetAsFloat(18.60); }, nullptr, ui::mtError, "18.6:0:1:U"},
      {"5 % at the first band's end", {{0, 5, "P"}, {5.01, 10, "P"}}, 0,
       [](db::Query& t) { t.FieldByName("Preço Liberado").SetAsFloat(19.00); }, nullptr, ui::mtError, "19:0:1:U"},
      {"10 % at the last band's end", {{0, 5, "P"}, {5.01, 10, "P"}}, 0,
       [](db::Query& t) { t.FieldByName("Preço Liberado").SetAsFloat(18.00); }, nullptr, ui::mtError, "18:0:1:U"},
      {"12 % without permission", {{0, 5, "P"}, {5.01, 10, "P"}}, 0,
       [](db::Query& t) { t.FieldByName("Preço Liberado").SetAsFloat(17.60); },
       "Usuário não tem permissão de liberação de preço de 12%", ui::mtWarning, nullptr},
      {"12 % with permission", {{0, 5, "P"}, {5.01, 10, "P"}}, 1,
       [](db::Query& t) { t.FieldByName("Preço Liberado").SetAsFloat(17.60); }, nullptr, ui::mtError, "17.6:1:1:U"},
      {"amount band: the released price named", {{0, 1, "V"}}, 0,
       [](db::Query& t) { t.FieldByName("Preço Liberado").SetAsFloat(18.60); },
       "Usuário não tem permissão de liberação de preço de R$ 18,6000", ui::mtWarning, nullptr},
      {"amount band holds the amount", {{0, 1.5, "V"}}, 0,
       [](db::Query& t) { t.FieldByName("Preço Liberado").SetAsFloat(18.60); }, nullptr, ui::mtError, "18.6:0:1:U"},
      {"no bands, no permission", {}, 0, [](db::Query& t) { t.FieldByName("Preço Liberado").SetAsFloat(19); }, kSemBanda,
       ui::mtWarning, nullptr},
      {"no bands, permission", {}, 1, [](db::Query& t) { t.FieldByName("Preço Liberado").SetAsFloat(19); }, nullptr,
       ui::mtError, "19:1:1:U"},
      {"at the table price: no check", {}, 0, [](db::Query& t) { t.FieldByName("Preço Liberado").SetAsFloat(20); },
       nullptr, ui::mtError, "20:0:1:S"},
      {"above the table price", {}, 0, [](db::Query& t) { t.FieldByName("Preço Liberado").SetAsFloat(21); }, nullptr,
       ui::mtError, "21:0:1:S"},
      {"unknown table, band holds", {{0, 10, "P"}}, 0,
       [](db::Query& t) {
         t.FieldByName("Preço Liberado").SetAsFloat(19);
         t.FieldByName("Número Tabela").SetAsFloat(999);
       },
       "Tabela de Preço não existente ou não permitida para a empresa selecionada! ", ui::mtError, nullptr},
      {"UN clears the condition", {}, 0,
       [](db::Query& t) {
         t.FieldByName("Preço Liberado").SetAsFloat(20);
         t.FieldByName("SEQUENCIAL_TABELA_PRECO").SetAsFloat(2);
         t.FieldByName("Número Tabela").SetAsFloat(502);
       },
       nullptr, ui::mtError, "20:0:-:S"},
      {"inadmissible condition, band holds", {{0, 10, "P"}}, 0,
       [](db::Query& t) {
         t.FieldByName("Preço Liberado").SetAsFloat(19);
         t.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").SetAsFloat(2);
       },
       "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !", ui::mtWarning, nullptr},
      {"quantity required, band holds", {{0, 10, "P"}}, 0,
       [](db::Query& t) {
         t.FieldByName("Preço Liberado").SetAsFloat(19);
         t.FieldByName("SEQUENCIAL_TABELA_PRECO").SetAsFloat(3);
         t.FieldByName("Número Tabela").SetAsFloat(503);
         t.FieldByName("VARIACAO_UNIDADE_VENDIDA").SetAsFloat(1);
       },
       "A Tabela de Preço informada exige que seja informado a Quantidade Prevista. Por favor verifique.", ui::mtError,
       nullptr},
  };
  TF_LiberacaoPreco* l = Lista();
  l->F_LiberacaoPrecoDetalhe->MainTable = &l->MainTable;
  int id = 100;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Sql("DELETE FROM TALVO_VEN.FAIXA_LIBERACAO_PRECO");
    Sql("DELETE FROM TALVO_VEN.FAIXA_LIBERACAO_PRECO_USER");
    Sql("DELETE FROM TALVO_VEN.LIBERACAO_PRECO");
    for (const auto& [a, b, tipo] : c.faixas) Faixa(++id, a, b, tipo);
    Permissao(c.permissao);
    // The detail's save of a new record (the dialog's exits left out: they suggest tables and conditions).
    db::Query& t = l->MainTable;
    t.Insert();
    Preenche(t);
    t.FieldByName("Usuário Liberação").SetAsString("S");
    c.muda(t);
    if (c.mensagem) messages->ExpectDlg(c.mensagem, c.tipo, ui::mbOK);
    try {
      l->F_LiberacaoPrecoDetalhe->Grava();
    } catch (const ui::EAbort&) {
    }
    const bool gravou = t.State() == db::DataSetState::Browse;
    // A refused record stays in edit: the clerk gives it up.
    if (!gravou) t.Cancel();
    messages->VerifyDone();
    EXPECT_EQ(gravou, c.mensagem == nullptr);
    if (!c.gravado) {
      EXPECT_EQ(Conta(), 0) << "a refusal writes nothing";
      EXPECT_FALSE(module_.Database1.InTransaction());
      continue;
    }
    // U: the releasing user set by the bands; S: the user the record was given.
    EXPECT_EQ(Linhas("SELECT PRECO_LIBERADO, LIBERADO_PRECO_FORA_ALCADA, SEQUENCIAL_CONDICAO_PAGAMENTO, "
                     "CASE WHEN USUARIO = '" + usuario_ + "' THEN 'U' ELSE USUARIO END FROM TALVO_VEN.LIBERACAO_PRECO"),
              c.gravado);
  }
}

// A condition is admissible when the client's situation has it and the table takes it: "CA" by its
// condition rows, "CO" by the conditions its price rows carry, "UN" any.
TEST_F(LiberacaoPreco, AdmissibleConditionsAreTheSituationsThatTheTableTakes) {
  struct Caso {
    int tabela, condicao;
    bool admissivel;
  } casos[] = {{1, 1, true}, {1, 2, false}, {2, 2, true}, {2, 3, false}, {3, 1, true}, {3, 2, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE("table " + std::to_string(c.tabela) + " condition " + std::to_string(c.condicao));
    EXPECT_EQ(liberacao_preco::CondicaoAdmissivel(db::Value(1), db::Value(c.tabela), db::Value(c.condicao)), c.admissivel);
  }
  EXPECT_FALSE(liberacao_preco::CondicaoAdmissivel(db::Value(99), db::Value(2), db::Value(1))) << "no such client";
}

// The detail: the client's default table first, else the agent's only table; the one admissible
// condition, else the principal; a "UN" table locks the condition and another unlocks it; the
// agreement's added discount shown on the table price.
TEST_F(LiberacaoPreco, DetailSuggestsTableAndConditionLocksTheConditionAndShowsTheAgreement) {
  Sql("INSERT INTO TALVO_FIN.CLIENTE_TABELA_PRECO (ID_CLIENTE_TABELA_PRECO, CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, "
      "PADRAO) VALUES (1, 1, 2, 0)");
  Sql("INSERT INTO TALVO_FIN.CLIENTE_TABELA_PRECO (ID_CLIENTE_TABELA_PRECO, CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, "
      "PADRAO) VALUES (2, 1, 1, 1)");
  Sql("INSERT INTO TALVO_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
      "CODIGO_REPRESENTANTE, DESCONTO_INSTRUCAO, DESCONTO_INSTRUCAO_ACRESCIDO) VALUES (1, 1, 1, 2, 10, 1)");
  TF_LiberacaoPreco* l = Lista();
  std::vector<std::string> vistos;
  dialogs->On(kDetalhe, [&](ui::Form& f) {
    auto& d = static_cast<TF_LiberacaoPrecoDetalhe&>(f);
    db::Query& t = *d.MainTable;
    auto campo = [&](const char* c) { return t.FieldByName(c).AsString(); };
    t.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").SetAsFloat(20);
    d.DBEdit3Exit(d.DBEdit3);
    t.FieldByName("CODIGO_ENTIDADE_CLIENTE").SetAsFloat(10);
    d.DBEdit1Exit(d.DBEdit1);
    vistos.push_back(campo("Cliente") + "/" + campo("Representante") + "/" + campo("Número Tabela") + "/" +
                     campo("CODIGO_CONDICAO_PAGAMENTO"));
    t.FieldByName("Número Tabela").SetAsFloat(502);
    d.DBEdit5Exit(d.DBEdit5);
    vistos.push_back("UN:" + std::string(d.DBEdit6->ReadOnly() ? "travada" : "livre") + "/" +
                     (d.SpeedButton4->Enabled() ? "pesquisa" : "sem pesquisa") + "/" + campo("CODIGO_CONDICAO_PAGAMENTO"));
    t.FieldByName("Número Tabela").SetAsFloat(501);
    d.DBEdit5Exit(d.DBEdit5);
    vistos.push_back("CA:" + std::string(d.DBEdit6->ReadOnly() ? "travada" : "livre") + "/" +
                     (d.SpeedButton4->Enabled() ? "pesquisa" : "sem pesquisa"));
    t.FieldByName("CODIGO_PRODUTO").SetAsString("100");
    d.DBEdit2Exit(d.DBEdit2);
    vistos.push_back(campo("Produto") + "/" + campo("Preço Anterior") + "/" +
                     (d.gbAcordoComercial->Visible() ? "acordo " : "sem acordo ") + d.dblblDescontoFixo->Caption() + "/" +
                     d.lblVlrValorTabela->Caption());
    // The client's tables gone and the agent with one table: that one; with two, none.
    Sql("DELETE FROM TALVO_FIN.CLIENTE_TABELA_PRECO");
    Sql("INSERT INTO TALVO_VEN.TABELA_PRECO_REPRESENTANTE (ID_TABELA_PRECO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, "
        "CODIGO_REPRESENTANTE) VALUES (1, 3, 2)");
    t.FieldByName("Número Tabela").Clear();
    d.SugereTabelaPreco();
    vistos.push_back("agente:" + campo("Número Tabela"));
    Sql("INSERT INTO TALVO_VEN.TABELA_PRECO_REPRESENTANTE (ID_TABELA_PRECO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, "
        "CODIGO_REPRESENTANTE) VALUES (2, 1, 2)");
    t.FieldByName("Número Tabela").Clear();
    d.SugereTabelaPreco();
    vistos.push_back("dois:" + campo("Número Tabela"));
    // Table 501 listing 30 and 60 days: two admissible, the principal (60) taken.
    Sql("INSERT INTO TALVO_VEN.TABELA_PRECO_CONDICAO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO) "
        "VALUES (1, 2)");
    t.FieldByName("SEQUENCIAL_TABELA_PRECO").SetAsFloat(1);
    d.SugereCondicaoPagamento();
    vistos.push_back("principal:" + campo("CODIGO_CONDICAO_PAGAMENTO"));
    t.Cancel();
    return ui::mrOk;
  });
  l->B_NovoClick(l->B_Novo);
  EXPECT_EQ(vistos, (std::vector<std::string>{"ACOUGUE CENTRAL/JOAO REPRESENTACOES/501/30", "UN:travada/sem pesquisa/",
                                              "CA:livre/pesquisa", "PICANHA/20/acordo 10,00/18,0000", "agente:503",
                                              "dois:", "principal:60"}));
}

// From an order item: a new release takes the order's data and the table price in place of the
// zero handed over, leaving only the price and the flags to the clerk; the item's existing release
// takes only the item's price.
TEST_F(LiberacaoPreco, TheOrderHandOverFillsANewReleaseOrAltersOnlyThePrice) {
  Faixa(1, 0, 10);
  liberacao_ = std::make_unique<LiberacaoPrecoPedido>();
  TLiberacaoTelaPedido e;
  e.CODIGO_CLIENTE = 10;
  e.CODIGO_EMPRESA = 1;
  e.CODIGO_REPRESENTANTE = 20;
  e.SEQUENCIAL_TABELA_PRECO = 1;
  e.NUMERO_TABELA = "501";
  e.CODIGO_PRODUTO = 100;
  e.PRECO_LIBERADO = 18.60;
  e.DATA = session_->QueryValue("SELECT TRUNC(SYSDATE) FROM DUAL").AsFloat();
  e.SEQUENCIAL_CONDICAO_PAGAMENTO = 1;
  e.CODIGO_CONDICAO_PAGAMENTO = "30";
  e.SEQUENCIAL_ITEM_PEDIDO = 77;
  std::vector<std::string> vistos;
  dialogs->On(kDetalhe, [&](ui::Form& f) {
    auto& d = static_cast<TF_LiberacaoPrecoDetalhe&>(f);
    db::Query& t = *d.MainTable;
    std::string livres;
    for (const auto& [nome, c] : std::initializer_list<std::pair<const char*, ui::Control*>>{
             {"representante", d.DBEdit3}, {"cliente", d.DBEdit1}, {"tabela", d.DBEdit5}, {"produto", d.DBEdit2},
             {"preco", d.DBEdit4}, {"venda", d.DBChk_VendaLiberada}, {"rede", d.ckhLiberarRede}, {"novo", d.B_Novo}})
      if (c->Enabled()) livres += std::string(livres.empty() ? "" : ",") + nome;
    vistos.push_back(std::string(t.State() == db::DataSetState::Insert ? "novo " : "altera ") +
                     t.FieldByName("Cliente").AsString() + "/" + t.FieldByName("Preço Anterior").AsString() + "/" +
                     t.FieldByName("Preço Liberado").AsString() + "/" + livres);
    d.B_Grava->Click();
    return ui::mrOk;
  });
  liberacao_->AbreLiberacao(1, db::Value(), e);
  EXPECT_TRUE(liberacao_->Lista()->F_LiberacaoPrecoDetalhe->vLiberacaoTelaPedido.empty()) << "emptied afterwards";
  const db::Value id = session_->QueryValue("SELECT MAX(ID_LIBERACAO_PRECO) FROM TALVO_VEN.LIBERACAO_PRECO");
  e.PRECO_LIBERADO = 19;
  liberacao_->AbreLiberacao(1, id, e);
  EXPECT_EQ(vistos, (std::vector<std::string>{"novo ACOUGUE CENTRAL/20/18,6/preco,venda,rede",
                                              "altera ACOUGUE CENTRAL/20/19/preco,venda,rede,novo"}));
  EXPECT_EQ(Linhas("SELECT CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, "
                   "SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO, "
                   "SEQUENCIAL_ITEM_PEDIDO, CASE WHEN USUARIO = '" + usuario_ + "' THEN 'U' END, "
                   "CASE WHEN DATA_VENCIMENTO = TRUNC(SYSDATE) THEN 'HOJE' END FROM TALVO_VEN.LIBERACAO_PRECO"),
            "1:1:2:1:1:1:20:19:77:U:HOJE");
}

// The spreadsheet over client 10, agent 20, table 501 at 30 days: the default products at the
// table's minimum price, a row saved as an update of the release in range or an insert, the
// network's empty quantity, the grouped bands, and deletion only of released non-default rows.
TEST_F(LiberacaoPreco, SpreadsheetListsDefaultProductsAndSavesEachRowAsItsRelease) {
  Sql("UPDATE TALVO_VEN.ITEM_PRECO SET PRECO_MINIMO = 18.5 WHERE ID_ITEM_PRECO = 1");
  Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (3, 'A-30', 'FRALDINHA')");
  Preco(5, 1, 3, 100.0);
  for (int p : {2, 1}) Sql("INSERT INTO TALVO_VEN.LIBERACAO_PRECO_PRODUTO VALUES (" + std::to_string(p) + ", " + std::to_string(p) + ")");
  Sql("INSERT INTO TALVO_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (1, 2)");
  Sql("INSERT INTO TALVO_VEN.TABELA_PRECO_REPRESENTANTE (ID_TABELA_PRECO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, "
      "CODIGO_REPRESENTANTE) VALUES (1, 1, 2)");
  Faixa(1, 0, 10);
  auto* p = app->CreateForm<TF_LiberacaoPrecoProduto>();
  struct Libera {
    ui::Component* f;
    ~Libera() { ui::Free(f); }
  } libera{p};
  p->Show();
  p->NumEdit2->SetValue(10);
  p->NumEdit2Exit(p->NumEdit2);
  EXPECT_EQ(p->Label2->Caption() + "/" + p->NumEdit3->Text() + "/" + p->NumEdit4->Text() + "/" + p->Label9->Caption(),
            "JOAO REPRESENTACOES/501/30/30 DIAS");
  auto linhas = [&] {
    std::string out;
    for (p->Q_Produtos.First(); !p->Q_Produtos.Eof(); p->Q_Produtos.Next())
      out += (out.empty() ? "" : " ") + p->Q_Produtos.FieldByName("CODIGO_PRODUTO").AsString() + ":" +
             p->Q_Produtos.FieldByName("PRECO_ANTERIOR").AsString() + ":" +
             p->Q_Produtos.FieldByName("PRECO_LIBERADO").AsString() + ":" + p->Q_Produtos.FieldByName("PADRAO").AsString();
    p->Q_Produtos.First();
    return out;
  };
  auto grava = [&](const std::string& codigo, double liberado, double peso = 0) {
    ASSERT_TRUE(p->Q_Produtos.Locate("CODIGO_PRODUTO", db::Value(codigo)));
    p->Q_Produtos.Edit();
    p->Q_Produtos.FieldByName("PRECO_LIBERADO").SetAsFloat(liberado);
    p->Q_Produtos.FieldByName("PESO_MINIMO_LIBERACAO").SetAsFloat(peso);
    try {
      p->Q_Produtos.Post();
    } catch (const ui::EAbort&) {
      p->Q_Produtos.Cancel();
    }
  };
  const std::string liberacoes =
      "SELECT P.CODIGO_PRODUTO, L.PRECO_ANTERIOR, L.PRECO_LIBERADO, L.PESO_MINIMO_LIBERACAO, L.REDE, "
      "L.LIBERADO_PRECO_FORA_ALCADA, L.CODIGO_EMPRESA FROM TALVO_VEN.LIBERACAO_PRECO L JOIN TALVO_VEN.PRODUTO P "
      "ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO ORDER BY L.ID_LIBERACAO_PRECO";
  EXPECT_EQ(linhas(), "100:18,5:0:1 200:0:0:1") << "the defaults at the minimum price, by the code's digits";
  grava("100", 0);
  EXPECT_EQ(Conta(), 0) << "a released price of 0 writes nothing";
  grava("100", 18);
  grava("100", 17.5, 12);
  EXPECT_EQ(Linhas(liberacoes), "100:18.5:17.5:12:0:0:1") << "saved again: the release in range is updated";
  p->b_executeClick(p->b_execute);
  EXPECT_EQ(linhas(), "100:18,5:17,5:1 200:0:0:1");
  // A range ending a day later holds no release: a new one; the network's has no quantity.
  p->DezeziDateTimeEdit2->SetDate(p->DezeziDateTimeEdit1->Date() + 1);
  p->CheckBox1->SetChecked(true);
  p->b_executeClick(p->b_execute);
  EXPECT_EQ(linhas(), "100:18,5:0:1 200:0:0:1");
  grava("100", 18, 12);
  EXPECT_EQ(Linhas(liberacoes), "100:18.5:17.5:12:0:0:1 100:18.5:18:-:1:0:1");
  // Grouped bands: amounts up to 2,00 and percentages from 1 to 5.
  Sql("DELETE FROM TALVO_VEN.FAIXA_LIBERACAO_PRECO");
  Sql("DELETE FROM TALVO_VEN.FAIXA_LIBERACAO_PRECO_USER");
  Faixa(2, 0, 2, "V");
  Faixa(3, 1, 5, "P");
  p->CheckBox1->SetChecked(false);
  p->Q_Produtos.Append();
  p->Q_Produtos.FieldByName("CODIGO_PRODUTO").SetAsString("A-30");
  p->CarregaProduto();
  EXPECT_EQ(p->Q_Produtos.FieldByName("PRECO_ANTERIOR").AsFloat(), 100);
  p->Q_Produtos.FieldByName("PRECO_LIBERADO").SetAsFloat(97);  // 3 %, 3,00: the percentages hold it
  p->Q_Produtos.Post();
  grava("A-30", 99.5);  // 0,5 %, 0,50: the amounts hold it
  messages->ExpectDlg("Usuário não tem permissão de liberação de preço de 10%", ui::mtWarning, ui::mbOK);
  grava("A-30", 90);
  messages->VerifyDone();
  EXPECT_EQ(Linhas("SELECT PRECO_LIBERADO, LIBERADO_PRECO_FORA_ALCADA FROM TALVO_VEN.LIBERACAO_PRECO "
                   "WHERE SEQUENCIAL_PRODUTO = 3"),
            "99.5:0")
      << "3 % passes by the percentages, 0,5 % by the amounts; 10 % by neither";
  // Default rows cannot be deleted; a released other product can, with its releases in range.
  p->b_executeClick(p->b_execute);
  ASSERT_TRUE(p->Q_Produtos.Locate("CODIGO_PRODUTO", db::Value("100")));
  EXPECT_FALSE(p->B_Exclui->Enabled());
  ASSERT_TRUE(p->Q_Produtos.Locate("CODIGO_PRODUTO", db::Value("A-30")));
  EXPECT_TRUE(p->B_Exclui->Enabled());
  messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  p->B_ExcluiClick(p->B_Exclui);
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TALVO_VEN.LIBERACAO_PRECO WHERE SEQUENCIAL_PRODUTO = 3"), "0");
  EXPECT_EQ(linhas(), "100:18,5:18:1 200:0:0:1");
  EXPECT_FALSE(module_.Database1.InTransaction());
}

// The company however chosen (the combo's key from the order, or the clerk's pick) brings its own
// parameters; a new release starts with company, day, user and zero flags, and under "METODO_C"
// also with the client, agent, table and condition of the company's latest release.
TEST_F(LiberacaoPreco, TheCompanysParametersFollowTheComboAndANewReleaseTakesItsDefaults) {
  Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'FILIAL')");
  Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, TABELA_PRECO_DESCENTRALIZADA) VALUES (2, 0)");
  session_->ExecuteWith("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) VALUES (:u, 2)",
                        {{"u", db::Value(usuario_)}});
  TF_LiberacaoPreco* l = Lista();
  ASSERT_EQ(l->DBLookupComboBox1->List().size(), 2u);
  EXPECT_EQ(l->DBLookupComboBox1->List()[1].display, "( 02) FILIAL") << "the code in two digits after the sign's place";
  EXPECT_TRUE(l->TabelaDescentralizada());
  l->SelecionaEmpresa(2);
  EXPECT_FALSE(l->TabelaDescentralizada()) << "the company set by key, not the one of the creation";
  l->SelecionaEmpresa(1);
  EXPECT_TRUE(l->TabelaDescentralizada());
  Sql("INSERT INTO TALVO_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
      "SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, PRECO_LIBERADO, DATA_VENCIMENTO) "
      "VALUES (50, 1, 1, 2, 1, 1, 1, 19, TRUNC(SYSDATE) - 3)");
  const std::string campos[] = {"CODIGO_EMPRESA",        "CODIGO_ENTIDADE_CLIENTE", "CODIGO_ENTIDADE_REPRESENTANTE",
                                "Número Tabela",         "CODIGO_CONDICAO_PAGAMENTO", "ALTERA_COMISSAO",
                                "VENDA_LIBERADA",        "REDE"};
  auto novo = [&] {
    l->MainTable.Insert();
    std::string out;
    for (const std::string& c : campos) out += (out.empty() ? "" : "/") + l->MainTable.FieldByName(c).AsString();
    out += std::string("/") + (l->MainTable.FieldByName("Usuário Liberação").AsString() == usuario_ ? "U" : "?");
    l->MainTable.Cancel();
    return out;
  };
  EXPECT_EQ(novo(), "1/////0/0/0/U");
  Sql("UPDATE TALVO.CONFIG_TALVO SET CALCULO_FATURAMENTO = 'METODO_C'");
  if (Linhas("SELECT COUNT(*) FROM TALVO.CONFIG_TALVO") == "0")
    Sql("INSERT INTO TALVO.CONFIG_TALVO (CALCULO_FATURAMENTO) VALUES ('METODO_C')");
  EXPECT_EQ(novo(), "1/10/20/501/30/0/0/0/U");
}

// "Imprime" prints the listing of the list's columns, with its releases, under the list's title.
TEST_F(LiberacaoPreco, TheListingPrintsTheReleasesOfTheGrid) {
  for (int id : {50, 51})
    Sql("INSERT INTO TALVO_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
        "CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO, "
        "DATA_VENCIMENTO) VALUES (" + std::to_string(id) + ", 1, 1, 2, 1, 1, 20, 19, TRUNC(SYSDATE))");
  TF_LiberacaoPreco* l = Lista();
  std::string titulo, colunas, produtos;
  auto antes = DefineImpressaoListagem([&](ui::Form&, ui::ListingSource& fonte, const std::string& t) {
    titulo = t;
    for (const ui::ListingColumn& c : fonte.ListingColumns()) colunas += (colunas.empty() ? "" : ",") + c.Caption;
    db::DataSet& d = *fonte.ListingDataSet();
    for (d.First(); !d.Eof(); d.Next()) produtos += d.FieldByName("Produto").AsString() + ";";
  });
  l->B_PrintClick(l->B_Print);
  DefineImpressaoListagem(antes);
  EXPECT_EQ(titulo, "Listagem Liberação de Preço");
  EXPECT_EQ(colunas, "Data,Cliente,Produto,Anterior,Liberado,Representante");
  EXPECT_EQ(produtos, "PICANHA;PICANHA;");
}

// The spreadsheet's keys: F3 in the header's code edits opens their lookups (the client's, then
// the conditions the client's table admits), the product code's button and F3 offer the products
// that are not default ones, the footnote follows the "Forçar Venda Liberada" column, and Tab on
// the commission of a new row saves it and starts another at the first column.
TEST_F(LiberacaoPreco, SpreadsheetLookupsFootnoteAndTheRowTypedToTheCommission) {
  Sql("INSERT INTO TALVO_VEN.LIBERACAO_PRECO_PRODUTO VALUES (1, 1)");
  Sql("INSERT INTO TALVO_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (1, 2)");
  Sql("INSERT INTO TALVO_VEN.TABELA_PRECO_REPRESENTANTE (ID_TABELA_PRECO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, "
      "CODIGO_REPRESENTANTE) VALUES (1, 1, 2)");
  Faixa(1, 0, 10);
  auto* p = app->CreateForm<TF_LiberacaoPrecoProduto>();
  struct Libera {
    ui::Component* f;
    ~Libera() { ui::Free(f); }
  } libera{p};
  p->Show();
  ui::Application::ProcessMessages();
  // Each lookup lists its rows and writes the chosen one.
  auto escolhe = [&](const char* coluna, const db::Value& valor, std::string& linhas) {
    dialogs->On("TF_PesquisaGlobal5", [&, coluna, valor](ui::Form& form) {
      auto& q = dynamic_cast<TF_PesquisaGlobal5&>(form).Query;
      for (q.First(); !q.Eof(); q.Next()) linhas += q.Fields(0).AsString() + ";";
      EXPECT_TRUE(q.Locate(coluna, valor)) << coluna;
      return ui::mrOk;
    });
  };
  std::string clientes, condicoes, produtos;
  escolhe("Código", db::Value(10), clientes);
  p->NumEdit2->SetFocus();
  p->SendKey(Qt::Key_F3);
  EXPECT_EQ(clientes, "10;") << "the clients with an agent";
  EXPECT_EQ(p->Label5->Caption() + "/" + p->Label2->Caption() + "/" + p->NumEdit3->Text() + "/" + p->NumEdit4->Text(),
            "ACOUGUE CENTRAL/JOAO REPRESENTACOES/501/30");
  escolhe("Código", db::Value("30"), condicoes);
  p->NumEdit4->SetFocus();
  p->SendKey(Qt::Key_F3);
  EXPECT_EQ(condicoes, "30 DIAS;") << "table 501 admits 30 days only";
  EXPECT_EQ(p->Label9->Caption(), "30 DIAS");
  ASSERT_TRUE(p->DTVProduto->Enabled());

  // A new row from the grid's new-row line (it does what "Incluir" does), clicked with the focus
  // still on the condition (whose exit reloads the products), keeps its row: the code's lookup
  // offers cupim only (picanha is a default product).
  EXPECT_EQ(p->DTVProdutoNovaLinha->Caption(), "Clique aqui para incluir um novo registro");
  p->DTVProdutoNovaLinha->Click();
  ui::Application::ProcessMessages();
  escolhe("Código", db::Value("200"), produtos);
  p->DTVProduto->SetFocusedColumnIndex(0);
  p->SendKey(Qt::Key_F3);
  EXPECT_EQ(produtos, "200;");
  EXPECT_EQ(p->Q_Produtos.FieldByName("DESCRICAO").AsString(), "CUPIM");
  produtos.clear();
  escolhe("Código", db::Value("200"), produtos);
  p->DTVProduto->Column(0)->OnButtonClick(p->DTVProduto->Column(0));
  EXPECT_EQ(produtos, "200;") << "the column's button opens the same lookup";

  p->DTVProduto->SetFocusedColumnIndex(5);
  EXPECT_EQ(p->lblRodape->Caption(),
            "* Forçar Venda Liberada: A Venda para o produto ficará liberada independentemente de estar bloqueada na "
            "tabela de preço");
  p->DTVProduto->SetFocusedColumnIndex(4);
  EXPECT_EQ(p->lblRodape->Caption(), "");

  Sql("INSERT INTO TALVO_VEN.ITEM_PRECO (ID_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, "
      "SEQUENCIAL_PRODUTO, PRECO, PRECO_MINIMO) VALUES (9, 1, 1, 2, 30, 30)");
  p->CarregaProduto();
  p->Q_Produtos.FieldByName("PRECO_LIBERADO").SetAsFloat(28.5);
  p->DTVProduto->SetFocusedColumnIndex(7);
  p->DTVProduto->SetFocus();
  ui::Application::ProcessMessages();
  p->SendKey(Qt::Key_Tab);
  ui::Application::ProcessMessages();
  EXPECT_EQ(Linhas("SELECT SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO FROM TALVO_VEN.LIBERACAO_PRECO"),
            "2:30:28.5")
      << "Tab on the commission saved the row";
  EXPECT_EQ(p->Q_Produtos.State(), db::DataSetState::Insert) << "and started another";
  EXPECT_EQ(p->DTVProduto->FocusedColumnIndex(), 0);
  // Tab elsewhere, or on a row already saved, starts nothing.
  p->Q_Produtos.Cancel();
  p->DTVProduto->SetFocusedColumnIndex(7);
  p->SendKey(Qt::Key_Tab);
  ui::Application::ProcessMessages();
  EXPECT_EQ(p->Q_Produtos.State(), db::DataSetState::Browse);
  EXPECT_EQ(Conta(), 1);
}

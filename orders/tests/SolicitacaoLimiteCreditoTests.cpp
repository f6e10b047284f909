// Credit-limit requests over a small company: who may request (the company's switch and the
// user's right, for the list and for a request filed from an order or the client role), the origins
// as their texts, an approved request that can no longer be changed, the period whose end day
// counts whole, the client's credit situation with and without a network, the listing print; on
// the demo company the order detail's "Solicitar &Crédito" and the review pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/Schema.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/ListagemGrid.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/tests/DemoSessionTest.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_Solicita_Alteracao_Limite_Credito.h"
#include "orders/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/testing/ScreenTest.h"
#include "orders/tests/LinhasSql.h"

namespace {

const char* const kSemParametro =
    "Atenção! Só é permitido utilizar esse programa se o Parâmetro de Vendas \"Ativar Controle de Análise de "
    "Crédito\" estiver marcado. Por favor, verifique!";
const char* const kSemPermissao =
    "Atenção! Usuário concectado não possui permissão para Solicitar Crédito! Por favor, verifique em Parâmetros "
    "de Vendas, abas Crédito e Cobrança, Análise de Crédito.";
const char* const kDialogo = "TF_Solicita_Alteracao_Limite_Credito_Detalhe";

std::string Linhas(db::Connection& c, const std::string& sql) { return pedido_teste::LinhasSql(c, sql); }

class SolicitacaoLimiteCredito : public ui::testing::ScreenTest {
protected:
  void SetUp() override {
    ScreenTest::SetUp();
    session_ = database::NewTestDatabase();
    previous_ = DataModule_Library;
    DataModule_Library = &module_;
    module_.Database1.AttachHandle(session_.get());
    previousApp_ = Application;
    Application = app.get();
    session_->CreateUser("VEND_A", "pw");
    session_->Login("VEND_A", "pw");
    usuario_ = session_->QueryValue("SELECT USER FROM DUAL").AsString();
    hoje_ = session_->QueryValue("SELECT TRUNC(SYSDATE) FROM DUAL").AsFloat();
    Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'FRIGORIFICO TALVO')");
    Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, ATIVAR_CONTROLE_ANALI_CREDITO) VALUES (1, 1)");
    Permissao(1);
    Sql("INSERT INTO TALVO_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, CODIGO_SITUACAO, DESCRICAO) "
        "VALUES (1, 10, 'LIBERADO')");
    // Client 1 stands alone; client 2, a person, is a store of the network whose head office is client 3.
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, CGC, TIPO_PESSOA, "
        "LIMITE_CREDITO, LIMITE_PEDIDO, SEQUENCIAL_SITUACAO_CLIENTE) VALUES "
        "(1, 'ACOUGUE CENTRAL LTDA', 'CENTRAL', '11222333000181', 'J', 10000, 3000, 1)");
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, CGC, CGC_MATRIZ, TIPO_PESSOA, "
        "LIMITE_CREDITO, LIMITE_PEDIDO, SEQUENCIAL_SITUACAO_CLIENTE) VALUES "
        "(2, 'ANA SOUZA', 'EMPORIO DA ANA', '52998224725', '99888777000100', 'F', 2000, 500, 1)");
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, TIPO_PESSOA, LIMITE_PEDIDO) VALUES "
        "(3, 'REDE BOI GORDO SA', '99888777000100', 'J', 8000)");
    // Client 1 owes 1500 and has an approved order of 250 not billed yet.
    Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
        "CODIGO_CLIENTE, VALOR, VALOR_BAIXADO) VALUES (1, 1, '1001/1', 1, 1500, 0)");
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA) "
        "VALUES (1, '100', 'PICANHA', 'KG')");
    Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO) VALUES (1, 1, 1, 'A')");
    Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
        "VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (1, 1, 1, 10, 25, 'P')");
  }
  void TearDown() override {
    if (lista_) ui::Free(lista_);
    ScreenTest::TearDown();
    Application = previousApp_;
    module_.Database1.DetachHandle();
    DataModule_Library = previous_;
  }
  void Sql(const std::string& s) { session_->Execute(s); }
  // -1: no row for the user.
  void Permissao(int solicita) {
    Sql("DELETE FROM TALVO_VEN.PERMISSAO_ANALISE_CREDITO");
    if (solicita >= 0)
      session_->ExecuteWith("INSERT INTO TALVO_VEN.PERMISSAO_ANALISE_CREDITO (USUARIO, SOLICITAR_CREDITO) VALUES (:u, :s)",
                            {{"u", db::Value(usuario_)}, {"s", db::Value(solicita)}});
  }
  // A request filed `dias` after today's midnight (fractions are the time of day).
  void Solicitacao(int id, int cliente, const std::string& situacao, const std::string& origem, double dias,
                   double valor = 1000) {
    session_->ExecuteWith(
        "INSERT INTO TALVO_FIN.LIMITE_SOLICITACAO (ID_LIMITE_SOLICITACAO, CODIGO_CLIENTE, DATA, USUARIO, VALOR_SOLICITADO,"
        " MOTIVO, SITUACAO, ORIGEM) VALUES (:id, :c, TRUNC(SYSDATE) + :d, 'ANALISTA', :v, 'AUMENTO', :s, :o)",
        {{"id", db::Value(id)}, {"c", db::Value(cliente)}, {"d", db::Value(dias)}, {"v", db::Value(valor)},
         {"s", db::Value(situacao)}, {"o", db::Value(origem)}});
  }
  // The list over today (or the given period), shown.
  TF_Solicita_Alteracao_Limite_Credito* Lista(double inicio = 0, double fim = 0) {
    lista_ = app->CreateForm<TF_Solicita_Alteracao_Limite_Credito>();
    if (inicio) lista_->edtDataInicial->SetDate(inicio);
    if (fim) lista_->edtDataFinal->SetDate(fim);
    lista_->Show();
    return lista_;
  }
  std::string Coluna(db::DataSet& d, const std::string& campo) {
    std::string out;
    for (d.First(); !d.Eof(); d.Next()) out += (out.empty() ? "" : "|") + d.FieldByName(campo).AsString();
    d.First();
    return out;
  }
  int Conta() { return static_cast<int>(session_->QueryValue("SELECT COUNT(*) FROM TALVO_FIN.LIMITE_SOLICITACAO").AsInteger()); }

  std::unique_ptr<db::Connection> session_;
  TDataModule_Library module_;
  TF_Solicita_Alteracao_Limite_Credito* lista_ = nullptr;
  std::string usuario_;
  double hoje_ = 0;

private:
  TDataModule_Library* previous_ = nullptr;
  ui::Application* previousApp_ = nullptr;
};

// Saves a new request with the value and reason given, from inside the dialog.
int Grava(ui::Form& form, double valor, const std::string& motivo) {
  auto& d = static_cast<TF_Solicita_Alteracao_Limite_Credito_Detalhe&>(form);
  d.MainTable->FieldByName("VALOR_SOLICITADO").SetAsFloat(valor);
  d.MainTable->FieldByName("MOTIVO").SetAsString(motivo);
  d.B_Grava->Click();
  return ui::mrOk;
}

}  // namespace

// The company's switch and the user's right: the list tells why and closes itself; a request filed
// from an order or the client role is refused with the same message and nothing is filed.
TEST_F(SolicitacaoLimiteCredito, OnlyAUserWithTheRightInACompanyWithTheSwitchOnMayRequest) {
  struct Caso {
    const char* nome;
    int parametro;  // -1: no parameter row for the company
    int solicita;   // -1: no permission row for the user
    const char* mensagem;
  } casos[] = {
      {"the switch off", 0, 1, kSemParametro},
      {"no parameter row", -1, 1, kSemParametro},
      {"no permission row, switch on", 1, -1, kSemParametro},
      {"no right", 1, 0, kSemPermissao},
      {"the right", 1, 1, nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Sql("DELETE FROM TALVO_VEN.PARAMETROS");
    if (c.parametro >= 0)
      session_->ExecuteWith("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, ATIVAR_CONTROLE_ANALI_CREDITO) VALUES (1, :p)",
                            {{"p", db::Value(c.parametro)}});
    Permissao(c.solicita);
    if (c.mensagem) messages->ExpectDlg(c.mensagem, ui::mtError, ui::mbOK);
    auto* l = Lista();
    ui::Application::ProcessMessages();
    messages->VerifyDone();
    EXPECT_EQ(l->isVisible(), c.mensagem == nullptr) << "a refused user's list closes itself";
    ui::Free(std::exchange(lista_, nullptr));

    const int antes = Conta();
    const int dialogos = dialogs->Count(kDialogo);
    dialogs->On(kDialogo, [](ui::Form& f) { return Grava(f, 20000, "CLIENTE AMPLIOU AS COMPRAS"); });
    if (c.mensagem) messages->ExpectDlg(c.mensagem, ui::mtError, ui::mbOK);
    SolicitaCreditoCliente(1, "PD");
    messages->VerifyDone();
    EXPECT_EQ(dialogs->Count(kDialogo) - dialogos, c.mensagem ? 0 : 1);
    EXPECT_EQ(Conta() - antes, c.mensagem ? 0 : 1);
  }
  EXPECT_EQ(Linhas(*session_, "SELECT CODIGO_CLIENTE, VALOR_SOLICITADO, MOTIVO, SITUACAO, ORIGEM, USUARIO, "
                              "CASE WHEN TRUNC(DATA) = TRUNC(SYSDATE) THEN 'HOJE' END FROM TALVO_FIN.LIMITE_SOLICITACAO"),
            "1:20000:CLIENTE AMPLIOU AS COMPRAS:P:PD:" + usuario_ + ":HOJE");
  EXPECT_FALSE(module_.Database1.InTransaction());
}

// Filed from an order, from the client role and from the list, each request shows where it came
// from; the list decodes every origin and state the credit analysis writes too.
TEST_F(SolicitacaoLimiteCredito, OriginsAndStatesAreShownAsTheirTexts) {
  std::vector<std::string> vistos;
  dialogs->On(kDialogo, [&](ui::Form& f) {
    auto& d = static_cast<TF_Solicita_Alteracao_Limite_Credito_Detalhe&>(f);
    vistos.push_back(d.DBT_Origem->Caption() + "/" + d.DBT_Situacao->Caption() + "/" +
                     (d.DBE_Codigo->Enabled() ? "cliente livre" : "cliente fixo") + "/" +
                     (d.B_Novo->Enabled() ? "novo" : "sem novo"));
    return Grava(f, 5000, "PRIMEIRA COMPRA");
  });
  SolicitaCreditoCliente(1, "PD");
  SolicitaCreditoCliente(2, "ES");
  auto* l = Lista();
  dialogs->On(kDialogo, [&](ui::Form& f) {
    auto& d = static_cast<TF_Solicita_Alteracao_Limite_Credito_Detalhe&>(f);
    vistos.push_back(d.DBT_Origem->Caption() + "/" + d.DBT_Situacao->Caption() + "/" +
                     (d.DBE_Codigo->Enabled() ? "cliente livre" : "cliente fixo") + "/" +
                     (d.B_Novo->Enabled() ? "novo" : "sem novo"));
    d.MainTable->FieldByName("CODIGO_CLIENTE").SetAsFloat(2);
    d.DBE_CodigoExit(d.DBE_Codigo);
    EXPECT_EQ(d.MainTable->FieldByName("RAZAO_SOCIAL").AsString(), "ANA SOUZA");
    EXPECT_EQ(d.lblCGC->Caption(), "CPF ");
    return Grava(f, 3000, "NOVA LOJA");
  });
  l->B_Novo->Click();
  EXPECT_EQ(vistos, (std::vector<std::string>{"Pedido Desktop/Pendente/cliente fixo/sem novo",
                                              "Entidade Solicitação/Pendente/cliente fixo/sem novo",
                                              "Manual/Pendente/cliente livre/novo"}));
  EXPECT_EQ(l->MainTable.RecordCount(), 3) << "the list searches again after a new request";
  EXPECT_EQ(Coluna(l->MainTable, "ORIGEM_SOLICITACAO"), "Pedido Desktop|Entidade Solicitação|Manual");
  EXPECT_EQ(Linhas(*session_, "SELECT CODIGO_CLIENTE, ORIGEM FROM TALVO_FIN.LIMITE_SOLICITACAO ORDER BY ID_LIMITE_SOLICITACAO"),
            "1:PD 2:ES 2:MA");

  // The origins and states the credit analysis and other systems write.
  Sql("DELETE FROM TALVO_FIN.LIMITE_SOLICITACAO");
  struct Caso {
    const char* codigo;
    const char* texto;
  } origens[] = {{"MA", "Manual"},         {"TE", "Telemarketing"},  {"EN", "Entidade Novo"}, {"ES", "Entidade Solicitação"},
                 {"PD", "Pedido Desktop"}, {"PW", "Pedido Web"},     {"FC", "Perfil Cliente"}},
    situacoes[] = {{"P", "Pendente"}, {"E", "Em Avaliação"}, {"A", "Aprovada"}, {"C", "Recusada"}};
  int id = 100;
  for (const Caso& o : origens) {
    ++id;
    Solicitacao(id, 1, situacoes[id % 4].codigo, o.codigo, 0.1 + id / 1000.0);
  }
  l->B_Localiza->Click();
  ASSERT_EQ(l->MainTable.RecordCount(), 7);
  id = 100;
  for (const Caso& o : origens) {
    ++id;
    ASSERT_TRUE(l->MainTable.Locate("ID_LIMITE_SOLICITACAO", db::Value(id)));
    EXPECT_EQ(l->MainTable.FieldByName("ORIGEM_SOLICITACAO").AsString(), o.texto);
    EXPECT_EQ(limite_credito::TextoOrigem(o.codigo), o.texto);
    EXPECT_EQ(l->MainTable.FieldByName("INFO_SITUACAO").AsString(), situacoes[id % 4].texto);
    EXPECT_EQ(limite_credito::TextoSituacao(situacoes[id % 4].codigo), situacoes[id % 4].texto);
  }
}

// An approved request opens with limit, reason and saving off; a refused or evaluated one can still
// be changed (value and reason only, never its client); closing gives the controls back.
TEST_F(SolicitacaoLimiteCredito, AnApprovedRequestIsLockedARefusedOneMayStillChange) {
  Solicitacao(91, 1, "A", "PD", 0.2, 10000);
  Solicitacao(92, 1, "C", "ES", 0.3, 15000);
  Solicitacao(93, 1, "E", "MA", 0.4, 12000);
  auto* l = Lista();
  ASSERT_EQ(l->MainTable.RecordCount(), 3);
  struct Caso {
    int id;
    bool alteravel;
  } casos[] = {{91, false}, {92, true}, {93, true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.id);
    ASSERT_TRUE(l->MainTable.Locate("ID_LIMITE_SOLICITACAO", db::Value(c.id)));
    dialogs->On(kDialogo, [&](ui::Form& f) {
      auto& d = static_cast<TF_Solicita_Alteracao_Limite_Credito_Detalhe&>(f);
      EXPECT_FALSE(d.DBE_Codigo->Enabled());
      EXPECT_FALSE(d.B_ProcuraCliente->Enabled());
      EXPECT_FALSE(d.B_Novo->Enabled());
      EXPECT_EQ(d.DBE_LimiteSolicitado->Enabled(), c.alteravel);
      EXPECT_EQ(d.DBM_Motivo->Enabled(), c.alteravel);
      EXPECT_EQ(d.B_Grava->Enabled(), c.alteravel);
      EXPECT_EQ(d.Grava1->Enabled, c.alteravel);
      if (!c.alteravel) return static_cast<int>(ui::mrCancel);
      return Grava(f, 11000 + c.id, "REVISTO");
    });
    l->B_Altera->Click();
  }
  EXPECT_EQ(Linhas(*session_, "SELECT ID_LIMITE_SOLICITACAO, VALOR_SOLICITADO, MOTIVO, SITUACAO, CODIGO_CLIENTE "
                              "FROM TALVO_FIN.LIMITE_SOLICITACAO ORDER BY 1"),
            "91:10000:AUMENTO:A:1 92:11092:REVISTO:C:1 93:11093:REVISTO:E:1");
  // The next request finds every control on again.
  dialogs->On(kDialogo, [&](ui::Form& f) {
    auto& d = static_cast<TF_Solicita_Alteracao_Limite_Credito_Detalhe&>(f);
    EXPECT_TRUE(d.DBE_Codigo->Enabled());
    EXPECT_TRUE(d.DBE_LimiteSolicitado->Enabled());
    EXPECT_TRUE(d.B_Grava->Enabled());
    d.MainTable->FieldByName("CODIGO_CLIENTE").SetAsFloat(1);
    return Grava(f, 1, "X");
  });
  l->B_Novo->Click();
  EXPECT_EQ(Conta(), 4);
}

// The period's end day counts whole; 0 is every client; an unknown client is refused and the field
// goes back to every client.
TEST_F(SolicitacaoLimiteCredito, ThePeriodsEndDayCountsWhole) {
  Solicitacao(1, 1, "P", "MA", -0.1);  // yesterday evening
  Solicitacao(2, 1, "P", "MA", 0);     // today at midnight
  Solicitacao(3, 2, "P", "PD", 0.5);
  Solicitacao(4, 1, "P", "ES", 0.99);  // today, late evening
  Solicitacao(5, 1, "P", "ES", 1.5);   // tomorrow
  auto* l = Lista(hoje_, hoje_);
  EXPECT_EQ(Coluna(l->MainTable, "ID_LIMITE_SOLICITACAO"), "2|3|4");
  EXPECT_EQ(l->lblCliente->Caption(), "< Todos >");
  l->edtCliente->SetValue(1);
  l->B_Localiza->Click();
  EXPECT_EQ(Coluna(l->MainTable, "ID_LIMITE_SOLICITACAO"), "2|4");
  EXPECT_EQ(l->lblCliente->Caption(), "ACOUGUE CENTRAL LTDA");
  l->edtDataInicial->SetDate(hoje_ - 1);
  l->Localiza1->Click();
  EXPECT_EQ(Coluna(l->MainTable, "ID_LIMITE_SOLICITACAO"), "1|2|4");
  l->edtCliente->SetValue(99);
  messages->ExpectDlg("Cliente não Cadastrado no Sistema!", ui::mtWarning, ui::mbOK);
  l->edtClienteExit(l->edtCliente);
  messages->VerifyDone();
  EXPECT_EQ(l->edtCliente->Value(), 0);
  EXPECT_EQ(l->lblCliente->Caption(), "< Todos >");
}

// The client's situation: a client that is no store of a network shows no "Rede" column, the
// category tolerance 0.00 and the balance limit - debt - pending orders; a store shows its head
// office's order limit in the "Rede" column. A request left unsaved files nothing.
TEST_F(SolicitacaoLimiteCredito, TheClientsSituationWithAndWithoutANetwork) {
  struct Caso {
    int cliente;
    bool rede;
    std::vector<std::string> valores, valoresRede;
    const char* documento;
  } casos[] = {
      {1, false, {"10.000,00", "0,00", "1.500,00", "250,00", "8.250,00", "3.000,00"}, {}, "CNPJ "},
      {2, true,
       {"2.000,00", "0,00", "0,00", "0,00", "2.000,00", "500,00"},
       {"2.000,00", "0,00", "0,00", "0,00", "2.000,00", "8.000,00"},
       "CPF "},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.cliente);
    dialogs->On(kDialogo, [&](ui::Form& f) {
      auto& d = static_cast<TF_Solicita_Alteracao_Limite_Credito_Detalhe&>(f);
      EXPECT_EQ(d.lblTituloRede->isVisibleTo(d.gbSituacaoCliente), c.rede);
      std::vector<std::string> valores, rede;
      for (size_t i = 0; i < d.lblValorCliente.size(); ++i) {
        valores.push_back(d.lblValorCliente[i]->Caption());
        EXPECT_EQ(d.lblValorRede[i]->isVisibleTo(d.gbSituacaoCliente), c.rede);
        if (c.rede) rede.push_back(d.lblValorRede[i]->Caption());
      }
      EXPECT_EQ(valores, c.valores);
      EXPECT_EQ(rede, c.valoresRede);
      EXPECT_EQ(d.lblDescricaoSituacao->Caption(), "LIBERADO");
      EXPECT_EQ(d.lblCGC->Caption(), c.documento);
      d.MainTable->FieldByName("VALOR_SOLICITADO").SetAsFloat(9000);
      return ui::mrCancel;
    });
    messages->ExpectDlg("Dados alterados. Deseja gravar o registro?", ui::mtConfirmation, ui::mbYesNoCancel, ui::mrNo);
    SolicitaCreditoCliente(c.cliente, "ES");
    messages->VerifyDone();
  }
  EXPECT_EQ(Conta(), 0);
}

// "&Imprime" prints the listing of the grid's columns under the list's title.
TEST_F(SolicitacaoLimiteCredito, TheListingPrintsTheGridsColumns) {
  Solicitacao(1, 1, "P", "PD", 0.3);
  auto* l = Lista();
  std::string titulo, colunas;
  int linhas = 0;
  auto antes = DefineImpressaoListagem([&](ui::Form&, ui::ListingSource& fonte, const std::string& t) {
    titulo = t;
    for (const ui::ListingColumn& c : fonte.ListingColumns()) colunas += (colunas.empty() ? "" : ",") + c.Caption;
    linhas = fonte.ListingDataSet()->RecordCount();
  });
  ASSERT_TRUE(l->B_Print->Enabled());
  l->Imprime1->Click();
  DefineImpressaoListagem(antes);
  EXPECT_EQ(titulo, "Listagem Solicitação de Limite de Crédito");
  EXPECT_EQ(colunas, "ID,Origem,Código Cliente,Razão Social,Data,Usuário,Motivo,Valor,Valor,Data,Usuário,Situação");
  EXPECT_EQ(linhas, 1);
}

namespace {

class SolicitacaoLimiteCreditoDemo : public DemoSessionTest {
protected:
  void SetUp() override {
    DemoSessionTest::SetUp();
    session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
  }
};

}  // namespace

// The order detail's "Solicitar &Crédito" files a request of the order's client from the order; the
// review pictures of the list over the demo's requests and of the dialog.
TEST_F(SolicitacaoLimiteCreditoDemo, TheOrderDetailFilesARequestAndTheReviewPictures) {
  auto* f = app->CreateForm<TF_DigitacaoPedido>();
  f->Show();
  f->ComboCampo->SetItemIndex(0);
  f->ComboOperador->SetText("=");
  f->Word_Search->SetText("5001");
  f->B_Localiza->Click();
  double cliente = 0;
  dialogs->On("TF_DigitacaoPedidoDetalhe", [&](ui::Form& form) {
    auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(form);
    cliente = d.MainTable->FieldByName("CODIGO_CLIENTE").AsFloat();
    dialogs->On(kDialogo, [&](ui::Form& s) {
      auto& t = static_cast<TF_Solicita_Alteracao_Limite_Credito_Detalhe&>(s);
      EXPECT_EQ(t.DBT_Origem->Caption(), "Pedido Desktop");
      EXPECT_EQ(t.MainTable->FieldByName("CODIGO_CLIENTE").AsFloat(), cliente);
      return Grava(s, 120000, "PEDIDO ACIMA DO LIMITE");
    });
    d.B_SolicitaCredito->SetEnabled(true);
    d.B_SolicitaCreditoClick(d.B_SolicitaCredito);
    if (d.MainTable->State() != db::DataSetState::Browse) d.MainTable->Cancel();
    return ui::mrCancel;
  });
  f->B_Altera->Click();
  ui::Free(f);
  F_DigitacaoPedidoDetalhe = nullptr;
  ASSERT_GT(cliente, 0);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_FIN.LIMITE_SOLICITACAO WHERE ORIGEM = 'PD' AND VALOR_SOLICITADO = 120000 "
                  "AND CODIGO_CLIENTE = " + db::FormatNumber(cliente)).AsInteger(),
            1);

  auto* l = app->CreateForm<TF_Solicita_Alteracao_Limite_Credito>();
  l->edtDataInicial->SetDate(std::floor(Valor("SELECT TRUNC(SYSDATE) - 250 FROM DUAL").AsFloat()));
  l->Show();
  ui::Application::ProcessMessages();
  EXPECT_GE(l->MainTable.RecordCount(), 4);
  l->resize(1160, 480);
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(l, "TF_Solicita_Alteracao_Limite_Credito").empty());
  ASSERT_TRUE(l->MainTable.Locate("ORIGEM", db::Value("PD")));
  dialogs->On(kDialogo, [&](ui::Form& s) {
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(&s, "TF_Solicita_Alteracao_Limite_Credito_Detalhe").empty());
    return ui::mrCancel;
  });
  l->B_Altera->Click();
  ui::Free(l);
}

// "&Exclui" asks first; No keeps the request, Yes removes it and the list follows.
TEST_F(SolicitacaoLimiteCredito, ADeleteAsksFirst) {
  Solicitacao(91, 1, "P", "PD", 0.2);
  Solicitacao(92, 2, "P", "ES", 0.3);
  auto* l = Lista();
  ASSERT_TRUE(l->MainTable.Locate("ID_LIMITE_SOLICITACAO", db::Value(91)));
  messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo, ui::mrNo);
  l->B_Exclui->Click();
  EXPECT_EQ(Conta(), 2);
  messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  l->Exclui1->Click();
  messages->VerifyDone();
  EXPECT_EQ(Linhas(*session_, "SELECT ID_LIMITE_SOLICITACAO FROM TALVO_FIN.LIMITE_SOLICITACAO"), "92");
  EXPECT_EQ(Coluna(l->MainTable, "ID_LIMITE_SOLICITACAO"), "92");
  EXPECT_FALSE(module_.Database1.InTransaction());
}

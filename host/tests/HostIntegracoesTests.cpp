// A clerk in talvo-host on the demo company reaches the outside services through the loaded
// plug-ins: the card-paid order 19103 closed with "&Fechar" gets its payment link at the
// checkout API and, cancelled from the order list, has its authorised payment voided and its
// link deleted; with the postal-code service switched on, a code typed on client 1's entity
// fills its address from the supplier's service and "&Grava" saves it; with the reclassification
// webhook given an address, billing a load list whose products were reclassified posts them to
// it. The services answer from a loopback fake scripted as the demo's.
// Runs on the embedded database and on the server (a database of its own copied from the
// demo's template), on a virtual X display (Xvfb).
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QPointer>
#include <filesystem>
#include <functional>

#include "database/Schema.h"
#include "database/demo/DemoTemplate.h"
#include "host/HostWindow.h"
#include "host/tests/ClerkDriver.h"
#include "host/tests/DemoDoTeste.h"
#include "host/tests/VirtualDisplay.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/PgConnection.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "services/tests/FakeServicos.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPassword = "Senha-Das-Integracoes-8e14";
constexpr const char* kRolePassword = "ROLE4IN7TG9C";

using host_test::Click;
using host_test::Desk;
using host_test::WaitFor;

Desk::Screen NaTela(std::function<void(ui::Form&)> passo) {
  return [passo](QWidget* w) {
    auto* f = dynamic_cast<ui::Form*>(w);
    if (!f) {
      ADD_FAILURE() << "not a form: " << w->objectName().toStdString();
      return;
    }
    passo(*f);
  };
}

std::string Todas(const Desk& desk) {
  std::string s;
  for (const auto& m : desk.Messages()) s += "  «" + m + "»\n";
  return s;
}

class HostIntegracoes : public ::testing::Test {
protected:
  void SetUp() override {
    if (!host_test::VirtualDisplay::Get().Usable()) GTEST_SKIP() << "no X display (scripts/install-deps installs Xvfb)";
    dir_ = fs::temp_directory_path() / ("talvo-host-integracoes-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    admin_ = host_test::AbreDemoDoTeste(dir_, {"DEMO", kPassword, kRolePassword}, options_);
    setenv("TALVO_ROLE_PASSWORD", kRolePassword, 1);
    options_.pluginDir = TALVO_BIN_DIR;
  }
  void TearDown() override {
    host_.reset();
    admin_.reset();
    fs::remove_all(dir_);
  }
  void Inicia() {
    host_ = host::StartGraphical(options_, kPassword);
    ASSERT_NE(host_, nullptr);
  }
  std::string Texto(const std::string& sql) {
    const db::Value v = admin_->QueryValue(sql);
    return v.IsNull() ? "<null>" : v.AsString();
  }

  fs::path dir_;
  host::Options options_;
  std::unique_ptr<db::Connection> admin_;
  std::unique_ptr<host::GraphicalHost> host_;
};

// The focused row of the order list on the order, after "Localiza".
bool FocaPedido(ui::Form& lista, int64_t pedido) {
  Click(lista.Find<ui::SpeedButton>("B_Localiza"));
  auto* grid = lista.Find<ui::GridView>("view_Pedido");
  int linha = -1;
  WaitFor([&] {
    grid->Flush();
    for (int r = 0; r < grid->ViewRowCount(); ++r)
      if (grid->RecordOfViewRow(r).Value("SEQUENCIAL_PEDIDO").AsInteger() == pedido) linha = r;
    return linha >= 0;
  });
  if (linha < 0) return false;
  Click(grid, grid->CellRect(linha, grid->ColumnByFieldName("NUMERO_PEDIDO")).center());
  return WaitFor([&] { return lista.Find<ui::SpeedButton>("B_Altera")->isEnabled() && grid->FocusedViewRow() >= 0 &&
                             grid->RecordOfViewRow(grid->FocusedViewRow()).Value("SEQUENCIAL_PEDIDO").AsInteger() == pedido; },
                 3000);
}

}  // namespace

// "Digitação de pedidos" → order 19103 (card kind 591) → "&Fechar": the link is made at the
// checkout API with a fresh token and stored on the order; then "&Cancela" with a reason: the
// link's payment is read, its authorised transaction voided and the link deleted before the
// order is cancelled.
TEST_F(HostIntegracoes, ACardPaidOrderGetsItsLinkWhenClosedAndItsPaymentVoidedWhenCancelled) {
  services::testing::FakeServicos checkout;
  checkout.RespondeCheckoutDemo("/checkout/v1");
  admin_->ExecuteWith("UPDATE TALVO_MAT.INTEGRACAO_API SET URL = :u WHERE ID_INTEGRACAO_API = 19103",
                      {{"u", checkout.Endereco() + "/checkout/v1"}});
  setenv("TALVO_CA_CHECKOUT", checkout.Certificado().c_str(), 1);
  ASSERT_NO_FATAL_FAILURE(Inicia());
  Desk balcao;
  balcao.Answers([](const std::string& texto) {
    return texto.rfind("Deseja cancelar o pedido", 0) == 0 ? std::string("Sim") : std::string();
  });
  std::string linkAposFechar, fechadoAposFechar;
  bool fechou = false, focou = false;
  balcao.On("F_DigitacaoPedido", NaTela([&](ui::Form& lista) {
    lista.resize(1100, 640);
    focou = FocaPedido(lista, 19103);
    if (!focou) {
      lista.Close();
      return;
    }
    Click(lista.Find<ui::SpeedButton>("B_Altera"));
    // Back from the detail: the order cancelled from the list.
    if (fechou && FocaPedido(lista, 19103)) Click(lista.Find<ui::SpeedButton>("B_Cancela"));
    lista.Close();
  }));
  balcao.On("F_DigitacaoPedidoDetalhe", NaTela([&](ui::Form& d) {
    d.resize(1120, 700);
    WaitFor([&] { return d.isActiveWindow(); }, 5000);
    Click(d.Find<ui::SpeedButton>("B_FecharPedido"));
    fechou = WaitFor([&] { return Texto("SELECT FECHADO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 19103") == "1"; },
                     10000);
    linkAposFechar = Texto("SELECT ID_LINK || ' ' || URL_LINK || ' ' || CARTAO_SITUACAO FROM TALVO_VEN.PEDIDO"
                           " WHERE SEQUENCIAL_PEDIDO = 19103");
    if (d.isVisible()) d.Close();
  }));
  balcao.On("F_DigitacaoPedidoCancelamento", NaTela([&](ui::Form& c) {
    WaitFor([&] { return c.isActiveWindow(); }, 5000);
    c.Find<ui::ComboBox>("cmbMotivo")->SetItemIndex(2);  // "Desistência do cliente"
    Click(c.Find<ui::SpeedButton>("btnConfirmar"));
  }));
  ASSERT_TRUE(host_test::ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Digitação de pedidos"));
  ASSERT_TRUE(focou) << "order 19103 is listed";
  ASSERT_TRUE(fechou) << linkAposFechar << Todas(balcao);
  EXPECT_EQ(linkAposFechar, "lnk-demo-19103 " + checkout.Endereco() + "/pagar/lnk-demo-19103 P");

  const auto pedidos = checkout.Pedidos();
  std::vector<std::string> chamadas;
  for (const auto& p : pedidos) chamadas.push_back(p.method + " " + p.path);
  EXPECT_EQ(chamadas, (std::vector<std::string>{"POST /checkout/v1/oauth/token", "POST /checkout/v1/links",
                                                 "GET /checkout/v1/links/lnk-demo-19103/payments",
                                                 "PUT /checkout/v1/orders/ord-demo-19103/void",
                                                 "DELETE /checkout/v1/links/lnk-demo-19103"}))
      << Todas(balcao);
  ASSERT_GE(pedidos.size(), 2u);
  EXPECT_NE(pedidos[1].body.find("\"name\":\"Pedido (19103)\""), std::string::npos) << pedidos[1].body;
  EXPECT_EQ(pedidos[1].authorization, "Bearer demo-token");
  // Cancelled with its card: no link left, the payment's authorisation and the void in its history.
  EXPECT_EQ(Texto("SELECT SITUACAO || CARTAO_SITUACAO || NVL(ID_LINK, '-') || ORDER_NUMBER_LINK FROM TALVO_VEN.PEDIDO"
                  " WHERE SEQUENCIAL_PEDIDO = 19103"),
            "CC-ord-demo-19103")
      << Todas(balcao);
  std::string historico;
  auto st = admin_->Prepare("SELECT OPERACAO || ' ' || STATUS FROM TALVO_VEN.HISTORICO_TRANSACAO_CARTAO"
                            " WHERE SEQUENCIAL_PEDIDO = 19103 ORDER BY ID_HISTORICO_TRANSACAO_CARTAO");
  while (st.Step()) historico += st.Column(0).AsString() + "; ";
  EXPECT_EQ(historico, "A 1; P 7; C 5; C 5; ");
  unsetenv("TALVO_CA_CHECKOUT");
}

// With the supplier's postal-code service in use, "Cadastro de entidades" → client 1 →
// "Alterar": the code typed and left is looked up at the service, the address, district,
// town and state replace the old ones once the clerk agrees, and "&Grava" (which asks the
// service again) saves them on the entity and on its client row.
TEST_F(HostIntegracoes, APostalCodeTypedOnAClientFillsItsAddressFromTheServiceAndIsSaved) {
  services::testing::FakeServicos servico;
  servico.ConheceEnderecosDemo();
  admin_->Execute("UPDATE TALVO.CONFIG_TALVO SET UTILIZA_WEBSERVICE_CEP = 1");
  setenv("TALVO_SERVICO_CEP", servico.Endereco().c_str(), 1);
  setenv("TALVO_CA_SERVICO_CEP", servico.Certificado().c_str(), 1);
  // The installation's identification, as scripts/demo gives it.
  setenv("TALVO_HASH_CEP_PREFIXO", "DM", 1);
  setenv("TALVO_HASH_CEP_CODIGO", "1", 1);
  setenv("TALVO_HASH_CEP_SUFIXO", "DEMO001", 1);
  ASSERT_NO_FATAL_FAILURE(Inicia());
  Desk balcao;
  balcao.Answers([](const std::string& texto) {
    return texto.rfind("Atualizar o campos?", 0) == 0 ? std::string("Sim") : std::string();
  });
  bool listado = false, gravou = false;
  std::string naTela;
  balcao.On("F_Entidade2", NaTela([&](ui::Form& lista) {
    WaitFor([&] { return lista.isActiveWindow(); }, 5000);
    lista.Find<ui::Edit>("Word_Search")->SetText("Boa Compra");
    lista.Find<ui::Button>("B_Pesquisa")->Click();
    auto* grade = lista.Find<ui::DBGrid>("ListaEntidades");
    db::DataSet* q = grade && grade->DataSource() ? grade->DataSource()->GetDataSet() : nullptr;
    listado = q && q->Locate("ID_ENTIDADE", db::Value(1));
    if (listado) lista.Find<ui::SpeedButton>("B_Altera")->Click();
    lista.Close();
  }));
  balcao.On("F_Entidade2_Detalhe", NaTela([&](ui::Form& d) {
    WaitFor([&] { return d.isActiveWindow(); }, 5000);
    auto* cep = d.Find<ui::DBEdit>("dbeCEP");
    cep->SetText("79824-010");
    cep->SetModified(true);
    cep->DoExit();
    naTela = d.Find<ui::DBEdit>("dbeEndereco")->Text() + "|" + d.Find<ui::DBEdit>("dbeBairro")->Text() + "|" +
             d.Find<ui::DBEdit>("dbeCidade")->Text() + "|" + d.Find<ui::DBEdit>("dbeUF")->Text();
    d.Find<ui::SpeedButton>("B_Grava")->Click();
    gravou = d.GetModalResult() == ui::mrOk;  // the dialog closes once back in its loop
  }));
  ASSERT_TRUE(host_test::ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Cadastro de entidades"));
  ASSERT_TRUE(listado) << "client 1 is listed" << Todas(balcao);
  EXPECT_EQ(naTela, "Rua Hayel Bon Faker|Jardim Caramuru|Dourados|MS") << Todas(balcao);
  EXPECT_TRUE(gravou) << Todas(balcao);
  EXPECT_EQ(balcao.Messages().size(), 1u) << "only the question before the address is replaced:\n" << Todas(balcao);
  EXPECT_EQ(Texto("SELECT CEP || '|' || ENDERECO || '|' || BAIRRO || '|' || CIDADE || '|' || UF FROM TALVO_FIN.CLIENTE"
                  " WHERE CODIGO_CLIENTE = 1"),
            "79824-010|Rua Hayel Bon Faker|Jardim Caramuru|Dourados|MS")
      << Todas(balcao);
  // Looked up when the code was left and twice more by the save; nothing else asked.
  std::vector<std::string> acoes;
  for (const auto& p : servico.Pedidos()) acoes.push_back(p.soapAction);
  EXPECT_FALSE(acoes.empty());
  for (const auto& a : acoes) EXPECT_EQ(a, "urn:U_PLV-IPLVCep#ConsultaCep");
  for (const char* v : {"TALVO_SERVICO_CEP", "TALVO_CA_SERVICO_CEP", "TALVO_HASH_CEP_PREFIXO", "TALVO_HASH_CEP_CODIGO",
                        "TALVO_HASH_CEP_SUFIXO"})
    unsetenv(v);
}

// With the reclassification webhook given the fake's address, load list 2 with one item
// reclassified from product 1001 → "Faturamento" → "&Faturar": the reclassification is
// posted to the webhook, which answers "OK", and the notes are made.
TEST_F(HostIntegracoes, BillingALoadListWithReclassifiedProductsPostsThemToTheWebhook) {
  services::testing::FakeServicos webhook;
  webhook.RespondeJson("/webhooks/reclassificacao", {200, "{\"status\":\"OK\",\"message\":\"Reclassificação recebida\"}"});
  admin_->ExecuteWith("UPDATE TALVO_MAT.INTEGRACAO_API SET URL = :u WHERE ID_INTEGRACAO_API = 19102",
                      {{"u", webhook.Endereco()}});
  setenv("TALVO_CA_WEBHOOKS", webhook.Certificado().c_str(), 1);
  // Item 2104 (product 1003, a finished good) was made from a box of product 1001 taken into
  // stock again.
  admin_->Execute("INSERT INTO TALVO_FIS.TIPO_ITEM_EFD (CODIGO_TIPO_ITEM_EFD, DESCRICAO) VALUES ('04', 'Produto acabado')");
  admin_->Execute("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, CODIGO_TIPO_ITEM_EFD)"
                  " VALUES (919102, 'Corte reclassificado', '04')");
  admin_->Execute("UPDATE TALVO_VEN.PRODUTO SET CODIGO_MATERIAL = 919102 WHERE SEQUENCIAL_PRODUTO = 1003");
  admin_->Execute("INSERT INTO TALVO_VEN.CONTA_CORRENTE_PRODUTO (SEQ_CONTA_CORRENTE, DESCRICAO, SEQUENCIAL_PRODUTO,"
                  " ENTRADA_SAIDA) VALUES (919102, 'Reclassificação de produto', 1003, 'E')");
  admin_->Execute("UPDATE TALVO_VEN.ITEM_PEDIDO SET SEQ_CONTA_CORRENTE_ENTRADA = 919102 WHERE SEQUENCIAL_ITEM_PEDIDO = 2104");
  admin_->Execute("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO,"
                  " SEQUENCIAL_PRODUTO, NUMERO_CAIXA, QUANTIDADE, PESO, CODIGO_ALMOXARIFADO)"
                  " VALUES (919102, 2104, 2104, 1001, '919102', 1, 20, 1)");
  ASSERT_NO_FATAL_FAILURE(Inicia());
  Desk balcao;
  balcao.Answers([](const std::string& texto) {
    return texto.rfind("Confirma a geração do Faturamento", 0) == 0 ? std::string("Sim") : std::string();
  });
  bool listado = false;
  balcao.On("F_Faturamento", NaTela([&](ui::Form& f) {
    f.resize(1180, 720);
    for (const char* caixa : {"cbPendentes", "cbAptosFaturar", "cbFaturados", "cbAutorizados"})
      if (auto* c = f.Find<ui::CheckBox>(caixa); c && !c->Checked()) Click(c);
    Click(f.Find<ui::SpeedButton>("B_Localiza"));
    auto* grid = f.Find<ui::GridView>("viewRomaneios");
    int linha = -1;
    WaitFor([&] {
      grid->Flush();
      for (int r = 0; r < grid->ViewRowCount(); ++r)
        if (grid->RecordOfViewRow(r).Value("SEQUENCIAL_ROMANEIO").AsInteger() == 2) linha = r;
      return linha >= 0;
    });
    listado = linha >= 0;
    if (listado) {
      Click(grid, grid->CellRect(linha, grid->ColumnByFieldName("SELECAO_EDOC")).center());
      WaitFor([&] { return grid->RecordOfViewRow(linha).Value("SELECAO_EDOC").AsInteger() == 1; }, 3000);
      Click(f.Find<ui::Button>("b_faturar"));
    }
    f.Close();
  }));
  ASSERT_TRUE(host_test::ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Faturamento"));
  ASSERT_TRUE(listado) << "load list 2 is listed" << Todas(balcao);
  EXPECT_EQ(Texto("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 2"), "3") << Todas(balcao);
  for (const std::string& m : balcao.Messages())
    EXPECT_TRUE(m == "Confirma a geração do Faturamento ?" || m == "Processamento Concluído!") << m;
  const auto pedidos = webhook.Pedidos();
  ASSERT_EQ(pedidos.size(), 1u) << Todas(balcao);
  EXPECT_EQ(pedidos[0].method + " " + pedidos[0].path, "POST /webhooks/reclassificacao");
  // The load list's box: from product 1001 into 1003, in the same store.
  for (const char* parte : {"\"documento\":\"Reclassificacao\",\"operacao\":\"insert\"", "\"documento\":\"ROM2\"",
                            "\"itens\":[{\"codigo_produto_origem\":\"1001\",\"codigo_almoxarifado_origem\":1,"
                            "\"id_endereco_origem\":\" \",\"codigo_produto_destino\":\"1003\",\"codigo_almoxarifado_destino\":1,"
                            "\"id_endereco_destino\":\" \",\"quantidade\":1,\"peso\":20}]"})
    EXPECT_NE(pedidos[0].body.find(parte), std::string::npos) << parte << "\n" << pedidos[0].body;
  EXPECT_EQ(Texto("SELECT IDENTIFICADOR || ' ' || CHAVE FROM TALVO_MAT.INTEGRACAO_LOG"), "INCLUSÃO 2");
  unsetenv("TALVO_CA_WEBHOOKS");
}

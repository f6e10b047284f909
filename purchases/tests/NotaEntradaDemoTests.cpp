// The purchase-invoice list on the demo company, as a clerk of company 1 opens it: the last 60
// days' invoices coloured by situation, the cleared divergences closed, the imported invoice with
// its manifestation, the return the company issued, a search by number, the delete guard, the key
// check against the demo's XML store and the "Multi CTe" page's complementary CT-e.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "database/Schema.h"
#include "database/demo/DemoBuilder.h"
#include "database/demo/DemoTemplate.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/testing/ScreenTest.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_Despesa_Novo.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchases/U_Nota_Entrada_Novo.h"
#include "purchases/tests/FakeXmlStore.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSenha = "Senha-Das-Notas-Entrada-7b2";
constexpr const char* kSenhaPapel = "ROLE4ENTRADA9";

class NotaEntradaDemo : public ui::testing::ScreenTest {
protected:
  void SetUp() override {
    if (database::TestsOnServer()) GTEST_SKIP() << "the demo file is the embedded back-end's";
    ScreenTest::SetUp();
    pasta_ = fs::temp_directory_path() / ("talvo-notas-entrada-demo-" + std::to_string(::getpid()));
    fs::remove_all(pasta_);
    fs::create_directories(pasta_);
    database::CopyDemoDatabase((pasta_ / "demo.db").string(), {"DEMO", kSenha, kSenhaPapel});
    session_ = db::Connection::OpenFile((pasta_ / "demo.db").string());
    session_->Login("DEMO", kSenha);
    session_->Execute("BEGIN TALVO.SET_NLS_PARAMETERS; END;");
    session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    session_->Execute("BEGIN TALVO.PKG_TALVO.SET_DIREITOS(0, 0, 0); END;");
    anterior_ = DataModule_Library;
    DataModule_Library = &modulo_;
    modulo_.Database1.AttachHandle(session_.get());
    lista = ui::Form::Create<TF_Nota_Entrada_Novo>(app.get());
    F_Nota_Entrada_Novo = lista;
    lista->FormShow(lista);
  }
  void TearDown() override {
    if (database::TestsOnServer()) return;
    ui::Free(lista);
    ScreenTest::TearDown();
    modulo_.Database1.DetachHandle();
    DataModule_Library = anterior_;
    session_.reset();
    fs::remove_all(pasta_);
  }
  // The demo's purchase invoices the list holds (keys 130001 on).
  std::set<int> Listadas() {
    std::set<int> r;
    db::Query& q = lista->Q_Nota_Entrada;
    for (q.First(); !q.Eof(); q.Next()) {
      const int seq = static_cast<int>(q.FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat());
      if (seq >= 130001 && seq <= 130099) r.insert(seq);
    }
    return r;
  }
  db::Field& C(const char* f) { return lista->Q_Nota_Entrada.FieldByName(f); }

  fs::path pasta_;
  std::unique_ptr<db::Connection> session_;
  TDataModule_Library modulo_;
  TDataModule_Library* anterior_ = nullptr;
  TF_Nota_Entrada_Novo* lista = nullptr;
};

TEST_F(NotaEntradaDemo, CompanyOnesInvoicesOfTheLastSixtyDays) {
  // The default boxes: open, divergent, warned, in analysis and analysed; the supervisor's
  // category and the invoice older than the period stay out.
  EXPECT_EQ(Listadas(), (std::set<int>{130001, 130002, 130004, 130005, 130006, 130010, 130011, 130012, 130014, 130015}));
  for (ui::CheckBox* c : {lista->CkbFechadas, lista->CkbCanceladas, lista->CkbDenegadas}) c->SetChecked(true);
  lista->btnLocalizaClick(lista->btnLocaliza);
  EXPECT_EQ(Listadas().size(), 17u);
  EXPECT_EQ(Listadas().count(130017), 0u);
  EXPECT_EQ(Listadas().count(130018), 0u);
  lista->resize(1200, 640);
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(lista, "TF_Nota_Entrada_Novo-demo").empty());

  db::Query& q = lista->Q_Nota_Entrada;
  ASSERT_TRUE(q.Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(130003)));
  EXPECT_EQ(C("DESC_SITUACAO").AsString(), "FECHADA");
  EXPECT_EQ(lista->CorSituacao(C("SITUACAO").AsString()), lista->CorSituacao("D"));
  EXPECT_NE(lista->CorSituacao("D"), lista->CorSituacao("F"));
  ASSERT_TRUE(q.Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(130010)));
  EXPECT_EQ(C("IMPORTADA_D").AsString(), "Sim");
  EXPECT_EQ(C("MDE").AsString(), "Sim/Confirmado");
  EXPECT_EQ(C("ULTIMO_EVENTO").AsString(), "Confirmação da Operação");
  EXPECT_EQ(C("CHAVE_ACESSO_NFE").AsString().size(), 44u);
  ASSERT_TRUE(q.Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(130011)));
  EXPECT_FALSE(C("ID_NOTA_FISCAL").IsNull());
  EXPECT_EQ(C("DESC_FORMA_EMISSAO").AsString().empty(), false);
  EXPECT_EQ(C("IMPRIME_NOTA").AsFloat(), 1);

  // A search by a demo invoice's number.
  lista->ComboCampo->SetItemIndex(0);
  lista->ComboOperador->SetItemIndex(3);
  lista->Word_Search->SetText("4512");
  lista->btnLocalizaClick(lista->btnLocaliza);
  EXPECT_EQ(Listadas(), (std::set<int>{130001}));
}

TEST_F(NotaEntradaDemo, TheInvoiceOfADeliveredPurchaseOrderIsNotDeleted) {
  ASSERT_TRUE(lista->Q_Nota_Entrada.Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(130012)));
  ui::testing::ScriptedMessages::Expectation pergunta, recusa;
  pergunta.kind = recusa.kind = ui::MessageKind::MessageDlg;
  pergunta.text = "Deseja excluir registro?";
  pergunta.answer = ui::mrYes;
  recusa.text = "NÃO FOI POSSÍVEL EXCLUIR A NOTA PORQUE POSSUI ORDEM DE COMPRA. EXCLUA A ORDEM DE COMPRA ANTES DE "
                "EXCLUIR A NOTA";
  recusa.answer = ui::mrOk;
  messages->Expect(pergunta);
  messages->Expect(recusa);
  EXPECT_THROW(lista->B_ExcluiClick(lista->B_Exclui), ui::EAbort);
  EXPECT_EQ(session_->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 130012")
                .AsInteger(),
            1);
}

// The XML store of the demo serves the documents addressed to company 1 from the file written out
// of the database; on a new invoice the key of received NF-e 890 shows the OK icon and the key
// of 891 is named cancelled, and the save is refused (docs/demo.md).
TEST_F(NotaEntradaDemo, TheXmlStoreAnswersTheKeysOfTheReceivedDocuments) {
  const std::string arquivo = (pasta_ / "xml-armazenados.txt").string();
  database::WriteDemoXmlStoreDocuments(*session_, arquivo);
  nota_entrada_teste::FakeXmlStore store;
  std::map<std::string, std::string> situacoes;
  {
    auto st = session_->Prepare("SELECT CHAVE, SITUACAO_NFE FROM TALVO_FIS.MDE_CONSULTARETORNO WHERE CODIGO_EMPRESA = 1");
    while (st.Step()) situacoes[st.Column(0).AsString()] = st.Column(1).AsString();
  }
  EXPECT_EQ(store.carrega(arquivo), static_cast<int>(situacoes.size()));
  EXPECT_GE(situacoes.size(), 9u);
  ::setenv("TALVO_XML_STORE_URL", store.url().c_str(), 1);
  // The demo site's password of the document service, as its talvo.ini holds it.
  ::setenv("TALVO_XML_SENHA", "demo", 1);
  const auto chave = [&](int numero) {
    return session_->QueryValue("SELECT CHAVE FROM TALVO_FIS.MDE_CONSULTARETORNO WHERE CODIGO_EMPRESA = 1 AND NNF = :n"
                                " AND TIPO_CONSULTA = 'NFE'", {{"n", numero}})
        .AsString();
  };
  TF_Nota_Entrada_Detalhe_Novo& d = *lista->Detalhe;
  db::Query& q = lista->Q_Nota_Entrada;
  struct Caso {
    int numero;
    const char* situacao;
    bool ok;
  } const casos[] = {{890, "AUTORIZADA", true}, {891, "CANCELADA", false}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.numero);
    EXPECT_EQ(situacoes[chave(k.numero)], k.situacao);
    d.MainTable = &q;
    d.PausaResultadoMs = 0;
    q.Insert();
    d.FormShowDetalhe(&d);
    q.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").SetAsFloat(1301);
    d.DBEdit28Exit(d.DBEdit_Categoria);
    q.FieldByName("CODIGO_MODELO_DOCUMENTO").SetAsString("55");
    d.DBEdtModeloDocumentoExit(d.DBEdit_Modelo);
    ASSERT_TRUE(d.pnlConsultaSefaz->Visible());
    if (!k.ok) {
      ui::testing::ScriptedMessages::Expectation e;
      e.kind = ui::MessageKind::MessageDlg;
      e.text = "Não é permitido gravar essa Nota pois ela se encontra CANCELADA na SEFAZ! Por favor, verifique!";
      e.answer = ui::mrOk;
      messages->Expect(e);
    }
    q.FieldByName("CHAVE_ACESSO_NFE").SetAsString(chave(k.numero));
    d.DBEdit_ChaveAcessoNFe->Refresh();
    d.DBEdit_ChaveAcessoNFeExit(d.DBEdit_ChaveAcessoNFe);
    EXPECT_EQ(d.SBResultadoSefazOk->Visible(), k.ok);
    EXPECT_EQ(d.SBResultadoSefazErro->Visible(), !k.ok);
    EXPECT_EQ(d.ErroChaveAcessoSefaz, k.ok ? "N" : "CANCELADA");
    EXPECT_EQ(messages->Pending(), 0u);
    q.Cancel();
  }
  ::unsetenv("TALVO_XML_STORE_URL");
}

// The "Multi CTe" page on the demo offers today's complementary CT-e of the freight platform whose
// XML never came; the demo's automatic entry-tax rules start a week after it was built, so the import
// of today's CT-e stops on the row with that reason, kept after the page is searched again (docs/demo.md).
TEST_F(NotaEntradaDemo, TheMultiCtePageOffersTheComplementaryCteAndItsImportStopsOnTheRow) {
  ASSERT_TRUE(lista->tsMultiCTe->TabVisible());
  lista->pgPrincipal->SetActivePage(lista->tsMultiCTe);
  lista->btnLocaliza->Click();
  db::Query& m = lista->Q_MultiCTE;
  ASSERT_EQ(m.RecordCount(), 1);
  EXPECT_EQ(m.FieldByName("TIPO").AsString(), "MultiCTe Complementar");
  EXPECT_EQ(m.FieldByName("NNF").AsInteger(), 4190);
  EXPECT_EQ(m.FieldByName("DESCRICAO_SITUACAO").AsString(), "Autorizada");
  EXPECT_EQ(m.FieldByName("CTE_CHAVE_ACESSO").AsString().size(), 44u);
  EXPECT_TRUE(m.FieldByName("CTE_XML").IsNull());
  lista->btnImportarMultiCTE->Click();
  ASSERT_EQ(m.RecordCount(), 1);
  EXPECT_EQ(m.FieldByName("CTE_LOG_ERROS").AsString(),
            "Data de Emissão é \"anterior\" a data de ativação das Regras de Imposto Automático");
  EXPECT_EQ(session_->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :k",
                                 {{"k", m.FieldByName("CTE_CHAVE_ACESSO").AsString()}})
                .AsInteger(),
            0);
}

// The fleet's diesel draft 6210: one line charged to the account, cost object and truck with its
// litres and odometer, the station's three trip expenses imported for the rest (docs/demo.md).
TEST_F(NotaEntradaDemo, TheFuelDraftIsChargedToTheTruckAndTheStationsTripExpenses) {
  using Item = TF_Nota_Entrada_Detalhe_Item_Novo;
  using Custo = TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo;
  using Despesas = TF_Nota_Entrada_Detalhe_Item_Despesa_Novo;
  db::Query& q = lista->Q_Nota_Entrada;
  ASSERT_TRUE(q.Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(131621)));
  EXPECT_EQ(C("NOTA_ENTRADA").AsInteger(), 6210);
  TF_Nota_Entrada_Detalhe_Novo& d = *lista->Detalhe;
  d.MainTable = &q;
  q.Edit();
  d.FormShowDetalhe(&d);
  bool linha = false, despesas = false;
  dialogs->On("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form& f) {
    auto& t = static_cast<Item&>(f);
    EXPECT_TRUE(t.TabSheet2->TabVisible());
    dialogs->On("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo", [&](ui::Form& g) {
      auto& c = static_cast<Custo&>(g);
      db::DataSet& l = t.Q_Objeto_Custo_Empenho;
      EXPECT_EQ(l.FieldByName("VALOR").AsFloat(), 3000);
      EXPECT_TRUE(c.gpbFrotas->Visible());  // diesel is the company's fuel, the category asks for the truck
      l.FieldByName("CODIGO_EMPENHO").SetValue(db::Value(13161));
      c.DBEdit2Exit(c.DBEdit2);
      l.FieldByName("CODIGO_BEM").SetValue(db::Value(13161));
      c.DBEdit4Exit(c.DBEdit4);  // the truck's cost object comes with it
      EXPECT_EQ(l.FieldByName("CODIGO_OBJETO_CUSTO").AsInteger(), 13161);
      EXPECT_EQ(l.FieldByName("DESCRICAO_BEM").AsString(), "Caminhão boiadeiro Volvo FH 540");
      l.FieldByName("VALOR").SetValue(db::Value(900));
      l.FieldByName("QUANTIDADE_COMBUSTIVEL").SetValue(db::Value(150));
      l.FieldByName("KM_ATUAL").SetValue(db::Value(182340));
      c.Grava();
      linha = true;
      return ui::mrOk;
    });
    t.b_add_obj_custo_empenhoClick(t.b_add_obj_custo_empenho);
    dialogs->On("TF_Nota_Entrada_Detalhe_Item_Despesa_Novo", [&](ui::Form& g) {
      auto& e = static_cast<Despesas&>(g);
      EXPECT_EQ(e.Q_ViagemDespesa.RecordCount(), 3);
      e.Marca(1);
      e.btnGravarClick(e.btnGravar);
      despesas = true;
      return ui::mrOk;
    });
    t.btnDespesa->SetEnabled(true);
    t.btnDespesaClick(t.btnDespesa);
    EXPECT_EQ(t.Q_Objeto_Custo_Empenho.RecordCount(), 4);
    EXPECT_EQ(t.Q_Total_Custo.FieldByName("A_DISTRIBUIR").AsFloat(), 0);
    t.MainTable->CancelUpdates();
    if (t.MainTable->State() != db::DataSetState::Browse) t.MainTable->Cancel();
    return ui::mrCancel;
  });
  F_Nota_Entrada_Detalhe_Item_Novo->AlteraRegistro(d.Q_Item_Entrada);
  EXPECT_TRUE(linha);
  EXPECT_TRUE(despesas);
  EXPECT_EQ(session_->QueryValue("SELECT SUM(VALOR) FROM TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA"
                                 " WHERE SEQUENCIAL_NOTA_ENTRADA = 131621").AsFloat(), 3000);
  EXPECT_EQ(session_->QueryValue("SELECT COUNT(*) FROM TALVO_FIS.CTE_VIAGEM_DESPESA WHERE CODIGO_FORNECEDOR = 13161"
                                 " AND ID_OBJETO_CUSTO_ITEM_ENTRADA IS NOT NULL").AsInteger(), 3);
}

// Draft 6240 waits for its 1.500,00 to be apportioned; the table 13241 gives Abate 60 % and
// Desossa 40 % on the commitment 6241 and its account, and the balance of 0 releases the payables.
TEST_F(NotaEntradaDemo, TheServicesDraftIsApportionedByTheDemoTable) {
  db::Query& q = lista->Q_Nota_Entrada;
  ASSERT_TRUE(q.Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(132401)));
  EXPECT_EQ(C("NOTA_ENTRADA").AsInteger(), 6240);
  TF_Nota_Entrada_Detalhe_Novo& d = *lista->Detalhe;
  d.MainTable = &q;
  q.Edit();
  d.FormShowDetalhe(&d);
  EXPECT_TRUE(d.GrCusto->Visible());
  EXPECT_EQ(d.Q_Total_Custo.FieldByName("A_DISTRIBUIR").DisplayText(), "1.500,00");
  EXPECT_FALSE(d.b_add_vencimento->Enabled());
  d.Edit2->SetText("13241");
  ui::testing::ScriptedMessages::Expectation e;
  e.kind = ui::MessageKind::MessageDlg;
  e.text = "Deseja incluir a Distribuição Financeira com base na Tabela Manutenção abate e desossa?";
  e.answer = ui::mrYes;
  messages->Expect(e);
  d.SpeedButton3Click(d.SpeedButton3);
  std::string linhas;
  auto st = session_->Prepare("SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL, VALOR"
                              "  FROM TALVO_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = 132401"
                              " ORDER BY ID_NOTA_ENTRADA_CUSTO");
  while (st.Step())
    for (int i = 0; i < 4; ++i) linhas += st.Column(i).AsString() + (i == 3 ? "\n" : "|");
  EXPECT_EQ(linhas, "6241|7241|132402|900\n6241|7242|132402|600\n");
  EXPECT_EQ(d.Q_Total_Custo.FieldByName("A_DISTRIBUIR").DisplayText(), "0,00");
  EXPECT_TRUE(d.b_add_vencimento->Enabled());
  q.Cancel();
}

}  // namespace

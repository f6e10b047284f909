// The demo company's registry: every document and state registration passes
// the registry's own checks, ids 1-10 are active client companies, and the
// demo user finds, opens and saves an entity there.
#include <unistd.h>

#include <QRadioButton>
#include <filesystem>
#include <set>

#include "database/Schema.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO_Checks.h"
#include "foundation/tests/DemoSessionTest.h"
#include "platform/db/Connection.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/testing/ScreenTest.h"
#include "registry/U_Entidade2.h"
#include "registry/U_Entidade2_Cliente.h"
#include "registry/U_Entidade2_Cliente_Solicitacao_Credito.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/roles/U_Entidade2_Detalhe_Funcionario_Empresa.h"
#include "registry/roles/U_Entidade2_Funcionario.h"

namespace fs = std::filesystem;

namespace {

// Adds nothing to the demo session fixture; it gives these tests a suite name of their own.
class DemoRegistro : public DemoSessionTest {};

}  // namespace

TEST_F(DemoRegistro, DocumentsAndRegistrationsAreValidAndTheFirstTenAreActiveClientCompanies) {
  // The columns are read by position below, from 0 for the id to 5 for the active flag, so a
  // change in this list must be carried into the Column calls.
  auto q = session_->Prepare("SELECT ID_ENTIDADE, TIPO_ENTIDADE, CPF_CNPJ, RG_INSCRICAO, UF, ATIVA FROM TALVO_VEN.ENTIDADE"
                             " WHERE ID_ENTIDADE < 100 ORDER BY ID_ENTIDADE");
  int n = 0, pessoas = 0, exterior = 0, inativas = 0;
  while (q.Step()) {
    ++n;
    const int id = static_cast<int>(q.Column(0).AsInteger());
    const std::string tipo = q.Column(1).AsString(), doc = q.Column(2).AsString();
    if (tipo == "J") {
      EXPECT_TRUE(CnpjValido(doc)) << id << " " << doc;
    }
    if (tipo == "F") {
      ++pessoas;
      // Two conditions are needed: a number of eleven equal digits, such as 111.111.111-11,
      // satisfies the check-digit arithmetic and is caught only by the test for repetition.
      EXPECT_TRUE(CpfDigitosCorretos(doc) && !CpfDigitosRepetidos(doc)) << id << " " << doc;
    }
    if (tipo == "E") ++exterior;
    // Foreign entities are left out because a state registration does not apply to them. The state
    // is passed along since the rule differs from state to state, and 0 is the result for an
    // accepted number.
    if (tipo != "E") {
      EXPECT_EQ(ValidaInscricaoEstadual(q.Column(3).AsString(), q.Column(4).AsString()), 0) << id;
    }
    if (q.Column(5).AsInteger() == 0) ++inativas;
    if (id <= 10) {
      EXPECT_EQ(tipo, "J") << id;
      EXPECT_EQ(q.Column(5).AsInteger(), 1) << id;
    }
  }
  EXPECT_EQ(n, 40);
  EXPECT_GE(pessoas, 10);
  EXPECT_EQ(exterior, 1);
  EXPECT_EQ(inativas, 1);
  // The loop proved that ids 1 to 10 are active companies; this proves that the client codes 1 to
  // 10 exist as well.
  EXPECT_EQ(session_->QueryValue("SELECT COUNT(*) FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE BETWEEN 1 AND 10").AsInteger(), 10);
  EXPECT_EQ(session_->QueryValue("SELECT COUNT(DISTINCT ID_TIPO_ENTIDADE) FROM TALVO_VEN.RELACIONAMENTO_ENTIDADE").AsInteger(), 9);
  EXPECT_EQ(session_->QueryValue("SELECT CODIGO_PAIS_EMPRESA FROM TALVO.CONFIG_TALVO").AsInteger(), 55);
}

// Every CNPJ and CPF the demo stores, in any role (clients, carriers, insurers, electronic
// documents, pre-registrations), has its check digits: a clerk who opens and saves one is not
// stopped, and no note or manifest names a document the authority refuses.
TEST_F(DemoRegistro, EveryDocumentTheDemoStoresHasItsCheckDigits) {
  // Table and column pairs are pasted into the SQL text below, so they have to be constants. A new
  // column that stores a document is covered by adding its pair here.
  const char* const colunas[][2] = {
      {"TALVO_VEN.ENTIDADE", "CPF_CNPJ"},
      {"TALVO_VEN.ENTIDADE_PRE_CADASTRO", "CPF_CNPJ"},
      {"TALVO_FIN.CLIENTE", "CGC"},
      {"TALVO_FIN.CLIENTE", "CGC_MATRIZ"},
      {"TALVO_FIN.CLIENTE", "CNPJ_COBRANCA"},
      {"TALVO_FIN.LOCAL_ENTREGA", "CNPJ_COBRANCA"},
      {"TALVO_FIN.REPRESENTANTE", "CGC_CPF"},
      {"TALVO_MAT.FORNECEDOR", "CGC"},
      {"TALVO_VEN.TRANSPORTADORA", "CGC"},
      {"TALVO_FIS.EMPRESA", "CNPJ"},
      {"TALVO_FIS.SEGURADORA", "CNPJ"},
      {"TALVO_COOP.PROPRIEDADE_RURAL", "CNPJ"},
      {"TALVO_FRO.PROPRIETARIO", "CNPJ_CPF"},
      {"TALVO_FIS.CTE", "EMITENTE_CNPJ"},
      {"TALVO_FIS.CTE", "REMETENTE_CNPJ"},
      {"TALVO_FIS.CTE", "DESTINATARIO_CNPJ"},
      {"TALVO_FIS.CTE", "TOMADOR_CNPJ"},
      {"TALVO_FIS.MDFE", "EMITENTE_CNPJ"},
      {"TALVO_FIS.MDFE_CIOT", "RESPONSAVEL_CNPJ"},
      {"TALVO_FIS.MDFE_SEGURO", "SEGURADORA_CNPJ"},
      {"TALVO_FIS.MDFE_SEGURO", "RESPONSAVEL_CNPJ"},
      {"TALVO_FIS.MDFE_CONTRATANTE", "CNPJ"},
      {"TALVO_NFE.NOTA_FISCAL", "CNPJ_CPF_DEST"},
  };
  int cnpjs = 0;
  for (const auto& [tabela, coluna] : colunas) {
    auto q = session_->Prepare(std::string("SELECT DISTINCT ") + coluna + " FROM " + tabela + " WHERE " + coluna +
                               " IS NOT NULL");
    while (q.Step()) {
      const std::string doc = q.Column(0).AsString();
      // Keeps the digits alone, so that formatted and plain values are judged alike:
      // "22.333.444/0001-81" becomes 14 digits and is checked as a CNPJ. Eleven digits are checked
      // as a CPF, and values of another length are passed over.
      std::string digitos;
      for (char ch : doc)
        if (ch >= '0' && ch <= '9') digitos += ch;
      if (digitos.size() == 14) {
        ++cnpjs;
        EXPECT_TRUE(CnpjValido(digitos)) << tabela << "." << coluna << " " << doc;
      } else if (digitos.size() == 11) {
        EXPECT_TRUE(CpfDigitosCorretos(digitos) && !CpfDigitosRepetidos(digitos)) << tabela << "." << coluna << " " << doc;
      }
    }
  }
  // Without a lower limit the test would also pass on empty tables, where the loops above check
  // nothing.
  EXPECT_GT(cnpjs, 60);
}

TEST_F(DemoRegistro, TheDemoUserFindsOpensAndSavesAnEntity) {
  auto* lista = app->CreateForm<TF_Entidade2>();
  lista->DoShowing();
  EXPECT_TRUE(lista->B_PreCadastro->Visible());
  lista->Word_Search->SetText("Boa Compra");
  lista->rgCaixa->SetItemIndex(2);  // as typed: the demo's names are in mixed case
  lista->B_Pesquisa->Click();
  // The search must leave a single row, otherwise "Boa Compra" would no longer single out one
  // entity of the demo.
  ASSERT_EQ(lista->qryEntidades.RecordCount(), 1);
  lista->resize(960, 560);
  // An empty search text brings the whole list back, so the picture shows a filled grid and not
  // the single row found before.
  lista->Word_Search->SetText("");
  lista->B_Pesquisa->Click();
  lista->Show();
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(lista, "TF_Entidade2").empty());
  // The change button opens the current row, so the cursor is placed on entity 1 first.
  lista->qryEntidades.Locate("ID_ENTIDADE", db::Value(1));

  dialogs->On("TF_Entidade2_Detalhe", [](ui::Form& form) {
    auto& d = static_cast<TF_Entidade2_Detalhe&>(form);
    // Role values are taken as running from 0 up to teQuantidade without gaps, which is what lets
    // the loop counter be cast to the role type.
    for (int i = 0; i < teQuantidade; ++i)
      EXPECT_TRUE(d.rb(static_cast<TTipoEntidade>(i))->isEnabled()) << "the demo user registers every role";
    d.qryEntidade.Edit();
    d.qryEntidade.FieldByName("FANTASIA").SetAsString("Boa Compra Atacado");
    d.B_Grava->Click();
    // Returns the result that the save button set on the form, so the dialog closes as it would
    // after a real save.
    return d.GetModalResult();
  });
  lista->B_Altera->Click();
  EXPECT_EQ(dialogs->Count("TF_Entidade2_Detalhe"), 1);
  EXPECT_FALSE(session_->InTransaction()) << "the dialog's transaction is committed at close";
  EXPECT_EQ(session_->QueryValue("SELECT FANTASIA FROM TALVO_VEN.ENTIDADE WHERE ID_ENTIDADE = 1").AsString(), "Boa Compra Atacado");
  // One save writes the new name in two places: the entity's FANTASIA and the client role's
  // NOME_FANTAZIA. Both are read back from the database and not from the form.
  EXPECT_EQ(session_->QueryValue("SELECT NOME_FANTAZIA FROM TALVO_FIN.CLIENTE WHERE ID_ENTIDADE = 1").AsString(),
            "Boa Compra Atacado");
  ui::Free(lista);
}

// The search in its default mode finds the carrier however the clerk types its
// name: the case chosen applies to the column as well as to the text typed; the
// field list shows titles; "Idêntico" compares as typed.
TEST_F(DemoRegistro, TheSearchFindsTheCarrierByPantanalInEveryModeThatShould) {
  auto* lista = app->CreateForm<TF_Entidade2>();
  lista->DoShowing();
  EXPECT_EQ(lista->ComboBox1->Text(), "Razão Social");
  // Walks the whole result and gathers the names in a set, so equal names count once and count()
  // below can give only 0 or 1. It leaves the cursor at the end of the list.
  auto nomes = [&] {
    std::set<std::string> r;
    for (lista->qryEntidades.First(); !lista->qryEntidades.Eof(); lista->qryEntidades.Next())
      r.insert(lista->qryEntidades.FieldByName("NOME").AsString());
    return r;
  };
  // With upper or lower case chosen, both sides are converted, so "PANTANAL" finds the name in
  // mode 1. As typed, "Pantanal" matches the stored name and "pantanal" does not, because the
  // stored P is a capital.
  const struct {
    const char* texto;
    int caixa;  // 0 upper, 1 lower, 2 as typed
    bool acha;
  } casos[] = {{"pantanal", 0, true}, {"PANTANAL", 0, true}, {"Pantanal", 0, true}, {"pantanal", 1, true},
               {"PANTANAL", 1, true}, {"Pantanal", 2, true},  {"pantanal", 2, false}};
  for (const auto& c : casos) {
    lista->ComboBox2->SetText("Contendo");
    lista->Word_Search->SetText(c.texto);
    lista->rgCaixa->SetItemIndex(c.caixa);
    lista->B_Pesquisa->Click();
    EXPECT_EQ(nomes().count("Transportes Rota Pantanal Ltda"), c.acha ? 1u : 0u) << c.texto << " " << c.caixa;
  }
  // The same with the fantasy name, chosen by its title.
  lista->ComboBox1->SetText("Nome Fantasia");
  // The text is matched against the fantasy name, while nomes() reads NOME. The expected value is
  // therefore the corporate name of the entity that was found.
  lista->Word_Search->SetText("pantanal carnes");
  lista->rgCaixa->SetItemIndex(0);
  lista->B_Pesquisa->Click();
  EXPECT_EQ(nomes(), (std::set<std::string>{"Distribuidora de Carnes Pantanal S/A"}));
  ui::Free(lista);
}

TEST_F(DemoRegistro, TheClientFormShowsTheDemoClientsListsAndTheAgribusinessSimulator) {
  // The company is set before the forms are created; the simulator button expected below belongs
  // to company 2's line of business.
  session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(2); END;");
  auto* d = app->CreateForm<TF_Entidade2_Detalhe>();
  d->PreparaDetalhe(1, false);
  d->situacao = "A";
  d->DoShowing();
  // The role has to be selected before the button is clicked, because that button opens the form
  // of the selected role.
  d->SelecionaTipo(teCliente);
  // The handler checks the lists while the client form is open, then opens the credit request from
  // it. That inner dialog has a handler of its own, registered just before its button is clicked.
  dialogs->On("TF_Entidade2_Cliente", [this](ui::Form& form) {
    auto& c = static_cast<TF_Entidade2_Cliente&>(form);
    EXPECT_EQ(c.qryCliente.FieldByName("DESCRICAO_SITUACAO").AsString(), "NORMAL");
    EXPECT_EQ(c.qryCliente.FieldByName("INFO_SITUACAO").AsString(), "Aprovado");
    // Two places of its own and the two the orders demo delivers order 5001 to.
    EXPECT_EQ(c.qryLocalEntrega.RecordCount(), 4);
    EXPECT_EQ(c.Q_Entidade2_Proprietario.RecordCount(), 2);
    EXPECT_EQ(c.Q_Limite.RecordCount(), 3) << "the first limit, a refused raise and today's request from an order";
    EXPECT_EQ(c.Q_Documentacao.RecordCount(), 2);
    EXPECT_TRUE(c.tsCredito->TabVisible());
    EXPECT_TRUE(c.panLimiteCredito->Visible());
    // Preferences: the inactive label layout is linked but not listed; the orders demo adds the slip
    // its orders of this client are paid with and the checkout demo the card link to the client's two kinds.
    EXPECT_EQ(c.Q_Especie_Cobranca.RecordCount(), 4);
    EXPECT_EQ(c.Q_Instrucao_Cliente.RecordCount(), 2);
    EXPECT_EQ(c.Q_Modelo_Etiqueta.RecordCount(), 1);
    EXPECT_EQ(c.Q_Categoria_Pedido_Cliente.RecordCount(), 2);
    EXPECT_EQ(c.Q_TabelaPreco.RecordCount(), 2);
    EXPECT_EQ(c.Q_CNAECliente.RecordCount(), 1);
    EXPECT_TRUE(c.Q_Cliente_Linha.Locate("CODIGO_LINHA", db::Value(10)));
    EXPECT_EQ(c.Q_Cliente_Linha.FieldByName("SIF_BLOQUEADO").AsString(), "1940, 4507");
    EXPECT_EQ(c.qryCliente.FieldByName("DESCRICAO_TIPO_TABELA").AsString(), "VENDA");
    EXPECT_EQ(c.qryCliente.FieldByName("CONTA").AsString(), "1.1.2.01.0001");
    dialogs->On("TF_Entidade2_Cliente_Solicitacao_Credito", [](ui::Form& f) {
      EXPECT_TRUE(static_cast<TF_Entidade2_Cliente_Solicitacao_Credito&>(f).b_simulador->Visible()) << "company 2 is AGRI";
      return ui::mrCancel;
    });
    c.b_modifica_solicitacao->Click();
    return ui::mrCancel;
  });
  // Registered before the click because the question comes while the client form closes. Answering
  // no leaves the client as it was.
  messages->ExpectBox("Deseja gravar os dados?", "Mensagem", ui::IDNO);
  d->bbEditTipoEntidade->Click();
  EXPECT_EQ(dialogs->Count("TF_Entidade2_Cliente"), 1);
  // The client of the type with standard tables holds the type's list.
  EXPECT_EQ(session_->QueryValue("SELECT SEQUENCIAL_TABELA_PRECO || ':' || PADRAO FROM TALVO_FIN.CLIENTE_TABELA_PRECO"
                                 " WHERE CODIGO_CLIENTE = 6")
                .AsString(),
            "902:1");
  EXPECT_EQ(session_->QueryValue("SELECT COUNT(*) FROM TALVO_FIN.ANEXO_CLIENTE WHERE CODIGO_CLIENTE = 1").AsInteger(), 1);
  // The client kept by another system opens read-only.
  d->PreparaDetalhe(9, false);
  d->SelecionaTipo(teCliente);
  dialogs->On("TF_Entidade2_Cliente", [](ui::Form& form) {
    auto& c = static_cast<TF_Entidade2_Cliente&>(form);
    EXPECT_TRUE(c.dbeContato->ReadOnly());
    EXPECT_FALSE(c.B_Grava->Enabled());
    // Ends the edit so that the form closes without the question about saving; no answer is
    // registered for one here.
    c.qryCliente.Cancel();
    return ui::mrCancel;
  });
  d->bbEditTipoEntidade->Click();
  // The count goes on from the first opening, so the second one makes it 2.
  EXPECT_EQ(dialogs->Count("TF_Entidade2_Cliente"), 2);
  ui::Free(d);
}

TEST_F(DemoRegistro, TheDemoUserRevokesAndGrantsAnEmployeesRightThroughTheCompanyList) {
  auto* d = app->CreateForm<TF_Entidade2_Detalhe>();
  d->PreparaDetalhe(21, false);
  d->situacao = "A";
  d->DoShowing();
  d->SelecionaTipo(teFuncionario);
  // Reads the stored right afresh on each call, so the checks see what the save wrote and not what
  // the form shows.
  auto gerar = [this] {
    return session_->QueryValue("SELECT PERMITE_GERAR_ROM_TELA_PEDIDO FROM TALVO_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 21")
        .AsInteger();
  };
  // The right must be granted at the start. Otherwise the first pass, which removes it, would
  // change nothing and the save button would stay disabled.
  ASSERT_EQ(gerar(), 1);
  // Revokes first and grants again, so each pass is a real change and the employee ends with the
  // right held at the start.
  for (bool marca : {false, true}) {
    SCOPED_TRACE(marca);
    // Captures by reference, including the pass's own value. That holds because the dialog opens
    // and closes inside the click made in the same pass.
    dialogs->On("TF_Entidade2_Detalhe_Funcionario_Empresa", [&](ui::Form& form) {
      auto& l = dynamic_cast<TF_Entidade2_Detalhe_Funcionario_Empresa&>(form);
      EXPECT_EQ(l.MainTable.RecordCount(), 2) << "Paulo works in both companies";
      // The employee has a row for each of two companies; the change button opens the one located
      // here.
      EXPECT_TRUE(l.MainTable.Locate("CODIGO_EMPRESA", db::Value(1)));
      dialogs->On("TF_Entidade2_Funcionario", [&](ui::Form& ff) {
        auto& f = dynamic_cast<TF_Entidade2_Funcionario&>(ff);
        EXPECT_EQ(f.F("USERNAME").AsString(), "DEMO");
        if (!database::TestsOnServer()) {  // the server's demo grants no TALVO_ADMIN
          EXPECT_TRUE(f.tbsPermissoes->TabVisible()) << "the demo user administers the rights";
        }
        EXPECT_EQ(f.qryFuncSubordinado.RecordCount(), 1);
        EXPECT_EQ(f.qryFuncEmpresa.RecordCount(), 1);
        EXPECT_FALSE(f.B_Grava->Enabled()) << "nothing changed yet";
        f.Caixa("ckbPermiteGerarRomaneioPedido")->SetChecked(marca);
        EXPECT_TRUE(f.B_Grava->Enabled()) << "the change enables the save";
        f.B_Grava->Click();
        return ui::mrOk;
      });
      l.B_Altera->Click();
      // The list itself is closed by cancelling: the employee form has already saved, as the
      // stored value read after the click shows.
      return ui::mrCancel;
    });
    d->bbEditTipoEntidade->Click();
    EXPECT_EQ(gerar(), marca ? 1 : 0);
  }
  ui::Free(d);
}

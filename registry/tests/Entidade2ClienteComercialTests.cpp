// The client role form's commercial tabs: commercial information, sales
// agents and their dialog, occurrences and blocks, network, dependants,
// contacts, rural properties with their dialogs, Suframa and point of sale,
// supplier information, commercial sections and certificates.
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <functional>
#include <vector>

#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_TALVO_Arquivos.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/DelphiDate.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Screenshot.h"
#include "registry/ServicosRegistro.h"
#include "registry/U_Entidade2_Cliente.h"
#include "registry/U_Entidade2_Cliente_Agente.h"
#include "registry/U_Entidade2_Cliente_CND.h"
#include "registry/U_Entidade2_Cliente_Detalhe_Historico_Ocorrencia.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/U_PropriedadeRuralDetalhe.h"
#include "registry/U_PropriedadeRuralFilhos.h"
#include "registry/tests/ClienteFormFixture.h"

namespace {

// Fixture for the commercial tabs: one client in region 3, two companies and replaced hooks, so
// that no outside program or role form is started. Tests add their own rows first and then open
// the form, because its lists are read when it opens.
class Comercial : public ClienteFormTest {
protected:
  // The base class runs first because the session and the user name it provides are used below.
  // The hooks are replaced before the rows are written, and the client's own data comes last
  // because it refers to the rows above it.
  void SetUp() override {
    ClienteFormTest::SetUp();
    // The hook is shared beyond this test, so its value is kept here and put back in TearDown.
    representanteAnterior_ = AbreRepresentanteSomenteLeitura();
    // Records the path and reports success instead of opening it, so a test can compare what would
    // have been opened.
    AbreNoShell() = [this](const std::string& alvo) {
      abertos_.push_back(alvo);
      return true;
    };
    // With no hook set, the details button has no form to open. One test relies on this to see the
    // notice that the function is not available.
    AbreRepresentanteSomenteLeitura() = nullptr;
    UsaPesquisas();
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES (1, 'FRIGORIFICO', 'FRIG')");
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES (2, 'AGRO', 'AGRI')");
    // Company 1 is current by default and is not in agriculture. The property test switches to
    // company 2, whose line of business is AGRI, before it opens the form.
    Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    Sql("INSERT INTO TALVO_FIN.SITUACAO_CLIENTE VALUES (11, 1, 'NORMAL')");
    Sql("INSERT INTO TALVO_FIN.TIPO_CADASTRO (ID_TIPO_CADASTRO, CODIGO, DESCRICAO) VALUES (21, 1, 'VAREJO')");
    Sql("INSERT INTO TALVO_FIN.TIPO_CADASTRO_USUARIO VALUES (21, '" + usuario_ + "')");
    Sql("INSERT INTO TALVO_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (3, 'CAPITAL')");
    Entidade(1, "SUPERMERCADO BOA COMPRA LTDA", "J", "22.333.444/0001-81");
    Papel(1, 1);
    // Region 3 matters to the agent tests: agents linked to region 3 belong to this client's
    // region, while one linked to region 9 draws a warning.
    Sql("UPDATE TALVO_FIN.CLIENTE SET SEQUENCIAL_SITUACAO_CLIENTE = 11, ID_TIPO_CADASTRO = 21, TIPO_TROCA = 'CH',"
        " ESPECIE_PAGAMENTO = 'CO', CEP_COBRANCA = '79002-000', CGC = '22.333.444/0001-81', SEQUENCIAL_REGIAO_VENDA = 3,"
        " RAZAO_SOCIAL = 'SUPERMERCADO BOA COMPRA LTDA' WHERE ID_ENTIDADE = 1");
  }
  // Puts the shared hook back before the base class ends, so a handler that refers to this test's
  // variables is not left for another test.
  void TearDown() override {
    AbreRepresentanteSomenteLeitura() = representanteAnterior_;
    ClienteFormTest::TearDown();
  }
  // A lookup answered by cancelling; `oferecidos` receives the column of every row offered.
  void Oferece(const std::string& coluna, std::vector<std::string>* oferecidos) {
    // The column name is copied, but the vector is held by pointer, so it must live as long as
    // lookups can open. It is cleared at each opening and therefore holds the rows of the last
    // lookup, not of all of them.
    dialogs->On("TF_PesquisaGlobal5", [=, this](ui::Form& form) {
      auto& q = dynamic_cast<TF_PesquisaGlobal5&>(form).Query;
      operador_ = dynamic_cast<TF_PesquisaGlobal5&>(form).ComboBox2->Text();
      oferecidos->clear();
      for (q.First(); !q.Eof(); q.Next()) oferecidos->push_back(q.FieldByName(coluna).AsString());
      return ui::mrCancel;
    });
  }
  // Uses one number both as entity id and as agent code, so a test can compare the entity shown
  // with the agent's code directly. The entity and the agent start with the same fantasy name; a
  // test that must tell them apart changes one of them.
  void Agente(int id, const std::string& nome) {
    Entidade(id, nome, "F", "529.982.247-25");
    Sql("UPDATE TALVO_VEN.ENTIDADE SET FANTASIA = '" + nome + "' WHERE ID_ENTIDADE = " + std::to_string(id));
    Sql("INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, NOME_FANTASIA) VALUES (" +
        std::to_string(id) + ", " + std::to_string(id) + ", '" + nome + "')");
  }

  AbridorRepresentante representanteAnterior_;
  std::string operador_;  // the search operator the last lookup offered first
  // Paths handed to the shell hook since the list was last cleared.
  std::vector<std::string> abertos_;
};

// Client types 14 (own channel 30, channel 31 for service type 2, standard
// price tables) and 15 (no channel); service type 2 with two items.
void Classificadores(db::Connection& s) {
  // Client types have a key and a typed code: code 14 is key 7, code 15 is key 8. An item row
  // lists its key, service type, floor area, staff, level and tray use, so (1, 2, 5, 6, 7, 1)
  // gives service type 2 area 5, staff 6, level 7 and trays on. Service type 4 has no item, for
  // the refusal.
  const char* sql[] = {
      "INSERT INTO TALVO_VEN.CANAL_VENDAS VALUES (30, 'VAREJO')",
      "INSERT INTO TALVO_VEN.CANAL_VENDAS VALUES (31, 'AUTOSSERVICO')",
      "INSERT INTO TALVO_FIN.TIPO_CLIENTE (SEQUENCIAL_TIPO_CLIENTE, CODIGO_TIPO_CLIENTE, DESCRICAO, ID_CANAL_VENDAS,"
      " UTILIZA_TABELA_PRECO_PADRAO, DETALHES) VALUES (7, 14, 'REDE DE SUPERMERCADOS', 30, 1, 'TABELA DA REDE')",
      "INSERT INTO TALVO_FIN.TIPO_CLIENTE (SEQUENCIAL_TIPO_CLIENTE, CODIGO_TIPO_CLIENTE, DESCRICAO) VALUES (8, 15, 'AVULSO')",
      "INSERT INTO TALVO_FIN.TIPO_CLIENTE_CANAL VALUES (7, 2, 31)",
      "INSERT INTO TALVO_VEN.TIPO_ATENDIMENTO VALUES (2, 'AUTOSSERVICO')",
      "INSERT INTO TALVO_VEN.TIPO_ATENDIMENTO VALUES (3, 'BALCAO')",
      "INSERT INTO TALVO_VEN.TIPO_ATENDIMENTO VALUES (4, 'SEM ITENS')",
      "INSERT INTO TALVO_VEN.TIPO_ATENDIMENTO_ITEM VALUES (1, 2, 5, 6, 7, 1)",
      "INSERT INTO TALVO_VEN.TIPO_ATENDIMENTO_ITEM VALUES (2, 2, 8, 9, 7, 0)",
      "INSERT INTO TALVO_VEN.TIPO_ATENDIMENTO_ITEM VALUES (3, 3, 10, 9, 7, 2)",
      "INSERT INTO TALVO_FIN.CLIENTE_METRAGEM VALUES (5, 'ATE 100 M2')",
      "INSERT INTO TALVO_FIN.CLIENTE_METRAGEM VALUES (8, 'ATE 300 M2')",
      "INSERT INTO TALVO_FIN.CLIENTE_METRAGEM VALUES (10, 'BALCAO')",
      "INSERT INTO TALVO_FIN.CLIENTE_FUNCIONARIOS VALUES (6, 'ATE 5')",
      "INSERT INTO TALVO_FIN.CLIENTE_FUNCIONARIOS VALUES (9, 'ATE 20')",
      "INSERT INTO TALVO_FIN.CLIENTE_NIVEIS VALUES (7, 'A')",
      "INSERT INTO TALVO_FIN.CLIENTE_NIVEIS VALUES (12, 'B')",
      "INSERT INTO TALVO_FIN.CLIENTE_TAMANHO VALUES (1, 'PEQUENO')",
      "INSERT INTO TALVO_VEN.PUBLICO_VENDAS VALUES (1, 'FAMILIAS')"};
  for (const char* q : sql) s.Execute(q);
}

}  // namespace

// --- commercial information ------------------------------------------------------------------------

TEST_F(Comercial, ServiceTypeFillsItsFirstItemAndTheChannelFollowsTypeAndServiceType) {
  // The classifier rows go in before the form opens. The test then sets fields and calls the exit
  // handlers, as if the clerk typed a code and left the field.
  Classificadores(*session_);
  Abre(1);
  C("CODIGO_TIPO_CLIENTE").SetAsInteger(14);
  c->edtTipoClienteExit(c->edtTipoCliente);
  EXPECT_EQ(C("DESCRICAO_TIPO_CLIENTE").AsString(), "REDE DE SUPERMERCADOS");
  EXPECT_EQ(C("DETALHE_TIPO_CLIENTE").AsString(), "TABELA DA REDE");
  // Service type 2 has two items and the first one fills the fields: area 5, staff 6, level A. The
  // channel is 31, from the client type's row for this service type, and not the type's own
  // channel 30.
  C("ID_TIPO_ATENDIMENTO").SetAsInteger(2);
  c->edtTipoAtendimentoExit(c->edtTipoAtendimento);
  EXPECT_EQ(C("ID_CLIENTE_METRAGEM").AsInteger(), 5);
  EXPECT_EQ(C("DESCRICAO_CLIENTE_METRAGEM").AsString(), "ATE 100 M2");
  EXPECT_EQ(C("ID_CLIENTE_FUNCIONARIOS").AsInteger(), 6);
  EXPECT_EQ(C("DESCRICAO_CLIENTE_FUNCIONARIO").AsString(), "ATE 5");
  EXPECT_EQ(C("NIVEL").AsString(), "A");
  EXPECT_EQ(C("BANDEJADO").AsInteger(), 1);
  EXPECT_EQ(C("DESCRICAO_CANAL_VENDAS").AsString(), "AUTOSSERVICO");
  // Cleared: area, staff and level go, tray use stays, the type's own channel comes back.
  C("ID_TIPO_ATENDIMENTO").Clear();
  c->edtTipoAtendimentoExit(c->edtTipoAtendimento);
  // Both forms of emptiness are accepted, since a cleared number is null while a description may
  // be an empty text.
  for (const char* campo : {"ID_CLIENTE_METRAGEM", "ID_CLIENTE_FUNCIONARIOS", "ID_CLIENTE_NIVEIS",
                            "DESCRICAO_CLIENTE_METRAGEM", "NIVEL", "DESCRICAO_TIPO_ATENDIMENTO"})
    EXPECT_TRUE(C(campo).IsNull() || C(campo).AsString().empty()) << campo;
  EXPECT_EQ(C("BANDEJADO").AsInteger(), 1);
  EXPECT_EQ(C("ID_CANAL_VENDAS").AsInteger(), 30);

  // The channel: the type's row for the service type, else the type's own, else none.
  struct Caso {
    int tipo, atendimento;
    const char* canal;
  } casos[] = {{14, 2, "AUTOSSERVICO"}, {14, 3, "VAREJO"}, {15, 2, ""}};
  // Type 14 with service type 3 has no channel row of its own and falls back to channel 30,
  // "VAREJO". Type 15 has neither, so the description must end empty.
  for (const auto& k : casos) {
    C("CODIGO_TIPO_CLIENTE").SetAsInteger(k.tipo);
    C("ID_TIPO_ATENDIMENTO").SetAsInteger(k.atendimento);
    // A text that no case expects is put in first. It shows that BuscaCanalVendas really writes
    // the description, and that it clears it when there is no channel.
    C("DESCRICAO_CANAL_VENDAS").SetAsString("ANTES");
    c->BuscaCanalVendas();
    EXPECT_EQ(C("DESCRICAO_CANAL_VENDAS").AsString(), k.canal) << k.tipo << "/" << k.atendimento;
  }

  // Refusals: a service type without a client type, without items; an unknown type warns once.
  C("CODIGO_TIPO_CLIENTE").Clear();
  // The remembered code is set to 0 so that the 2 typed next differs from it and counts as a new
  // entry.
  c->vIdTipoAtendimentoOld = 0;
  C("ID_TIPO_ATENDIMENTO").SetAsInteger(2);
  // The expected message is registered before the handler runs, because the warning appears inside
  // it.
  messages->ExpectDlg("É Necessário informar o Tipo de Cliente!", ui::mtWarning, ui::mbOK);
  EXPECT_TRUE(Para([&] { c->edtTipoAtendimentoExit(c->edtTipoAtendimento); }));
  C("CODIGO_TIPO_CLIENTE").SetAsInteger(14);
  C("ID_TIPO_ATENDIMENTO").SetAsInteger(4);
  messages->ExpectDlg("Itens do Tipo de Atendimento não Cadastrado!", ui::mtWarning, ui::mbOK);
  EXPECT_TRUE(Para([&] { c->edtTipoAtendimentoExit(c->edtTipoAtendimento); }));
  // No client type has code 99. The first exit warns and stops; the second, with the code
  // unchanged, must pass silently, so no message is registered for it.
  C("CODIGO_TIPO_CLIENTE").SetAsInteger(99);
  messages->ExpectDlg("Tipo Cliente não Cadastrado!", ui::mtWarning, ui::mbOK);
  EXPECT_TRUE(Para([&] { c->edtTipoClienteExit(c->edtTipoCliente); }));
  EXPECT_FALSE(Para([&] { c->edtTipoClienteExit(c->edtTipoCliente); })) << "the same unknown code warns once";
}

// Floor area and staff must come from an item of the client's service type. The level has only to
// exist, and size and sales public are tried here with unknown codes alone.
TEST_F(Comercial, FloorAreaAndStaffAreLimitedToTheServiceTypesItemsTheLevelIsNot) {
  Classificadores(*session_);
  // The client is stored with key 7, which is type code 14, and service type 2. The lookups can
  // then be limited as soon as the form opens.
  Sql("UPDATE TALVO_FIN.CLIENTE SET SEQUENCIAL_TIPO_CLIENTE = 7, ID_TIPO_ATENDIMENTO = 2 WHERE CODIGO_CLIENTE = 1");
  Abre(1);
  std::vector<std::string> oferecidos;
  Oferece("Código", &oferecidos);
  c->btnMetragem->Click();
  ui::Application::ProcessMessages();
  // Areas 5 and 8 belong to the two items of service type 2. Area 10 exists too, but for service
  // type 3, so it must not be offered.
  EXPECT_EQ(oferecidos, (std::vector<std::string>{"5", "8"}));
  EXPECT_EQ(operador_, "Contendo");
  c->btnFuncionarios->Click();
  ui::Application::ProcessMessages();
  EXPECT_EQ(oferecidos, (std::vector<std::string>{"6", "9"}));
  struct Caso {
    const char* campo;
    int codigo;
    const char* aviso;  // nullptr: accepted
  } casos[] = {{"ID_CLIENTE_METRAGEM", 8, nullptr},
               {"ID_CLIENTE_METRAGEM", 10, "Metragem Cliente não Cadastrada para este Tipo de Atendimento!"},
               {"ID_CLIENTE_FUNCIONARIOS", 9, nullptr},
               {"ID_CLIENTE_FUNCIONARIOS", 77, "Funcionário Cliente não Cadastrado!"},
               {"ID_CLIENTE_NIVEIS", 12, nullptr},
               {"ID_CLIENTE_NIVEIS", 77, "Níveis Cliente não Cadastrado!"},
               {"ID_CLIENTE_TAMANHO", 77, "Tamanho Cliente não Cadastrado!"},
               {"ID_PUBLICO_VENDAS", 77, "Publico Vendas não Cadastrado!"}};
  // Area 10 is refused because it belongs to another service type, while level 12 is accepted
  // although no item uses it. Code 77 exists in none of the lists.
  for (const auto& k : casos) {
    C(k.campo).SetAsInteger(k.codigo);
    if (k.aviso) messages->ExpectDlg(k.aviso, ui::mtWarning, ui::mbOK);
    const std::string campo = k.campo;
    // The field name selects the one exit handler that belongs to the case, so each round checks a
    // single field.
    const bool parou = Para([&] {
      if (campo == "ID_CLIENTE_METRAGEM") c->edtMetragemExit(c->edtMetragem);
      if (campo == "ID_CLIENTE_FUNCIONARIOS") c->edtFuncionariosExit(c->edtFuncionarios);
      if (campo == "ID_CLIENTE_NIVEIS") c->edtNivelExit(c->edtNivel);
      if (campo == "ID_CLIENTE_TAMANHO") c->edtTamanhoExit(c->edtTamanho);
      if (campo == "ID_PUBLICO_VENDAS") c->edtPublicoExit(c->edtPublico);
    });
    // A case must stop exactly when it has a message: an accepted code that stops is as wrong as a
    // refused one that passes.
    EXPECT_EQ(parou, k.aviso != nullptr) << k.campo << " " << k.codigo;
    // The focus went back to the refused code; leave it empty so moving on asks nothing.
    if (parou) C(k.campo).Clear();
  }
  // Without a service type the floor-area lookup does not open.
  C("ID_TIPO_ATENDIMENTO").Clear();
  messages->ExpectDlg("É Necessário Informar o Tipo de Atendimento!", ui::mtWarning, ui::mbOK);
  c->btnMetragem->Click();
  ui::Application::ProcessMessages();
  // The two lookups opened earlier are still the only ones; the refused click added none.
  EXPECT_EQ(dialogs->Count("TF_PesquisaGlobal5"), 2);
}

// Choosing a type marks the standard list as due, and the save then replaces the client's tables.
// The test closes once without saving, saves once, and then saves a type that has no standard
// list.
TEST_F(Comercial, AStandardTableTypeReplacesThePriceTablesOnlyWhenTheClientIsSaved) {
  Classificadores(*session_);
  // The client starts with its own table 500, while the standard list of type key 7 holds table
  // 501. The number in the stored list therefore tells which of the two is in force.
  Sql("INSERT INTO TALVO_FIN.CLIENTE_TABELA_PRECO VALUES (90, 1, 500, 1)");
  Sql("INSERT INTO TALVO_FIN.TIPO_CLIENTE_TABELA_PRECO VALUES (7, 501, 1)");
  const std::string tabelas = "SELECT SEQUENCIAL_TABELA_PRECO FROM TALVO_FIN.CLIENTE_TABELA_PRECO WHERE CODIGO_CLIENTE = 1";
  // Closed without saving: type and tables stay together.
  Abre(1);
  C("CODIGO_TIPO_CLIENTE").SetAsInteger(14);
  c->edtTipoClienteExit(c->edtTipoCliente);
  // Leaving the type field only sets this flag. The stored list is still 500, which is what makes
  // closing without saving harmless.
  EXPECT_TRUE(c->V_UtilizaTabelaPrecoPadrao);
  EXPECT_EQ(Lista(tabelas), "500") << "nothing before the save";
  messages->ExpectBox("Deseja gravar os dados?", "Mensagem", ui::IDNO);
  c->B_Sair->Click();
  ui::Application::ProcessMessages();
  Fecha();
  EXPECT_EQ(Lista(tabelas), "500");
  // The client had no type before, so a null here shows that the typed code 14 was dropped
  // together with its tables.
  EXPECT_TRUE(session_->QueryValue("SELECT SEQUENCIAL_TIPO_CLIENTE FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = 1").IsNull());
  // Saved: both in the same save.
  Abre(1);
  C("CODIGO_TIPO_CLIENTE").SetAsInteger(14);
  c->edtTipoClienteExit(c->edtTipoCliente);
  c->B_Grava->Click();
  ui::Application::ProcessMessages();
  Fecha();
  EXPECT_EQ(Lista(tabelas), "501");
  // The field takes code 14, but the client row stores the type's key, 7.
  EXPECT_EQ(Conta("SELECT SEQUENCIAL_TIPO_CLIENTE FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = 1"), 7);
  // A type without a standard list leaves the client's tables alone.
  Abre(1);
  C("CODIGO_TIPO_CLIENTE").SetAsInteger(15);
  c->edtTipoClienteExit(c->edtTipoCliente);
  c->B_Grava->Click();
  ui::Application::ProcessMessages();
  Fecha();
  // Type 15 does not use a standard list, so table 501 from the previous save stays although the
  // type changed.
  EXPECT_EQ(Lista(tabelas), "501");
}

// --- sales agents -------------------------------------------------------------------------------------

TEST_F(Comercial, AgentLinksAreExcludedByAStampAndRevivedWhenAddedAgain) {
  Agente(24, "JOAO VENDEDOR");
  // Puts the agent in the client's region, so adding it again below raises no region warning.
  Sql("INSERT INTO TALVO_FIN.REGIAO_REPRESENTANTE VALUES (1, 3, 24)");
  Sql("INSERT INTO TALVO_FIN.CLIENTE_REPRESENTANTE (ID_CLIENTE_REPRESENTANTE, CODIGO_CLIENTE, CODIGO_REPRESENTANTE,"
      " PERIODICIDADE_VISITA) VALUES (1, 1, 24, 'S')");
  Abre(1);
  ASSERT_EQ(c->Q_ClienteRepresentante.RecordCount(), 1);
  EXPECT_EQ(c->Q_ClienteRepresentante.FieldByName("FANTASIA").AsString(), "JOAO VENDEDOR");
  // Excluding stamps date and user; the link leaves the list.
  Pergunta("Deseja excluir registro?", ui::mrYes);
  // The answer to the question has to be registered before this click, because the question is
  // asked while the click is handled.
  c->SpeedButton3->Click();
  ui::Application::ProcessMessages();
  EXPECT_EQ(c->Q_ClienteRepresentante.RecordCount(), 0);
  EXPECT_EQ(Valor("SELECT USUARIO_EXCLUSAO FROM TALVO_FIN.CLIENTE_REPRESENTANTE WHERE ID_CLIENTE_REPRESENTANTE = 1"),
            usuario_);
  // The row is still there after the exclusion: the list hides it by its stamp, and the same row
  // is found again when the agent is added.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.CLIENTE_REPRESENTANTE WHERE DATA_EXCLUSAO IS NOT NULL"), 1);

  // Adding the agent again revives the old key: by "Grava", and also when the dialog is only closed.
  const std::function<void(TF_Entidade2_Cliente_Agente&)> saidas[] = {
      [](TF_Entidade2_Cliente_Agente& a) { a.B_Grava->Click(); },
      [](TF_Entidade2_Cliente_Agente& a) { a.B_Sair->Click(); }};
  // Both ways out of the dialog are tried. Each pass ends by excluding the link again, so the next
  // one also begins with an excluded row.
  for (const auto& sai : saidas) {
    dialogs->On("TF_Entidade2_Cliente_Agente", [&](ui::Form& form) {
      auto& a = static_cast<TF_Entidade2_Cliente_Agente&>(form);
      // Writing the code and leaving the field is what brings the agent's data into the row before
      // the dialog is left.
      a.MainTable->FieldByName("CODIGO_REPRESENTANTE").SetAsInteger(24);
      a.DBEdit1Exit(a.DBEdit1);
      sai(a);
      return ui::mrOk;
    });
    c->SpeedButton1->Click();
    ui::Application::ProcessMessages();
    // The result "1:-" means one row with its first key and no excluding user. A second link for
    // the agent would show as another entry.
    EXPECT_EQ(Lista("SELECT ID_CLIENTE_REPRESENTANTE || ':' || NVL(USUARIO_EXCLUSAO, '-') FROM"
                    " TALVO_FIN.CLIENTE_REPRESENTANTE"),
              "1:-");
    EXPECT_EQ(c->Q_ClienteRepresentante.RecordCount(), 1);
    Pergunta("Deseja excluir registro?", ui::mrYes);
    c->SpeedButton3->Click();
    ui::Application::ProcessMessages();
  }

  // Without the permission nothing opens.
  Sql("UPDATE TALVO_RH.FUNCIONARIO SET PERMITE_INCLUIR_AGENTE = 0");
  messages->ExpectBox("Usuário sem Permissão para efetuar manutenção dos Agentes de Vendas! Verificar com o "
                      "Administrador do Sistema as permissões no cadastro de Funcionário!",
                      "Atenção");
  c->SpeedButton1->Click();
  ui::Application::ProcessMessages();
  // Still 2, one opening for each pass above: without the permission the button shows its message
  // and opens nothing.
  EXPECT_EQ(dialogs->Count("TF_Entidade2_Cliente_Agente"), 2);
}

TEST_F(Comercial, ThePeriodicityKeepsItsDayColumnsAndDayNamesBecomeNumbers) {
  struct Dia {
    const char* nome;
    int numero;
  } dias[] = {{"Domingo", 1}, {"Segunda", 2}, {"Terça", 3}, {"Quarta", 4}, {"Quinta", 5},
              {"Sexta", 6},   {"Sábado", 7},  {"", 0},      {"domingo", 0}, {"Feriado", 0}};
  // The names must match exactly, capital and accent included: "Terça" gives 3, while "domingo",
  // an empty text and an unknown word give 0. The way back is checked for real days only, because
  // 0 names no day.
  for (const auto& k : dias) {
    EXPECT_EQ(TF_Entidade2_Cliente::NumeroDiaSemana(k.nome), k.numero) << k.nome;
    if (k.numero) { EXPECT_EQ(TF_Entidade2_Cliente::NomeDiaSemana(k.numero), k.nome); }
  }
  Agente(25, "MARIA VENDEDORA");
  Agente(26, "OUTRA REGIAO");
  Agente(27, "BLOQUEADO");
  // Agents 25 and 27 are in the client's region 3 and agent 26 in region 9. Agent 25 was blocked
  // and then unblocked, so its last entry decides; agent 27 has only the block.
  Sql("INSERT INTO TALVO_FIN.REGIAO_REPRESENTANTE VALUES (1, 3, 25)");
  Sql("INSERT INTO TALVO_FIN.REGIAO_REPRESENTANTE VALUES (2, 9, 26)");
  Sql("INSERT INTO TALVO_FIN.REGIAO_REPRESENTANTE VALUES (3, 3, 27)");
  Sql("INSERT INTO TALVO_FIN.HIST_BLOQUEIO_REPRESENTANTE (ID_HISTORICO_BLOQUEIO, CODIGO_REPRESENTANTE, TIPO) VALUES (1, 25, 'B')");
  Sql("INSERT INTO TALVO_FIN.HIST_BLOQUEIO_REPRESENTANTE (ID_HISTORICO_BLOQUEIO, CODIGO_REPRESENTANTE, TIPO) VALUES (2, 25, 'D')");
  Sql("INSERT INTO TALVO_FIN.HIST_BLOQUEIO_REPRESENTANTE (ID_HISTORICO_BLOQUEIO, CODIGO_REPRESENTANTE, TIPO) VALUES (3, 27, 'B')");
  Abre(1);
  // New link: defaults, the region and block warnings (they only warn).
  dialogs->On("TF_Entidade2_Cliente_Agente", [&](ui::Form& form) {
    auto& a = static_cast<TF_Entidade2_Cliente_Agente&>(form);
    db::Query& q = *a.MainTable;
    EXPECT_EQ(q.FieldByName("PERIODICIDADE_VISITA").AsString(), "S");
    EXPECT_EQ(q.FieldByName("DESCRICAO_PERIODICIDADE").AsString(), "Semanal");
    EXPECT_TRUE(a.DBEdit1->Enabled());
    struct Caso {
      int agente;
      const char* aviso;
    } casos[] = {{26, "O agente não pertence a região desse cliente!"},
                 {27, "Não é possível realizar esta operação com um agente bloqueado !"},
                 {25, nullptr} /* unblocked later */};
    // The accepted agent comes last so that the row keeps 25 when it is saved. The two warnings
    // leave the dialog open and let the next code be typed.
    for (const auto& k : casos) {
      q.FieldByName("CODIGO_REPRESENTANTE").SetAsInteger(k.agente);
      if (k.aviso) messages->ExpectDlg(k.aviso, ui::mtError, ui::mbOK);
      a.DBEdit1Exit(a.DBEdit1);
    }
    EXPECT_EQ(q.FieldByName("FANTASIA").AsString(), "MARIA VENDEDORA");
    q.FieldByName("PERIODICIDADE_VISITA").SetAsString("B");
    q.FieldByName("DESC_DIA_VISITA").SetAsString("Segunda");
    q.FieldByName("DESC_DIA_VISITA2").SetAsString("Sexta");
    // A month day is typed as well although the periodicity uses only week days. The stored "26-"
    // shows Monday as 2, Friday as 6 and the month day dropped.
    q.FieldByName("DIA_MES_VISITA").SetAsInteger(15);
    a.B_Grava->Click();
    return ui::mrOk;
  });
  c->SpeedButton1->Click();
  ui::Application::ProcessMessages();
  const std::string dias_sql =
      "SELECT NVL(TO_CHAR(DIA_VISITA), '-') || NVL(TO_CHAR(DIA_VISITA2), '-') || NVL(TO_CHAR(DIA_MES_VISITA), '-')"
      " FROM TALVO_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 25";
  EXPECT_EQ(Valor(dias_sql), "26-");
  // Each periodicity keeps its own day columns, in the row and in the stored link.
  struct Caso {
    const char* periodicidade;
    const char* dias;
  } casos[] = {{"S", "3--"}, {"B", "35-"}, {"Q", "3--"}, {"M", "--20"}, {"D", "---"}};
  // Every round types Tuesday, Thursday and day 20. Weekly and "Q" keep the first day, "3--"; "B"
  // keeps both, "35-"; monthly keeps the month day, "--20"; "D" keeps none. Values left by the
  // previous round would show up here as well.
  for (const auto& k : casos) {
    dialogs->On("TF_Entidade2_Cliente_Agente", [&](ui::Form& form) {
      auto& a = static_cast<TF_Entidade2_Cliente_Agente&>(form);
      db::Query& q = *a.MainTable;
      EXPECT_FALSE(a.DBEdit1->Enabled()) << "an existing link keeps its agent";
      q.FieldByName("PERIODICIDADE_VISITA").SetAsString(k.periodicidade);
      // The handler is called after the field is set, as when the clerk clicks the option, and
      // then decides which day inputs are visible.
      a.rgPeriodicidadeClick(a.rgPeriodicidade);
      EXPECT_EQ(a.cbDiaVisita2->Visible(), std::string(k.periodicidade) == "B");
      EXPECT_EQ(a.cbDiaMesVisita->Visible(), std::string(k.periodicidade) == "M");
      q.FieldByName("DESC_DIA_VISITA").SetAsString("Terça");
      q.FieldByName("DESC_DIA_VISITA2").SetAsString("Quinta");
      q.FieldByName("DIA_MES_VISITA").SetAsInteger(20);
      a.B_Grava->Click();
      return ui::mrOk;
    });
    c->SpeedButton8->Click();
    ui::Application::ProcessMessages();
    EXPECT_EQ(Valor(dias_sql), k.dias) << k.periodicidade;
  }
}

// Two dialogs are opened in turn: a new link, to try the agent search from another field, and a
// stored link whose entity has meanwhile become inactive.
TEST_F(Comercial, AgentSearchOffersTheRegionsAgentsFromEveryEditAndAnInactiveEntityOnlyLeaves) {
  Agente(25, "MARIA VENDEDORA");
  Agente(26, "OUTRA REGIAO");
  // The agent's own fantasy name is made different from the entity's. The search shows the
  // agent's, "MARIA REP", while the link takes the entity's, "MARIA VENDEDORA", so the two sources
  // cannot be confused.
  Sql("UPDATE TALVO_FIN.REPRESENTANTE SET NOME_FANTASIA = 'MARIA REP', CGC_CPF = '529.982.247-25'"
      " WHERE CODIGO_REPRESENTANTE = 25");
  Sql("INSERT INTO TALVO_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (9, 'INTERIOR')");
  Sql("INSERT INTO TALVO_FIN.REGIAO_REPRESENTANTE VALUES (1, 3, 25)");
  Sql("INSERT INTO TALVO_FIN.REGIAO_REPRESENTANTE VALUES (0, 3, 26)");  // no link number: not counted
  Abre(1);
  dialogs->On("TF_Entidade2_Cliente_Agente", [&](ui::Form& form) {
    auto& a = static_cast<TF_Entidade2_Cliente_Agente&>(form);
    // F3 in the route (not only in the agent code) opens the search over the client's region.
    std::vector<std::string> oferecidos;
    dialogs->On("TF_PesquisaGlobal2", [&](ui::Form& p) {
      auto& q = dynamic_cast<TF_PesquisaGlobal2&>(p).Query;
      for (q.First(); !q.Eof(); q.Next())
        oferecidos.push_back(q.FieldByName("Código").AsString() + ":" + q.FieldByName("Fantasia").AsString() + ":" +
                             q.FieldByName("CPF/CNPJ").AsString());
      // The loop ran to the end of the list. The cursor goes back to the first row because the
      // search takes the current row when it is confirmed.
      q.First();
      return static_cast<int>(ui::mrOk);
    });
    int key = Qt::Key_F3;
    // The key is passed by reference, and 0 afterwards means that the field has handled F3 itself.
    a.DBEdit2->OnKeyDown(a.DBEdit2, key, 0);
    EXPECT_EQ(key, 0);
    ui::Application::ProcessMessages();
    EXPECT_EQ(oferecidos, (std::vector<std::string>{"25:MARIA REP:529.982.247-25"}));
    EXPECT_EQ(a.MainTable->FieldByName("CODIGO_REPRESENTANTE").AsInteger(), 25);
    EXPECT_EQ(a.MainTable->FieldByName("FANTASIA").AsString(), "MARIA VENDEDORA");
    // Without a sales region the search says so and offers nothing.
    c->qryCliente.Edit();
    C("SEQUENCIAL_REGIAO_VENDA").Clear();
    messages->ExpectDlg("Informe a Região de Venda para o Cliente!", ui::mtError, ui::mbOK);
    a.b_agenteClick(a.b_agente);
    // The count is still 1, from the search opened with F3.
    EXPECT_EQ(dialogs->Count("TF_PesquisaGlobal2"), 1);
    c->qryCliente.Cancel();
    // The link already holds agent 25, so cancelling the dialog asks about unsaved data. The
    // answer no leaves the new link unstored.
    messages->ExpectDlg("Dados alterados. Deseja gravar o registro?", ui::mtConfirmation,
                        ui::mbYes | ui::mbNo | ui::mbCancel, ui::mrNo);
    return ui::mrCancel;
  });
  c->SpeedButton1->Click();
  ui::Application::ProcessMessages();
  ASSERT_EQ(dialogs->Count("TF_Entidade2_Cliente_Agente"), 1);

  // A link of an entity turned inactive while its form is open: every input disabled, only "Sair" left.
  Sql("INSERT INTO TALVO_FIN.CLIENTE_REPRESENTANTE (ID_CLIENTE_REPRESENTANTE, CODIGO_CLIENTE, CODIGO_REPRESENTANTE,"
      " PERIODICIDADE_VISITA) VALUES (1, 1, 25, 'M')");
  // The link was inserted by SQL behind the open form, so the list has to be read again before the
  // button can find it.
  c->Q_ClienteRepresentante.Close();
  c->Q_ClienteRepresentante.Open();
  // The entity is marked inactive in the open row only. The edit is never posted and is cancelled
  // at the end of the test.
  d->qryEntidade.Edit();
  d->qryEntidade.FieldByName("ATIVA").SetAsInteger(0);
  dialogs->On("TF_Entidade2_Cliente_Agente", [&](ui::Form& form) {
    auto& a = static_cast<TF_Entidade2_Cliente_Agente&>(form);
    // Edits are closed through their read-only state, the rest through their enabled one.
    for (ui::DBEdit* e : {a.DBEdit1, a.DBEdit2, a.DBEdit3, a.DBEdit4, a.DBEdit5}) EXPECT_TRUE(e->ReadOnly()) << e->Name();
    for (ui::Control* k : std::initializer_list<ui::Control*>{a.b_agente, a.rgPeriodicidade, a.B_Grava, a.B_Novo})
      EXPECT_FALSE(k->Enabled()) << k->Name();
    EXPECT_TRUE(a.B_Sair->Enabled());
    EXPECT_TRUE(a.cbDiaMesVisita->Visible()) << "a monthly link shows its month day";
    EXPECT_FALSE(a.cbDiaVisita->Visible());
    return ui::mrCancel;
  });
  c->SpeedButton8->Click();
  ui::Application::ProcessMessages();
  EXPECT_EQ(dialogs->Count("TF_Entidade2_Cliente_Agente"), 2);
  d->qryEntidade.Cancel();
}

// The details button moves the detail form to the agent's entity for the time the role form is
// open. The test checks that the client's entity returns, both when there is no role form and when
// that form fails.
TEST_F(Comercial, DetailsShowTheAgentAndTheClientsEntityComesBackInEveryCase) {
  Agente(24, "JOAO VENDEDOR");
  Sql("INSERT INTO TALVO_FIN.CLIENTE_REPRESENTANTE (ID_CLIENTE_REPRESENTANTE, CODIGO_CLIENTE, CODIGO_REPRESENTANTE)"
      " VALUES (1, 1, 24)");
  Abre(1);
  // Reads the entity the detail form stands on at the moment of the call, so the same check serves
  // before, during and after the button.
  auto entidade = [this] { return d->qryEntidade.FieldByName("ID_ENTIDADE").AsInteger(); };
  // Not in this version yet: said so, the client's entity stays.
  messages->ExpectDlg(TextoFuncaoNaoDisponivel("Detalhes"), ui::mtInformation, ui::mbOK);
  c->SpeedButton17->Click();
  ui::Application::ProcessMessages();
  EXPECT_EQ(entidade(), 1);
  // The role form sees the agent; when it fails the client's entity still comes back.
  int64_t mostrada = 0;
  // The handler notes which entity it sees, then throws, to reach the path where the role form
  // does not end normally.
  AbreRepresentanteSomenteLeitura() = [&](ui::Component*) {
    mostrada = entidade();
    throw std::runtime_error("falhou");
  };
  // The handler is called directly and not through a click, so that the exception comes straight
  // to this check.
  EXPECT_THROW(c->SpeedButton17Click(c->SpeedButton17), std::runtime_error);
  // The value 24 is the entity of agent 24, because Agente gives both the same number.
  EXPECT_EQ(mostrada, 24);
  EXPECT_EQ(entidade(), 1);
}

// --- occurrences ---------------------------------------------------------------------------------------

TEST_F(Comercial, OccurrenceDefaultsTheReasonRuleAndTheLockedTaxAuthorityOnes) {
  Sql("INSERT INTO TALVO_FIN.MOTIVO_OCORRENCIA_SCPC_BV VALUES (3, 'REGISTRO DE DEBITO')");
  Abre(1);
  const std::string semMotivo =
      "Atenção! Quando o Tipo Ocorrência for \"SCPC Boa Vista\" o Motivo Ocorrência deve ser informado.";
  dialogs->On("TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia", [&](ui::Form& form) {
    auto& o = static_cast<TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia&>(form);
    db::Query& q = *o.MainTable;
    EXPECT_EQ(q.FieldByName("TIPO_CONSULTA").AsString(), "O");
    EXPECT_EQ(q.FieldByName("BV_MOTIVO_OCORRENCIA").AsInteger(), 0);
    EXPECT_EQ(q.FieldByName("TIPO_OCORRENCIA").AsInteger(), 0);
    // A date is a number of days with the time as its fraction. Rounding both sides down compares
    // the days alone, and the server's clock is the reference.
    EXPECT_DOUBLE_EQ(std::floor(q.FieldByName("DATA").AsFloat()),
                     std::floor(session_->QueryValue("SELECT SYSDATE FROM DUAL").AsFloat()));
    q.FieldByName("HISTORICO").SetAsString("CONSULTA SCPC");
    q.FieldByName("TIPO_CONSULTA").SetAsString("B");
    // This consultation type needs a reason, and 0 does not count as one. The refused save leaves
    // the row in insert, so the reason can be added and the same row saved.
    messages->ExpectDlg(semMotivo, ui::mtWarning, ui::mbOK);
    o.B_Grava->Click();
    EXPECT_EQ(q.State(), db::DataSetState::Insert) << "refused: still being typed";
    q.FieldByName("BV_MOTIVO_OCORRENCIA").SetAsInteger(3);
    o.B_Grava->Click();
    return ui::mrOk;
  });
  c->SpeedButton14->Click();
  ui::Application::ProcessMessages();
  // Type and reason are joined into one text: "B3" is type B with reason 3.
  EXPECT_EQ(Valor("SELECT TIPO_CONSULTA || BV_MOTIVO_OCORRENCIA FROM TALVO_FIN.OCORRENCIA_CLIENTE"), "B3");
  EXPECT_EQ(c->Q_Ocorrencia.FieldByName("DESCRICAO_MOTIVO_OCORRENCIA").AsString(), "REGISTRO DE DEBITO");
  // Another type clears the reason.
  dialogs->On("TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia", [](ui::Form& form) {
    auto& o = static_cast<TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia&>(form);
    // Only the type is changed. The reason goes back to 0, the value of a new occurrence, which
    // gives "E0", and its description becomes empty.
    o.MainTable->FieldByName("TIPO_CONSULTA").SetAsString("E");
    o.B_Grava->Click();
    return ui::mrOk;
  });
  c->SpeedButton15->Click();
  ui::Application::ProcessMessages();
  EXPECT_EQ(Valor("SELECT TIPO_CONSULTA || BV_MOTIVO_OCORRENCIA FROM TALVO_FIN.OCORRENCIA_CLIENTE"), "E0");
  EXPECT_EQ(c->Q_Ocorrencia.FieldByName("DESC_TIPO_CONSULTA").AsString(), "Serasa");
  EXPECT_TRUE(c->Q_Ocorrencia.FieldByName("DESCRICAO_MOTIVO_OCORRENCIA").AsString().empty());

  // A tax-authority occurrence opens locked and is never deleted; another one is.
  Sql("INSERT INTO TALVO_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA, TIPO_CONSULTA,"
      " HISTORICO) VALUES (90, 1, SYSDATE + 1, 'Z', 'HABILITADO')");
  // The row was added by SQL while the form was open, so the list is read again and then placed on
  // it before the dialog opens.
  c->Q_Ocorrencia.Close();
  c->Q_Ocorrencia.Open();
  ASSERT_TRUE(c->Q_Ocorrencia.Locate("SEQUENCIAL_OCORRENCIA_CLIENTE", db::Value(90)));
  dialogs->On("TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia", [this](ui::Form& form) {
    auto& o = static_cast<TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia&>(form);
    EXPECT_TRUE(o.DBEdit1->ReadOnly());
    EXPECT_FALSE(o.rgTipoOcorrencia->Enabled());
    EXPECT_TRUE(o.DBMemo1->ReadOnly());
    messages->ExpectBox("Deseja gravar os dados?", "Mensagem", ui::IDNO);
    return ui::mrCancel;
  });
  c->SpeedButton15->Click();
  ui::Application::ProcessMessages();
  // The refusal is a message without a question, and the count below shows that both occurrences
  // are still stored.
  messages->ExpectDlg("Operação não Permitida! Não é possivel excluir uma ocorrência do Tipo Ocorrência Sefaz.",
                      ui::mtError, ui::mbOK);
  c->SpeedButton16->Click();
  ui::Application::ProcessMessages();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.OCORRENCIA_CLIENTE"), 2);
  // The cursor is moved off the protected row. The same button then asks, and deletes the ordinary
  // occurrence.
  ASSERT_TRUE(c->Q_Ocorrencia.Locate("TIPO_CONSULTA", db::Value("E")));
  Pergunta("Deseja excluir registro?", ui::mrYes);
  c->SpeedButton16->Click();
  ui::Application::ProcessMessages();
  EXPECT_EQ(Lista("SELECT TIPO_CONSULTA FROM TALVO_FIN.OCORRENCIA_CLIENTE"), "Z");
}

// The stored name may carry a path and the content may be in either of two columns. The test runs
// names and contents through the attachment button and compares the path and the bytes of the file
// it writes.
TEST_F(Comercial, AnAttachmentOpensFromItsBytesUnderItsFileNameOnly) {
  Sql("INSERT INTO TALVO_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA, TIPO_CONSULTA)"
      " VALUES (1, 1, SYSDATE, 'O')");
  // Bytes take precedence over text, which is used when there are none. Folders are cut from the
  // name with either separator: "../../consulta.txt" becomes "consulta.txt" in the temporary
  // folder. An empty name and ".." leave no file name, so the clerk is told there is no
  // attachment.
  struct Caso {
    const char* nome;
    const char* texto;
    const char* bytes;
    const char* arquivo;   // under the temporary folder; nullptr: nothing to open
    const char* conteudo;
  } casos[] = {{"../../consulta.txt", "TEXTO", "BYTES", "consulta.txt", "BYTES"},
               {"C:\\Users\\ana\\serasa.pdf", "SO TEXTO", nullptr, "serasa.pdf", "SO TEXTO"},
               {"", "TEXTO", "BYTES", nullptr, nullptr},
               {"..", "TEXTO", "BYTES", nullptr, nullptr}};
  Abre(1);
  for (const auto& k : casos) {
    // There is a single occurrence, so the update needs no condition. An empty name is bound as
    // null, and the byte range ends before the terminating zero. The row changes behind the open
    // form, so the click has to read the attachment anew.
    session_->ExecuteWith("UPDATE TALVO_FIN.OCORRENCIA_CLIENTE SET NOME_ARQUIVO = :N, ARQUIVO = :T, ARQUIVO_OCORRENCIA = :B",
                          {{"N", k.nome[0] ? db::Value(k.nome) : db::Value()},
                           {"T", k.texto},
                           {"B", k.bytes ? db::Value(db::Blob(k.bytes, k.bytes + strlen(k.bytes))) : db::Value()}});
    // Cleared in each round, so the list can hold only the file opened for this case.
    abertos_.clear();
    if (!k.arquivo) messages->ExpectDlg("Não há aquivo em anexo! Verifique.", ui::mtInformation, ui::mbOK);
    c->btnArquivo->Click();
    ui::Application::ProcessMessages();
    if (!k.arquivo) {
      EXPECT_TRUE(abertos_.empty()) << k.nome;
      continue;
    }
    const std::string esperado = DiretorioTemporario() + k.arquivo;
    ASSERT_EQ(abertos_, std::vector<std::string>{esperado}) << k.nome;
    QFile f(QString::fromStdString(esperado));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toStdString(), k.conteudo) << k.nome;
    // The file is closed and removed so that the next case cannot find what this one wrote.
    f.close();
    f.remove();
  }
  // A file of another type (a script, a desktop entry) is never opened: saved where the clerk says.
  session_->Execute("UPDATE TALVO_FIN.OCORRENCIA_CLIENTE SET NOME_ARQUIVO = 'consulta.sh', ARQUIVO = 'echo',"
                    " ARQUIVO_OCORRENCIA = NULL");
  const std::string escolhido = DiretorioTemporario() + "guardado.sh";
  std::vector<std::string> sugeridos;
  // Answers the save dialog without showing it: the suggested name is noted, then replaced by a
  // path in the temporary folder. The previous handler is kept and put back right after the click,
  // because this one refers to local variables.
  auto anterior = ui::DefineExecucaoDialogo([&](ui::CommonDialog& d) {
    if (auto* s = dynamic_cast<ui::SaveDialog*>(&d)) {
      sugeridos.push_back(s->FileName);
      s->FileName = escolhido;
    }
    return true;
  });
  abertos_.clear();
  c->btnArquivo->Click();
  ui::Application::ProcessMessages();
  ui::DefineExecucaoDialogo(anterior);
  EXPECT_EQ(sugeridos, std::vector<std::string>{"consulta.sh"});
  EXPECT_TRUE(abertos_.empty());
  QFile g(QString::fromStdString(escolhido));
  ASSERT_TRUE(g.open(QIODevice::ReadOnly));
  // With no bytes stored, the text column supplies the content, here "echo".
  EXPECT_EQ(g.readAll().toStdString(), "echo");
  g.close();
  g.remove();
}

// --- network, dependants, contacts ------------------------------------------------------------------------

TEST_F(Comercial, TheHeadOfficeIsNotItsOwnBranchAndContactsNeedNameBirthdayAndPhone) {
  Entidade(2, "BOA COMPRA FILIAL 2", "J", "22.333.444/0002-62");
  Entidade(3, "BOA COMPRA FILIAL 3", "J", "22.333.444/0003-43");
  Papel(2, 1);
  Papel(3, 1);
  // Without a condition the update gives all three clients the same head office number, client 1
  // included. The branch list must therefore leave out the head office itself, and would show
  // three names if it did not.
  Sql("UPDATE TALVO_FIN.CLIENTE SET CGC_MATRIZ = '22.333.444/0001-81'");
  Sql("UPDATE TALVO_FIN.CLIENTE SET CGC = '22.333.444/0002-62' WHERE CODIGO_CLIENTE = 2");
  Sql("UPDATE TALVO_FIN.CLIENTE SET CGC = '22.333.444/0003-43' WHERE CODIGO_CLIENTE = 3");
  Abre(1);
  EXPECT_EQ(c->qryMatriz.FieldByName("NOME").AsString(), "SUPERMERCADO BOA COMPRA LTDA");
  std::vector<std::string> filiais;
  for (c->qryFilial.First(); !c->qryFilial.Eof(); c->qryFilial.Next())
    filiais.push_back(c->qryFilial.FieldByName("NOME").AsString());
  EXPECT_EQ(filiais, (std::vector<std::string>{"BOA COMPRA FILIAL 2", "BOA COMPRA FILIAL 3"}));
  // No head-office CNPJ: neither head office nor branches.
  C("CGC_MATRIZ").Clear();
  // The network is read again from the row being edited, where the number has just been cleared.
  // The edit is then cancelled, so the client keeps its head office.
  c->AbreRede();
  EXPECT_TRUE(c->qryMatriz.IsEmpty());
  EXPECT_TRUE(c->qryFilial.IsEmpty());
  c->qryCliente.Cancel();

  // Contacts: posted only complete; Down on an incomplete row stays there in edit.
  c->SpeedButton27->Click();
  ui::Application::ProcessMessages();
  ASSERT_EQ(c->qryContatoCliente.State(), db::DataSetState::Insert);
  db::DataSet& q = c->qryContatoCliente;
  struct Caso {
    const char* nome;
    const char* telefone;
    bool aniversario;
    bool gravado;
  } casos[] = {{"ANA", "", true, false}, {"ANA", "67 3333-4444", false, false}, {"", "67 3333-4444", true, false},
               {"ANA", "67 3333-4444", true, true}};
  // Each of the first three cases lacks one thing: the phone, the birthday or the name. The
  // refused row stays in insert and the next case fills it again, so only the last, complete case
  // is stored.
  for (const auto& k : casos) {
    q.FieldByName("NOME").SetAsString(k.nome);
    q.FieldByName("TELEFONE").SetAsString(k.telefone);
    if (k.aniversario)
      q.FieldByName("DATA_ANIVERSARIO").SetAsDateTime(db::EncodeDate(1980, 5, 17));
    else
      q.FieldByName("DATA_ANIVERSARIO").Clear();
    int key = Qt::Key_Down;
    c->DBGrid16KeyDown(nullptr, key);
    // The key becomes 0 when the row is refused, which keeps the grid from moving on; it is left
    // as it was when the row is posted.
    EXPECT_EQ(key == 0, !k.gravado) << k.nome << "/" << k.telefone;
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.CLIENTE_CONTATO"), k.gravado ? 1 : 0) << k.nome << "/" << k.telefone;
  }
  // A blank row is not appended twice.
  c->SpeedButton27->Click();
  ui::Application::ProcessMessages();
  ASSERT_EQ(q.State(), db::DataSetState::Insert);
  const std::string primeiro = q.FieldByName("ID_CLIENTE_CONTATO").AsString();
  c->SpeedButton27->Click();
  ui::Application::ProcessMessages();
  // The same contact key after the second click shows that the blank row was kept and not replaced
  // by a new one.
  EXPECT_EQ(q.FieldByName("ID_CLIENTE_CONTATO").AsString(), primeiro);
  q.Cancel();
  // Deleting reaches the database at once.
  Pergunta("Deseja excluir o registro ?", ui::mrYes);
  // Cancelling the blank row leaves the stored contact as the one to delete.
  c->SpeedButton29->Click();
  ui::Application::ProcessMessages();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.CLIENTE_CONTATO"), 0);
}

// --- rural properties -----------------------------------------------------------------------------------------

TEST_F(Comercial, APropertyIsStoredBeforeItsFirstCropAndCodesBecomeIds) {
  // The company has to change before the form opens: the property tab and the collection point
  // belong to the AGRI line of business.
  Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(2); END;");
  // Each classifier has a key different from its code, such as key 70 for code 7, so a stored code
  // could not pass for a key.
  Sql("INSERT INTO TALVO_AGR.POSTO_COLETA VALUES (70, 7, 'POSTO SIDROLANDIA')");
  Sql("INSERT INTO TALVO_AGR.CULTURA (ID_CULTURA, CODIGO_CULTURA, DESCRICAO) VALUES (100, 1, 'SOJA')");
  Sql("INSERT INTO TALVO_AGR.CULTURA (ID_CULTURA, CODIGO_CULTURA, DESCRICAO) VALUES (101, 2, 'MILHO')");
  Sql("INSERT INTO TALVO_AGR.VARIEDADE (ID_VARIEDADE, CODIGO_VARIEDADE, DESCRICAO) VALUES (200, 11, 'BRS 1010')");
  Abre(1);
  EXPECT_TRUE(c->tsPropriedades->TabVisible());
  struct Caso {
    const char* posto;  // the collection-point code typed
    const char* safra;
    int cultura;
    int variedade;
    const char* nome;
    const char* guardado;  // id_posto_coleta|id_cultura|id_variedade|safra_safrinha
  } casos[] = {{"7", "Safra", 1, 11, "FAZENDA SANTA ROSA", "70|100|200|1"},
               {"99", "Safrinha", 2, 55, "SITIO BOA VISTA", "-|101|-|0"}};
  // The first case resolves all codes: collection point 7 to key 70, crop 1 to 100, variety 11 to
  // 200, and "Safra" to 1. In the second, codes 99 and 55 are unknown; their keys stay null, shown
  // as "-", and the rows are stored all the same, with "Safrinha" as 0.
  for (const auto& k : casos) {
    dialogs->On("TF_PropriedadeRuralDetalhe", [&](ui::Form& form) {
      auto& p = static_cast<TF_PropriedadeRuralDetalhe&>(form);
      db::Query& q = *p.MainTable;
      // A new property starts with its own key as its code.
      EXPECT_EQ(q.FieldByName("CODIGO_PROPRIEDADE_RURAL").AsString(), q.FieldByName("ID_PROPRIEDADE_RURAL").AsString());
      EXPECT_FALSE(p.tsArrendatario->TabVisible());
      EXPECT_TRUE(p.rgTipoPosse->Enabled());
      EXPECT_TRUE(p.edtPostoColeta->Visible());
      q.FieldByName("NOME").SetAsString(k.nome);
      q.FieldByName("CODIGO_POSTO_COLETA").SetAsString(k.posto);
      dialogs->On("TF_PropriedadeRuralCulturaDetalhe", [&](ui::Form& f2) {
        auto& cd = static_cast<TF_PropriedadeRuralCulturaDetalhe&>(f2);
        // The crop row refers to the property by key, so the add button has to store the property
        // before it opens the crop dialog. The count is taken from inside that dialog, before
        // anything else is saved.
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_AGR.PROPRIEDADE_RURAL WHERE NOME = '" + std::string(k.nome) + "'"), 1)
            << "the property is stored before its crop";
        db::Query& cq = *cd.MainTable;
        EXPECT_EQ(cq.FieldByName("SAFRA_SAFRINHA").AsString(), "Safra");
        cq.FieldByName("CODIGO_CULTURA").SetAsInteger(k.cultura);
        cq.FieldByName("CODIGO_VARIEDADE").SetAsInteger(k.variedade);
        cq.FieldByName("SAFRA_SAFRINHA").SetAsString(k.safra);
        cd.B_Grava->Click();
        return ui::mrOk;
      });
      p.Culturas.adiciona->Click();
      ui::Application::ProcessMessages();
      // The property is now a stored row being edited, no longer an insert, so the save that
      // follows updates it and does not add a second one.
      EXPECT_EQ(q.State(), db::DataSetState::Edit);
      EXPECT_EQ(p.Q_CulturaSafra.RecordCount(), 1) << "listed without unit rows";
      p.B_Grava->Click();
      return ui::mrOk;
    });
    c->b_add_propriedade->Click();
    ui::Application::ProcessMessages();
    // The highest key is the property added in this round; null keys are turned into "-" so that
    // they can be seen in the joined text.
    EXPECT_EQ(Valor("SELECT NVL(TO_CHAR(P.ID_POSTO_COLETA), '-') || '|' || NVL(TO_CHAR(C.ID_CULTURA), '-') || '|' ||"
                    " NVL(TO_CHAR(C.ID_VARIEDADE), '-') || '|' || C.SAFRA_SAFRINHA FROM TALVO_AGR.PROPRIEDADE_RURAL P"
                    " JOIN TALVO_AGR.PROPRIEDADE_RURAL_CULTURA C ON C.ID_PROPRIEDADE_RURAL = P.ID_PROPRIEDADE_RURAL"
                    " WHERE P.ID_PROPRIEDADE_RURAL = (SELECT MAX(ID_PROPRIEDADE_RURAL) FROM TALVO_AGR.PROPRIEDADE_RURAL)"),
              k.guardado)
        << k.posto;
    Sql("DELETE FROM TALVO_AGR.PROPRIEDADE_RURAL_CULTURA");
  }
  EXPECT_EQ(c->Q_Propriedade.RecordCount(), 2) << "listed without units and states";

  // A stored crop and plot change by codes too; an existing property keeps its possession.
  Sql("INSERT INTO TALVO_AGR.TALHAO (ID_TALHAO, ID_PROPRIEDADE_RURAL, NOME, ID_CULTURA_ATUAL) VALUES (5,"
      " (SELECT ID_PROPRIEDADE_RURAL FROM TALVO_AGR.PROPRIEDADE_RURAL WHERE NOME = 'FAZENDA SANTA ROSA'), 'TALHAO 1', 100)");
  // The list holds both new properties, so the cursor is set on the one that owns the plot before
  // its button is clicked.
  ASSERT_TRUE(c->Q_Propriedade.Locate("NOME", db::Value("FAZENDA SANTA ROSA")));
  dialogs->On("TF_PropriedadeRuralDetalhe", [&](ui::Form& form) {
    auto& p = static_cast<TF_PropriedadeRuralDetalhe&>(form);
    EXPECT_EQ(p.MainTable->FieldByName("NOME").AsString(), "FAZENDA SANTA ROSA");
    EXPECT_FALSE(p.rgTipoPosse->Enabled());
    // The plot stores crop key 100 and the dialog shows its code, 1: the same translation as on
    // saving, in the other direction.
    EXPECT_EQ(p.Q_Talhao.FieldByName("CULTURA_ATUAL").AsInteger(), 1);
    dialogs->On("TF_PropriedadeRuralTalhaoDetalhe", [](ui::Form& f2) {
      auto& t = static_cast<TF_PropriedadeRuralTalhaoDetalhe&>(f2);
      // Codes 2, 1 and 11 are typed for current crop, previous crop and variety. They are stored
      // as keys 101, 100 and 200, which the query below lists with the previous crop first.
      t.MainTable->FieldByName("CULTURA_ATUAL").SetAsInteger(2);
      t.MainTable->FieldByName("CULTURA_ANTERIOR").SetAsInteger(1);
      t.MainTable->FieldByName("VARIEDADE_ATUAL").SetAsInteger(11);
      t.B_Grava->Click();
      return ui::mrOk;
    });
    p.Talhoes.modifica->Click();
    ui::Application::ProcessMessages();
    // Tenant: the lease tab shows.
    p.rgTipoPosse->SetItemIndex(1);
    p.rgTipoPosseClick(p.rgTipoPosse);
    EXPECT_TRUE(p.tsArrendatario->TabVisible());
    messages->ExpectDlg("Dados alterados. Deseja gravar o registro?", ui::mtConfirmation, ui::mbYesNoCancel, ui::mrNo);
    return ui::mrCancel;
  });
  c->b_mod_propriedade->Click();
  ui::Application::ProcessMessages();
  // The plot keeps its new values although the property's own changes were refused, because the
  // plot dialog saved them itself.
  EXPECT_EQ(Valor("SELECT ID_CULTURA_ANTERIOR || '|' || ID_CULTURA_ATUAL || '|' || ID_VARIEDADE_ATUAL FROM TALVO_AGR.TALHAO"),
            "100|101|200");
  Fecha();

  // Outside the agribusiness branch: no property tab, no collection point.
  Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
  Abre(1);
  EXPECT_FALSE(c->tsPropriedades->TabVisible());
  auto* p = app->CreateForm<TF_PropriedadeRuralDetalhe>();
  // The dialog is created without its usual caller, so its table is assigned by hand before the
  // show handler runs.
  p->MainTable = &c->Q_Propriedade;
  p->FormShow(p);
  EXPECT_FALSE(p->edtPostoColeta->Visible());
  ui::Free(p);
}

// Adds months by the calendar, not by a fixed number of days, and falls back to the last day when
// the target month is shorter.
TEST_F(Comercial, TheLeaseDueDateAddsCalendarMonthsAndAMonthEndClamps) {
  struct Caso {
    int a, m, d, meses, ea, em, ed;
  } casos[] = {{2026, 1, 15, 12, 2027, 1, 15}, {2026, 1, 31, 1, 2026, 2, 28}, {2028, 1, 31, 1, 2028, 2, 29},
               {2026, 11, 30, 3, 2027, 2, 28}, {2026, 5, 10, 0, 2026, 5, 10}};
  // January 31 plus one month gives February 28 in 2026 and February 29 in 2028, a leap year.
  // November 30 plus three months crosses the year and ends on February 28, 2027. Zero months
  // return the same date.
  for (const auto& k : casos) {
    // The start date is given half a day, which is noon, and the hour checked below must be 0: the
    // due date carries no time.
    const db::DateParts r = db::DecodeDateTime(
        TF_PropriedadeRuralDetalheArrendatario::Vencimento(db::EncodeDate(k.a, k.m, k.d) + 0.5, k.meses));
    // Year, month and day are packed into one number, so February 28, 2026 becomes 20260228 and a
    // single comparison covers all three.
    EXPECT_EQ(r.year * 10000 + r.month * 100 + r.day, k.ea * 10000 + k.em * 100 + k.ed) << k.a << "-" << k.m << "-" << k.d;
    EXPECT_EQ(r.hour, 0);
  }
}

// --- Suframa and point of sale ----------------------------------------------------------------------------------------

TEST_F(Comercial, AnIntegratedClientKeepsTheExportAPendingOneIsCancelled) {
  Sql("INSERT INTO TALVO_PDV.PARAMETRO_EMPRESA VALUES (1)");
  Sql("INSERT INTO TALVO_PDV.TABELA_BASE VALUES (1, 'TALVO_FIN', 'CLIENTE')");
  Sql("INSERT INTO TALVO_PDV.TABELA_EXPORTAR VALUES (1, 1, '1')");
  // The client's export has reached a point of sale with the status "I", integrated. This status
  // is what locks the option; the test later turns it into "P", pending.
  Sql("INSERT INTO TALVO_PDV.TABELA_EXPORTAR_PONTO_VENDA (ID_TABELA_EXPORTAR_PONTO_VENDA, ID_TABELA_EXPORTAR,"
      " SITUACAO_INTEGRACAO) VALUES (1, 1, 'I')");
  Sql("UPDATE TALVO_FIN.CLIENTE SET EXPORTAR_MODULO_PDV = 1, DESCONTO_VENDA_ECF = 3 WHERE CODIGO_CLIENTE = 1");
  Abre(1);
  EXPECT_TRUE(c->tsECF->TabVisible());
  const std::string integrado = "Este cliente já foi integrado no módulo PDV e esta opção não poderá ser alterada!";
  // Tried twice, because the refusal itself ticks the box again. The second attempt must warn and
  // restore in the same way, with the field still 1.
  for (int vez = 0; vez < 2; ++vez) {
    messages->ExpectDlg(integrado, ui::mtWarning, ui::mbOK);
    c->cbExportarParaModuloPDV->SetChecked(false);
    ui::Application::ProcessMessages();
    EXPECT_EQ(C("EXPORTAR_MODULO_PDV").AsInteger(), 1);
    EXPECT_TRUE(c->cbExportarParaModuloPDV->Checked());
  }
  // The refused change must also leave the discount at 3, the value stored before the form opened.
  EXPECT_EQ(C("DESCONTO_VENDA_ECF").AsFloat(), 3);
  // Pending only: unticking cancels it, and the stored client's discount becomes 0.
  Sql("UPDATE TALVO_PDV.TABELA_EXPORTAR_PONTO_VENDA SET SITUACAO_INTEGRACAO = 'P'");
  c->cbExportarParaModuloPDV->SetChecked(false);
  ui::Application::ProcessMessages();
  EXPECT_EQ(C("EXPORTAR_MODULO_PDV").AsInteger(), 0);
  EXPECT_EQ(C("DESCONTO_VENDA_ECF").AsFloat(), 0);
  EXPECT_TRUE(c->edtDescontoVendaECF->ReadOnly());
  // The pending export is not removed: its row stays and carries the user who cancelled it.
  EXPECT_EQ(Valor("SELECT USUARIO_CANCELAMENTO FROM TALVO_PDV.TABELA_EXPORTAR_PONTO_VENDA"), usuario_);

  // Suframa: both boxes off clear the rates; either on keeps them.
  c->PageControl1->SetActivePage(c->tsSuframa);
  C("ALIQUOTA_PIS").SetAsFloat(0.65);
  C("ALIQUOTA_COFINS").SetAsFloat(3);
  // One box is on and the handler runs with the other one untouched: the rates stay and can be
  // edited. Both boxes share this handler, so it is called once with each as the sender.
  C("OBS_PIS_COFINS_BENEFICIO").SetAsString("1");
  c->DBCheckBox7Click(c->DBCheckBox8);
  EXPECT_TRUE(c->edtAliquotaPis->Enabled());
  EXPECT_FALSE(C("ALIQUOTA_PIS").IsNull());
  // With both boxes off the rate fields close and their values become null, not 0, so no old rate
  // stays behind.
  C("OBS_PIS_COFINS_BENEFICIO").SetAsString("0");
  C("BENEFICIO_PIS_COFINS").SetAsString("0");
  c->DBCheckBox7Click(c->DBCheckBox7);
  EXPECT_FALSE(c->edtAliquotaPis->Enabled());
  EXPECT_TRUE(C("ALIQUOTA_PIS").IsNull());
  EXPECT_TRUE(C("ALIQUOTA_COFINS").IsNull());
}

// --- supplier information, sections, certificates -----------------------------------------------------------------

TEST_F(Comercial, RestrictedInformationSectionRowsAndCertificateChecks) {
  Sql("UPDATE TALVO.CONFIG_TALVO SET CLIENTE_FORNECEDOR = '1'");
  // Information type 2 is marked as restricted and lists the single value "A"; the dialog below
  // tries "Z" first to be refused.
  Sql("INSERT INTO TALVO_FIN.TIPO_INFORMACAO VALUES (2, 'CLASSIFICACAO', 1)");
  Sql("INSERT INTO TALVO_FIN.TIPO_INFORMACAO_VALOR VALUES (2, 'A', 'PREFERENCIAL')");
  Entidade(40, "FORNECEDOR DE EMBALAGENS", "J", "11.222.333/0001-81");
  Papel(40, 3);
  Sql("INSERT INTO TALVO_VEN.SECAO_COMERCIAL VALUES (1, 'ACOUGUE')");
  // Price table number 10 belongs to company 1 and number 40 to company 2. The two are told apart
  // later, when the number is typed and when it is searched.
  Sql("INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CODIGO_EMPRESA) VALUES"
      " (501, 10, 'VAREJO', 1)");
  Sql("INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CODIGO_EMPRESA) VALUES"
      " (504, 40, 'DOURADOS', 2)");
  Abre(1);
  EXPECT_TRUE(c->tsInformacoes->TabVisible());
  // A restricted type takes only its listed values.
  dialogs->On("TF_Entidade2_Cliente_Informacao", [this](ui::Form& form) {
    auto* q = static_cast<TF_DetailGrid2&>(form).MainTable;
    q->FieldByName("CODIGO_FORNECEDOR").SetAsInteger(40);
    q->FieldByName("ID_TIPO_INFORMACAO").SetAsInteger(2);
    q->FieldByName("VALOR").SetAsString("Z");
    messages->ExpectDlg("Valor inválido para este tipo de informação !", ui::mtError, ui::mbOK);
    static_cast<TF_DetailGrid2&>(form).B_Grava->Click();
    // The refused row is still being inserted, so the value can be corrected and the same row
    // saved.
    EXPECT_EQ(q->State(), db::DataSetState::Insert);
    q->FieldByName("VALOR").SetAsString("A");
    static_cast<TF_DetailGrid2&>(form).B_Grava->Click();
    return ui::mrOk;
  });
  c->B_Adiciona_Info_Especificas->Click();
  ui::Application::ProcessMessages();
  EXPECT_EQ(Valor("SELECT VALOR FROM TALVO_FIN.CLIENTE_FORNECEDOR"), "A");
  EXPECT_EQ(c->Q_Entidade2_Fornecedor.RecordCount(), 1) << "the new supplier shows in the list";
  EXPECT_EQ(c->Q_Entidade2_Informacao.FieldByName("DESCRICAO_VALOR").AsString(), "PREFERENCIAL");

  // Sections: no second blank row; complete rows stored; the number only among this company's tables.
  db::DataSet& s = c->Q_Secao;
  c->b_add_secao->Click();
  ui::Application::ProcessMessages();
  ASSERT_EQ(s.State(), db::DataSetState::Insert);
  // Clicked again while a blank row is open. The cancel that follows must leave no row, which
  // shows that the second click added none.
  c->b_add_secao->Click();
  ui::Application::ProcessMessages();
  ASSERT_EQ(s.State(), db::DataSetState::Insert);
  s.Cancel();
  EXPECT_EQ(s.RecordCount(), 0) << "one blank row at a time";
  c->b_add_secao->Click();
  ui::Application::ProcessMessages();
  s.FieldByName("ID_SECAO_COMERCIAL").SetAsInteger(1);
  // Leaving the first column resolves the section code: 1 becomes "ACOUGUE" in the same row.
  c->DBGrid17ColExit(c->DBGrid17->Columns().front());
  EXPECT_EQ(s.FieldByName("DESCRICAO_SECAO").AsString(), "ACOUGUE");
  // The row has a section but no table yet, so the post is stopped and the row stays open for the
  // steps below.
  EXPECT_TRUE(Para([&] { s.Post(); })) << "a section without a table is not posted";
  // F3 on the number offers every company's tables, searching from the start of the description.
  std::vector<std::string> numeros;
  dialogs->On("TF_PesquisaGlobal5", [&](ui::Form& form) {
    auto& p = dynamic_cast<TF_PesquisaGlobal5&>(form);
    EXPECT_EQ(p.ComboBox2->Text(), "Iniciado");
    for (p.Query.First(); !p.Query.Eof(); p.Query.Next()) numeros.push_back(p.Query.FieldByName("Número").AsString());
    // The cursor is set on number 10 before the search is confirmed, because the grid takes over
    // the row that is current then.
    EXPECT_TRUE(p.Query.Locate("Número", db::Value(10)));
    return static_cast<int>(ui::mrOk);
  });
  // The column is found by its field name and not by its place, so the test does not depend on the
  // order of the grid's columns.
  ui::GridColumn* numero = nullptr;
  for (ui::GridColumn* k : c->DBGrid17->Columns())
    if (k->FieldName() == "NUMERO_TABELA") numero = k;
  ASSERT_NE(numero, nullptr);
  int tecla = Qt::Key_F3;
  c->DBGrid17KeyDown(numero, tecla);
  EXPECT_EQ(numeros, (std::vector<std::string>{"10", "40"}));
  EXPECT_EQ(s.FieldByName("NUMERO_TABELA").AsInteger(), 10);
  EXPECT_EQ(s.FieldByName("DESCRICAO_TABELA").AsString(), "VAREJO");
  // Leaving the last column posts a complete row, and the table is stored by its key, 501, not by
  // its number 10.
  c->DBGrid17ColExit(c->DBGrid17->Columns().back());
  EXPECT_EQ(Valor("SELECT SEQUENCIAL_TABELA_PRECO FROM TALVO_VEN.SECAO_COMERCIAL_CLIENTE"), "501");
  c->DBGrid17ColExit(c->DBGrid17->Columns().back());
  EXPECT_EQ(s.State(), db::DataSetState::Insert) << "leaving the last column of a stored row starts a new one";
  s.FieldByName("ID_SECAO_COMERCIAL").SetAsInteger(1);
  // Number 40 exists, but for company 2, while company 1 is current. The search offers it, yet on
  // posting it resolves to no key, and the row is stored with an empty table.
  s.FieldByName("NUMERO_TABELA").SetAsInteger(40);
  s.Post();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.SECAO_COMERCIAL_CLIENTE WHERE SEQUENCIAL_TABELA_PRECO IS NULL"), 1)
      << "another company's number resolves to no table";

  // Certificates: 30 days from the server date, then the three checks in order.
  const double hoje = std::floor(session_->QueryValue("SELECT SYSDATE FROM DUAL").AsFloat());
  dialogs->On("TF_Entidade2_Cliente_CND", [&](ui::Form& form) {
    auto& f = static_cast<TF_Entidade2_Cliente_CND&>(form);
    db::Query& q = *f.MainTable;
    EXPECT_DOUBLE_EQ(q.FieldByName("DATA_VALIDADE").AsFloat(), hoje + 30);
    // The date that the dialog proposed is removed, so that the last of the three checks has
    // something to refuse.
    q.FieldByName("DATA_VALIDADE").Clear();
    struct Passo {
      const char* campo;
      const char* valor;
      const char* aviso;
    } passos[] = {{"NUMERO", "  ", "ATENÇÃO! É necessário informar o Número da CND, por favor verifique."},
                  {"NUMERO", "123/2026", "ATENÇÃO! É necessário informar o Número da Protocolo, por favor verifique."},
                  {"PROTOCOLO", "P-99", "ATENÇÃO! É necessário informar a Data de Validade, por favor verifique."}};
    // Each step supplies what the step before was refused for. Two blanks count as no number; with
    // the number given, the protocol is missing; with the protocol given, the date is. The row
    // stays in insert after each refusal.
    for (const auto& p : passos) {
      q.FieldByName(p.campo).SetAsString(p.valor);
      messages->ExpectDlg(p.aviso, ui::mtWarning, ui::mbOK);
      f.B_Grava->Click();
      EXPECT_EQ(q.State(), db::DataSetState::Insert) << p.aviso;
    }
    // All three values are now present, so this save is accepted; the new date is 90 days from the
    // server's date.
    q.FieldByName("DATA_VALIDADE").SetAsDateTime(hoje + 90);
    f.B_Grava->Click();
    return ui::mrOk;
  });
  c->btnIncluirCND->Click();
  ui::Application::ProcessMessages();
  EXPECT_EQ(Valor("SELECT NUMERO || '|' || PROTOCOLO FROM TALVO_FIN.CLIENTE_CND"), "123/2026|P-99");
}

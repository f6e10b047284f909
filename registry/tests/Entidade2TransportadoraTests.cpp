// The carrier role form: a new carrier's defaults and copies, its save with
// one role link, the close question, the ordered checks before the row is
// posted, the freight lists and switches, the two views of the series per
// company, insurance (right and overlap) and certificates, subcontracting
// with its proposals, and the freight-card buttons against the provider
// played on loopback with their log rows.
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/C_PesquisaGlobal5.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"
#include "registry/roles/U_Entidade2_Transportadora_CND.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/roles/U_Entidade2_Transportadora.h"
#include "registry/roles/U_Entidade2_Transportadora_Seguro.h"
#include "registry/roles/U_Entidade2_Transportadora_Serie.h"
#include "registry/roles/WS_PamCard.h"
#include "registry/tests/FakeCartaoFrete.h"
#include "registry/tests/RegistryFixture.h"

namespace {

// Drives the carrier form over a seeded database and checks the outcome in its fields, its
// controls and the stored rows. A test stores the carrier row it needs, calls Abre to open the
// detail form and the carrier form on top of it, then changes fields through F or boxes through
// Clica. Expected messages are announced before the action that raises them. Fecha frees both
// forms and ends an open transaction, so a test can close, change the tables and open again;
// TearDown calls it as well.
class Transportadora : public RegistryTest {
protected:
  void SetUp() override {
    RegistryTest::SetUp();
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC) VALUES (1, 'FRIGORIFICO', '01.234.567/0001-95')");
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC) VALUES (2, 'CURTUME', '11.222.333/0001-81')");
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC) VALUES (3, 'GRAXARIA', '22.333.444/0001-81')");
    // Makes company 1 the current one. Its number, 01.234.567/0001-95, later has to appear as the
    // contracting party in the card requests.
    Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    Entidade(10, "TRANSPORTES TESTE LTDA", "J", "11.444.777/0001-61");
    // A new carrier copies both numbers. The card request splits the phone into area code 067 and
    // number 33214455.
    Sql("UPDATE TALVO_VEN.ENTIDADE SET FONE = '(67)3321-4455', FAX = '(67)3321-4456' WHERE ID_ENTIDADE = 10");
    // Entity 20 is a person and entity 30 a company, which gives the manager check one candidate
    // to accept and one to refuse. Entity 20 also serves the subcontract and card cases that
    // depend on the person kind.
    Entidade(20, "JOAO MOTORISTA", "F", "529.982.247-25");
    Entidade(30, "OUTRA FIRMA LTDA", "J", "22.333.444/0001-81");
    // Accounts: a synthetic one and its leaf.
    Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, ATIVA, CODIGO_EMPRESA)"
        " VALUES (100, '2120', 'FRETES', 1, 1)");
    // The parent link to account 100 is what makes 2120 a synthetic account and leaves 212001 at
    // the last level.
    Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, ATIVA, CODIGO_CONTA_PAI,"
        " CODIGO_EMPRESA) VALUES (101, '212001', 'FRETES A PAGAR', 1, 100, 1)");
    // The payable commitment 212001 (a leaf account), a commitment of a synthetic account, species.
    Sql("INSERT INTO TALVO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'RESULTADO', 'R')");
    Sql("INSERT INTO TALVO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, TIPO_EMPENHO_FINANCEIRO)"
        " VALUES (212001, 'FRETES A PAGAR', 1, 1, 1)");
    Sql("INSERT INTO TALVO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, TIPO_EMPENHO_FINANCEIRO)"
        " VALUES (2120, 'FRETES', 1, 1, 1)");
    // The form is given the short code and stores the number: CF becomes 7 and, in the line below,
    // DP becomes 8. Tests that look for 7 or 8 depend on these two rows.
    Sql("INSERT INTO TALVO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (7, 'CF', 'CARTA FRETE')");
    Sql("INSERT INTO TALVO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (8, 'DP', 'DUPLICATA')");
    // Freight methods: 1 of a debit species that generates titles, 2 of a credit one.
    Sql("INSERT INTO TALVO_FIN.ESPECIE_COMISSAO (SEQUENCIAL_ESPECIE_COMISSAO, NOME, OPERACAO, GERAR_TITULO) VALUES (1, 'DEB', 'D', 1)");
    Sql("INSERT INTO TALVO_FIN.ESPECIE_COMISSAO (SEQUENCIAL_ESPECIE_COMISSAO, NOME, OPERACAO, GERAR_TITULO) VALUES (2, 'CRE', 'C', 1)");
    Sql("INSERT INTO TALVO_VEN.CALCULO_FRETE (ID_CALCULO_FRETE, DESCRICAO, SEQUENCIAL_ESPECIE_COMISSAO) VALUES (1, 'POR KG', 1)");
    Sql("INSERT INTO TALVO_VEN.CALCULO_FRETE (ID_CALCULO_FRETE, DESCRICAO, SEQUENCIAL_ESPECIE_COMISSAO) VALUES (2, 'POR KM', 2)");
    // The operation letter decides whether a CT-e may use the situation: 01 carries S and passes,
    // while 50 carries E and is refused as not being an output situation.
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO)"
        " VALUES ('01', 'TRIBUTAVEL', 'S')");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO)"
        " VALUES ('50', 'CREDITO', 'E')");
    Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, MANIFESTO_ELETRONICO)"
        " VALUES (5, 'VENDA MDFE', 1)");
    Sql("INSERT INTO TALVO_FIS.SEGURADORA (ID_SEGURADORA, NOME) VALUES (1, 'SEGURADORA CARGA')");
    Sql("INSERT INTO TALVO_FIS.SEGURADORA (ID_SEGURADORA, NOME) VALUES (2, 'OUTRA SEGURADORA')");
    // Grants the insurance right by default. The policy test takes it away later and reopens the
    // form.
    Sql("UPDATE TALVO_RH.FUNCIONARIO SET PERMITE_ALTERAR_DADOS_SEGURO = 1");
  }
  void TearDown() override {
    Fecha();
    RegistryTest::TearDown();
  }
  // The id goes only to the detail form, so that form has to be prepared before the carrier form
  // is created. Call Fecha before a second Abre: an existing detail form is kept with its old
  // entity, and the pointer to the carrier form is simply overwritten.
  TF_Entidade2_Transportadora* Abre(int id) {
    if (!d) {
      d = app->CreateForm<TF_Entidade2_Detalhe>();
      d->PreparaDetalhe(id, false);
      d->situacao = "A";
    }
    f = app->CreateForm<TF_Entidade2_Transportadora>();
    f->DoShowing();
    // Lets the events queued while showing run, so that a test starts from a settled form.
    ui::Application::ProcessMessages();
    return f;
  }
  // Frees the forms in the reverse order of their creation. The pointers are cleared, so the call
  // from TearDown does nothing more after a test has already closed them.
  void Fecha() {
    if (f) ui::Free(f);
    f = nullptr;
    if (d) ui::Free(d);
    d = nullptr;
    // Ends a transaction the form left open, so that it does not reach into the next opening or
    // into the base TearDown.
    if (module_.Database1.InTransaction()) module_.Database1.Commit();
  }
  // A stored carrier of entity 10 with the columns of the case.
  void Guardada(const std::string& colunas = "", const std::string& valores = "") {
    // The two arguments are pasted into the statement as they are, so each must begin with a comma
    // and list the same number of entries in the same order, for instance ", MDFE_GERAR,
    // TIPO_EMITENTE" with ", 1, 1". The key is fixed at 10, so call this once per test and before
    // Abre.
    Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, TIPO_TRANSPORTADOR" +
        colunas + ") VALUES (10, 10, 'TRANSPORTES TESTE LTDA', 'NS'" + valores + ")");
  }
  db::Field& F(const char* c) { return f->qryTransportadora.FieldByName(c); }
  // A box handler may leave work in the event queue, such as unticking the box again. Processing
  // the messages here lets the caller check the final state.
  void Clica(ui::CheckBox* c, bool marca) {
    c->SetChecked(marca);
    ui::Application::ProcessMessages();
  }

  TF_Entidade2_Detalhe* d = nullptr;
  TF_Entidade2_Transportadora* f = nullptr;
};

}  // namespace

// --- the record ------------------------------------------------------------------------------------

TEST_F(Transportadora, ANewCarrierTakesItsDefaultsAndTheEntitysDataAndKeepsOneRoleLink) {
  Abre(10);
  EXPECT_FALSE(f->B_Grava->Enabled());
  // Entity 10 has no carrier row in this test, so Edita starts an insert. When a row is stored,
  // the same call puts that row into edit.
  f->Edita();
  EXPECT_EQ(f->qryTransportadora.State(), db::DataSetState::Insert);
  EXPECT_TRUE(f->B_Grava->Enabled());
  // The key equals the entity's id. Name, document and phones must match what SetUp stored for
  // entity 10, so a change there has to be repeated here.
  const std::vector<std::pair<const char*, std::string>> esperados = {
      {"SEQUENCIAL_TRANSPORTADORA", "10"}, {"RAZAO_SOCIAL", "TRANSPORTES TESTE LTDA"}, {"CGC", "11.444.777/0001-61"},
      {"INSCRICAO_ESTADUAL", "ISENTO"},    {"TELEFONE", "(67)3321-4455"},             {"FAX", "(67)3321-4456"},
      {"CEP", "79002-000"},                {"CIDADE", "Campo Grande"},                {"ACEITA_OBS_SUBCONTRATO", "1"},
      {"FORMA_DESCONTO", "R"},             {"TIPO_TRANSPORTADOR", "NS"},              {"GERA_CTRC", "0"},
      {"MDFE_GERAR", "0"},                 {"SUBCONTRATADO", "0"},                    {"CAPACIDADE_CARGA", "0"}};
  for (const auto& [c, v] : esperados) EXPECT_EQ(F(c).AsString(), v) << c;
  // Zero means that no emitter type was chosen. The check below counts rows where the column is
  // NULL, since a stored 0 would look much the same in the form.
  F("TIPO_EMITENTE").SetAsInteger(0);
  ASSERT_TRUE(f->GravaTransportadora());
  EXPECT_EQ(Valor("SELECT RAZAO_SOCIAL || '|' || CGC || '|' || TIPO_PESSOA FROM TALVO_VEN.TRANSPORTADORA WHERE ID_ENTIDADE = 10"),
            "TRANSPORTES TESTE LTDA|11.444.777/0001-61|J");
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.TRANSPORTADORA WHERE ID_ENTIDADE = 10 AND TIPO_EMITENTE IS NULL"), 1)
      << "no emitter type is stored as none";
  // A second save finds the role link and adds none; a later change of the entity leaves the copy.
  f->Edita();
  // Gives the second save a real change to write, so that it goes through the same steps as the
  // first one.
  F("PLACA_VEICULO").SetAsString("ABC1D23");
  ASSERT_TRUE(f->GravaTransportadora());
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 10 AND ID_TIPO_ENTIDADE = 104"), 1);
  // The rename goes straight to the table, past the forms. The carrier must still show the old
  // name, which proves that it holds a copy and does not read the entity's name.
  Sql("UPDATE TALVO_VEN.ENTIDADE SET NOME = 'NOVO NOME' WHERE ID_ENTIDADE = 10");
  EXPECT_EQ(Valor("SELECT RAZAO_SOCIAL FROM TALVO_VEN.TRANSPORTADORA WHERE ID_ENTIDADE = 10"), "TRANSPORTES TESTE LTDA");
}

// Going through the tabs runs the boxes' handlers, which put the row into edit with the values
// it has: nothing changed, so "Grava" stays off and closing asks nothing. A real change lights
// "Grava" and closing asks.
TEST_F(Transportadora, ClosingAsksOnlyOnceSomethingChangedAndGoingThroughTheTabsIsNoChange) {
  Guardada();
  Abre(10);
  EXPECT_FALSE(f->B_Grava->Enabled());
  for (ui::TabSheet* aba : {f->tsConhecimento, f->tsManifesto, f->tsFreteVenda, f->tsFreteCompra}) {
    f->PageControl1->SetActivePage(aba);
    // Setting the page in code is followed by an explicit call of the change handler, so the work
    // done on entering a tab runs for each of the four.
    f->PageControl1Change(f->PageControl1);
  }
  // Being in edit is not the same as being changed: the query is in Edit here while "Grava" stays
  // off. Both the button and the close question must follow the changes, not the state.
  EXPECT_EQ(f->qryTransportadora.State(), db::DataSetState::Edit);
  EXPECT_FALSE(f->B_Grava->Enabled()) << "the tabs changed nothing";
  // The close handler may turn this variable to false to keep the form open, so it starts as true
  // and is checked afterwards.
  bool pode = true;
  f->FormCloseQuery(f, pode);
  EXPECT_TRUE(pode);
  EXPECT_EQ(messages->Shown().size(), 0u) << "nothing changed: no question";
  // Closes and reopens so that the second half starts without the edit state the tabs left behind.
  Fecha();
  Abre(10);
  f->Edita();
  F("PLACA_VEICULO").SetAsString("ABC1D23");
  EXPECT_TRUE(f->B_Grava->Enabled());
  // Answering no gives up the change but still lets the form close, so the variable has to stay
  // true.
  messages->ExpectBox("Deseja gravar os dados?", "Mensagem", ui::IDNO);
  pode = true;
  f->FormCloseQuery(f, pode);
  EXPECT_TRUE(pode);
  messages->VerifyDone();
}

TEST_F(Transportadora, AnInactiveEntityOpensReadOnlyWithOnlyExit) {
  // The last argument, 0, stores the entity as inactive. Abre is called as for the others, so the
  // lock has to come from the stored flag.
  Entidade(40, "TRANSPORTADORA PARADA LTDA", "J", "33.444.555/0001-81", 0);
  Abre(40);
  EXPECT_FALSE(f->B_Grava->Enabled());
  EXPECT_TRUE(f->B_Sair->Enabled());
  EXPECT_TRUE(f->edtPlaca->ReadOnly());
  EXPECT_FALSE(f->btnGerente->Enabled());
}

TEST_F(Transportadora, TheChecksBeforeTheRowIsPostedStopWithTheirMessage) {
  // Gives company 2 an MDF-e series for this carrier. Without it the MDF-e cases below would stop
  // at the missing series and not reach the checks they are meant for.
  Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA_CTE (SEQUENCIAL_TRANSPORTADORA_CTE, SEQUENCIAL_TRANSPORTADORA, CODIGO_EMPRESA,"
      " SERIE_MDFE) VALUES (900, 10, 2, '7')");
  struct Caso {
    const char* nome;
    std::vector<std::pair<const char*, std::string>> valores;
    std::string mensagem;  // empty: posted
  };
  const std::string cte = "GERAR_CONHECIMENTO_TRANSPORTE", mdfe = "MDFE_GERAR";
  // This list, mdfeOk and pagoOk each pass by themselves, as their complete cases show. A case
  // built on one of them therefore has a single thing wrong, and its message points to that check.
  const std::vector<std::pair<const char*, std::string>> cteOk = {{"GERAR_CONHECIMENTO_TRANSPORTE", "1"},
                                                                   {"SERIE_TRANSPORTE", "1"},
                                                                   {"SITUACAO_TRIBUTARIA_PIS_COFINS", "01"}};
  auto com = [](std::vector<std::pair<const char*, std::string>> a, std::vector<std::pair<const char*, std::string>> b) {
    // The overrides go after the base values and the fields are set in list order, so the last one
    // wins: situation 01 is written first and then replaced by 50.
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<std::pair<const char*, std::string>> mdfeOk = {
      {"MDFE_GERAR", "1"}, {"TIPO_EMITENTE", "1"}, {"RNTRC", "12345678"}, {"SEQUENCIAL_CATEGORIA_PEDIDO", "5"}};
  const std::vector<std::pair<const char*, std::string>> pagoOk = {
      {"TIPO_SUBCONTRATACAO", "CF"}, {"EMPRESA_LOCAL_PAGAR", "1"}, {"CODIGO_ESPECIE", "CF"}, {"CODIGO_EMPENHO_PAGAR", "212001"}};
  // Several cases lack more than one value and so fix the order of the checks. A CT-e with nothing
  // filled in also has no situation, yet the series is reported first; type CI alone has no
  // species or commitment either, yet the company comes first.
  const std::vector<Caso> casos = {
      {"synthetic account", {{"NUMERO_CONTA", "2120"}}, "A conta contábil não é do último nível !"},
      {"leaf account", {{"NUMERO_CONTA", "212001"}}, ""},
      {"CT-e without series", {{"GERAR_CONHECIMENTO_TRANSPORTE", "1"}},
       "ATENÇÃO: É necessário informar o campo \"Série\" na aba Conhecimento de Transporte!"},
      {"CT-e series 0", {{"GERAR_CONHECIMENTO_TRANSPORTE", "1"}, {"SERIE_TRANSPORTE", "0"}},
       "ATENÇÃO: É necessário informar o campo \"Série\" na aba Conhecimento de Transporte!"},
      {"out-of-state series missing", com(cteOk, {{"UTILIZA_SERIE_TRAN_FORA_ESTADO", "1"}}),
       "ATENÇÃO: É necessário informar o campo \"Série Fora do Estado\" na aba Conhecimento de Transporte!"},
      {"CT-e without situation", {{"GERAR_CONHECIMENTO_TRANSPORTE", "1"}, {"SERIE_TRANSPORTE", "1"}},
       "ATENÇÃO: É necessário informar o campo \"Situação Tributária\" na aba Conhecimento de Transporte!"},
      {"input situation", com(cteOk, {{"SITUACAO_TRIBUTARIA_PIS_COFINS", "50"}}),
       "ATENÇÃO: Situação Tributária inválida! Selecione uma Situação Tributária de Saída!"},
      {"unknown situation", com(cteOk, {{"SITUACAO_TRIBUTARIA_PIS_COFINS", "99"}}),
       "ATENÇÃO: Situação Tributária não cadastrada!"},
      {"CT-e complete", cteOk, ""},
      {"paid type without company", {{"TIPO_SUBCONTRATACAO", "CI"}},
       "ATENÇÃO! É necessário informar a \"Empresa Local\" na aba Frete Venda, por favor verifique."},
      {"unknown paying company", com(pagoOk, {{"EMPRESA_LOCAL_PAGAR", "77"}}),
       "ATENÇÃO! Empresa Local não localizado, por favor verifique!"},
      {"no species", com(pagoOk, {{"CODIGO_ESPECIE", ""}}),
       "ATENÇÃO! É necessário informar a \"Espécie Título\" na aba Frete Venda, por favor verifique."},
      {"unknown species", com(pagoOk, {{"CODIGO_ESPECIE", "ZZ"}}),
       "ATENÇÃO! Espécie do Título não localizada, por favor verifique!"},
      {"no commitment", com(pagoOk, {{"CODIGO_EMPENHO_PAGAR", ""}}),
       "ATENÇÃO! É necessário informar a \"Conta Contábil\" na aba Frete Venda, por favor verifique."},
      {"commitment of a synthetic account", com(pagoOk, {{"CODIGO_EMPENHO_PAGAR", "2120"}}),
       "ATENÇÃO! Conta Contábil não localizada, por favor verifique!"},
      {"payable data complete", pagoOk, ""},
      {"manager of kind J", {{"CODIGO_GERENTE", "30"}}, "ATENÇÃO! Gerente não localizado, por favor verifique!"},
      {"manager a person", {{"CODIGO_GERENTE", "20"}}, ""},
      {"MDF-e without a company series", com(mdfeOk, {}), ""},
      {"MDF-e without RNTRC", com(mdfeOk, {{"RNTRC", ""}}),
       "ATENÇÃO! É necessário informar o \"RNTRC\" na aba Manifesto de Documentos Fiscais!"},
      {"MDF-e without emitter type", com(mdfeOk, {{"TIPO_EMITENTE", "0"}}),
       "ATENÇÃO: É necessário informar o campo \"Tipo Emitente\" na aba Manifesto de Documentos Fiscais!"},
      {"MDF-e without category", com(mdfeOk, {{"SEQUENCIAL_CATEGORIA_PEDIDO", ""}}),
       "ATENÇÃO: É necessário informar o campo \"Categoria\" na aba Manifesto de Documentos Fiscais!"},
      {"subcontractor without type", {{"SUBCONTRATADO", "1"}}, "ATENÇÃO: É necessário informar o Tipo de Subcontratação."},
  };
  // One stored row serves all the cases. This works only because each case throws its changes away
  // before the form closes.
  Guardada();
  for (const auto& c : casos) {
    Abre(10);
    f->Edita();
    for (const auto& [campo, v] : c.valores) {
      // An empty text in the table means no value, so the field is set to NULL instead of an empty
      // string.
      if (v.empty())
        F(campo).Clear();
      else
        F(campo).SetAsString(v);
    }
    if (!c.mensagem.empty()) Espera(c.mensagem);
    // A refusal shows its message and then raises EAbort, which leaves the row in edit so the user
    // can correct it. A post that goes through when a message was expected fails the first check,
    // and an unexpected refusal fails the second.
    try {
      f->qryTransportadora.Post();
      EXPECT_TRUE(c.mensagem.empty()) << c.nome << ": posted";
    } catch (const ui::EAbort&) {
      EXPECT_FALSE(c.mensagem.empty()) << c.nome << ": refused";
      EXPECT_EQ(f->qryTransportadora.State(), db::DataSetState::Edit) << c.nome;
    }
    messages->VerifyDone();
    // Accepted codes are also resolved to their keys during the post: account 212001 to 101,
    // species CF to 7 and manager 20 to entity 20.
    if (std::string(c.nome) == "leaf account") { EXPECT_EQ(F("CODIGO_CONTA_CONTABIL").AsString(), "101"); }
    if (std::string(c.nome) == "payable data complete") { EXPECT_EQ(F("ESPECIE_TITULO_PAGAR").AsString(), "7"); }
    if (std::string(c.nome) == "manager a person") { EXPECT_EQ(F("ID_ENTIDADE_GERENTE").AsString(), "20"); }
    // Cancel drops a row that was refused and is still in edit. CancelUpdates drops one that was
    // posted but only held in the query. Both are needed, because a case may end either way.
    f->qryTransportadora.Cancel();
    f->qryTransportadora.CancelUpdates();
    Fecha();
  }
  // Without any company MDF-e series the MDF-e is refused.
  Sql("UPDATE TALVO_VEN.TRANSPORTADORA_CTE SET SERIE_MDFE = NULL");
  Abre(10);
  f->Edita();
  // The same values were accepted in the loop above. The row of company 2 still exists, but its
  // MDF-e series is now NULL, and that alone causes the refusal.
  for (const auto& [campo, v] : mdfeOk) F(campo).SetAsString(v);
  Espera("ATENÇÃO! É necessário informar o Número de Série na aba Manifesto de Documentos Fiscais!");
  EXPECT_THROW(f->qryTransportadora.Post(), ui::EAbort);
}

// --- freight ----------------------------------------------------------------------------------------

TEST_F(Transportadora, FreightListsAndSwitches) {
  // Starts from purchase method 2, whose species is a credit one, and with the monitoring fee on
  // at 150.5. The switches further down need both.
  Guardada(", ID_CALCULO_FRETE_COMPRA, DESCONTAR_TAXA_MONITORAMENTO, TAXA_MONITORAMENTO, TIPO_COMESTIVEL",
           ", 2, 1, 150.5, 1");
  Abre(10);
  // Apportionment: a new row is 100 % and 0 %; 60 + 40 passes, 60 + 41 is refused; a short code names the species.
  db::Query& r = f->Q_Rateio_Frete_Compra;
  f->b_adiciona_rateio->Click();
  EXPECT_EQ(r.FieldByName("PERCENTUAL1").AsInteger(), 100);
  EXPECT_EQ(r.FieldByName("PERCENTUAL2").AsInteger(), 0);
  r.FieldByName("CODIGO_EMPRESA").SetAsInteger(1);
  r.FieldByName("PERCENTUAL1").SetAsInteger(60);
  r.FieldByName("PERCENTUAL2").SetAsInteger(41);
  Espera("Atenção! O percentual não pode ultrapassar 100%");
  EXPECT_THROW(r.Post(), ui::EAbort);
  messages->VerifyDone();
  // The refused row is still open, so it can be corrected in place. 60 + 40 gives exactly 100,
  // which is allowed; 60 + 41 gave 101.
  r.FieldByName("PERCENTUAL2").SetAsInteger(40);
  r.FieldByName("CODIGO_ESPECIE2").SetAsString("DP");
  r.Post();
  EXPECT_EQ(Valor("SELECT PERCENTUAL1 || '|' || PERCENTUAL2 || '|' || ESPECIE2 FROM TALVO_VEN.RATEIO_VALOR_FRETE_COMPRA"),
            "60|40|8");
  f->b_exclui_rateio->Click();  // asks nothing
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.RATEIO_VALOR_FRETE_COMPRA"), 0);

  // Sale freight: a row without its company is dropped without a word; a complete one is written.
  db::Query& v = f->Q_Transportadora_Frete_Venda;
  f->b_adiciona->Click();
  v.FieldByName("ID_CALCULO_FRETE").SetAsInteger(1);
  // The company is missing. Unlike the apportionment above, this refusal also discards the row, so
  // the query is back in Browse and there is nothing to correct.
  EXPECT_THROW(v.Post(), ui::EAbort);
  EXPECT_EQ(v.State(), db::DataSetState::Browse);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.TRANSPORTADORA_FRETE_VENDA"), 0);
  f->b_adiciona->Click();
  v.FieldByName("CODIGO_EMPRESA").SetAsInteger(2);
  v.FieldByName("ID_CALCULO_FRETE").SetAsInteger(1);
  v.Post();
  // Only the company's code was set; its name has to be filled in by the form.
  EXPECT_EQ(v.FieldByName("NOME_EMPRESA").AsString(), "CURTUME");
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.TRANSPORTADORA_FRETE_VENDA WHERE CODIGO_EMPRESA = 2"), 1);

  // Unticking the monitoring fee clears it and both product kinds.
  EXPECT_TRUE(f->edtTaxaMonitoramento->Enabled());
  // The fee becomes NULL, while the product kind stored as 1 goes to 0.
  Clica(f->CbDescontarTaxaMonitoramento, false);
  EXPECT_TRUE(F("TAXA_MONITORAMENTO").IsNull());
  EXPECT_EQ(F("TIPO_COMESTIVEL").AsInteger(), 0);
  EXPECT_FALSE(f->edtTaxaMonitoramento->Enabled());

  // The CTRC box refuses a method of a credit species and unticks itself; a debit one that generates titles passes.
  Espera("O método de cálculo tem que estar configurado para espécie de comissão de operação \"Débito\" e \"Gerar Título\"!");
  // Method 2 generates titles, so it is refused only for its operation C. The box unticks itself,
  // the field returns to 0 and the species stays locked.
  Clica(f->DBCheckBox1, true);
  EXPECT_FALSE(f->DBCheckBox1->Checked());
  EXPECT_EQ(F("GERA_CTRC").AsInteger(), 0);
  EXPECT_FALSE(f->edtEspecie->Enabled());
  messages->VerifyDone();
  // Method 1 belongs to species DEB, with operation D and titles generated, so it meets both
  // conditions.
  F("ID_CALCULO_FRETE_COMPRA").SetAsInteger(1);
  Clica(f->DBCheckBox1, true);
  EXPECT_EQ(F("GERA_CTRC").AsInteger(), 1);
  EXPECT_TRUE(f->edtEspecie->Enabled());
}

// --- series per company -------------------------------------------------------------------------------

TEST_F(Transportadora, EachSeriesViewBlanksWhatTheOtherStillUsesAndDeletesTheRest) {
  // Both document kinds are switched on so that the two views of the same table are in use.
  Guardada(", GERAR_CONHECIMENTO_TRANSPORTE, MDFE_GERAR", ", 1, 1");
  // Company 1: CT-e and MDF-e series; 2: CT-e only; 3: MDF-e only.
  Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA_CTE (SEQUENCIAL_TRANSPORTADORA_CTE, SEQUENCIAL_TRANSPORTADORA, CODIGO_EMPRESA,"
      " SERIE_TRANSPORTE, SERIE_MDFE) VALUES (901, 10, 1, '1', '5')");
  Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA_CTE (SEQUENCIAL_TRANSPORTADORA_CTE, SEQUENCIAL_TRANSPORTADORA, CODIGO_EMPRESA,"
      " SERIE_TRANSPORTE) VALUES (902, 10, 2, '2')");
  Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA_CTE (SEQUENCIAL_TRANSPORTADORA_CTE, SEQUENCIAL_TRANSPORTADORA, CODIGO_EMPRESA,"
      " SERIE_MDFE) VALUES (903, 10, 3, '6')");
  struct Caso {
    bool daAbaCTe;
    int linha;
    const char* aviso;  // empty: deleted
    const char* fica;   // the row afterwards
  } casos[] = {
      {true, 901, "Atenção as Séries da empresa 1 serão apenas modificadas para vazia, e não poderão ser excluídas,pois existe "
                  "série MDFe configurada para esta mesma empresa na aba \"Manifesto de Documentos Fiscais\"",
       "1|||5"},
      {false, 902, "Atenção a Série MDFe da empresa 2 será apenas modificada para vazia, e não poderá ser excluída pois existe "
                   "série configurada para esta mesma empresa na aba \"Conhecimento de Transporte\"",
       "2|2||"},
      {false, 903, "", ""},
  };
  for (const auto& c : casos) {
    Abre(10);
    // Each tab has its own query over the same rows. The row must be located in the query whose
    // button is used, since the deletion takes that query's current row.
    db::Query& q = c.daAbaCTe ? f->qryTransportadora_Serie : f->Q_SerieEmpresa;
    ASSERT_TRUE(q.Locate("SEQUENCIAL_TRANSPORTADORA_CTE", db::Value(c.linha))) << c.linha;
    messages->ExpectBox(c.daAbaCTe ? "Deseja excluir a Série?" : "Excluir o Registro?", "Mensagem", ui::IDYES);
    if (*c.aviso) Espera(c.aviso);
    // The button is forced on and its handler called directly, so the case tests the deletion rule
    // and not when the button becomes available.
    f->HabilitaExclusaoSerieEmpresa();
    (c.daAbaCTe ? f->btnExcluirconfempresa : f->B_ExcluiSerieEmpresa)->SetEnabled(true);
    if (c.daAbaCTe)
      f->btnExcluirconfempresaClick(f->btnExcluirconfempresa);
    else
      f->B_ExcluiSerieEmpresaClick(f->B_ExcluiSerieEmpresa);
    messages->VerifyDone();
    // Shows company, series, out-of-state series and MDF-e series. Row 901 ends as "1|||5": the
    // CT-e side is blank and the 5 remains. Row 902 keeps its 2. Row 903 had only an MDF-e series,
    // so it is gone and the text is empty.
    EXPECT_EQ(Valor("SELECT CODIGO_EMPRESA || '|' || SERIE_TRANSPORTE || '|' || SERIE_TRANSPORTE_FORA_ESTADO || '|' ||"
                    " SERIE_MDFE FROM TALVO_VEN.TRANSPORTADORA_CTE WHERE SEQUENCIAL_TRANSPORTADORA_CTE = " +
                    std::to_string(c.linha)),
              c.fica)
        << c.linha;
    Fecha();
  }
  // Including a company offers only those without a row for this carrier.
  Abre(10);
  // After the loop rows 901 and 902 still exist, even though 901 lost its CT-e series, so
  // companies 1 and 2 are taken. Row 903 was deleted, which leaves company 3 as the only one on
  // offer.
  std::vector<std::string> oferecidas;
  // Reads the codes from the search window's own query and then cancels, so nothing is included.
  dialogs->On("TF_PesquisaGlobal5", [&](ui::Form& form) {
    auto& q = dynamic_cast<TF_PesquisaGlobal5&>(form).Query;
    for (q.First(); !q.Eof(); q.Next()) oferecidas.push_back(q.Fields(0).AsString());
    return ui::mrCancel;
  });
  f->B_IncluiSerieEmpresa->SetEnabled(true);
  f->B_IncluiSerieEmpresaClick(f->B_IncluiSerieEmpresa);
  EXPECT_EQ(oferecidas, std::vector<std::string>{"3"});
}

TEST_F(Transportadora, EmitterType2ForcesNoTransporterTypeAndLocksIt) {
  Guardada(", MDFE_GERAR, TIPO_EMITENTE", ", 1, 1");
  // The helper always stores NS, the very value the form should force. Another type is put in
  // first so that the change can be seen.
  Sql("UPDATE TALVO_VEN.TRANSPORTADORA SET TIPO_TRANSPORTADOR = 'TAC'");
  Abre(10);
  EXPECT_TRUE(f->cbxTipoTransportador->Enabled());
  f->Edita();
  F("TIPO_EMITENTE").SetAsInteger(2);
  // Setting the field in code does not close the list, so the handler that applies the rule is
  // called by hand. The same holds for leaving the category field below.
  f->cbxTipoEmitenteCloseUp(f->cbxTipoEmitente);
  EXPECT_EQ(F("TIPO_TRANSPORTADOR").AsString(), "NS");
  EXPECT_FALSE(f->cbxTipoTransportador->Enabled());
  // An empty category reads as none.
  F("SEQUENCIAL_CATEGORIA_PEDIDO").Clear();
  f->edtCategoriaPedidoExit(f->edtCategoriaPedido);
  EXPECT_EQ(F("DESCRICAO_CATEGORIA_PEDIDO").AsString(), "<Nenhuma>");
}

// --- insurance and certificates -------------------------------------------------------------------------

TEST_F(Transportadora, PoliciesNeedTheRightAndNoLaterPolicyOfTheInsurer) {
  Guardada(", GERAR_CONHECIMENTO_TRANSPORTE", ", 1");
  // Today comes from the database, whose clock also dates the stored policy, and floor removes the
  // time of day so that whole days can be added.
  const double hoje = std::floor(session_->QueryValue("SELECT SYSDATE FROM DUAL").AsFloat());
  Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA_SEGURO (ID_TRANSPORTADORA_SEGURO, SEQUENCIAL_TRANSPORTADORA, ID_SEGURADORA,"
      " NOME_SEGURADORA, NUMERO_APOLICE, DATA_CONTRATO, DATA_VALIDADE) VALUES (501, 10, 1, 'SEGURADORA CARGA', 'AP-1',"
      " TRUNC(SYSDATE), TRUNC(SYSDATE) + 100)");
  const std::string depois = "Atenção! Já possui um seguro cadastrado com a data de validade posterior a esta! ";
  Abre(10);
  db::Query& s = f->qryTransportadora_Seguro;
  // A new policy proposes today for both dates; a later one of the same insurer is accepted, an earlier one refused.
  struct Novo {
    int seguradora;
    int validade;  // days from today
    std::string recusa;
  } novos[] = {{1, 50, depois}, {1, 100, depois}, {2, 50, ""}, {1, 150, ""}};
  // The cases build on each other. The stored policy of insurer 1 ends in 100 days, so 50 is
  // refused, and so is 100, because an equal date counts as well. Insurer 2 has no policy yet, so
  // 50 passes, and 150 goes past the 100 of insurer 1.
  for (const auto& n : novos) {
    s.Insert();
    EXPECT_DOUBLE_EQ(s.FieldByName("DATA_CONTRATO").AsFloat(), hoje);
    EXPECT_DOUBLE_EQ(s.FieldByName("DATA_VALIDADE").AsFloat(), hoje);
    s.FieldByName("ID_SEGURADORA").SetAsInteger(n.seguradora);
    s.FieldByName("NUMERO_APOLICE").SetAsString("AP-NOVA");
    s.FieldByName("DATA_VALIDADE").SetAsDateTime(hoje + n.validade);
    if (!n.recusa.empty()) {
      Espera(n.recusa);
      EXPECT_THROW(s.Post(), ui::EAbort) << n.validade;
      // A refused insert stays open and has to be cancelled before the next case can insert.
      s.Cancel();
    } else {
      s.Post();
    }
    messages->VerifyDone();
  }
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.TRANSPORTADORA_SEGURO"), 3);
  // The last policy of insurer 1 (150 days) cannot be shortened (its own stored validity ends later)
  // but is lengthened; the number alone changes without the check.
  ASSERT_TRUE(s.Locate("DATA_VALIDADE", db::Value(hoje + 150)));
  s.Edit();
  s.FieldByName("DATA_VALIDADE").SetAsDateTime(hoje + 120);
  Espera(depois);
  EXPECT_THROW(s.Post(), ui::EAbort);
  s.Cancel();
  messages->VerifyDone();
  s.Edit();
  // The longest stored validity for insurer 1 is 150 days, and 200 goes beyond it.
  s.FieldByName("DATA_VALIDADE").SetAsDateTime(hoje + 200);
  s.Post();
  ASSERT_TRUE(s.Locate("ID_TRANSPORTADORA_SEGURO", db::Value(501)));
  s.Edit();
  // Policy 501 still ends at 100 days while another of the same insurer now ends at 200, so the
  // date check would refuse it. Changing only the number must not run that check.
  s.FieldByName("NUMERO_APOLICE").SetAsString("AP-1B");
  s.Post();
  s.Edit();
  s.FieldByName("DATA_VALIDADE").SetAsDateTime(hoje + 250);  // past the other policy of insurer 1: accepted
  s.Post();
  EXPECT_EQ(Valor("SELECT NUMERO_APOLICE FROM TALVO_VEN.TRANSPORTADORA_SEGURO WHERE ID_TRANSPORTADORA_SEGURO = 501"), "AP-1B");
  EXPECT_EQ(Valor("SELECT USUARIO_CRIACAO FROM TALVO_VEN.TRANSPORTADORA_SEGURO WHERE ID_TRANSPORTADORA_SEGURO = 501"), usuario_);

  // Without the right nothing opens and nothing is posted, whatever the buttons show.
  Fecha();
  // The right is removed between closing and opening, so the new form works under the changed
  // setting from the start.
  Sql("UPDATE TALVO_RH.FUNCIONARIO SET PERMITE_ALTERAR_DADOS_SEGURO = 0");
  Abre(10);
  // The three buttons share one handler and are told apart by the sender. Each is forced on to
  // show that the handler checks the right itself and opens no dialog.
  for (ui::SpeedButton* b : {f->btnIncluirSeguro, f->btnAlteraSeguro, f->btnExcluiSeguro}) {
    b->SetEnabled(true);
    Espera("Atenção! Usuário sem permissão para editar dados do seguro!");
    f->btnIncluirSeguroClick(b);
  }
  EXPECT_EQ(dialogs->Count("TF_Entidade2_Transportadora_Seguro"), 0);
  // Goes to the query without any button, because the right has to be checked again when the row
  // is posted.
  f->qryTransportadora_Seguro.Edit();
  f->qryTransportadora_Seguro.FieldByName("NUMERO_APOLICE").SetAsString("X");
  Espera("Atenção! Usuário sem permissão para editar dados do seguro!");
  EXPECT_THROW(f->qryTransportadora_Seguro.Post(), ui::EAbort);
}

TEST_F(Transportadora, ACertificateProposesThirtyDaysAheadAndIsWrittenFromItsDialog) {
  Guardada();
  const double hoje = std::floor(session_->QueryValue("SELECT SYSDATE FROM DUAL").AsFloat());
  Abre(10);
  // This function takes the place of the user while the dialog is open. It must be registered
  // before the button's handler runs.
  dialogs->On("TF_Entidade2_Transportadora_CND", [&](ui::Form& form) {
    auto& dlg = static_cast<TF_Entidade2_Transportadora_CND&>(form);
    EXPECT_EQ(dlg.Name(), "F_Entidade2_Transportadora_CND");
    EXPECT_EQ(dlg.Caption(), "Certidão de Negatividade de Débitos");
    db::Query& q = *dlg.MainTable;
    EXPECT_DOUBLE_EQ(q.FieldByName("DATA_VALIDADE").AsFloat(), hoje + 30);
    q.FieldByName("NUMERO").SetAsString("CND-77");
    // The first save lacks the protocol and is refused with this message. The dialog keeps the
    // number already typed, so the second save needs only the protocol.
    Espera("ATENÇÃO! É necessário informar o Número da Protocolo, por favor verifique.");
    dlg.B_Grava->Click();
    q.FieldByName("PROTOCOLO").SetAsString("P-1");
    dlg.B_Grava->Click();
    return ui::mrOk;
  });
  f->btnIncluirCND->SetEnabled(true);
  f->btnIncluirCNDClick(f->btnIncluirCND);
  ui::Application::ProcessMessages();
  EXPECT_EQ(Valor("SELECT NUMERO || '|' || PROTOCOLO FROM TALVO_VEN.TRANSPORTADORA_CND WHERE SEQUENCIAL_TRANSPORTADORA = 10"),
            "CND-77|P-1");
}

// --- subcontracting and the card ------------------------------------------------------------------------------

TEST_F(Transportadora, SubcontractTypesFollowThePersonKindWhenTheConfigurationAsks) {
  // Switches the check of the person kind on and sets what "Carta Frete" proposes: company 2,
  // species 7 and commitment 212001.
  Sql("UPDATE TALVO.CONFIG_TALVO SET CTE_VALIDA_CAD_SUBCONTRATADO = 1, CTE_EMPRESA_TITULO_CF = 2, CTE_ESPECIE_TITULO_CF = 7,"
      " CTE_CODIGO_EMPENHO_CF = 212001");
  const std::string juridica = "Para Transportadora do tipo Juridica só é permitido selecionar o Tipo Subcontratação - Carta Frete.";
  const std::string fisica = "Para Transportadora do tipo Fisica só é permitido selecionar os Tipos Subcontratação - Conta "
                             "Corrente e CIOT Manual.";
  struct Caso {
    int entidade;
    int escolhido;
    std::string aviso;
    int fica;
  } casos[] = {{10, 0, juridica, 1}, {10, 3, juridica, 1}, {10, 1, "", 1},
               {20, 3, fisica, 0},   {20, 1, fisica, 0},   {20, 2, "", 2}, {20, 0, "", 0}};
  // Neither entity has a carrier row, so each case begins with a new record. A forbidden choice
  // falls back to the kind's own default: item 1 for company 10 and item 0 for person 20. Choosing
  // 3 for entity 10 warns and ends at 1, while choosing 2 for entity 20 is allowed and stays.
  for (const auto& c : casos) {
    Abre(c.entidade);
    f->Edita();
    Clica(f->cbxSubcontratado, true);
    // Ticking proposes the type of the person kind.
    EXPECT_EQ(F("TIPO_SUBCONTRATACAO").AsString(), c.entidade == 10 ? "CF" : "CC") << c.entidade;
    if (!c.aviso.empty()) Espera(c.aviso);
    f->rdgTipoSubcontrato->SetItemIndex(c.escolhido);
    ui::Application::ProcessMessages();
    messages->VerifyDone();
    EXPECT_EQ(f->rdgTipoSubcontrato->ItemIndex(), c.fica) << c.entidade << " " << c.escolhido;
    if (c.entidade == 10 && c.escolhido == 1) {
      // "Carta Frete" proposes the configured paying company, species and commitment.
      EXPECT_EQ(F("EMPRESA_LOCAL_PAGAR").AsString(), "2");
      // The configuration holds species 7, but the form shows its short code; likewise company 2
      // appears by name as CURTUME.
      EXPECT_EQ(F("CODIGO_ESPECIE").AsString(), "CF");
      EXPECT_EQ(F("CODIGO_EMPENHO_PAGAR").AsString(), "212001");
      EXPECT_EQ(F("DESCRICAO_LOCAL_PAGAR").AsString(), "CURTUME");
    }
    // Drops the new record, so that the next case for the same entity inserts again instead of
    // finding a stored row.
    f->qryTransportadora.Cancel();
    Fecha();
  }
  // Without the configuration any type stays and nothing is proposed.
  Sql("UPDATE TALVO.CONFIG_TALVO SET CTE_VALIDA_CAD_SUBCONTRATADO = 0");
  Abre(20);
  f->Edita();
  Clica(f->cbxSubcontratado, true);
  EXPECT_TRUE(F("TIPO_SUBCONTRATACAO").IsNull());
  // Item 3 was refused for this same person a moment ago. With the check off it stays, and the
  // card fields become visible.
  f->rdgTipoSubcontrato->SetItemIndex(3);
  ui::Application::ProcessMessages();
  EXPECT_EQ(f->rdgTipoSubcontrato->ItemIndex(), 3);
  EXPECT_TRUE(f->gbCartao->Visible());
  // Unticking clears the payable and card data.
  F("NUMERO_CARTAO").SetAsString("5041");
  F("PORTADOR_NOME").SetAsString("JOAO");
  Clica(f->cbxSubcontratado, false);
  for (const char* c : {"NUMERO_CARTAO", "PORTADOR_NOME", "TIPO_SUBCONTRATACAO"}) EXPECT_TRUE(F(c).IsNull()) << c;
}

TEST_F(Transportadora, TheCardButtonsCallTheProviderAndLogEachExchange) {
  registro::testing::FakeCartaoFrete fake;
  // The card number holds a blank and the RNTRC has only seven digits. Both are deliberate, since
  // the requests below treat them differently.
  Guardada(", SUBCONTRATADO, TIPO_SUBCONTRATACAO, EMPRESA_LOCAL_PAGAR, ESPECIE_TITULO_PAGAR, CODIGO_EMPENHO_PAGAR,"
           " NUMERO_CARTAO, STATUS, RNTRC, PORTADOR_NOME, PORTADOR_CPF",
           ", 1, 'CA', 1, 7, 212001, '5041 2233', 'ANTERIOR', '1234567', 'MARIA PORTADORA', '529.982.247-25'");
  Abre(10);
  // No API row: stops before any call.
  Espera("ATENÇÃO! Não foi encontrado nenhum cadastro de API referente a PamCard para executar a consulta.");
  // No request may have reached the provider: the missing setup row has to be noticed before
  // anything is sent.
  f->SpeedButton2Click(f->SpeedButton2);
  EXPECT_TRUE(fake.Pedidos().empty());
  Sql("INSERT INTO TALVO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME) VALUES (3, 'PamCard')");
  Sql("INSERT INTO TALVO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_API, NOME_RECURSO, ID_INTEGRACAO_RECURSO) VALUES (3, 'FindCard', 31)");
  messages->VerifyDone();

  // A short reply: the message is its second entry, the stored status stays as it was.
  fake.Responde({{"viagem.mensagem.codigo", "0"}, {"viagem.mensagem.descricao", "Consulta realizada"}});
  // This reply has only two entries, so there is no seventh one to take a status from.
  Espera("Consulta realizada");
  f->SpeedButton2Click(f->SpeedButton2);
  messages->VerifyDone();
  ASSERT_EQ(fake.Pedidos().size(), 1u);
  // The query sends the card number as stored, with its blank. The registration further down sends
  // it without.
  const registro::testing::Pares consulta = {{"viagem.contratante.documento.numero", "01.234.567/0001-95"},
                                             {"viagem.cartao.numero", "5041 2233"}};
  EXPECT_EQ(fake.Pedidos()[0].pares, consulta);
  EXPECT_EQ(Valor("SELECT STATUS FROM TALVO_VEN.TRANSPORTADORA"), "ANTERIOR");
  // A full reply: the seventh entry is the status, stored at once with the time.
  fake.Responde({{"viagem.mensagem.codigo", "0"}, {"viagem.mensagem.descricao", "Cartão encontrado"}, {"c", "3"},
                 {"d", "4"}, {"e", "5"}, {"f", "6"}, {"viagem.cartao.status.descricao", "ATIVO"}});
  Espera("Cartão encontrado");
  f->SpeedButton2Click(f->SpeedButton2);
  // The time follows the status and changes with each run, so only the first eight characters,
  // "ATIVO - ", are compared.
  EXPECT_EQ(Valor("SELECT SUBSTR(STATUS, 1, 8) FROM TALVO_VEN.TRANSPORTADORA"), "ATIVO - ");
  // The stored status leaves nothing to save: closing now asks nothing.
  EXPECT_FALSE(f->Editando());
  {
    // The list of shown messages keeps growing through the test, so the check compares its size
    // before and after and does not expect zero.
    const size_t antes = messages->Shown().size();
    bool pode = true;
    f->FormCloseQuery(f, pode);
    EXPECT_TRUE(pode);
    EXPECT_EQ(messages->Shown().size(), antes);
  }
  // The key is the company's number reduced to digits and without its leading zero:
  // 01.234.567/0001-95 becomes 1234567000195. Filtering on the status picks the second query, the
  // only one that returned ATIVO.
  EXPECT_EQ(Valor("SELECT IDENTIFICADOR || '|' || CHAVE || '|' || SITUACAO || '|' || MENSAGEM_RETORNO || '|' ||"
                  " RESOLVE_INTEGRACAO || '|' || ID_INTEGRACAO_RECURSO FROM TALVO_MAT.INTEGRACAO_LOG"
                  " WHERE SITUACAO = 'ATIVO'"),
            "FindCard|1234567000195|ATIVO|Cartão encontrado|0|31");
  // The log keeps what was sent, one "name = value" pair after another, each closed by a carriage
  // return.
  EXPECT_EQ(Valor("SELECT JSON_ENVIO FROM TALVO_MAT.INTEGRACAO_LOG WHERE SITUACAO = 'ATIVO'"),
            "viagem.contratante.documento.numero = 01.234.567/0001-95\rviagem.cartao.numero = 5041 2233\r");

  // Registering the card of a company sends 31 pairs (its holder's and the company's), of a person 28.
  fake.Responde({{"viagem.mensagem.codigo", "5"}, {"viagem.mensagem.descricao", "Cartão já vinculado"}});
  // Unlike the query, which shows only the description, the registration shows each entry of the
  // reply, name and value, with a carriage return in front.
  Espera("\rviagem.mensagem.codigo - 5\rviagem.mensagem.descricao - Cartão já vinculado");
  f->SpeedButton3Click(f->SpeedButton3);
  const auto pedidos = fake.Pedidos();
  ASSERT_EQ(pedidos.size(), 3u);
  const auto& pares = pedidos[2].pares;
  // Empty values are not sent: the entity has no employee row (RG state, issue date, sex), no phone operator
  // or property type, no date of residence and no birth date.
  EXPECT_EQ(pares.size(), 31u - 7u);
  // Gives "?" for a name that was not sent, which separates a pair left out from one with another
  // value.
  auto valor = [&pares](const std::string& k) {
    for (const auto& [a, b] : pares)
      if (a == k) return b;
    return std::string("?");
  };
  // Values are reshaped for the provider. The card number loses its blank, the RNTRC is filled
  // with zeros to nine digits (1234567 becomes 001234567), the area code to three, and phone and
  // postal code keep only digits. The documents keep their punctuation.
  EXPECT_EQ(valor("viagem.cartao.numero"), "50412233");
  EXPECT_EQ(valor("viagem.cartao.portador.documento.numero"), "529.982.247-25");
  EXPECT_EQ(valor("viagem.cartao.portador.nome"), "MARIA PORTADORA");
  EXPECT_EQ(valor("viagem.cartao.portador.rntrc"), "001234567");
  EXPECT_EQ(valor("viagem.cartao.portador.telefone.ddd"), "067");
  EXPECT_EQ(valor("viagem.cartao.portador.telefone.numero"), "33214455");
  EXPECT_EQ(valor("viagem.cartao.portador.endereco.cep"), "79002000");
  EXPECT_EQ(valor("viagem.cartao.empresa.cnpj"), "11.444.777/0001-61");
  EXPECT_EQ(valor("viagem.cartao.empresa.rntrc"), "001234567");
  // Reply code 5 is logged as a failed inclusion and marked 1, to be resolved. The successful
  // query above was marked 0.
  EXPECT_EQ(Valor("SELECT SITUACAO || '|' || RESOLVE_INTEGRACAO FROM TALVO_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR = "
                  "'InsertCardFreight'"),
            "Erro de Inclusão|1");

  // A person's card: no company pairs, the entity's own document, name and RG.
  Fecha();
  // The row is written directly because the helper always uses entity 10.
  Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, NUMERO_CARTAO, RNTRC)"
      " VALUES (20, 20, 'JOAO MOTORISTA', '777', '99')");
  Sql("UPDATE TALVO_VEN.ENTIDADE SET DATA_NASCIMENTO = TO_DATE('04/05/1980', 'DD/MM/YYYY'), COMPLEMENTO_ENDERECO = 'FUNDOS', FONE = '(67)3321-1000',"
      " CELULAR = '(67)99988-7766' WHERE ID_ENTIDADE = 20");
  // The employee row is tied to entity 20 and supplies the RG state, its issue date and the sex,
  // which were left out for the company.
  Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, ID_ENTIDADE, UF_EMISSAO_RG, DATA_EMISSAO_RG, SEXO)"
      " VALUES (2, 'JOAO', 20, 'MS', TO_DATE('02/01/2000', 'DD/MM/YYYY'), 'M')");
  // The holder's birth date is set to 1990 while the entity has 1980. For a person the entity's
  // own date must be sent, and the different years show which one was used.
  Sql("UPDATE TALVO_VEN.TRANSPORTADORA SET TIPO_PROPRIEDADE = 1, OPERADORA_CELULAR = 2, RESIDE_DESDE = TO_DATE('01/03/2015', 'DD/MM/YYYY'),"
      " PORTADOR_DATA_NASCIMENTO = TO_DATE('01/01/1990', 'DD/MM/YYYY') WHERE SEQUENCIAL_TRANSPORTADORA = 20");
  fake.Responde({{"viagem.mensagem.codigo", "0"}, {"viagem.mensagem.descricao", "OK"}});
  Abre(20);
  Espera("\rviagem.mensagem.codigo - 0\rviagem.mensagem.descricao - OK");
  f->SpeedButton3Click(f->SpeedButton3);
  const auto pessoa = fake.Pedidos().back().pares;
  // The rows above fill every optional value, so all 28 pairs are sent and none is dropped as
  // empty. If the count is wrong, the text lists the pairs that were sent.
  EXPECT_EQ(pessoa.size(), 28u) << [&pessoa] {
    std::string t;
    for (const auto& [a, b] : pessoa) t += a + "=" + b + "; ";
    return t;
  }();
  auto v2 = [&pessoa](const std::string& k) {
    for (const auto& [a, b] : pessoa)
      if (a == k) return b;
    return std::string("?");
  };
  EXPECT_EQ(v2("viagem.cartao.portador.documento.numero"), "529.982.247-25");
  EXPECT_EQ(v2("viagem.cartao.portador.nome"), "JOAO MOTORISTA");
  EXPECT_EQ(v2("viagem.cartao.portador.data.nascimento"), "04/05/1980");
  // Only month and year are sent, so 01/03/2015 becomes 03/2015.
  EXPECT_EQ(v2("viagem.cartao.portador.endereco.reside.desde"), "03/2015");
  // The house number is joined to the complement in a single value.
  EXPECT_EQ(v2("viagem.cartao.portador.endereco.complemento"), "FUNDOS, número 100");
  EXPECT_EQ(v2("viagem.cartao.portador.celular.numero"), "999887766");
  // The "?" means that the pair is absent, as it should be for a person.
  EXPECT_EQ(v2("viagem.cartao.empresa.nome"), "?");
  EXPECT_EQ(Valor("SELECT SITUACAO FROM TALVO_MAT.INTEGRACAO_LOG WHERE SITUACAO = 'Inclusão OK'"), "Inclusão OK");
}

TEST_F(Transportadora, TheCardButtonsSayPlainlyWhenTheServiceIsNotConfigured) {
  // Takes the service configuration away before the form opens, while the setup rows below still
  // exist, so the call gets past the lookup and fails at the service itself.
  registro::testing::FakeCartaoFrete::Desconfigura();
  Guardada(", NUMERO_CARTAO", ", '5041'");
  // The names are in upper case here, unlike the test before. The lookup has to find them all the
  // same, or the message about the missing API row would appear instead.
  Sql("INSERT INTO TALVO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME) VALUES (3, 'PAMCARD')");
  Sql("INSERT INTO TALVO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_API, NOME_RECURSO, ID_INTEGRACAO_RECURSO) VALUES (3, 'FINDCARD', 31)");
  Abre(10);
  // The expected text is taken from the exception itself, so rewording it does not break the test.
  Espera(WS_PamCard::ServicoNaoConfigurado().what());
  f->SpeedButton2Click(f->SpeedButton2);
  // Nothing was exchanged, so no log row may be left behind.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.INTEGRACAO_LOG"), 0);
}

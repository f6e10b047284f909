// The pre-registration queue: who sees which rows, the search, the reason
// dialog, cancelling, making effective (the entity detail opens on the new
// entity) and its failure, and the review pictures.
#include "platform/db/DbError.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"
#include "registry/U_ConsultaPreCadastroEntidade.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/U_PreCadastroEntidadeMotivoCancelamento.h"
#include "registry/tests/RegistryFixture.h"

namespace {

// Five queue rows: 10, 11 and 12 are pending, 13 is cancelled and 14 effective. Rows 10, 13 and 14
// belong to the session user and the others to VENDEDOR1, and row 10 alone has an agent. Most
// checks compare the keys from Lista with this layout.
class Fila : public RegistryTest {
protected:
  void SetUp() override {
    RegistryTest::SetUp();
    // The agent that row 10 refers to by its code 12.
    Sql("INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL, NOME_FANTASIA) VALUES"
        " (12, 'Representações Pantanal Ltda', 'REP PANTANAL')");
    PreCadastro(10, usuario_, "MERCEARIA VILA NOVA LTDA", "J", "11222333000181", "P", 12);
    PreCadastro(11, "VENDEDOR1", "ACOUGUE 100% BOI LTDA", "J", "22333444000181", "P");
    PreCadastro(12, "VENDEDOR1", "JOAO PEREIRA", "F", "52998224725", "P");
    PreCadastro(13, usuario_, "CANTINA NONNA LTDA", "J", "33444555000181", "C");
    PreCadastro(14, usuario_, "BAR BEIRA RIO ME", "J", "44555666000181", "E");
    f = app->CreateForm<TF_ConsultaPreCadastroEntidade>();
    // DoShowing runs the form's opening code, which sets the search defaults but lists nothing
    // yet.
    f->DoShowing();
  }
  void TearDown() override {
    // Freed while the session is still attached; the base detaches it.
    ui::Free(f);
    RegistryTest::TearDown();
  }
  // Documents are passed as bare digits, so searches typed with a mask must cope with the
  // difference. An agente of 0 is stored as Null, a row without an agent.
  void PreCadastro(int id, const std::string& usuario, const std::string& nome, const std::string& tipo,
                   const std::string& doc, const std::string& situacao, int agente = 0) {
    session_->ExecuteWith(
        "INSERT INTO TALVO_VEN.ENTIDADE_PRE_CADASTRO (ID_ENTIDADE_PRE_CADASTRO, TIPO_ENTIDADE, CPF_CNPJ, RG_INSCRICAO,"
        " RAZAO_SOCIAL, CEP, ENDERECO, ENDERECO_NUMERO, ENDERECO_BAIRRO, CIDADE, UF, SITUACAO, USUARIO_CRIACAO,"
        " DATA_CADASTRO, CODIGO_REPRESENTANTE) VALUES (:i, :t, :d, 'ISENTO', :n, '79002-000', 'Rua 14 de Julho', '10', 'Centro',"
        " 'Campo Grande', 'MS', :s, :u, SYSDATE - 1, :a)",
        {{"i", id}, {"t", tipo}, {"d", doc}, {"n", nome}, {"s", situacao}, {"u", usuario},
         {"a", agente ? db::Value(agente) : db::Value()}});
  }
  // The keys in list order. The walk leaves the cursor past the last row, so a test that acts on
  // the current row has to call Seleciona after it.
  std::vector<int> Lista() {
    std::vector<int> r;
    auto& q = f->MainTable;
    // Before the first search the dataset is closed and cannot be walked; that counts as an empty
    // list.
    if (!q.Active()) return r;
    for (q.First(); !q.Eof(); q.Next()) r.push_back(static_cast<int>(q.FieldByName("ID_ENTIDADE_PRE_CADASTRO").AsInteger()));
    return r;
  }
  // Fills the three search controls and presses the search button, the same path a user takes.
  void Procura(const std::string& campo, const std::string& operador, const std::string& conteudo) {
    f->cmbCampo->SetText(campo);
    f->cmbOperador->SetText(operador);
    f->edtConteudo->SetText(conteudo);
    f->B_LocalizaClick(f);
  }
  // Leaves the cursor on the wanted row, where the cancel and make-effective buttons look for it.
  // FAIL returns from this method but not from the test that called it.
  void Seleciona(int id) {
    auto& q = f->MainTable;
    for (q.First(); !q.Eof(); q.Next())
      if (q.FieldByName("ID_ENTIDADE_PRE_CADASTRO").AsInteger() == id) return;
    FAIL() << "row " << id << " not listed";
  }
  TF_ConsultaPreCadastroEntidade* f = nullptr;
};

}  // namespace

TEST_F(Fila, ShowsOnlyPendingRowsTheUserMaySee) {
  EXPECT_EQ(f->cmbCampo->Text(), "Entidade");
  EXPECT_EQ(f->cmbOperador->Text(), "Contendo");
  EXPECT_TRUE(Lista().empty()) << "nothing is listed before the first search";

  // The defaults with no content filter nothing, so what is missing from the list is missing
  // because of its situation or owner.
  f->B_LocalizaClick(f);
  EXPECT_EQ(Lista(), (std::vector<int>{10, 11, 12})) << "allowed user: every pending row, in key order";

  // The fixture has one employee, so no WHERE is needed. The form stays open across the change, so
  // the search must read the right afresh and not keep the value from its opening.
  Sql("UPDATE TALVO_RH.FUNCIONARIO SET PERMITE_EFETIVAR_PRE_CAD_ENTID = 0");
  f->B_LocalizaClick(f);
  EXPECT_EQ(Lista(), (std::vector<int>{10})) << "other users: only their own";

  // Without the employee row there is no right to read, and even the user's own row 10 disappears.
  Sql("DELETE FROM TALVO_RH.FUNCIONARIO");
  f->B_LocalizaClick(f);
  EXPECT_TRUE(Lista().empty()) << "no employee row: nothing";
}

// Each row names its agent, country, price table and sales region; a row without an agent shows none.
TEST_F(Fila, RowsNameTheirAgentCountryTableAndRegion) {
  // Key 901 and code 1059 differ, so the expected text shows that the code is displayed and not
  // the key.
  Sql("INSERT INTO TALVO_FIS.PAIS (ID_PAIS, CODIGO_PAIS, DESCRICAO) VALUES (901, 1059, 'BRASIL')");
  Sql("INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO) VALUES (5, 50, "
      "'TABELA VAREJO')");
  Sql("INSERT INTO TALVO_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (3, 'CAPITAL')");
  Sql("UPDATE TALVO_VEN.ENTIDADE_PRE_CADASTRO SET ID_PAIS = 901, SEQUENCIAL_TABELA_PRECO = 5, "
      "SEQUENCIAL_REGIAO_VENDA = 3 WHERE ID_ENTIDADE_PRE_CADASTRO = 10");
  f->B_LocalizaClick(f);
  // Moves to the row and joins seven columns, each followed by a bar. A row with none of them
  // gives seven bars and nothing else.
  auto linha = [&](int id) {
    Seleciona(id);
    std::string r;
    for (const char* c : {"DESCRICAO_REPRESENTANTE", "RAZAO_SOCIAL_AGENTE", "CODIGO_PAIS", "DESCRICAO_PAIS",
                          "NUMERO_TABELA", "DESCRICAO_TABELA_PRECO", "DESCRICAO_REGIAO_VENDA"})
      r += f->MainTable.FieldByName(c).AsString() + "|";
    return r;
  };
  EXPECT_EQ(linha(10), "12-REP PANTANAL|Representações Pantanal Ltda|1059|BRASIL|50|TABELA VAREJO|CAPITAL|");
  // Row 11 has no agent, country, price table or region and must still be listed: a missing link
  // may blank the columns but not drop the row.
  EXPECT_EQ(linha(11), "|||||||");
}

TEST_F(Fila, SearchBindsTheContentAndFindsLiterally) {
  // One search and the keys it must find. "100%" and "%" both give row 11 alone, the one name with
  // a percent sign; read as a wildcard, "%" would list all three. "pantanal" and "joao" match
  // capitals, "529.982" matches a document stored without dots, and the quotes in the last case
  // are plain content that matches no name.
  struct Caso {
    const char* campo;
    const char* operador;
    const char* conteudo;
    std::vector<int> esperado;
  } casos[] = {
      {"Razão Social", "Contendo", "", {10, 11, 12}},
      {"Agente", "Contendo", "pantanal", {10}},
      {"Razão Social", "Contendo", "100%", {11}},
      {"Razão Social", "Contendo", "%", {11}},
      {"Razão Social", "Iniciado", "joao", {12}},
      {"Razão Social", "Finalizado", "LTDA", {10, 11}},
      {"CPF/CNPJ", "Contendo", "529.982", {12}},
      {"CPF/CNPJ", "=", "11.222.333/0001-81", {10}},
      {"Pré Cadastro", ">", "10", {11, 12}},
      {"Razão Social", "=", "X' OR '1'='1", {}},
  };
  for (const auto& k : casos) {
    Procura(k.campo, k.operador, k.conteudo);
    EXPECT_EQ(Lista(), k.esperado) << k.campo << " " << k.operador << " " << k.conteudo;
  }
}

TEST_F(Fila, ReasonDialogNeedsTenCharacters) {
  // One press of the confirm button. The length counts without the outer blanks: "  123456789  "
  // has thirteen characters but nine after trimming, and is refused. It counts letters and not
  // bytes, so the ten accented capitals pass.
  struct Caso {
    const char* motivo;
    const char* mensagem;  // nullptr: asks for confirmation
    // The answer scripted for the confirmation question; it goes unused in the cases that end in a
    // message.
    int resposta;
    int resultado;
    // The memo after the click: kept exactly as typed when refused or confirmed, emptied when the
    // question is answered with Cancel.
    const char* memo;
  } casos[] = {
      {"   ", "ATENÇÃO! O Motivo de Cancelamento deve ser preenchido. Por favor verifique.", 0, ui::mrNone, "   "},
      {"  123456789  ", "ATENÇÃO! O Motivo de Cancelamento deve conter no mínimo 10 (dez) caracteres. Por favor verifique.",
       0, ui::mrNone, "  123456789  "},
      {"  CLIENTE DUPLICADO  ", nullptr, ui::mrOk, ui::mrOk, "  CLIENTE DUPLICADO  "},
      {"ÁÉÍÓÚÇÃÕÂÊ", nullptr, ui::mrOk, ui::mrOk, "ÁÉÍÓÚÇÃÕÂÊ"},  // ten letters, more bytes
      {"1234567890", nullptr, ui::mrCancel, ui::mrCancel, ""},
  };
  for (const auto& k : casos) {
    // A new dialog for each case, so no modal result is carried over.
    auto* d = app->CreateForm<TF_PreCadastroEntidadeMotivoCancelamento>();
    d->mmMotivoCancelamento->SetText(k.motivo);
    if (k.mensagem)
      Espera(k.mensagem);
    else
      messages->ExpectDlg("Deseja Confirmar o cancelamento do Pré Cadastro de Cliente?", ui::mtConfirmation,
                          ui::mbOKCancel, k.resposta);
    d->B_ConfirmarClick(d);
    // mrNone after a refusal means the dialog stays open for the user to correct the text.
    EXPECT_EQ(d->GetModalResult(), k.resultado) << k.motivo;
    EXPECT_EQ(d->mmMotivoCancelamento->Text(), k.memo) << k.motivo;
    ui::Free(d);
  }
  // Typed letters a to z become capitals; accented ones stay.
  auto* d = app->CreateForm<TF_PreCadastroEntidadeMotivoCancelamento>();
  for (char16_t c : {u'a', u'z', u'ç', u'1'}) {
    // The handler changes its argument in place, so it gets a copy and c keeps the typed letter
    // for the comparison.
    char16_t k = c;
    d->mmMotivoCancelamentoKeyPress(d->mmMotivoCancelamento, k);
    // Capitals lie 32 below small letters: 'a' is 97 and becomes 65, 'A'. The 'ç' and the digit
    // fall outside a to z and must come back unchanged.
    EXPECT_EQ(k, c >= u'a' && c <= u'z' ? c - 32 : c);
  }
  ui::Free(d);
}

TEST_F(Fila, CancellingRecordsTheReasonOrLeavesTheRowPending) {
  f->B_LocalizaClick(f);
  Seleciona(11);
  // The user gives up in the reason dialog: nothing changes.
  dialogs->On("TF_PreCadastroEntidadeMotivoCancelamento", [](ui::Form&) { return ui::mrCancel; });
  f->B_CancelarClick(f);
  EXPECT_EQ(Valor("SELECT SITUACAO FROM TALVO_VEN.ENTIDADE_PRE_CADASTRO WHERE ID_ENTIDADE_PRE_CADASTRO = 11"), "P");
  EXPECT_EQ(Lista(), (std::vector<int>{10, 11, 12}));

  // The new handler acts as the user: it types a reason and presses confirm. It returns mrNone
  // itself, leaving the outcome to the result that B_ConfirmarClick sets on the dialog.
  dialogs->On("TF_PreCadastroEntidadeMotivoCancelamento", [](ui::Form& form) {
    auto& d = static_cast<TF_PreCadastroEntidadeMotivoCancelamento&>(form);
    EXPECT_EQ(d.mmMotivoCancelamento->Text(), "") << "the memo starts empty";
    // The outer blanks are typed on purpose of the check below, which expects the stored reason
    // without them.
    d.mmMotivoCancelamento->SetText(" CLIENTE JÁ CADASTRADO ");
    d.B_ConfirmarClick(&d);
    return ui::mrNone;
  });
  // Scripted before B_CancelarClick, because the question is asked inside that call, while the
  // dialog handler runs.
  messages->ExpectDlg("Deseja Confirmar o cancelamento do Pré Cadastro de Cliente?", ui::mtConfirmation, ui::mbOKCancel,
                      ui::mrOk);
  // Lista moved the cursor to the end, so the row has to be selected again.
  Seleciona(11);
  f->B_CancelarClick(f);
  EXPECT_EQ(Valor("SELECT SITUACAO || '|' || MOTIVO_CANCELAMENTO FROM TALVO_VEN.ENTIDADE_PRE_CADASTRO"
                  " WHERE ID_ENTIDADE_PRE_CADASTRO = 11"),
            "C|CLIENTE JÁ CADASTRADO");
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.ENTIDADE_PRE_CADASTRO WHERE ID_ENTIDADE_PRE_CADASTRO = 11"
                  " AND TRUNC(DATA_CANCELAMENTO) = TRUNC(SYSDATE)"), 1);
  EXPECT_EQ(Lista(), (std::vector<int>{10, 12})) << "the list is searched again";
}

TEST_F(Fila, NoCurrentRowIsSaidAndNothingRuns) {
  const int64_t entidades = Conta("SELECT COUNT(*) FROM TALVO_VEN.ENTIDADE");
  // Before the first search and on an empty result.
  for (int vez = 0; vez < 2; ++vez) {
    // In the first round the dataset has not been opened; in the second it is open but empty,
    // through the search at the end of round one. Both must give the same two messages.
    Espera("Nenhum Pré Cadastro de Cliente selecionado. Localize e selecione o Pré Cadastro a efetivar.");
    f->B_EfetivarClick(f);
    Espera("Nenhum Pré Cadastro de Cliente selecionado. Localize e selecione o Pré Cadastro a cancelar.");
    f->B_CancelarClick(f);
    Procura("Razão Social", "=", "NINGUEM");
  }
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.ENTIDADE"), entidades);
  // Rows 10, 11 and 12 are all still pending.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.ENTIDADE_PRE_CADASTRO WHERE SITUACAO = 'P'"), 3);
  // The check for a current row comes before the reason dialog, so the user is not asked for a
  // reason that has no row.
  EXPECT_EQ(dialogs->Count("TF_PreCadastroEntidadeMotivoCancelamento"), 0);
}

TEST_F(Fila, MakingEffectiveOpensTheNewEntity) {
  f->B_LocalizaClick(f);
  Seleciona(12);
  double aberta = 0;
  std::string situacao;
  // The handler runs while the detail is open, so it copies what it needs into aberta and
  // situacao; they are compared later, once the new key has been read from the table.
  dialogs->On("TF_Entidade2_Detalhe", [&](ui::Form& form) {
    auto& d = static_cast<TF_Entidade2_Detalhe&>(form);
    aberta = d.qryEntidade.FieldByName("ID_ENTIDADE").AsFloat();
    situacao = d.situacao;
    // The global pointer must refer to the open form, for code that reaches the detail through it.
    EXPECT_EQ(F_Entidade2_Detalhe, &d);
    EXPECT_EQ(d.qryEntidade.FieldByName("NOME").AsString(), "JOAO PEREIRA");
    // Closing the detail with Cancel does not undo the registration: the row is expected as E
    // below.
    return ui::mrCancel;
  });
  f->B_EfetivarClick(f);
  const std::string nova =
      Valor("SELECT ID_ENTIDADE FROM TALVO_VEN.ENTIDADE_PRE_CADASTRO WHERE ID_ENTIDADE_PRE_CADASTRO = 12");
  ASSERT_FALSE(nova.empty());
  EXPECT_EQ(aberta, std::stod(nova));
  EXPECT_EQ(situacao, "A");
  EXPECT_EQ(Valor("SELECT SITUACAO FROM TALVO_VEN.ENTIDADE_PRE_CADASTRO WHERE ID_ENTIDADE_PRE_CADASTRO = 12"), "E");
  // Row 12 has left the list, so the queue was searched again after the detail closed.
  EXPECT_EQ(Lista(), (std::vector<int>{10, 11}));
}

TEST_F(Fila, FailedEffectivenessIsReportedAndTheListRefreshed) {
  f->B_LocalizaClick(f);
  Seleciona(10);
  // Another user settled the row after this list was read.
  Sql("UPDATE TALVO_VEN.ENTIDADE_PRE_CADASTRO SET SITUACAO = 'C' WHERE ID_ENTIDADE_PRE_CADASTRO = 10");
  // The expected text is built with the same exception class, so whatever DbError adds around the
  // message is in both.
  const std::string erro = db::DbError(20001, "O pré cadastro de cliente 10 não está pendente.").what();
  Espera("Falha ao efetivar Pré Cadastro de Cliente.\n" + erro);
  // The list still shows row 10 as pending, so the refusal comes from the database routine and not
  // from the form.
  f->B_EfetivarClick(f);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.ENTIDADE WHERE NOME = 'MERCEARIA VILA NOVA LTDA'"), 0);
  // Row 10 is gone because the list was read again after the failure; its situation is now C.
  EXPECT_EQ(Lista(), (std::vector<int>{11, 12}));
  EXPECT_EQ(dialogs->Count("TF_Entidade2_Detalhe"), 0);
}

TEST_F(Fila, ReviewPictures) {
  // A search first, so that the picture shows rows.
  f->B_LocalizaClick(f);
  f->Show();
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(f, "TF_ConsultaPreCadastroEntidade").empty());
  auto* d = app->CreateForm<TF_PreCadastroEntidadeMotivoCancelamento>();
  d->DoShowing();
  d->Show();
  ui::Application::ProcessMessages();
  d->mmMotivoCancelamento->SetText("CLIENTE JÁ CADASTRADO COM OUTRO CNPJ");
  EXPECT_FALSE(ui::SaveReviewShot(d, "TF_PreCadastroEntidadeMotivoCancelamento").empty());
  ui::Free(d);
}

// The title record: defaults of a new title (also one of the purchase invoice
// being typed), the checks before a title is written (each stops with its
// message and writes nothing), the issue-date window, the favoured party of an
// approved title, the guards of a deletion and the audit rows.
#include "finance/tests/TituloPagarFixture.h"

#include <functional>

using titulo_pagar_teste::TituloPagarFixture;

namespace {

// Drives the title record through the list's dataset: Q() is the dataset and C() one of its
// fields, and the rules under test run on Insert, on Post and on the list's change and delete
// buttons. A refused step shows a message and aborts, so the expected message is registered before
// the step and VerifyDone then confirms it appeared. Post only holds a record in the update cache;
// the table changes after ApplyUpdates and CommitUpdates, which is why several tests end with
// CancelUpdates. Tests that loop over cases reset grants, parameters or rows on each round, since
// all rounds share one database.
class RegistroPagar : public TituloPagarFixture {
protected:
  // Counts the whole table, not one title, so a case that saves must delete its row before the
  // next one starts.
  int TitulosGravados() { return static_cast<int>(Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_PAGAR")); }
};

}  // namespace

TEST_F(RegistroPagar, ANewTitleTakesItsDefaultsAndTheUsersFirstSpecies) {
  // Makes the collection place differ from the title's company (2 against 1), otherwise a default
  // copied from the company would pass unnoticed.
  Sql("UPDATE TALVO_FIN.PARAMETROS SET CODIGO_EMPRESA_LOCAL_TIT_PAGAR = 2 WHERE CODIGO_EMPRESA = 1");
  Lista();
  // No title has the key -1, so the dataset opens without a record to edit.
  AbreTituloPagar(*lista, -1);
  // Uses up one number of the sequence, so the title must get exactly the next one. A second draw
  // during Insert would give antes + 2 and fail.
  const int64_t antes = Valor("SELECT TALVO_FIN.SQ_TITULO_PAGAR.NEXTVAL FROM DUAL").AsInteger();
  Q().Insert();
  EXPECT_EQ(C("SEQUENCIAL_TITULO_PAGAR").AsInteger(), antes + 1);
  EXPECT_EQ(C("CODIGO_EMPRESA").AsInteger(), 1);
  EXPECT_EQ(C("RAZAO_SOCIAL_EMPRESA").AsString(), "Frigorifico Talvo Ltda");
  EXPECT_EQ(C("CODIGO_EMPRESA_LOCAL").AsInteger(), 2);
  EXPECT_EQ(C("RAZAO_SOCIAL_LOCAL").AsString(), "Talvo Filial Dourados");
  EXPECT_EQ(C("ORIGEM").AsString(), "D");
  EXPECT_EQ(C("USUARIO_CRIACAO").AsString(), usuario);
  EXPECT_EQ(C("MODALIDADE_PAGAMENTO").AsString(), "00");
  EXPECT_EQ(C("TIPO_DESCONTO").AsString(), "P");
  EXPECT_EQ(C("DESC_TIPO_DESCONTO").AsString(), "%");
  EXPECT_EQ(C("CODIGO_INDICE").AsInteger(), 1);
  EXPECT_EQ(C("DATA_EMISSAO").AsDateTime(), hoje) << "the server's day";
  for (const char* c : {"VALOR", "MULTA", "ABATIMENTO", "VALOR_FECHAMENTO_CAMBIO"}) EXPECT_EQ(C(c).AsFloat(), 0) << c;
  Q().Cancel();

  struct Caso {
    std::vector<std::string> concedidas;
    std::string especie;
  };
  // DUP wins although it is granted last, then TIT, then NF: the order is that of the species and
  // not of the grants. With no grant the code stays empty and its key is 0.
  const Caso casos[] = {{{"NF", "TIT", "DUP"}, "DUP"}, {{"NF", "TIT"}, "TIT"}, {{"NF"}, "NF"}, {{}, ""}};
  for (const Caso& k : casos) {
    // The grants are changed before Insert, because the species is chosen at that moment.
    Especies(k.concedidas);
    Q().Insert();
    EXPECT_EQ(C("CODIGO_ESPECIE").AsString(), k.especie);
    EXPECT_EQ(C("SEQUENCIAL_ESPECIE_TITULO").AsInteger() == 0, k.especie.empty());
    Q().Cancel();
  }
}

// While the purchase-invoice header is shown, a new title is the invoice's.
TEST_F(RegistroPagar, ATitleOfThePurchaseInvoiceTakesItsSupplierValueNumberAndSpecies) {
  // Three sources for the species: category 1 names species 2, category 2 names none, and only
  // company 2 has a default among its parameters.
  Sql("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, SEQUENCIAL_ESPECIE_TITULO)"
      " VALUES (1, 'Compra', 2)");
  Sql("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO) VALUES (2, 'Sem espécie')");
  Sql("INSERT INTO TALVO_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, SEQUENCIAL_ESPECIE_DEFAULT) VALUES (2, 3)");
  db::Query nota(&module_.Database1);
  Lista();
  AbreTituloPagar(*lista, -1);
  // The hook hands out a pointer to the local query, so one assignment serves all cases: each
  // Insert reads whatever row the query holds at that time.
  NotaEntradaDetalheAtual() = [&nota] { return std::optional<TNotaEntradaTitulos>(TNotaEntradaTitulos{&nota}); };
  struct Caso {
    int categoria, empresa;
    std::string especie;  // the invoice's ESPECIE
    std::string esperada;
  };
  // In the first case the category's TIT beats the NF written on the invoice. In the third neither
  // the category nor company 1 offers a species, so the invoice's own DUP is taken.
  const Caso casos[] = {{1, 1, "NF", "TIT"}, {2, 2, "NF", "NF"}, {2, 1, "DUP", "DUP"}};
  for (const Caso& k : casos) {
    nota.Close();
    // A made-up invoice row, with no invoice tables needed. TO_NUMBER(NULL) gives the empty client
    // column a numeric type, which a bare NULL would not.
    nota.SQL().SetText(
        "SELECT 88 SEQUENCIAL_NOTA_ENTRADA, :e CODIGO_EMPRESA, 7 CODIGO_FORNECEDOR, TO_NUMBER(NULL) CODIGO_CLIENTE,"
        " 4321.5 VALOR_TOTAL, 5521 NOTA_ENTRADA, :c SEQUENCIAL_CATEGORIA_ENTRADA, :s ESPECIE FROM DUAL");
    nota.ParamByName("e").SetAsInteger(k.empresa);
    nota.ParamByName("c").SetAsInteger(k.categoria);
    nota.ParamByName("s").SetAsString(k.especie);
    nota.Open();
    Q().Insert();
    EXPECT_EQ(C("ORIGEM").AsString(), "M");
    EXPECT_EQ(C("SEQUENCIAL_NOTA_ENTRADA").AsInteger(), 88);
    EXPECT_EQ(C("CODIGO_EMPRESA").AsInteger(), k.empresa);
    EXPECT_EQ(C("CODIGO_FORNECEDOR").AsInteger(), 7);
    EXPECT_EQ(C("RAZAO_SOCIAL_FORNECEDOR").AsString(), "FRIGO SUL LTDA");
    EXPECT_DOUBLE_EQ(C("VALOR").AsFloat(), 4321.5);
    EXPECT_EQ(C("NUMERO_TITULO").AsString(), "5521");
    EXPECT_EQ(C("NUMERO_TITULO_BANCO").AsString(), "5521");
    // The record holds the key of the species, so its code is looked up to compare it with the
    // expected one.
    EXPECT_EQ(Texto("SELECT CODIGO_ESPECIE FROM TALVO_FIN.ESPECIE_TITULO WHERE SEQUENCIAL_ESPECIE_TITULO = :s",
                    {{"s", C("SEQUENCIAL_ESPECIE_TITULO").AsInteger()}}),
              k.esperada)
        << k.categoria << " " << k.empresa;
    EXPECT_EQ(C("DATA_EMISSAO").AsDateTime(), hoje);
    Q().Cancel();
  }
}

TEST_F(RegistroPagar, EachSaveCheckStopsWithItsMessageAndWritesNothing) {
  Sql("INSERT INTO TALVO_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, TIPO) VALUES (1, 'FO')");
  Sql("INSERT INTO TALVO_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, TIPO) VALUES (2, 'XX')");
  // Contract 31 is the only one that fits: 32 belongs to supplier 9, and 33 is of type XX and has
  // no supplier.
  Sql("INSERT INTO TALVO_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR) VALUES (31, 1, 7)");
  Sql("INSERT INTO TALVO_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR) VALUES (32, 1, 9)");
  Sql("INSERT INTO TALVO_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO) VALUES (33, 2)");
  Sql("INSERT INTO TALVO_ACAD.CURSO (ID_CURSO, CODIGO_EMPRESA) VALUES (1, 1)");
  Sql("INSERT INTO TALVO_ACAD.CURSO (ID_CURSO, CODIGO_EMPRESA) VALUES (2, 2)");
  Sql("INSERT INTO TALVO_ACAD.SERIE (ID_SERIE, ID_CURSO) VALUES (1, 1)");
  Sql("INSERT INTO TALVO_ACAD.SERIE (ID_SERIE, ID_CURSO) VALUES (2, 2)");
  // The company of an enrolment is reached through its series and course: 901 leads to company 1,
  // the title's own, and 902 to company 2.
  Sql("INSERT INTO TALVO_ACAD.MATRICULA (ID_MATRICULA, ID_SERIE) VALUES (901, 1)");
  Sql("INSERT INTO TALVO_ACAD.MATRICULA (ID_MATRICULA, ID_SERIE) VALUES (902, 2)");
  struct Caso {
    const char* nome;
    std::function<void()> prepara;
    std::string mensagem;  // empty: saved
  };
  const std::string especie = "Espécie de título não permitida para o usuário! Por favor, verifique!";
  // Each case changes a valid new title in one respect, so that the message can only come from the
  // check it names. An empty message means the title must be stored.
  const Caso casos[] = {
      {"saved as typed", [] {}, ""},
      {"no supplier name", [&] { C("RAZAO_SOCIAL_FORNECEDOR").Clear(); }, "Fornecedor inexistente ou inativo!"},
      {"academic enrolment of another company",
       [&] {
         C("ORIGEM").SetAsString("C");
         C("DOCUMENTO").SetAsString("902");
       },
       "A matrícula informada não pertence a mesma empresa do título!"},
      {"academic enrolment of the company",
       [&] {
         C("ORIGEM").SetAsString("C");
         C("DOCUMENTO").SetAsString("901");
       },
       ""},
      {"inactive supplier", [&] { C("CODIGO_FORNECEDOR").SetAsInteger(8); }, "ATENÇÃO: Este fornecedor está inativo !"},
      {"supplier of an inactive entity", [&] { C("CODIGO_FORNECEDOR").SetAsInteger(9); },
       "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
      {"contract title without contract", [&] { C("ORIGEM").SetAsString("T"); }, "É necessário informar o contrato !"},
      {"contract of another supplier",
       [&] {
         C("ORIGEM").SetAsString("T");
         C("ID_CONTRATO").SetAsInteger(32);
       },
       "Este contrato não pertence a este fornecedor !"},
      {"contract of another type",
       [&] {
         C("ORIGEM").SetAsString("T");
         C("ID_CONTRATO").SetAsInteger(33);
       },
       "Este contrato não pertence a este fornecedor !"},
      {"contract of the supplier",
       [&] {
         C("ORIGEM").SetAsString("T");
         C("ID_CONTRATO").SetAsInteger(31);
       },
       ""},
      {"company not allowed", [&] { C("CODIGO_EMPRESA").SetAsInteger(3); }, "Empresa não permitida para este usuário! "},
      {"collection place not allowed", [&] { C("CODIGO_EMPRESA_LOCAL").SetAsInteger(3); },
       "Local de Cobrança não permitido para este usuário! "},
      {"discount without its date", [&] { C("DESCONTO").SetAsFloat(5); },
       "Foi informado Desconto para este Título mas não foi informado a Data Limite do Desconto. Por favor, verifique!"},
      {"species not granted", [&] { C("CODIGO_ESPECIE").SetAsString("NF"); Especies({"DUP"}); }, especie},
  };
  for (const Caso& k : casos) {
    // Granted anew on each round, because the last case withdraws species while it prepares its
    // record.
    Especies({"DUP", "TIT", "NF"});
    NovoNoDetalhe();
    C("ABATIMENTO").SetAsFloat(77);  // whatever was typed: no occurrence took anything off
    // Runs after the record was filled with valid values; before that its changes would be lost to
    // the new record.
    k.prepara();
    if (!k.mensagem.empty()) Espera(k.mensagem);
    // The inner catch takes the abort that goes with a refusal; an error of another type still
    // escapes and fails the case under its name.
    EXPECT_NO_THROW(try { Q().Post(); } catch (const ui::EAbort&) {}) << k.nome;
    if (k.mensagem.empty()) {
      // Post alone would leave the count at 0: the title is in the cache until these two calls
      // store it.
      Q().ApplyUpdates();
      Q().CommitUpdates();
      EXPECT_EQ(TitulosGravados(), 1) << k.nome;
      // The rebate typed as 77 has to be stored as 0, next to the defaults for modality, species
      // and discount type.
      EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_PAGAR WHERE ABATIMENTO = 0 AND MODALIDADE_PAGAMENTO = '00'"
                      " AND SEQUENCIAL_ESPECIE_TITULO = 1 AND TIPO_DESCONTO = 'P'"),
                1)
          << k.nome;
      Sql("DELETE FROM TALVO_FIN.TITULO_PAGAR");
    } else {
      // A refusal must leave the record open with what was typed, so the user can correct it.
      EXPECT_NE(Q().State(), db::DataSetState::Browse) << k.nome << ": the record stays in its edit";
      Q().Cancel();
      EXPECT_EQ(TitulosGravados(), 0) << k.nome;
    }
    // Inside the loop, so that a message that never came is reported in its own case.
    messages->VerifyDone();
  }
}

// The issue date of a typed title counts on the server's day, back as far as the window.
TEST_F(RegistroPagar, ATypedTitleIsIssuedWithinTheWindow) {
  // The text is fixed to a window of 5 days, which is the window of both cases that are refused.
  const std::string erro = "Data de Emissão não permitida!\r Informe uma data entre " + db::DateToStr(hoje - 5) + " e " +
                           db::DateToStr(hoje);
  struct Caso {
    int janela;  // 0: no parameter
    double emissao;
    bool aceita;
  };
  // With a window of 5, today and the fifth day back are accepted, the sixth day back and tomorrow
  // are not. Without the parameter there is no limit either way: 400 days back and 3 ahead both
  // pass.
  const Caso casos[] = {{5, hoje, true},        {5, hoje - 5, true}, {5, hoje - 6, false}, {5, hoje + 1, false},
                        {0, hoje - 400, true}, {0, hoje + 3, true}};
  for (const Caso& k : casos) {
    // Removes the row of the round before, so a window of 0 means that the parameter is absent and
    // not that it holds the value 0.
    Sql("DELETE FROM TALVO_FIS.PARAMETRO_CONTABIL");
    if (k.janela)
      Sql("INSERT INTO TALVO_FIS.PARAMETRO_CONTABIL (NOME, VALOR_N) VALUES ('p$dias_emissao_titulo_avulso', :d)",
          {{"d", k.janela}});
    NovoNoDetalhe();
    // The list reports the date as subject to the window exactly when the parameter exists.
    EXPECT_EQ(lista->habilitarDataEmissao(Q()), k.janela > 0);
    C("DATA_EMISSAO").SetAsDateTime(k.emissao);
    if (!k.aceita) messages->ExpectBox(erro, "Atenção");
    try {
      Q().Post();
    } catch (const ui::EAbort&) {
    }
    // Browse means Post went through; a refusal leaves the record being edited.
    EXPECT_EQ(Q().State() == db::DataSetState::Browse, k.aceita) << k.janela << " " << db::DateToStr(k.emissao);
    if (Q().State() != db::DataSetState::Browse) Q().Cancel();
    // Throws away the accepted title, which so far is only in the cache, so that no case stores
    // anything.
    Q().CancelUpdates();
    messages->VerifyDone();
  }
}

TEST_F(RegistroPagar, TheFavouredPartyOfAnApprovedTitleCannotChange) {
  const int k = Titulo({.aprovacao = "A"});
  AbreDetalhe(k);
  C("VALOR").SetAsFloat(1500);
  Q().Post();  // the amount alone passes
  EXPECT_EQ(Q().State(), db::DataSetState::Browse);
  // The successful Post ended the edit, so the record is reopened before the next field is set.
  Q().Edit();
  C("CODIGO_FAVORECIDO").SetAsInteger(10);
  Espera("Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso necessário desfaça o processo de "
         "aprovação!");
  try {
    Q().Post();
  } catch (const ui::EAbort&) {
  }
  EXPECT_EQ(Q().State(), db::DataSetState::Edit);
  // On a pending title the favoured party takes its account.
  Q().Cancel();
  // Cancel drops the refused edit, but the 1500 posted before it is still in the cache and would
  // go with the next store.
  Q().CancelUpdates();
  const int p = Titulo({});
  AbreDetalhe(p);
  C("CODIGO_FAVORECIDO").SetAsInteger(10);
  Q().Post();
  // Only the party was typed; Post filled in account 55, the one of party 10.
  EXPECT_EQ(C("ID_CONTA_CORRENTE_ENTIDADE").AsInteger(), 55);
  Q().Edit();
  // Zero stands for no favoured party: Post then clears the account to null, so that the old
  // party's account does not stay on the title.
  C("CODIGO_FAVORECIDO").SetAsInteger(0);
  Q().Post();
  EXPECT_TRUE(C("ID_CONTA_CORRENTE_ENTIDADE").IsNull());
}

TEST_F(RegistroPagar, ADeletionKeepsToTheOriginAndApprovalGuards) {
  Lista();
  struct Caso {
    std::string origem;
    std::string eventos;  // approval events of the title
    int aprovacaoPagamento;
    bool mostrada;  // the list was shown to the clerk
    std::string mensagem;  // empty: deleted
  };
  const std::string origem =
      "Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, Adiantamentos e Conversão por suas "
      "respectivas Telas!";
  // Origins M, T, A and O are refused while the list is shown, D and P are not; the same M passes
  // when it is not shown. Of several approval events the last one decides: "VA" reads as approved,
  // "V" alone as only seen. With the approval switch at 0 the same "VA" stops nothing.
  const Caso casos[] = {
      {"M", "", 0, true, origem},    {"T", "", 0, true, origem},  {"A", "", 0, true, origem},
      {"O", "", 0, true, origem},    {"D", "", 0, true, ""},      {"P", "", 0, true, ""},
      {"M", "", 0, false, ""},       {"D", "VA", 1, true, "Atenção! Não é permitido excluir um título já aprovado!"},
      {"D", "V", 1, true, "Atenção! Não é permitido excluir um título já vistado!"},
      {"D", "R", 1, true, "Atenção! Não é permitido excluir um título reprovado!"},
      {"D", "VA", 0, true, ""},
  };
  for (const Caso& k : casos) {
    Sql("UPDATE TALVO.CONFIG_TALVO SET APROVACAO_PAGAMENTO = :a", {{"a", k.aprovacaoPagamento}});
    const int t = Titulo({.origem = k.origem});
    // One event per letter, stored in the order of the string, which matters because the latest
    // decides.
    for (char e : k.eventos) Aprovacao(t, std::string(1, e));
    // The origin guard looks at this mark of the list: "T" for shown to the clerk, "O" for not
    // shown.
    lista->v_origem = k.mostrada ? "T" : "O";
    AbreTituloPagar(*lista, t);
    // The question is answered with yes, so whatever keeps the title is a guard and not the clerk.
    messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
    if (!k.mensagem.empty()) Espera(k.mensagem);
    try {
      lista->B_ExcluiClick(lista->B_Exclui);
    } catch (const ui::EAbort&) {
    }
    // Looked up by key, since titles refused in earlier rounds are still in the table.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :t", {{"t", t}}),
              k.mensagem.empty() ? 0 : 1)
        << k.origem << " " << k.eventos;
    messages->VerifyDone();
  }
}

// A change or a deletion from the list leaves its audit row once it was stored.
TEST_F(RegistroPagar, ChangesAndDeletionsFromTheListAreAudited) {
  // The switch works the other way round from its name: 0 writes the audit rows and 1 turns them
  // off, as the end of this test shows.
  Sql("UPDATE TALVO.CONFIG_TALVO SET ATIVA_LOG_AUDITORIA = 0");
  const int k = Titulo({.numero = "AUD-1", .valor = 250});
  Lista();
  AbreTituloPagar(*lista, k);
  // Plays the clerk in the detail dialog: the value goes from 250 to 300 and is stored before the
  // dialog closes with OK.
  dialogs->On("TF_Titulo_Pagar_Detalhe", [this](ui::Form&) {
    C("VALOR").SetAsFloat(300);
    D().Grava();
    return ui::mrOk;
  });
  lista->B_AlteraClick(lista->B_Altera);
  // The audit text describes the title as it was before the change: it says 250 although 300 is
  // stored by now.
  EXPECT_EQ(Texto("SELECT ACTION || '|' || FORM || '|' || OBSERVACAO FROM TALVO.LOG_TALVO"),
            "Alteração|F_Titulo_Pagar|Chave: " + std::to_string(k) + "; Emissao: " + db::DateToStr(hoje) +
                "; Vencimento: " + db::DateToStr(hoje + 10) + "; Valor: " + db::FormatFloat("###,###,##0.00", 250) +
                "; Baixa: ; Valor Pago: " + db::FormatFloat("###,###,##0.00", 0) + "; Local de cobrança: 1");
  // The text is emptied once written, so the next action cannot log it again.
  EXPECT_TRUE(lista->Log_Talvo.empty());
  // A dialog closed without saving leaves no row. (The remainder left for the
  // payment modalities is put in step with the new value first: an opening
  // that finds it stale stores the title.)
  Sql("UPDATE TALVO_FIN.TITULO_PAGAR SET VALOR_CARTEIRA = 300 WHERE SEQUENCIAL_TITULO_PAGAR = :k", {{"k", k}});
  dialogs->On("TF_Titulo_Pagar_Detalhe", [](ui::Form&) { return ui::mrCancel; });
  AbreTituloPagar(*lista, k);
  lista->B_AlteraClick(lista->B_Altera);
  // Still the row of the first change: cancelling the dialog added none.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO.LOG_TALVO"), 1);
  AbreTituloPagar(*lista, k);
  messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  lista->B_ExcluiClick(lista->B_Exclui);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO.LOG_TALVO WHERE ACTION = 'Exclusão' AND OBSERVACAO LIKE 'Número: AUD-1;%'"), 1);
  // With auditing off nothing is written and the text stays.
  Sql("UPDATE TALVO.CONFIG_TALVO SET ATIVA_LOG_AUDITORIA = 1");
  // Calls the writer directly with a text of its own. With auditing off the text must survive,
  // where a written one is cleared.
  std::string log = "x";
  lista->Registra_Log_Talvo(log, "Teste", "F_Titulo_Pagar");
  EXPECT_EQ(log, "x");
  // One change and one deletion; the call with auditing off added no third row.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO.LOG_TALVO"), 2);
}

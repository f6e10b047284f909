// The supplier role form: the ordered checks before the supplier row is
// written, the first child button that creates the row and its role link,
// the database's refusal, the PIX key entry, the receiving models and
// methods, a new supplier's defaults, the purchase block and occurrences.
#include <functional>
#include <string>
#include <vector>

#include "platform/db/DbError.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/ServicosRegistro.h"
#include "registry/roles/U_Entidade2_Fornecedor.h"
#include "registry/roles/U_Entidade2_FornecedorArmazemDetalhe.h"
#include "registry/roles/U_Entidade2_Fornecedor_ContasBancarias.h"
#include "registry/roles/U_Entidade2_Fornecedor_Conta_Categoria.h"
#include "registry/roles/U_Entidade2_Fornecedor_Grupo.h"
#include "registry/roles/U_Entidade2_Fornecedor_Grupo_Adiciona.h"
#include "registry/roles/U_Entidade2_Fornecedor_Material.h"
#include "registry/roles/U_Entidade2_Fornecedor_Ocorrencia.h"
#include "registry/roles/U_Unidade_Medida.h"
#include "registry/tests/RegistryFixture.h"

namespace {

// Fixture for the supplier form tests. A test seeds rows with Sql, opens the form with Abre or
// NovoCom, drives its buttons and exit handlers, and reads the stored result back with Valor or
// Conta. Expected dialogs are queued before the action that raises them. The rows a form saves
// stay in an open transaction until Fecha commits or rolls it back, and Conta already sees them
// before that.
class Fornecedor : public RegistryTest {
protected:
  // Builds the reference data after the base set-up. Entity 10 gets no supplier row here, so a
  // test opens an empty supplier form unless it adds the row itself through Papel or Sql. These
  // rows have to outlast a rollback by Fecha(false), because the looped cases open entity 10 again
  // after it.
  void SetUp() override {
    RegistryTest::SetUp();
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'FRIGORIFICO')");
    // Chooses company 1 for the session, once its row exists. The accounts below all belong to
    // that company, so a test that needs another company's account has to add both the company and
    // the account.
    Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    // A synthetic account with one active leaf, and an inactive leaf.
    Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, ATIVA, CODIGO_EMPRESA)"
        " VALUES (100, '2110', 'FORNECEDORES', 1, 1)");
    // The tests use two names for the same account: the number a clerk types, 211001, and the key
    // that is stored, 101. Account 2110 counts as synthetic because these two rows name it as
    // their parent.
    Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, ATIVA, CODIGO_CONTA_PAI,"
        " CODIGO_EMPRESA) VALUES (101, '211001', 'FORNECEDORES NACIONAIS', 1, 100, 1)");
    Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, ATIVA, CODIGO_CONTA_PAI,"
        " CODIGO_EMPRESA) VALUES (102, '211002', 'FORNECEDORES ANTIGOS', 0, 100, 1)");
    // Code and key differ here, 70 against 7, and also in the supplier type below, 3 against 31. A
    // form that stored the typed code where the key belongs would therefore fail the comparisons.
    Sql("INSERT INTO TALVO_FIS.HISTORICO (ID_HISTORICO, CODIGO_HISTORICO, DESCRICAO) VALUES (7, 70, 'COMPRA A PRAZO')");
    Sql("INSERT INTO TALVO_MAT.TIPO_FORNECEDOR (ID_TIPO_FORNECEDOR, CODIGO_TIPO_FORNECEDOR, DESCRICAO)"
        " VALUES (31, 3, 'INSUMOS')");
    Sql("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'BANCO DO BRASIL')");
    // Three file models, one for each outcome of the model check: 1 can be used, 2 is for
    // receiving but inactive, and 3 is active but not for receiving. Number 9 must stay free,
    // since the tests use it as the unknown model.
    Sql("INSERT INTO TALVO_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, DESCRICAO, RECEPCAO, ATIVO)"
        " VALUES (1, 'RECEPCAO PADRAO', 1, 1)");
    Sql("INSERT INTO TALVO_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, DESCRICAO, RECEPCAO, ATIVO)"
        " VALUES (2, 'RECEPCAO ANTIGA', 1, 0)");
    Sql("INSERT INTO TALVO_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, DESCRICAO, RECEPCAO, ATIVO)"
        " VALUES (3, 'EXPEDICAO', 0, 1)");
    // The label models have an active row and an inactive one. They have no receiving flag, so the
    // label check has one refusal fewer than the file check.
    Sql("INSERT INTO TALVO_VEN.LAYOUT_ETIQUETA_TERCEIROS (ID_LAYOUT_ETIQUETA_TERCEIROS, DESCRICAO, LEITURAS, ATIVO)"
        " VALUES (1, 'ETIQUETA GS1', 2, 1)");
    Sql("INSERT INTO TALVO_VEN.LAYOUT_ETIQUETA_TERCEIROS (ID_LAYOUT_ETIQUETA_TERCEIROS, DESCRICAO, LEITURAS, ATIVO)"
        " VALUES (2, 'ETIQUETA VELHA', 1, 0)");
    // The common subject of the tests, a legal person whose document number is expected again in
    // the supplier row and as holder of the bank accounts. Its code equals its id, 10, until a
    // test changes it, which is why the later supplier codes read 10.
    Entidade(10, "DISTRIBUIDORA SERRANA LTDA", "J", "11.222.333/0001-81");
  }
  // Closes the forms before the base class takes down what they run on, and rolls back whatever a
  // test left open. It also works after a test has called Fecha itself, because the pointers are
  // null by then.
  void TearDown() override {
    Fecha(false);
    RegistryTest::TearDown();
  }
  // The entity detail on the entity and the supplier form shown over it.
  TF_Entidade2_Fornecedor* Abre(int id) {
    // The entity detail is built only when none is open, so a second Abre without Fecha in between
    // keeps the detail of the first id and ignores the new one. Call Fecha before opening another
    // entity.
    if (!d) {
      d = app->CreateForm<TF_Entidade2_Detalhe>();
      d->PreparaDetalhe(id, false);
      // The value is the same for every entity opened here, the inactive entity 11 included. The
      // locked controls checked for that entity therefore cannot come from this line.
      d->situacao = "A";
    }
    // The form is created after the detail it works over. DoShowing is called directly, so the
    // preparation done on showing runs without Show, which only the picture tests call.
    f = app->CreateForm<TF_Entidade2_Fornecedor>();
    f->DoShowing();
    return f;
  }
  // Frees the supplier form before the detail beneath it and nulls both pointers, so that a
  // repeated call does nothing more and the next Abre builds a fresh pair. By default it commits,
  // for tests that read or reopen the row afterwards. With false it rolls back, so that the next
  // pass of a loop finds entity 10 without a supplier row again.
  void Fecha(bool confirma = true) {
    if (f) ui::Free(f);
    f = nullptr;
    if (d) ui::Free(d);
    d = nullptr;
    // Ends the transaction only if one is open, since a test may have written nothing through the
    // form. This comes after the forms are gone, so nothing they do while closing is left outside
    // it.
    if (module_.Database1.InTransaction()) {
      if (confirma)
        module_.Database1.Commit();
      else
        module_.Database1.Rollback();
    }
  }
  // Looks the field up in the form that is open at the moment, so it needs a prior Abre. The
  // reference belongs to that form's query and must not be kept beyond Fecha.
  db::Field& F(const char* c) { return f->qryFornecedor.FieldByName(c); }
  // A new supplier row of entity 10, with the values of the case.
  void NovoCom(const std::vector<std::pair<const char*, std::string>>& valores) {
    // The insert comes first, so the form fills in its defaults and the values of the case then
    // overwrite them in list order. An empty value clears the field instead of storing a blank
    // text: {"ORGAO_SANITARIO", ""} gives a null body even if the insert had proposed one.
    Abre(10);
    f->qryFornecedor.Insert();
    for (const auto& [c, v] : valores) {
      if (v.empty())
        F(c).Clear();
      else
        F(c).SetAsString(v);
    }
  }
  // Queues one error box with an OK button. It has to run before the click or exit that raises the
  // box, and VerifyDone afterwards shows that the box really came.
  void EsperaErro(const std::string& texto) { messages->ExpectDlg(texto, ui::mtError, ui::mbOK); }

  // Both pointers are null while nothing is open. Abre sets them and Fecha frees them, so a test
  // must not free either one itself.
  TF_Entidade2_Detalhe* d = nullptr;
  TF_Entidade2_Fornecedor* f = nullptr;
};

}  // namespace

// --- the checks before the row is written ----------------------------------------------------------

TEST_F(Fornecedor, TheChecksBeforeTheRowIsWrittenStopTheSaveWithTheirMessageAndKeepTheRow) {
  // One attempt to save: a label for the trace, the fields that differ from a new row's defaults,
  // and the expected text. The outcome follows from the text alone, because the loop takes an
  // empty message to mean that the save succeeds.
  struct Caso {
    const char* nome;
    std::vector<std::pair<const char*, std::string>> valores;
    std::string mensagem;  // empty: the row is written
  };
  // The texts are compared in full, with line break, quotes and accents, so a change of wording in
  // the form has to be made here as well.
  const std::string modeloArquivo =
      "Campo Modelo Arquivo é obrigatório preenchimento!\nFoi selecionada a Forma Recepção Produtos/Materiais "
      "\"Recepcionar pela Etiqueta do Fornecedor usando dados do arquivo\"!";
  const std::string modeloEtiqueta =
      "Campo Modelo Etiqueta obrigatório preenchimento!\nFoi selecionada a Forma Recepção Produtos/Materiais "
      "\"Recepcionar pela Etiqueta do Fornecedor usando dados do codbar\"!";
  const std::string telefone = "Padrão tipo chave Telefone está incorreto! Por favor, verifique!";
  const std::string documento = "Padrão tipo chave CPF/CNPJ está incorreto! Por favor, verifique!";
  const std::string email = "Padrão tipo chave E-mail está incorreto! Por favor, verifique!";
  // The deposit rows add one field at a time, which pins the order bank, agency, account: with
  // bank 1 alone the agency is asked for, with agency 1234 added the account is. The PIX rows sit
  // on the length limits. "+55" and eleven digits pass, "+55" and ten do not; a document passes
  // with 11 or 14 digits and fails with 12. The random key "7d9f-aa" passes, so its shape is not
  // checked.
  const std::vector<Caso> casos = {
      {"file method without its model", {{"FORMA_RECEPCAO_PROD_MAT", "0"}}, modeloArquivo},
      {"label method without its model", {{"FORMA_RECEPCAO_PROD_MAT", "1"}}, modeloEtiqueta},
      {"file method with its model", {{"FORMA_RECEPCAO_PROD_MAT", "0"}, {"ID_LAYOUT_ARQUIVO_EXP_REC", "1"}}, ""},
      {"synthetic account", {{"CONTA", "2110"}}, "Conta Contábil não cadastrada!"},
      {"unknown account", {{"CONTA", "999"}}, "Conta Contábil não cadastrada!"},
      {"inactive account", {{"CONTA", "211002"}}, "Conta Contábil informada está desativada!"},
      {"unknown supplier type", {{"CODIGO_TIPO_FORNECEDOR", "9"}}, "Tipo Fornecedor Inválido !"},
      {"raw material with an inspection number and no body",
       {{"TIPO_FORNECEDOR", "P"}, {"SIF", "1234"}, {"ORGAO_SANITARIO", ""}},
       "Atenção! Órgão Sanitário deve ser informado! Por favor, verifique!!"},
      {"deposit without bank", {{"FORMA_LANCAMENTO", "D"}}, "Atenção! É obrigatório informar o Banco! Por favor, verifique!!"},
      {"deposit without agency",
       {{"FORMA_LANCAMENTO", "D"}, {"CODIGO_BANCO", "1"}},
       "Atenção! É obrigatório informar a Agência! Por favor, verifique!!"},
      {"deposit without account",
       {{"FORMA_LANCAMENTO", "D"}, {"CODIGO_BANCO", "1"}, {"CODIGO_AGENCIA", "1234"}},
       "Atenção! É obrigatório informar a Conta! Por favor, verifique!!"},
      {"deposit complete",
       {{"FORMA_LANCAMENTO", "D"}, {"CODIGO_BANCO", "1"}, {"CODIGO_AGENCIA", "1234"}, {"CONTA_CORRENTE_FORNECEDOR", "5678"}},
       ""},
      {"bank slip without bank data", {{"FORMA_LANCAMENTO", "B"}}, ""},
      {"PIX without kind", {{"FORMA_LANCAMENTO", "P"}},
       "Atenção! É obrigatório informar o Tipo Chave Pix! Por favor, verifique!!"},
      {"PIX without key", {{"FORMA_LANCAMENTO", "P"}, {"TIPO_CHAVE", "04"}},
       "Atenção! É obrigatório informar a Chave Pix! Por favor, verifique!!"},
      {"PIX phone of +55 and eleven digits", {{"FORMA_LANCAMENTO", "P"}, {"TIPO_CHAVE", "01"}, {"CHAVE_PIX", "+5567999887766"}},
       ""},
      {"PIX phone one digit short", {{"FORMA_LANCAMENTO", "P"}, {"TIPO_CHAVE", "01"}, {"CHAVE_PIX", "+556799988776"}},
       telefone},
      {"PIX CPF", {{"FORMA_LANCAMENTO", "P"}, {"TIPO_CHAVE", "03"}, {"CHAVE_PIX", "12345678909"}}, ""},
      {"PIX CNPJ", {{"FORMA_LANCAMENTO", "P"}, {"TIPO_CHAVE", "03"}, {"CHAVE_PIX", "11222333000181"}}, ""},
      {"PIX document of 12 digits", {{"FORMA_LANCAMENTO", "P"}, {"TIPO_CHAVE", "03"}, {"CHAVE_PIX", "123456789012"}},
       documento},
      {"PIX e-mail without @", {{"FORMA_LANCAMENTO", "P"}, {"TIPO_CHAVE", "02"}, {"CHAVE_PIX", "compras.serrana.com"}},
       email},
      {"PIX random key", {{"FORMA_LANCAMENTO", "P"}, {"TIPO_CHAVE", "04"}, {"CHAVE_PIX", "7d9f-aa"}}, ""},
  };
  // Each case gets its own form and its own insert, so neither typed values nor a refused row
  // carry over into the next one.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    NovoCom(c.valores);
    if (!c.mensagem.empty()) EsperaErro(c.mensagem);
    f->B_Grava->Click();
    messages->VerifyDone();
    // An accepted save closes the form with mrOk and leaves exactly one row. A refusal must leave
    // the modal result at mrNone, which keeps the form open, with the row still in Insert state
    // and nothing written.
    if (c.mensagem.empty()) {
      EXPECT_EQ(f->GetModalResult(), ui::mrOk);
      EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.FORNECEDOR WHERE ID_ENTIDADE = 10"), 1);
    } else {
      EXPECT_EQ(f->GetModalResult(), ui::mrNone);
      EXPECT_EQ(f->qryFornecedor.State(), db::DataSetState::Insert) << "the row stays for correction";
      EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.FORNECEDOR WHERE ID_ENTIDADE = 10"), 0);
    }
    // The rollback removes the row of an accepted case. Without it, the next case would open
    // entity 10 with a supplier already stored, and the counts of 0 and 1 would no longer hold.
    Fecha(false);
  }
}

// Follows typed codes through the save to the keys in the row, then opens the row again to see
// what the form makes of it on reading. The body "SIF" is typed without an inspection number, so
// it must not reach the table.
TEST_F(Fornecedor, ASavedRowResolvesItsAccountHistoryAndTypeAndDropsABodyWithoutInspectionNumber) {
  NovoCom({{"CONTA", "211001"},
           {"CODIGO_HISTORICO", "70"},
           {"CODIGO_TIPO_FORNECEDOR", "3"},
           {"TIPO_FORNECEDOR", "M"},
           {"SIF", ""},
           {"ORGAO_SANITARIO", "SIF"}});
  f->B_Grava->Click();
  ASSERT_EQ(f->GetModalResult(), ui::mrOk);
  // The number 211001 becomes key 101, history 70 becomes 7 and type 3 becomes 31. The last part
  // is "-" because NVL replaces the null body, which tells a dropped body from a stored one.
  EXPECT_EQ(Valor("SELECT CODIGO_CONTA_CONTABIL || '|' || ID_HISTORICO || '|' || ID_TIPO_FORNECEDOR || '|' ||"
                  " NVL(ORGAO_SANITARIO, '-') FROM TALVO_MAT.FORNECEDOR WHERE ID_ENTIDADE = 10"),
            "101|7|31|-");
  // Commits, so that the row outlives this form and can be altered by SQL and opened anew below.
  Fecha();
  // A raw-material supplier with an inspection number but no stored body reads as "SIF".
  Sql("UPDATE TALVO_MAT.FORNECEDOR SET TIPO_FORNECEDOR = 'P', SIF = '4321' WHERE ID_ENTIDADE = 10");
  // The body is still null in the table at this point, so the text checked next is supplied by the
  // form when it reads the row.
  Abre(10);
  EXPECT_EQ(F("ORGAO_SANITARIO").AsString(), "SIF");
  EXPECT_EQ(F("DESCRICAO_CONTA").AsString(), "FORNECEDORES NACIONAIS");
  EXPECT_TRUE(f->DBEditCodigoInspecao->Enabled()) << "a raw-material supplier edits its inspection number";
}

// --- saving ----------------------------------------------------------------------------------------------

TEST_F(Fornecedor, TheFirstChildButtonCreatesTheSupplierWithTheEntitysCodeAndDataAndOneRoleRow) {
  // The code 4410 differs from the entity's id 10, so the result shows which of the two becomes
  // the supplier's code. Fantasy name and e-mail are filled in because the new supplier row is
  // expected to copy them.
  Sql("UPDATE TALVO_VEN.ENTIDADE SET CODIGO_ENTIDADE = 4410, FANTASIA = 'SERRANA', E_MAIL = 'compras@serrana.com.br'"
      " WHERE ID_ENTIDADE = 10");
  Abre(10);
  ASSERT_TRUE(f->qryFornecedor.IsEmpty()) << "an entity without a supplier row opens an empty form";
  int dialogos = 0;
  // The handler stands in for the clerk: it runs when a form of this name opens as a dialog, and
  // its return value serves as the dialog's result. It stays registered, so both presses below go
  // through it.
  dialogs->On("TF_Entidade2_Fornecedor_Ocorrencia", [&](ui::Form& form) {
    ++dialogos;
    auto& o = dynamic_cast<TF_Entidade2_Fornecedor_Ocorrencia&>(form);
    // The dialog edits the supplier form's own query, Q_Ocorrencia. Author and creation date are
    // therefore already set on the parent's new row when the dialog opens, before anything is
    // saved.
    EXPECT_EQ(f->Q_Ocorrencia.FieldByName("USUARIO").AsString(), usuario_) << "the author before the save";
    EXPECT_FALSE(f->Q_Ocorrencia.FieldByName("DATA_CRIACAO").IsNull());
    EXPECT_TRUE(o.DBMemo1->Enabled());
    f->Q_Ocorrencia.FieldByName("HISTORICO").SetAsString("ENTREGA COM ATRASO");
    o.B_Grava->Click();
    return ui::mrOk;
  });
  // The first press finds no supplier and has to create one before a note can refer to it. The
  // second finds it stored. Hence two notes, but one supplier and one role row in the checks that
  // follow.
  f->sbAdicionaOcorrencia->Click();
  f->sbAdicionaOcorrencia->Click();
  EXPECT_EQ(dialogos, 2);
  // The first six values come from the entity: code, name, fantasy name, document, e-mail and kind
  // of person. The last three, A, B and U, are typed by nobody, so they are the new row's
  // defaults.
  EXPECT_EQ(Valor("SELECT CODIGO_FORNECEDOR || '|' || RAZAO_SOCIAL || '|' || NOME_FANTASIA || '|' || CGC || '|' || E_MAIL ||"
                  " '|' || TIPO_PESSOA || '|' || SITUACAO || '|' || FORMA_LANCAMENTO || '|' || FORMA_CALCULO_DIFAL"
                  " FROM TALVO_MAT.FORNECEDOR WHERE ID_ENTIDADE = 10"),
            "4410|DISTRIBUIDORA SERRANA LTDA|SERRANA|11.222.333/0001-81|compras@serrana.com.br|J|A|B|U");
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 10 AND ID_TIPO_ENTIDADE = 103"), 1);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.OCORRENCIA_FORNECEDOR WHERE CODIGO_FORNECEDOR = 4410"), 2);
  EXPECT_EQ(f->Q_Ocorrencia.RecordCount(), 2);

  // A note someone took notice of opens with its text locked.
  Sql("UPDATE TALVO_MAT.OCORRENCIA_FORNECEDOR SET USUARIO_LEITURA = 'GERENTE', DATA_LEITURA = SYSDATE");
  // The update went past the query, which still holds the rows it read earlier. Closing and
  // opening it fetches the reading mark that the dialog bases its lock on.
  f->Q_Ocorrencia.Close();
  f->Q_Ocorrencia.Open();
  bool travado = false;
  // Registering the same form name again replaces the earlier handler. The flag starts as false,
  // so the check after the click also fails if the dialog did not open at all.
  dialogs->On("TF_Entidade2_Fornecedor_Ocorrencia", [&](ui::Form& form) {
    travado = !dynamic_cast<TF_Entidade2_Fornecedor_Ocorrencia&>(form).DBMemo1->Enabled();
    return ui::mrCancel;
  });
  f->sbModificaOcorrencia->Click();
  EXPECT_TRUE(travado);
}

// A trigger lets the row pass the form's own checks and fail only on the insert, the one point
// where the refusal comes from the database. The same form must then be able to save the same row
// once the obstacle is gone.
TEST_F(Fornecedor, ADatabaseRefusalShowsTheUpdateErrorAndKeepsTheRowForCorrection) {
  NovoCom({{"NOME_VENDEDOR", "JOAO"}});
  Sql("CREATE TRIGGER TALVO_MAT.TG_FORNECEDOR_RECUSA BEFORE INSERT ON TALVO_MAT.FORNECEDOR"
      " FOR EACH ROW BEGIN RAISE_APPLICATION_ERROR(-20001, 'Fornecedor recusado'); END;");
  // The box shows a fixed first line and then the database's own text, so the reason given by a
  // trigger reaches the clerk unchanged.
  EsperaErro("Erro durante a gravação dos dados.\nORA-20001: Fornecedor recusado");
  f->B_Grava->Click();
  messages->VerifyDone();
  EXPECT_EQ(f->GetModalResult(), ui::mrNone);
  // The row must still be in an editing state. Browse would mean that the form had given up the
  // typed values or taken the row as saved.
  EXPECT_NE(f->qryFornecedor.State(), db::DataSetState::Browse);
  EXPECT_EQ(F("NOME_VENDEDOR").AsString(), "JOAO") << "what was typed is kept";
  // The role link is written together with the supplier. A link left behind here would mark the
  // entity as a supplier without a supplier row.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 10"), 0);
  // The trigger has to go before the second press, or the same refusal would come back. The button
  // then saves the row still held in the form, with nothing typed again, and this time the role
  // link follows.
  Sql("DROP TRIGGER TALVO_MAT.TG_FORNECEDOR_RECUSA");
  f->B_Grava->Click();
  EXPECT_EQ(f->GetModalResult(), ui::mrOk);
  Fecha();
  EXPECT_EQ(Valor("SELECT NOME_VENDEDOR FROM TALVO_MAT.FORNECEDOR WHERE ID_ENTIDADE = 10"), "JOAO");
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 10"), 1);
}

// Inserts a row with nothing typed and reads what the form proposes. The two passes differ only in
// the company's country.
TEST_F(Fornecedor, ANewSupplierStartsWithTheDefaultAccountAndIvaWithholdingOnlyForCountry5860) {
  // The setting holds the account's key, 101, and the form must show both that key and the number
  // 211001. The value is set once and expected in both passes, so it has to survive the rollback
  // that ends the first.
  Sql("UPDATE TALVO.CONFIG_TALVO SET CONTA_CONTABIL_DEFAULT_FORNEC = 101");
  for (int pais : {55, 5860}) {
    SCOPED_TRACE(pais);
    Sql("UPDATE TALVO.CONFIG_TALVO SET CODIGO_PAIS_EMPRESA = " + std::to_string(pais));
    // The empty list means that no field is touched after the insert, so the values read below are
    // the form's own proposals.
    NovoCom({});
    EXPECT_EQ(F("CONTA").AsString(), "211001");
    EXPECT_EQ(F("CODIGO_CONTA_CONTABIL").AsInteger(), 101);
    EXPECT_EQ(F("SUJEITO_RETENCAO_IVA").AsInteger(), pais == 5860 ? 1 : 0);
    // Five one-letter defaults joined in the order read: supplier type M, situation A, quotation
    // dispatch W, balance B and payment form B. A change of any one of them shows up as a
    // different letter in its place.
    EXPECT_EQ(F("TIPO_FORNECEDOR").AsString() + F("SITUACAO").AsString() + F("FORMA_ENVIO_COTACAO").AsString() +
                  F("BALANCO_ATUAL").AsString() + F("FORMA_LANCAMENTO").AsString(),
              "MAWBB");
    Fecha(false);
  }
}

// The final 0 passed to Entidade makes entity 11 inactive, and Papel gives it the supplier role,
// so the form opens on a stored row. The controls must be locked for the entity's state and not
// for want of a supplier.
TEST_F(Fornecedor, AnInactiveEntityOpensReadOnly) {
  Entidade(11, "ARMAZEM FECHADO LTDA", "J", "33.444.555/0001-81", 0);
  Papel(11, 3);
  Abre(11);
  // Either way of blocking input is accepted for the edit, read-only or disabled. The group and
  // the buttons below must be disabled, while the exit button has to keep working, or the form
  // could not be left.
  EXPECT_TRUE(f->dbeVendedor->ReadOnly() || !f->dbeVendedor->Enabled());
  EXPECT_FALSE(f->rgFormaLancamento->Enabled());
  EXPECT_FALSE(f->sbAdicionaOcorrencia->Enabled());
  EXPECT_FALSE(f->b_bloquear->Enabled());
  EXPECT_TRUE(f->B_Sair->Enabled());
}

// --- PIX key entry ----------------------------------------------------------------------------------------

TEST_F(Fornecedor, ThePixKeyFollowsItsKind) {
  // Starts from a random key so that the change of kind has something to empty.
  NovoCom({{"FORMA_LANCAMENTO", "P"}, {"TIPO_CHAVE", "04"}, {"CHAVE_PIX", "abc"}});
  // The radio index is not the stored code: index 0 is the phone kind, "01", and index 2 is the
  // document kind, "03". ProcessMessages lets the change take effect before the memo is looked at.
  f->rdgTipoChavePix->SetItemIndex(0);
  ui::Application::ProcessMessages();
  EXPECT_TRUE(F("CHAVE_PIX").IsNull() || F("CHAVE_PIX").AsString().empty()) << "a new kind empties the key";
  // "+55" and eleven digits make 14 characters, so the limit leaves room for exactly one full
  // phone key.
  EXPECT_EQ(f->memChavePix->MaxLength(), 14);
  // A phone key: digits only, "+55" put in front of the first one.
  char16_t k = u'a';
  // The handler takes the key by reference and refuses it by setting it to 0, so the control has
  // nothing left to insert.
  f->memChavePixKeyPress(f->memChavePix, k);
  EXPECT_EQ(k, 0) << "a letter is refused";
  // With "6" in the memo and "7" pressed, the handler only rewrites the text to "+556" and leaves
  // the key as it is. The control would then add the "7" itself, giving "+5567".
  f->memChavePix->SetText("6");
  k = u'7';
  f->memChavePixKeyPress(f->memChavePix, k);
  EXPECT_EQ(f->memChavePix->Text(), "+556");
  EXPECT_EQ(k, u'7');
  // A CPF/CNPJ key of 12 digits is refused on leaving the memo.
  f->rdgTipoChavePix->SetItemIndex(2);
  ui::Application::ProcessMessages();
  // The limit is 14 again, now because a CNPJ has 14 digits. It cannot reject 12 digits, so the
  // length has to be checked again on leaving the memo.
  EXPECT_EQ(f->memChavePix->MaxLength(), 14);
  f->memChavePix->SetText("123456789012");
  EsperaErro("Padrão tipo chave CPF/CNPJ está incorreto! Por favor, verifique!");
  // The abort is what keeps the clerk in the memo after the message. With the 11 digits of a CPF,
  // set next, the same handler must return normally.
  EXPECT_THROW(f->memChavePixExit(f->memChavePix), ui::EAbort);
  f->memChavePix->SetText("12345678909");
  EXPECT_NO_THROW(f->memChavePixExit(f->memChavePix));
  // Saved while the clerk is still in the memo: the typed key is the one stored.
  f->memChavePix->SetFocus();
  // The text is set without calling the exit handler, so the key has not been handed over by
  // leaving the memo. The save button has to take it from the memo itself, or the row would be
  // stored with an older key.
  f->memChavePix->SetText("11222333000181");
  f->B_Grava->Click();
  EXPECT_EQ(f->GetModalResult(), ui::mrOk);
  // The kind "03" was never written to the field by the test. It got there through the radio
  // group, so this also checks that the index was turned into its code.
  EXPECT_EQ(Valor("SELECT TIPO_CHAVE || '|' || CHAVE_PIX FROM TALVO_MAT.FORNECEDOR WHERE ID_ENTIDADE = 10"),
            "03|11222333000181");
}

// --- receiving --------------------------------------------------------------------------------------------

TEST_F(Fornecedor, TheReceivingMethodClearsTheModelsItDoesNotRead) {
  // The two flags say which model survives the tab change. Each one covers the model's number and
  // its description together.
  struct Caso {
    std::string metodo;
    bool arquivo, etiqueta;  // kept
  };
  // "4" (labels generated from the file) keeps the label model and clears the file model.
  const std::vector<Caso> casos = {{"", false, false}, {"0", true, false}, {"1", false, true},
                                   {"2", false, false}, {"3", false, false}, {"4", false, true}};
  // All cases share one new row, so each pass has to put both models and both descriptions back
  // before it sets the method. Otherwise a field cleared by the previous case would pass for one
  // cleared by this one.
  NovoCom({});
  for (const Caso& c : casos) {
    SCOPED_TRACE("method '" + c.metodo + "'");
    F("ID_LAYOUT_ARQUIVO_EXP_REC").SetAsInteger(1);
    F("DESCRICAO_MODELO_ARQUIVO").SetAsString("RECEPCAO PADRAO");
    F("ID_LAYOUT_ETIQUETA_TERCEIROS").SetAsInteger(1);
    F("DESCRICAO_MODELO_ETIQUETA").SetAsString("ETIQUETA GS1");
    F("FORMA_RECEPCAO_PROD_MAT").SetAsString(c.metodo);
    f->PageControl1->SetActivePage(f->TabFiscal);
    // The clearing hangs on the tab change and not on the method field. The handler is called
    // directly, so the check does not depend on whether setting the page in code raises it.
    f->PageControl1Change(f->PageControl1);  // every tab change
    // For method "0" this expects number and description of the file model to stay and those of
    // the label model to be null. A description left without its number would show a model that is
    // not stored.
    EXPECT_EQ(!F("ID_LAYOUT_ARQUIVO_EXP_REC").IsNull(), c.arquivo);
    EXPECT_EQ(!F("DESCRICAO_MODELO_ARQUIVO").IsNull(), c.arquivo);
    EXPECT_EQ(!F("ID_LAYOUT_ETIQUETA_TERCEIROS").IsNull(), c.etiqueta);
    EXPECT_EQ(!F("DESCRICAO_MODELO_ETIQUETA").IsNull(), c.etiqueta);
  }
}

// Checks the models when their field is left, with one row per reason for refusal and one usable
// number for each field. The usable ones come last, after the same fields have been cleared by
// refusals.
TEST_F(Fornecedor, AModelThatIsUnknownInactiveOrNotForReceivingIsRefusedAndCleared) {
  struct Caso {
    // The field name alone selects the kind of model: from it the loop derives the exit handler to
    // call and the description field to look at.
    const char* campo;
    int modelo;
    std::string mensagem;
  };
  const std::vector<Caso> casos = {
      {"ID_LAYOUT_ARQUIVO_EXP_REC", 9, "O Modelo Arquivo escolhido não existe ou ainda não foi cadastrado!"},
      {"ID_LAYOUT_ARQUIVO_EXP_REC", 2,
       "O Modelo Arquivo escolhido não está Ativo! Por favor, verifique o Cadastro de Layout Arquivo Expedição/Recepção!"},
      {"ID_LAYOUT_ARQUIVO_EXP_REC", 3,
       "O Modelo Arquivo escolhido não é do Tipo \"Recepção\"! Por favor, verifique o Cadastro de Layout Arquivo "
       "Expedição/Recepção!"},
      {"ID_LAYOUT_ETIQUETA_TERCEIROS", 9,
       "Modelo Etiqueta escolhido não existe ou ainda não foi cadastrado no Layout Etiqueta Terceiros!"},
      {"ID_LAYOUT_ETIQUETA_TERCEIROS", 2,
       "Modelo Etiqueta escolhido não está Ativo!  Por favor, verifique o Cadastro de Layout Etiqueta Terceiros!"},
      {"ID_LAYOUT_ARQUIVO_EXP_REC", 1, ""},
      {"ID_LAYOUT_ETIQUETA_TERCEIROS", 1, ""},
  };
  NovoCom({});
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.campo) + " " + std::to_string(c.modelo));
    const bool arquivo = std::string(c.campo) == "ID_LAYOUT_ARQUIVO_EXP_REC";
    F(c.campo).SetAsInteger(c.modelo);
    // Calls the exit handler by hand, as no focus moves in this test. The abort of a refusal
    // passes through the lambda, so the same call serves both EXPECT_THROW and the accepted cases.
    auto saida = [&] {
      if (arquivo)
        f->DBE_RecModeloArquivoFornecedorExit(f->DBE_RecModeloArquivoFornecedor);
      else
        f->DBE_RecModeloEtiquetaFornecedorExit(f->DBE_RecModeloEtiquetaFornecedor);
    };
    if (c.mensagem.empty()) {
      saida();
      // An accepted number stays as typed, and its description is looked up from the layout table,
      // "RECEPCAO PADRAO" for the file and "ETIQUETA GS1" for the label.
      EXPECT_EQ(F(c.campo).AsInteger(), 1);
      EXPECT_EQ(F(arquivo ? "DESCRICAO_MODELO_ARQUIVO" : "DESCRICAO_MODELO_ETIQUETA").AsString(),
                arquivo ? "RECEPCAO PADRAO" : "ETIQUETA GS1");
    } else {
      EsperaErro(c.mensagem);
      EXPECT_THROW(saida(), ui::EAbort);
      messages->VerifyDone();
      // The refused number must not stay in the row, or a later save could still store it. Its
      // description goes with it.
      EXPECT_TRUE(F(c.campo).IsNull());
      EXPECT_TRUE(F(arquivo ? "DESCRICAO_MODELO_ARQUIVO" : "DESCRICAO_MODELO_ETIQUETA").IsNull());
    }
  }
}

// --- purchase block ---------------------------------------------------------------------------------------

TEST_F(Fornecedor, TwoPressesOfTheBlockButtonRecordABlockThenAnUnblock) {
  // The supplier row must exist beforehand, since the block history refers to the supplier's code.
  Papel(10, 3);
  Abre(10);
  ASSERT_EQ(f->b_bloquear->Caption(), "&Bloquear Compra");
  // Queues the answer to the question for a reason. The caption shows the current state through
  // the action on offer, so after a block it must offer to unblock.
  messages->ExpectInput("Motivo", "Motivo: ", "ATRASO NAS ENTREGAS");
  f->b_bloquear->Click();
  EXPECT_EQ(f->b_bloquear->Caption(), "Des&bloquear Compra");
  // The last argument answers the question with cancel. The count of 2 further down proves that
  // this press wrote no row.
  messages->ExpectInput("Motivo", "Motivo: ", "", false);  // cancelled: nothing happens
  f->b_bloquear->Click();
  messages->ExpectInput("Motivo", "Motivo: ", "REGULARIZADO");
  f->b_bloquear->Click();
  EXPECT_EQ(f->b_bloquear->Caption(), "&Bloquear Compra");
  EXPECT_EQ(f->qryBloqueio.RecordCount(), 2);
  // The first row of the list is the block, the older of the two entries, signed with the user of
  // the session.
  f->qryBloqueio.First();
  EXPECT_EQ(f->qryBloqueio.FieldByName("DESCRICAO_TIPO").AsString(), "Bloqueado");
  EXPECT_EQ(f->qryBloqueio.FieldByName("USUARIO").AsString(), usuario_);
  Fecha();
  // Type B is a block and D an unblock, so one of each gives "BD2". MIN and MAX make the check
  // independent of the order in which the rows come.
  EXPECT_EQ(Valor("SELECT MIN(TIPO) || MAX(TIPO) || COUNT(*) FROM TALVO_MAT.HISTORICO_BLOQUEIO_FORNECEDOR"
                  " WHERE CODIGO_FORNECEDOR = 10"),
            "BD2");
  // A new form has no memory of the presses and has to work out the caption from the stored
  // history. The last entry there is the unblock, so buying is open and the button offers the
  // block.
  Abre(10);
  EXPECT_EQ(f->b_bloquear->Caption(), "&Bloquear Compra") << "the latest row decides";
}

// --- units of measure -------------------------------------------------------------------------------------

TEST_F(Fornecedor, AUnitIsStoredInUpperCaseAndACteUnitIsTiedToOneUnitOnly) {
  // KG already holds the CT-e unit 01. That is the conflict for a second unit, and it must not be
  // one for KG itself.
  Sql("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO, FATOR, UNIDADE_MEDIDA_CTE)"
      " VALUES ('KG', 'QUILOGRAMA', 'D', '01')");
  auto* u = app->CreateForm<TF_Unidade_Medida>();
  u->DoShowing();
  db::Query& q = u->Query1;
  // Prepares the next opening of the unit dialog: fill in, save and, if the row is still being
  // edited, drop it. The step is captured by value because the handler runs after this lambda has
  // returned.
  auto salva = [&](std::function<void()> preenche) {
    dialogs->On("TF_Unidade_Medida_Detalhe", [&q, preenche](ui::Form& form) {
      preenche();
      dynamic_cast<TF_Unidade_Medida_Detalhe&>(form).B_Grava->Click();
      // Browse state means that the row was stored. After a refusal both calls are needed: Cancel
      // ends the edit, and CancelUpdates discards changes the query still holds for writing, so
      // that they do not go along with a later save.
      if (q.State() == db::DataSetState::Browse) return ui::mrOk;
      q.Cancel();  // refused: the clerk gives up
      q.CancelUpdates();
      return ui::mrCancel;
    });
  };
  // A new unit: decimal, its code in upper case.
  salva([&] {
    // The unit factor is proposed by the new row and not typed, so the "D" found in the table
    // below comes from this default.
    EXPECT_EQ(q.FieldByName("FATOR").AsString(), "D");
    q.FieldByName("CODIGO_UNIDADE_MEDIDA").SetAsString("cx");
    q.FieldByName("DESCRICAO").SetAsString("CAIXA");
  });
  u->B_Novo->Click();
  // "cx" was typed, yet the key is stored as "CX". The next steps look the unit up in that form.
  EXPECT_EQ(Valor("SELECT CODIGO_UNIDADE_MEDIDA || '|' || FATOR FROM TALVO_MAT.UNIDADE_MEDIDA WHERE DESCRICAO = 'CAIXA'"),
            "CX|D");
  // The CT-e unit of KG tied to CX too: refused, naming KG.
  ASSERT_TRUE(q.Locate("CODIGO_UNIDADE_MEDIDA", db::Value("CX")));
  messages->ExpectDlg("Operação Não Permitida! A Unidade de Medida \"KG-QUILOGRAMA\" já está vinculada a esta Unidade de"
                      " Medida CTe.\r\nSomente é permitido vincular a Unidade de Medida de CTe a apenas uma Unidade de"
                      " Medida!",
                      ui::mtWarning, ui::mbOK);
  // Only the CT-e unit is filled in, so the refusal can have no other cause. The step relies on
  // the query standing on CX, which the Locate above made sure of.
  salva([&] { q.FieldByName("UNIDADE_MEDIDA_CTE").SetAsString("01"); });
  u->B_Altera->Click();
  messages->VerifyDone();
  // NVL turns the null into "-": CX still has no CT-e unit, so the refused change did not reach
  // the table.
  EXPECT_EQ(Valor("SELECT NVL(UNIDADE_MEDIDA_CTE, '-') FROM TALVO_MAT.UNIDADE_MEDIDA WHERE CODIGO_UNIDADE_MEDIDA = 'CX'"), "-");
  // KG saved again with its own CT-e unit is no conflict.
  u->Query1.Close();
  // Reads the rows afresh after the cancelled edit. The query must then be moved to KG, because
  // the change button works on the current row.
  u->Query1.Open();
  ASSERT_TRUE(q.Locate("CODIGO_UNIDADE_MEDIDA", db::Value("KG")));
  salva([&] { q.FieldByName("DESCRICAO").SetAsString("QUILO"); });
  u->B_Altera->Click();
  // The new description is stored beside the unchanged unit 01. The search for another holder of
  // 01 therefore has to leave out the row being saved.
  EXPECT_EQ(Valor("SELECT DESCRICAO || '|' || UNIDADE_MEDIDA_CTE FROM TALVO_MAT.UNIDADE_MEDIDA WHERE CODIGO_UNIDADE_MEDIDA = 'KG'"),
            "QUILO|01");
  // An unknown CT-e unit is emptied with a warning; the unit is saved without one.
  u->Query1.Close();
  u->Query1.Open();
  ASSERT_TRUE(q.Locate("CODIGO_UNIDADE_MEDIDA", db::Value("CX")));
  // One warning is queued for the whole step. The dialog empties the unknown code when the field
  // is left, so the save that follows has nothing more to complain about.
  messages->ExpectDlg("ATENÇÃO! Unidade Medida não localizada, por favor verifique!", ui::mtWarning, ui::mbOK);
  salva([&] {
    q.FieldByName("UNIDADE_MEDIDA_CTE").SetAsString("77");
    // The global pointer gives access to the dialog open at that moment. Its exit handler empties
    // the field but does not abort, unlike the model checks of the supplier form, so the rest of
    // the step goes on.
    F_Unidade_Medida_Detalhe->dbeUnidadeCTeExit(F_Unidade_Medida_Detalhe->dbeUnidadeCTe);
    EXPECT_TRUE(q.FieldByName("UNIDADE_MEDIDA_CTE").IsNull());
    q.FieldByName("DESCRICAO").SetAsString("CAIXA DE PAPELAO");
  });
  u->B_Altera->Click();
  EXPECT_EQ(Valor("SELECT DESCRICAO || '|' || NVL(UNIDADE_MEDIDA_CTE, '-') FROM TALVO_MAT.UNIDADE_MEDIDA"
                  " WHERE CODIGO_UNIDADE_MEDIDA = 'CX'"),
            "CAIXA DE PAPELAO|-");
  // The fixture knows nothing of this form and Fecha would not free it. It has to go before the
  // base class is taken down.
  ui::Free(u);
}

// --- bank accounts --------------------------------------------------------------------------------------

TEST_F(Fornecedor, BankAccountsTakeTheSupplierAsHolderOrCopyAnActivePayeesBankData) {
  // Papel with 3 stores the supplier row as well as the role, and the updates below rely on that.
  // Entity 20 becomes the usable payee and 21 the one that must be refused.
  Papel(10, 3);
  Entidade(20, "TRANSPORTES LIGEIRO LTDA", "J", "44.555.666/0001-81");
  Papel(20, 3);
  Entidade(21, "FORNECEDOR PARADO LTDA", "J", "55.666.777/0001-81");
  Papel(21, 3);
  // Each bank value is different, so that a mix-up of agency, account and their check digits would
  // show in the comparison further down.
  Sql("UPDATE TALVO_MAT.FORNECEDOR SET SITUACAO = 'A', RAZAO_SOCIAL = 'TRANSPORTES LIGEIRO LTDA', CGC = '44.555.666/0001-81',"
      " TIPO_PESSOA = 'J', CODIGO_BANCO = 1, CODIGO_AGENCIA = '3064', DIGITO_AGENCIA = '7',"
      " CONTA_CORRENTE_FORNECEDOR = '99001', DIGITO_CONTA_CORRENTE = '3' WHERE ID_ENTIDADE = 20");
  Sql("UPDATE TALVO_MAT.FORNECEDOR SET SITUACAO = 'I' WHERE ID_ENTIDADE = 21");
  Sql("UPDATE TALVO_MAT.FORNECEDOR SET SITUACAO = 'A', RAZAO_SOCIAL = 'DISTRIBUIDORA SERRANA LTDA' WHERE ID_ENTIDADE = 10");
  // An account of a bank the registry does not know is still listed.
  Sql("INSERT INTO TALVO_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, CODIGO_BANCO, AGENCIA, CONTA,"
      " TIPO_CONTA, ATIVA, NOME) VALUES (1, 10, 999, '1', '2', 1, 0, 'CONTA ANTIGA')");
  Abre(10);
  // The dialog edits this query of the supplier form. The steps can therefore set fields through
  // it and read from its state whether the save went through.
  db::Query& q = f->Q_ContaCorrenteEntidade;
  EXPECT_EQ(q.RecordCount(), 1) << "the account of the unknown bank is listed";
  // One visit to the account dialog. The step does what the clerk would do before pressing save,
  // and the notice is the one warning expected during the visit.
  struct Passo {
    const char* nome;
    std::function<void(TF_Entidade2_Fornecedor_ContasBancarias&)> age;
    std::string aviso;  // the refusal, empty when saved
  };
  // Runs one visit from the button to the closed dialog. The handler holds the step by reference,
  // so it is valid only for the click made in this same call. The next call registers its own
  // before it clicks.
  auto tenta = [&](ui::SpeedButton* botao, const Passo& p) {
    SCOPED_TRACE(p.nome);
    dialogs->On("TF_Entidade2_Fornecedor_ContasBancarias", [&](ui::Form& form) {
      auto& d = dynamic_cast<TF_Entidade2_Fornecedor_ContasBancarias&>(form);
      // A refusal may come as an abort from an exit handler or from the save. It is caught here,
      // as the dialog would go on running after it, and the state of the query then decides
      // between saved and given up.
      try {
        p.age(d);
        d.B_Grava->Click();
      } catch (const ui::EAbort&) {
      }
      if (q.State() == db::DataSetState::Browse) return ui::mrOk;
      q.Cancel();
      q.CancelUpdates();
      return ui::mrCancel;
    });
    if (!p.aviso.empty()) messages->ExpectDlg(p.aviso, ui::mtWarning, ui::mbOK);
    botao->Click();
    messages->VerifyDone();
  };
  // The supplier's own account.
  tenta(f->sbAdicionaConta, {"own account", [&](TF_Entidade2_Fornecedor_ContasBancarias&) {
                               // With no payee named, the holder is the supplier itself: name,
                               // document and kind of person are filled in before any typing. The
                               // account also starts as active, of type 1 and not a third party's.
                               EXPECT_EQ(q.FieldByName("NOME").AsString(), "DISTRIBUIDORA SERRANA LTDA");
                               EXPECT_EQ(q.FieldByName("CNPJ_CPF_FAVORECIDO").AsString(), "11.222.333/0001-81");
                               EXPECT_EQ(q.FieldByName("TIPO_PESSOA_FAVORECIDO").AsString(), "J");
                               EXPECT_EQ(q.FieldByName("ATIVA").AsInteger(), 1);
                               EXPECT_EQ(q.FieldByName("TIPO_CONTA").AsInteger(), 1);
                               EXPECT_EQ(q.FieldByName("BENEFICIARIO_TERCEIRO").AsInteger(), 0);
                               for (auto [c, v] : {std::pair{"CODIGO_BANCO", "1"}, std::pair{"AGENCIA", "3064"},
                                                   std::pair{"CONTA", "12345"}})
                                 q.FieldByName(c).SetAsString(v);
                             },
                             ""});
  // Marks the account as a third party's and calls the click handler by hand, because setting the
  // field does not click the box. The save must then insist on a payee.
  tenta(f->sbAdicionaConta, {"third party without payee", [&](TF_Entidade2_Fornecedor_ContasBancarias& d) {
                               q.FieldByName("BENEFICIARIO_TERCEIRO").SetAsInteger(1);
                               d.chkTerceiroClick(d.chkTerceiro);
                             },
                             "Atenção! É Necessário informar o Favorecido!"});
  // Bank 1 is entered first, so that the refusal has something to empty. The closing Abort leaves
  // the step before the save button is pressed, which keeps the visit to the single warning queued
  // for it.
  tenta(f->sbAdicionaConta, {"inactive payee", [&](TF_Entidade2_Fornecedor_ContasBancarias& d) {
                               q.FieldByName("BENEFICIARIO_TERCEIRO").SetAsInteger(1);
                               q.FieldByName("CODIGO_BANCO").SetAsInteger(1);
                               q.FieldByName("CODIGO_FORNECEDOR").SetAsInteger(21);
                               EXPECT_THROW(d.dbeFavorecidoExit(d.dbeFavorecido), ui::EAbort);
                               EXPECT_TRUE(q.FieldByName("CODIGO_BANCO").IsNull()) << "the bank data are emptied";
                               ui::Abort();
                             },
                             "Favorecido inválido, ou não ativo no Sistema!"});
  tenta(f->sbAdicionaConta, {"active payee", [&](TF_Entidade2_Fornecedor_ContasBancarias& d) {
                               q.FieldByName("BENEFICIARIO_TERCEIRO").SetAsInteger(1);
                               q.FieldByName("CODIGO_FORNECEDOR").SetAsInteger(20);
                               d.dbeFavorecidoExit(d.dbeFavorecido);
                             },
                             ""});
  // Only the payee's number was typed. Name, document, bank, agency, account and check digits were
  // copied from supplier 20, and the last value shows that the entity is kept as a link too.
  EXPECT_EQ(Valor("SELECT NOME || '|' || CNPJ_CPF_FAVORECIDO || '|' || CODIGO_BANCO || '|' || AGENCIA || '|' ||"
                  " DIGITO_AGENCIA || '|' || CONTA || '|' || DIGITO_CONTA || '|' || ID_ENTIDADE_FAVORECIDO"
                  " FROM TALVO_FIN.CONTA_CORRENTE_ENTIDADE WHERE ID_ENTIDADE = 10 AND BENEFICIARIO_TERCEIRO = 1"),
            "TRANSPORTES LIGEIRO LTDA|44.555.666/0001-81|1|3064|7|99001|3|20");
  // Repeats the step that was just accepted. The only difference is the row already stored, so the
  // refusal can come only from the payee being there twice.
  tenta(f->sbAdicionaConta, {"the same payee twice", [&](TF_Entidade2_Fornecedor_ContasBancarias& d) {
                               q.FieldByName("BENEFICIARIO_TERCEIRO").SetAsInteger(1);
                               q.FieldByName("CODIGO_FORNECEDOR").SetAsInteger(20);
                               d.dbeFavorecidoExit(d.dbeFavorecido);
                             },
                             "Atenção! Favorecido já cadastrado para essa Entidade."});
  // Changing another field of the payee's account is no duplicate.
  ASSERT_TRUE(q.Locate("ID_ENTIDADE_FAVORECIDO", db::Value(20)));
  // Here the current row is the one holding payee 20. The search for a duplicate has to leave that
  // row out, or a payee's account could not be changed any more.
  tenta(f->sbModificaConta, {"payee's account changed", [&](TF_Entidade2_Fornecedor_ContasBancarias&) {
                               q.FieldByName("TIPO_CONTA").SetAsInteger(2);
                             },
                             ""});
  // The old account of bank 999, the supplier's own and the payee's make three. The refused visits
  // added nothing, and exactly one row carries the changed type.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.CONTA_CORRENTE_ENTIDADE WHERE ID_ENTIDADE = 10"), 3);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.CONTA_CORRENTE_ENTIDADE WHERE ID_ENTIDADE = 10 AND TIPO_CONTA = 2"), 1);
  f->AbreContas();
  EXPECT_EQ(q.RecordCount(), 3);
  q.Last();
  EXPECT_EQ(q.FieldByName("ATIVA").AsInteger(), 0) << "inactive accounts come last";
  q.First();  // the inactive row is not the selected one
  // The first argument counts rows from 0, so row 2 is the third and last one, the inactive
  // account. Both are read from the same column, so only the state of the account can make the
  // font and the background differ.
  const ui::CellDrawInfo ativa = f->DBGrid4->DrawInfo(0, 0), inativa = f->DBGrid4->DrawInfo(2, 0);
  EXPECT_FALSE(ativa.Italic);
  EXPECT_TRUE(inativa.Italic) << "an inactive account is drawn apart";
  EXPECT_NE(inativa.Background, ativa.Background);
}

// --- warehouses ----------------------------------------------------------------------------------------

TEST_F(Fornecedor, AWarehouseOfAnAgribusinessCompanyTakesItsAddressFromThePostalCode) {
  Abre(10);
  EXPECT_FALSE(f->tsArmazem->TabVisible()) << "not an agribusiness company";
  // The tab is judged when the form opens, so the form has to be closed and opened again after the
  // company's line of business is changed.
  Fecha(false);
  Sql("UPDATE TALVO_FIS.EMPRESA SET RAMO_ATIVIDADE = 'agri'");
  Sql("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('TON', 'TONELADA')");
  Abre(10);
  EXPECT_TRUE(f->tsArmazem->TabVisible());
  ASSERT_TRUE(f->qryFornecedor.IsEmpty());
  int pesquisas = 0;
  // The search for postal codes is a hook that can be set from outside. The test puts a counter in
  // its place, so pressing the button opens no other form.
  AbrePesquisaCep() = [&](ui::Component*) { ++pesquisas; };
  dialogs->On("TF_Entidade2_FornecedorArmazemDetalhe", [&](ui::Form& form) {
    auto& d = dynamic_cast<TF_Entidade2_FornecedorArmazemDetalhe&>(form);
    db::Query& a = f->qryArmazem;
    EXPECT_FALSE(d.dbeFornecedor->Enabled()) << "the warehouse belongs to the screen's supplier";
    a.FieldByName("NOME").SetAsString("ARMAZEM SAO JOSE");
    a.FieldByName("CEP").SetAsString("79800-000");
    // The exit handler fills in city, state and street from the code just typed. No address field
    // is set by the test, so the values compared below come from the lookup.
    d.dbeCepExit(d.dbeCep);
    EXPECT_EQ(a.FieldByName("CIDADE").AsString() + "|" + a.FieldByName("ESTADO").AsString() + "|" +
                  a.FieldByName("ENDERECO").AsString(),
              "Dourados|MS|Av. Marcelino Pires");
    a.FieldByName("CEP").SetAsString("70000-000");
    // The second code is unknown, and the address of the first must vanish. Otherwise the
    // warehouse would be stored with a street that does not belong to its code.
    d.dbeCepExit(d.dbeCep);
    EXPECT_TRUE(a.FieldByName("CIDADE").IsNull() && a.FieldByName("ESTADO").IsNull() && a.FieldByName("ENDERECO").IsNull());
    d.sbCadastrarCep->Click();
    EXPECT_EQ(pesquisas, 1);
    a.FieldByName("UNIDADE_MEDIDA").SetAsString("XYZ");
    // XYZ is in no table and is emptied. TON was inserted above and has to survive the same
    // handler, as the stored row shows later.
    d.dbeUnidadeExit(d.dbeUnidade);
    EXPECT_TRUE(a.FieldByName("UNIDADE_MEDIDA").AsString().empty()) << "an unknown unit is emptied";
    a.FieldByName("UNIDADE_MEDIDA").SetAsString("TON");
    d.dbeUnidadeExit(d.dbeUnidade);
    // The fraction 0.125 has three decimals, so a column or a conversion that keeps only two would
    // fall outside the tolerance when the value is read back.
    a.FieldByName("CAPACIDADE_ARMAZENAMENTO").SetAsString("1250.125");
    d.B_Grava->Click();
    return ui::mrOk;
  });
  f->sbAdicionaArmazem->Click();
  // The hook refers to a counter local to this test and must not outlive it. Emptying it also
  // prepares the last part, where the button has to cope with no search being installed.
  AbrePesquisaCep() = nullptr;
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.FORNECEDOR WHERE ID_ENTIDADE = 10"), 1) << "the supplier was saved first";
  // Code 10 was never entered. It comes from the supplier row that the press of the button stored
  // before the dialog opened.
  EXPECT_EQ(Valor("SELECT NOME || '|' || UNIDADE_MEDIDA || '|' || CODIGO_FORNECEDOR FROM TALVO_MAT.ARMAZEM"),
            "ARMAZEM SAO JOSE|TON|10");
  EXPECT_NEAR(session_->QueryValue("SELECT CAPACIDADE_ARMAZENAMENTO FROM TALVO_MAT.ARMAZEM").AsFloat(), 1250.125, 1e-9);
  EXPECT_EQ(f->qryArmazem.RecordCount(), 1);
  // Without the postal-code search in this version, the clerk is told so.
  dialogs->On("TF_Entidade2_FornecedorArmazemDetalhe", [&](ui::Form& form) {
    messages->ExpectDlg("A função \"Pesquisa CEP\" ainda não está disponível nesta versão do sistema.", ui::mtInformation,
                        ui::mbOK);
    dynamic_cast<TF_Entidade2_FornecedorArmazemDetalhe&>(form).sbCadastrarCep->Click();
    return ui::mrCancel;
  });
  f->sbModificaArmazem->Click();
}

// --- accounts per company ------------------------------------------------------------------------------

TEST_F(Fornecedor, AccountsPerCompanyOnlyWithoutAGeneralAccountAndEachRowALeafOfItsOwnCompany) {
  // Company 2 receives an account of its own and company 3 gets none, which makes it the known
  // company without a chart of accounts. Number 9 stays unused as the unknown one.
  Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'FILIAL NORTE')");
  Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'SEM PLANO')");
  Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, ATIVA, CODIGO_EMPRESA)"
      " VALUES (201, '311001', 'FORNECEDORES DA FILIAL', 1, 2)");
  // The synthetic account and the inactive one are released for suppliers too. Were they not, the
  // cases below would stop at "not registered" and never reach the checks for level and activity.
  for (int c : {100, 101, 102, 201})
    Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL_FORNECEDOR (CODIGO_CONTA_CONTABIL) VALUES (" + std::to_string(c) + ")");
  // The supplier starts with general account 101, which rules out accounts per company. The button
  // must warn and add no row until that account is removed below.
  Sql("INSERT INTO TALVO_MAT.FORNECEDOR (ID_ENTIDADE, CODIGO_FORNECEDOR, RAZAO_SOCIAL, CODIGO_CONTA_CONTABIL)"
      " VALUES (10, 10, 'SERRANA', 101)");
  Abre(10);
  messages->ExpectDlg("Para adicionar as contas por Empresa o campo \"Conta Contábil\" não pode conter informação.",
                      ui::mtWarning, ui::mbOK);
  f->sbAdicionaContaEmpresa->Click();
  messages->VerifyDone();
  EXPECT_EQ(f->Q_ParametroConta.RecordCount(), 0);
  Fecha(false);
  Sql("UPDATE TALVO_MAT.FORNECEDOR SET CODIGO_CONTA_CONTABIL = NULL");
  Abre(10);
  db::Query& q = f->Q_ParametroConta;
  // Rows may be added only by the button. A direct insert, as the grid would do when moving past
  // its last row, must abort and leave the query in Browse.
  EXPECT_THROW(q.Insert(), ui::EAbort) << "the grid adds no row by itself";
  EXPECT_EQ(q.State(), db::DataSetState::Browse);

  auto coluna = [this](const char* campo) { return f->DBGrid3->ColumnByFieldName(campo); };
  // One row typed into the grid. With a null account the company column is left, otherwise the
  // account column, so each check runs when the clerk leaves the cell concerned.
  struct Caso {
    const char* empresa;
    const char* conta;  // null: only the company is typed and left
    std::string erro;   // empty when the row is stored
  } casos[] = {
      {"", nullptr, ""},  // an empty company drops the new row
      {"3", nullptr, "Empresa inexistente ou não possui Plano de Contas cadastrado!"},
      {"9", nullptr, "Empresa inexistente ou não possui Plano de Contas cadastrado!"},
      {"1", "311001", "Conta inexistente ou não cadastrada para esta empresa!"},  // the branch's account
      {"1", "2110", "A conta não é do último nível !"},
      {"1", "211002", "Conta Contábil informada está desativada!"},
      {"1", "", ""},  // an empty account drops the new row
      {"1", "211001", ""},
      {"2", "311001", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.empresa) + "/" + (c.conta ? c.conta : "-"));
    f->sbAdicionaContaEmpresa->Click();
    ASSERT_EQ(q.State(), db::DataSetState::Insert);
    q.FieldByName("CODIGO_EMPRESA").SetAsString(c.empresa);
    if (c.conta) q.FieldByName("CONTA").SetAsString(c.conta);
    if (!c.erro.empty()) EsperaErro(c.erro);
    try {
      // No focus moves here, so the handler is called with the column that is being left. It must
      // abort exactly when an error text is expected, and both branches check this.
      f->DBGrid3ColExit(coluna(c.conta ? "CONTA" : "CODIGO_EMPRESA"));
      EXPECT_TRUE(c.erro.empty());
    } catch (const ui::EAbort&) {
      EXPECT_FALSE(c.erro.empty());
      EXPECT_EQ(q.State(), db::DataSetState::Insert) << "kept for correction";
    }
    messages->VerifyDone();
    // A refused row is still in Insert state and has to be dropped before the next press of the
    // button. After a stored or abandoned row the query is already in Browse.
    if (q.State() != db::DataSetState::Browse) q.Cancel();
  }
  // Written at once: one row per company, each with its own company's account.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIS.PARAMETRO_FORNECEDOR WHERE CODIGO_FORNECEDOR = 10"), 2);
  // The same supplier ends up with key 101 for company 1 and 201 for company 2. Because 311001 was
  // refused for company 1 and taken for company 2, each number was sought in its own company.
  for (auto [empresa, conta] : {std::pair{1, 101}, std::pair{2, 201}})
    EXPECT_EQ(Conta("SELECT MAX(CODIGO_CONTA_CONTABIL) FROM TALVO_FIS.PARAMETRO_FORNECEDOR WHERE CODIGO_EMPRESA = " +
                    std::to_string(empresa)),
              conta);
  ASSERT_EQ(q.RecordCount(), 2);
  EXPECT_EQ(q.FieldByName("DESCRICAO_CONTA").AsString(), "FORNECEDORES DA FILIAL");

  // A stored row changed to an account of another company is refused before it is written.
  q.First();
  q.Edit();
  q.FieldByName("CONTA").SetAsString("311001");
  EsperaErro("Conta inexistente ou não cadastrada para esta empresa!");
  // The check runs on posting as well, not only on leaving a cell. A changed row cannot slip
  // through when the post comes from somewhere other than the grid.
  EXPECT_THROW(q.Post(), ui::EAbort);
  messages->VerifyDone();
  q.Cancel();
  messages->ExpectBox("Deseja excluir o registro ?", "Mensagem", ui::IDYES);
  f->sbExcluiContaEmpresa->Click();
  messages->VerifyDone();
  // "2/1" means that company 2 is left and one row remains, so the delete took only the current
  // row, that of company 1.
  EXPECT_EQ(Valor("SELECT MAX(CODIGO_EMPRESA) || '/' || COUNT(*) FROM TALVO_FIS.PARAMETRO_FORNECEDOR"), "2/1");
}

// Exercises the database package without opening the form: first the two questions whether a
// supplier has an account, then the creation of an account, then its refusals.
TEST_F(Fornecedor, TheAccountPackageKnowsTheSuppliersAccountsAndCreatesOneUnderASyntheticAccount) {
  // Company 2 is a branch of 1; 3 stands apart with an account of its own.
  Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'FILIAL NORTE')");
  Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'OUTRO GRUPO')");
  Sql("INSERT INTO TALVO_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (2, 1)");
  Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, ATIVA, CODIGO_EMPRESA)"
      " VALUES (201, '311001', 'FORNECEDORES DA FILIAL', 1, 2)");
  Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, ATIVA, CODIGO_EMPRESA)"
      " VALUES (301, '511001', 'FORNECEDORES DO GRUPO', 1, 3)");
  Sql("UPDATE TALVO_FIS.CONTA_CONTABIL SET TIPO_CLASSIFICACAO = 'P', CLASSIFICACAO = '2.1.1' WHERE CODIGO_CONTA_CONTABIL = 100");
  Sql("UPDATE TALVO_FIS.CONTA_CONTABIL SET CLASSIFICACAO = '2.1.1.0' || SUBSTR(CONTA, 6, 1) WHERE CODIGO_CONTA_PAI = 100");
  // The last child by its number: "211009" comes after "211001" and "211002", so the next is "211010".
  Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, ATIVA, CODIGO_CONTA_PAI,"
      " CODIGO_EMPRESA, CLASSIFICACAO) VALUES (109, '211009', 'FORNECEDOR ANTIGO', 1, 100, 1, '2.1.1.09')");
  Entidade(11, "EMBALAGENS DO VALE LTDA", "J", "22.333.444/0001-81");
  // Supplier 10 has an account on its own row, supplier 11 only a row for company 3. Each of the
  // two questions can thus be answered yes for one supplier and no for the other.
  Sql("INSERT INTO TALVO_MAT.FORNECEDOR (ID_ENTIDADE, CODIGO_FORNECEDOR, RAZAO_SOCIAL, CODIGO_CONTA_CONTABIL)"
      " VALUES (10, 10, 'DISTRIBUIDORA SERRANA LTDA', 201)");
  Sql("INSERT INTO TALVO_MAT.FORNECEDOR (ID_ENTIDADE, CODIGO_FORNECEDOR, RAZAO_SOCIAL) VALUES (11, 11, 'EMBALAGENS DO VALE LTDA')");
  Sql("INSERT INTO TALVO_FIS.PARAMETRO_FORNECEDOR (ID_PARAMETRO_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_EMPRESA,"
      " CODIGO_CONTA_CONTABIL) VALUES (1, 11, 3, 301)");
  // The first answer depends on the company, the second only on the supplier's own row. Company 3
  // with supplier 10 gives N and S, as account 201 belongs to the other group; company 3 with
  // supplier 11 gives S and N, as its account is only in the row per company.
  struct Caso {
    int empresa, fornecedor;
    const char* conta;      // an account for the company
    const char* vinculada;  // an account on the supplier row
  } casos[] = {{2, 10, "S", "S"}, {1, 10, "S", "S"} /* the group of the head office holds its branch */,
               {3, 10, "N", "S"}, {3, 11, "S", "N"} /* per company only */, {1, 11, "N", "N"}, {1, 0, "N", "N"}};
  for (const auto& k : casos) {
    // A supplier number of 0 is passed as null, the case of a supplier not yet stored. Both
    // functions must answer "N" to it and not null.
    const db::Params p{{"e", db::Value(k.empresa)}, {"f", k.fornecedor ? db::Value(k.fornecedor) : db::Value()}};
    EXPECT_EQ(session_
                  ->QueryValue("SELECT TALVO_FIS.PKG_PARAMETRO_FORNECEDOR.EXISTE_CONTA_CONTABIL_FORNEC(:e, :f) resultado"
                               " FROM TALVO.DUAL", p)
                  .AsString(),
              k.conta)
        << k.empresa << "/" << k.fornecedor;
    EXPECT_EQ(session_
                  ->QueryValue("SELECT TALVO_FIS.PKG_PARAMETRO_FORNECEDOR.EXISTE_CONTA_VINCULADA(:e, :f) resultado"
                               " FROM TALVO.DUAL", p)
                  .AsString(),
              k.vinculada)
        << k.empresa << "/" << k.fornecedor;
  }

  // Created under the synthetic account, released for suppliers, the supplier's.
  Sql("BEGIN TALVO_FIS.PKG_PARAMETRO_FORNECEDOR.INSERE_CONTA_ANALITICA_FORNEC(1, 11, '2110'); END;");
  EXPECT_EQ(Valor("SELECT CC.CONTA || '|' || CC.DESCRICAO_CONTA || '|' || CC.ATIVA || '|' || CC.CODIGO_CONTA_PAI || '|' ||"
                  " CC.CODIGO_EMPRESA || '|' || CC.CLASSIFICACAO || '|' || CC.TIPO_CLASSIFICACAO || '|' ||"
                  " (SELECT COUNT(*) FROM TALVO_FIS.CONTA_CONTABIL_FORNECEDOR L"
                  " WHERE L.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL)"
                  " FROM TALVO_MAT.FORNECEDOR F JOIN TALVO_FIS.CONTA_CONTABIL CC"
                  " ON CC.CODIGO_CONTA_CONTABIL = F.CODIGO_CONTA_CONTABIL WHERE F.CODIGO_FORNECEDOR = 11"),
            "211010|EMBALAGENS DO VALE LTDA|1|100|1|2.1.1.10|P|1");

  // Refusals write nothing: an unknown number, a last-level account, an unknown supplier.
  const int64_t contas = Conta("SELECT COUNT(*) FROM TALVO_FIS.CONTA_CONTABIL");
  // Each text in brackets is the argument list of the call: company, supplier and synthetic
  // account. All but one argument are usable in each row, so the message can name only that cause.
  const struct {
    const char* bloco;
    const char* texto;
  } recusas[] = {{"(1, 10, '9999')", "Conta sintética 9999 não cadastrada para a empresa."},
                 {"(1, 10, '211001')", "A conta 211001 não é sintética."},
                 {"(3, 10, '2110')", "Conta sintética 2110 não cadastrada para a empresa."},  // another group's
                 {"(1, 77, '2110')", "Fornecedor 77 não cadastrado."}};
  for (const auto& r : recusas) {
    try {
      Sql(std::string("BEGIN TALVO_FIS.PKG_PARAMETRO_FORNECEDOR.INSERE_CONTA_ANALITICA_FORNEC") + r.bloco + "; END;");
      // Reached only if the call raises no error. ADD_FAILURE records this without throwing, so
      // the remaining refusals are still tried.
      ADD_FAILURE() << r.bloco << " was accepted";
    } catch (const db::DbError& e) {
      // The text is searched for within the message, because the database puts its own code in
      // front of it.
      EXPECT_NE(std::string(e.what()).find(r.texto), std::string::npos) << e.what();
    }
  }
  // The same number of accounts as before shows that none was created ahead of a refusal. Supplier
  // 10, named in three of the calls, also keeps its account 201.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIS.CONTA_CONTABIL"), contas);
  EXPECT_EQ(Conta("SELECT CODIGO_CONTA_CONTABIL FROM TALVO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 10"), 201);
}

// Follows the panel through its states: open for a supplier without an account, locked after it
// has created one, locked by an account per company, and hidden when the setting is off.
TEST_F(Fornecedor, TheAutomaticAccountPanelChecksTheSyntheticAccountAndLocksOnceTheSupplierHasAnAccount) {
  Sql("UPDATE TALVO_FIS.CONTA_CONTABIL SET TIPO_CLASSIFICACAO = 'P' WHERE CODIGO_CONTA_CONTABIL = 100");
  // Account 4110 is active and has a child, so it passes as synthetic and fails only by its class,
  // D against the P set for suppliers. Account 2190 likewise has a child and the right class, and
  // fails only because it is inactive.
  Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, ATIVA, CODIGO_EMPRESA,"
      " TIPO_CLASSIFICACAO) VALUES (300, '4110', 'DESPESAS GERAIS', 1, 1, 'D')");
  Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, ATIVA, CODIGO_CONTA_PAI,"
      " CODIGO_EMPRESA) VALUES (301, '411001', 'MATERIAL DE LIMPEZA', 1, 300, 1)");
  Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, ATIVA, CODIGO_EMPRESA,"
      " TIPO_CLASSIFICACAO) VALUES (310, '2190', 'FORNECEDORES ENCERRADOS', 0, 1, 'P')");
  Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, ATIVA, CODIGO_CONTA_PAI,"
      " CODIGO_EMPRESA) VALUES (311, '219001', 'ENCERRADO', 1, 310, 1)");
  // One row switches the panel on for suppliers and demands class P. The switch for clients is
  // off, so it cannot be the one that shows the panel.
  Sql("INSERT INTO TALVO_FIS.PARAMETROS (CODIGO_EMPRESA, UTILIZA_CONTAS_ANALITICAS, CRIAR_CONTA_ANALIT_CLIENTE,"
      " CRIAR_CONTA_ANALIT_FORNECEDOR, TIPO_CLASSIFICACAO_FORNEC) VALUES (1, 1, 0, 1, 'P')");
  Sql("INSERT INTO TALVO_MAT.FORNECEDOR (ID_ENTIDADE, CODIGO_FORNECEDOR, RAZAO_SOCIAL) VALUES (10, 10, 'DISTRIBUIDORA SERRANA LTDA')");
  Abre(10);
  // Opens the accounting tab and calls the change handler, because the state of the panel is
  // checked after that event. It reads the form pointer when called, so it can be used again after
  // the form has been reopened.
  auto contabilidade = [this] {
    f->PageControl1->SetActivePage(f->tsContabilidade);
    f->PageControl1Change(f->PageControl1);
  };
  contabilidade();
  ASSERT_TRUE(f->Pnl_ContaAnaliticaAutomatica->Visible());
  EXPECT_TRUE(f->Edt_ContaSintetica->Enabled());
  EXPECT_TRUE(f->SpB_ConfirmaContaAnalitica->Enabled());

  // Each failed check warns, empties the label and stops; the first that fails speaks.
  struct Caso {
    const char* conta;
    const char* aviso;  // nullptr: accepted
    const char* descricao;
  } casos[] = {
      {"9999", "Atenção! Conta não cadastrada.", ""},
      {"2190", "Atenção! Conta cadastrada e não ativa.", ""},
      {"211001", "Atenção! A conta não é Sintética.", ""},
      {"4110",
       "Atenção! O Tipo da Conta Sintética Informada \"Despesas\" não é o mesmo tipo de conta parametrizado em Parâmetros "
       "Contábil, Aba Contas Contábeis/Conta Analítica Automática/Fornecedor \"Passivo\".",
       ""},
      {"2110", nullptr, "FORNECEDORES"},
      {"", nullptr, ""}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.conta);
    // Puts a text into the label that no case expects. An empty caption afterwards proves that the
    // handler emptied it and that it was not blank already.
    f->Lbl_ContaAnalitica->SetCaption("ANTES");
    f->Edt_ContaSintetica->SetText(k.conta);
    if (k.aviso) messages->ExpectDlg(k.aviso, ui::mtWarning, ui::mbOK);
    bool parou = false;
    try {
      f->Edt_ContaSinteticaExit(f->Edt_ContaSintetica);
    } catch (const ui::EAbort&) {
      parou = true;
    }
    messages->VerifyDone();
    // The abort must come exactly with a warning. The empty number is accepted without one, so the
    // clerk can leave the field blank, and its label is emptied as well.
    EXPECT_EQ(parou, k.aviso != nullptr);
    EXPECT_EQ(f->Lbl_ContaAnalitica->Caption(), k.descricao);
  }

  // "Confirma" without a synthetic account stores the supplier row first, then refuses.
  f->qryFornecedor.Edit();
  // The last case above left the account field blank, which is what the button refuses here. The
  // pending change of the seller's name shows that the supplier row was posted before that
  // refusal.
  F("NOME_VENDEDOR").SetAsString("MARTA");
  EsperaErro("Conta Sintética não foi informada. Por Favor Verifique.");
  f->SpB_ConfirmaContaAnalitica->Click();
  // Messages are processed after each press of this button before the outcome is checked, so that
  // work queued by the click is finished by then.
  ui::Application::ProcessMessages();
  messages->VerifyDone();
  EXPECT_EQ(Valor("SELECT NOME_VENDEDOR FROM TALVO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 10"), "MARTA");

  // No to the question changes nothing; Yes has the database create the account, which the tab then shows.
  f->Edt_ContaSintetica->SetText("2110");
  messages->ExpectDlg("Deseja incluir Conta Contábil Automaticamente?", ui::mtConfirmation, ui::mbYesNo, ui::mrNo);
  f->SpB_ConfirmaContaAnalitica->Click();
  ui::Application::ProcessMessages();
  // The empty text is a null account: answering no leaves the supplier as it was, and the next
  // press can ask again.
  EXPECT_EQ(Valor("SELECT CODIGO_CONTA_CONTABIL FROM TALVO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 10"), "");
  messages->ExpectDlg("Deseja incluir Conta Contábil Automaticamente?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  messages->ExpectDlg("Processo realizado com sucesso.", ui::mtInformation, ui::mbOK);
  f->SpB_ConfirmaContaAnalitica->Click();
  ui::Application::ProcessMessages();
  messages->VerifyDone();
  // Account 2110 has the children 211001 and 211002 in this test, so the next number is 211003.
  // The form shows it without being reopened, which means that it read the row again after the
  // database had changed it.
  EXPECT_EQ(F("CONTA").AsString(), "211003");
  EXPECT_EQ(F("DESCRICAO_CONTA").AsString(), "DISTRIBUIDORA SERRANA LTDA");
  EXPECT_EQ(Valor("SELECT CC.CONTA FROM TALVO_MAT.FORNECEDOR F JOIN TALVO_FIS.CONTA_CONTABIL CC"
                  " ON CC.CODIGO_CONTA_CONTABIL = F.CODIGO_CONTA_CONTABIL WHERE F.CODIGO_FORNECEDOR = 10"),
            "211003");
  // The element type has to be spelled out, because the three pointers have different classes and
  // the compiler would not deduce a common one.
  for (ui::Control* c : std::initializer_list<ui::Control*>{f->Edt_ContaSintetica, f->SpB_ContaSintetica,
                                                            f->SpB_ConfirmaContaAnalitica})
    EXPECT_FALSE(c->Enabled()) << c->Name();
  Fecha();

  // An account for the company in the per-company rows locks the panel as well.
  Sql("UPDATE TALVO_MAT.FORNECEDOR SET CODIGO_CONTA_CONTABIL = NULL");
  // The general account is null again, so only this row for company 1 can lock the panel when the
  // form is reopened.
  Sql("INSERT INTO TALVO_FIS.PARAMETRO_FORNECEDOR (ID_PARAMETRO_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_EMPRESA,"
      " CODIGO_CONTA_CONTABIL) VALUES (1, 10, 1, 101)");
  Abre(10);
  contabilidade();
  EXPECT_TRUE(f->Pnl_ContaAnaliticaAutomatica->Visible());
  EXPECT_FALSE(f->Edt_ContaSintetica->Enabled());
  Fecha();

  // Without the supplier switch for the company's group the panel is hidden.
  Sql("UPDATE TALVO_FIS.PARAMETROS SET CRIAR_CONTA_ANALIT_FORNECEDOR = 0, CRIAR_CONTA_ANALIT_CLIENTE = 1");
  Abre(10);
  contabilidade();
  // The client switch was turned on in the same update, so a form that looked at the wrong one
  // would still show the panel.
  EXPECT_FALSE(f->Pnl_ContaAnaliticaAutomatica->Visible());
}

// Tries accounts per entry category through the dialog, first against the checks and then against
// the database's own rule on repeated rows, and ends with changing and deleting a row.
TEST_F(Fornecedor, AnAccountPerEntryCategoryIsALeafOfTheCompanyOrItsBranchesAndARepeatedOneIsNamed) {
  Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'FILIAL NORTE')");
  Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'OUTRO GRUPO')");
  // Makes company 2 a branch of company 1, while company 3 stays outside. The cases below depend
  // on this for what counts as an account of the company or its branches.
  Sql("INSERT INTO TALVO_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (2, 1)");
  Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, ATIVA, CODIGO_EMPRESA)"
      " VALUES (201, '311001', 'FORNECEDORES DA FILIAL', 1, 2)");
  Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, ATIVA, CODIGO_EMPRESA)"
      " VALUES (301, '511001', 'FORNECEDORES DO GRUPO', 1, 3)");
  Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, ATIVA, CODIGO_CONTA_PAI,"
      " CODIGO_EMPRESA) VALUES (109, '211009', 'CLIENTES', 1, 100, 1)");  // not released for suppliers
  // Account 301 of the other group is released too, so its refusal must come from the company and
  // not from the release. Account 109 is the one left out, and it covers that check.
  for (int c : {100, 101, 102, 201, 301})
    Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL_FORNECEDOR (CODIGO_CONTA_CONTABIL) VALUES (" + std::to_string(c) + ")");
  Sql("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA)"
      " VALUES (1, 'COMPRA DE INSUMOS', 1)");
  Sql("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA)"
      " VALUES (2, 'COMPRA ANTIGA', 0)");
  // The user works in the head office and its branch, not in the other group.
  for (int e : {1, 2})
    Sql("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) VALUES (USER, " + std::to_string(e) + ")");
  // This entity has no supplier row, so the first press of the button also has to store the
  // supplier that the category rows refer to.
  Entidade(11, "EMBALAGENS DO VALE LTDA", "J", "22.333.444/0001-81");
  Abre(11);
  ASSERT_TRUE(f->qryFornecedor.IsEmpty());

  // The cases follow the checks in turn: account given, found, allowed for the company, active, of
  // the last level, category active. Company 3 appears twice: with 211001 the account is not its
  // own, while 511001 is, and only then does the user's lack of access to that company decide. An
  // empty company is stored as null.
  struct Caso {
    const char* empresa;
    const char* categoria;
    const char* conta;
    std::string erro;  // empty: stored
  } casos[] = {
      {"", "1", "", "A conta contábil deve ser informada!"},
      {"", "1", "211009", "Conta Contábil não cadastrada para empresa informada, ou esta incorreta!!"},
      {"", "1", "511001", "Conta Contábil não cadastrada para empresa informada, ou esta incorreta!!"},
      {"3", "1", "211001", "Conta Contábil não cadastrada para empresa informada, ou esta incorreta!!"},
      {"3", "1", "511001",
       "A Empresa informada não possui plano de contas cadastrado ou o usuário não tem permissão para usá-la!!"},
      {"", "1", "211002", "Conta Contábil informada está desativada!!"},
      {"", "1", "2110", "Conta Contábil informada não é de último nível!!"},
      {"", "2", "211001", "A categoria informada não está ativa!"},
      {"", "9", "211001", "A categoria informada não está ativa!"},
      {"1", "1", "311001", ""},  // a branch's account for its head company
      {"", "1", "211001", ""},
  };
  // Counts the openings of the dialog and picks the case for each, so one handler serves them all.
  // The presses below must match the table in number, or the index would run past its end.
  int vez = 0;
  dialogs->On("TF_Entidade2_Fornecedor_Conta_Categoria", [&](ui::Form& form) {
    auto& d = static_cast<TF_Entidade2_Fornecedor_Conta_Categoria&>(form);
    const Caso& c = casos[vez++];
    SCOPED_TRACE(std::string(c.empresa) + "/" + c.categoria + "/" + c.conta);
    db::Query& q = d.qryContaCategoria;
    EXPECT_EQ(q.State(), db::DataSetState::Insert);
    EXPECT_EQ(q.FieldByName("CODIGO_FORNECEDOR").AsString(), "11");
    q.FieldByName("CODIGO_EMPRESA").SetAsString(c.empresa);
    q.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").SetAsString(c.categoria);
    q.FieldByName("NUMERO_CONTA").SetAsString(c.conta);
    if (!c.erro.empty()) {
      EsperaErro(c.erro);
      // Posting the row directly runs the checks without the save button. The abort must leave the
      // row in Insert state, and the handler then cancels it so that the dialog can close.
      EXPECT_THROW(q.Post(), ui::EAbort);
      messages->VerifyDone();
      EXPECT_EQ(q.State(), db::DataSetState::Insert) << "kept for correction";
      q.Cancel();
      return ui::mrCancel;
    }
    // The accepted cases go through the dialog's own save, which returns true once the row is
    // stored.
    EXPECT_TRUE(d.GravaContaCategoria());
    return ui::mrOk;
  });
  for (size_t i = 0; i < std::size(casos); ++i) {
    f->sbAdicionaContaCategoria->Click();
    ui::Application::ProcessMessages();
  }
  // Makes sure that the dialog opened for every case. Had a press been swallowed, its refusal
  // would not have been tried and the counts below would mean little.
  ASSERT_EQ(vez, static_cast<int>(std::size(casos)));
  // The first button stored the supplier; the grid follows each save.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 11"), 1);
  // Two rows were stored, with the keys 101 and 201. Account 201 carries company 1 although it
  // belongs to branch 2, and account 101 was saved without a company.
  EXPECT_EQ(Valor("SELECT COUNT(*) || ':' || MIN(CODIGO_CONTA_CONTABIL) || ':' || MAX(CODIGO_CONTA_CONTABIL)"
                  " FROM TALVO_MAT.CONTA_CATEGORIA"),
            "2:101:201");
  EXPECT_EQ(Conta("SELECT CODIGO_EMPRESA FROM TALVO_MAT.CONTA_CATEGORIA WHERE CODIGO_CONTA_CONTABIL = 201"), 1);
  EXPECT_EQ(Valor("SELECT CODIGO_EMPRESA FROM TALVO_MAT.CONTA_CATEGORIA WHERE CODIGO_CONTA_CONTABIL = 101"), "");
  ASSERT_EQ(f->qryContaCategoria.RecordCount(), 2);
  EXPECT_TRUE(f->sbModificaContaCategoria->Enabled());

  // The same category and account again: the database's refusal named, the row kept.
  dialogs->On("TF_Entidade2_Fornecedor_Conta_Categoria", [&](ui::Form& form) {
    auto& d = static_cast<TF_Entidade2_Fornecedor_Conta_Categoria&>(form);
    d.qryContaCategoria.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").SetAsString("1");
    d.qryContaCategoria.FieldByName("NUMERO_CONTA").SetAsString("211001");
    // Category 1 with 211001 passes every check of the form, so it is the insert that is refused.
    // The save must turn that error into this box and abort with the row still open.
    messages->ExpectBox("Esta Categoria de Entrada e esta Conta Contábil já estão cadastradas.", "Mensagem", ui::IDOK);
    EXPECT_THROW(d.GravaContaCategoria(), ui::EAbort);
    messages->VerifyDone();
    EXPECT_NE(d.qryContaCategoria.State(), db::DataSetState::Browse);
    d.qryContaCategoria.Cancel();
    d.qryContaCategoria.CancelUpdates();
    return ui::mrCancel;
  });
  f->sbAdicionaContaCategoria->Click();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.CONTA_CATEGORIA"), 2);

  // "Modifica" opens the current row and the grid comes back to it; "Exclui" asks and deletes it.
  f->qryContaCategoria.Last();
  dialogs->On("TF_Entidade2_Fornecedor_Conta_Categoria", [&](ui::Form& form) {
    auto& d = static_cast<TF_Entidade2_Fornecedor_Conta_Categoria&>(form);
    // The last row of the grid is the one for account 101, so the dialog must have been opened on
    // the current row and not on the first.
    EXPECT_EQ(d.qryContaCategoria.FieldByName("NUMERO_CONTA").AsString(), "211001");
    d.qryContaCategoria.FieldByName("CODIGO_HISTORICO").SetAsString("70");
    EXPECT_TRUE(d.GravaContaCategoria());
    return ui::mrOk;
  });
  f->sbModificaContaCategoria->Click();
  // The dialog saved through a query of its own, so the grid has to read the data again and return
  // to the same row. Otherwise the new history would not show here.
  EXPECT_EQ(f->qryContaCategoria.FieldByName("DESCRICAO_HISTORICO").AsString(), "COMPRA A PRAZO");
  EXPECT_EQ(Conta("SELECT ID_HISTORICO FROM TALVO_MAT.CONTA_CATEGORIA WHERE CODIGO_CONTA_CONTABIL = 101"), 7);
  messages->ExpectBox("Deseja excluir esta linha?", "Mensagem", ui::IDYES);
  f->sbExcluiContaCategoria->Click();
  messages->VerifyDone();
  // "201/1" shows that the row of account 101, where the grid stood after the change, was the one
  // deleted.
  EXPECT_EQ(Valor("SELECT MAX(CODIGO_CONTA_CONTABIL) || '/' || COUNT(*) FROM TALVO_MAT.CONTA_CATEGORIA"), "201/1");
  EXPECT_EQ(f->qryContaCategoria.RecordCount(), 1);
}

// --- supplied families, groups and materials ---------------------------------------------------------------

namespace {
// Two families: condiments with salt (four materials), pepper (none) and an inactive group; packaging with boxes.
class Fornecimento : public Fornecedor {
protected:
  // Adds to the supplier fixture and needs its set-up first. Entity 10 still has no supplier row,
  // so the tests that want one insert it themselves.
  void SetUp() override {
    Fornecedor::SetUp();
    Sql("INSERT INTO TALVO_MAT.FAMILIA (CODIGO_FAMILIA, NOME) VALUES (1, 'CONDIMENTOS')");
    Sql("INSERT INTO TALVO_MAT.FAMILIA (CODIGO_FAMILIA, NOME) VALUES (2, 'EMBALAGENS')");
    // Each text is the start of a value list: family, group, name and active flag. Group numbers
    // repeat between families, 1/1 and 2/1, so a lookup by group alone would find the wrong one.
    for (const char* g : {"1, 1, 'SAL', 1", "1, 2, 'PIMENTA', 1", "1, 3, 'CONDIMENTOS ANTIGOS', 0", "2, 1, 'CAIXAS', 1"})
      Sql(std::string("INSERT INTO TALVO_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME, ATIVO) VALUES (") + g + ")");
    Sql("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('KG', 'QUILOGRAMA')");
    // Code, name, family and group, with unit KG added to all of them. Group 1/2 gets no material,
    // and the test of the materials button counts on that.
    for (const char* m : {"101, 'SAL GROSSO', 1, 1", "102, 'SAL REFINADO', 1, 1", "103, 'SAL DE CURA', 1, 1",
                          "104, 'SAL MARINHO', 1, 1", "201, 'CAIXA 20 KG', 2, 1"})
      Sql(std::string("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_FAMILIA, CODIGO_GRUPO,"
                      " CODIGO_UNIDADE_MEDIDA) VALUES (") + m + ", 'KG')");
  }
  // The first column of every row, in the statement's order, joined by blanks.
  std::string Linhas(const std::string& sql) {
    // Reads through the module's database, the one whose transaction the forms use, so rows not
    // yet committed are included. No row gives an empty text, and the caller must order the
    // statement for the result to be stable.
    db::Query q;
    q.SetDatabase(&module_.Database1);
    q.SQL().SetText(sql);
    q.Open();
    std::string s;
    for (; !q.Eof(); q.Next()) s += (s.empty() ? "" : " ") + q.Fields(0).AsString();
    return s;
  }
};
}  // namespace

// Calls the package directly. A group or a family of 0 stands for all of them, and only groups
// found in that way are limited to the active ones.
TEST_F(Fornecimento, ThePackageLinksOneGroupTheActiveGroupsOfAFamilyOrOfEveryFamilyAndAddsNothingTwice) {
  Sql("INSERT INTO TALVO_MAT.FORNECEDOR (ID_ENTIDADE, CODIGO_FORNECEDOR, RAZAO_SOCIAL) VALUES (10, 10, 'SERRANA')");
  const std::string linhas =
      "SELECT CODIGO_FAMILIA || '/' || CODIGO_GRUPO FROM TALVO_MAT.GRUPO_FORNECEDOR WHERE CODIGO_FORNECEDOR = 10"
      " ORDER BY CODIGO_FAMILIA, CODIGO_GRUPO";
  // Family 1 has the groups 1, 2 and the inactive 3, family 2 has group 1. Hence {1, 0} gives 1/1
  // and 1/2 without 1/3, and {0, 0} adds 2/1, while {1, 3} takes the inactive group because it was
  // named.
  struct Caso {
    int familia, grupo;
    std::string depois;
  } casos[] = {
      {1, 2, "1/2"},
      {1, 3, "1/3"},  // named by the clerk: taken although inactive
      {1, 0, "1/1 1/2"},
      {0, 0, "1/1 1/2 2/1"},
  };
  // The order is family, supplier, group, with the supplier in the middle. All three are plain
  // integers, so the compiler would not notice a swap.
  auto incluir = [this](int familia, int fornecedor, int grupo) {
    session_->ExecuteWith("BEGIN talvo_mat.pkg_grupo_fornecedor.incluir(:f, :c, :g); END;",
                          {{"f", db::Value(familia)}, {"c", db::Value(fornecedor)}, {"g", db::Value(grupo)}});
  };
  for (const auto& c : casos) {
    // Each case starts from an empty table. Without this, the lines of the earlier cases would
    // hide what the call itself had added.
    Sql("DELETE FROM TALVO_MAT.GRUPO_FORNECEDOR");
    incluir(c.familia, 10, c.grupo);
    EXPECT_EQ(Linhas(linhas), c.depois) << c.familia << "/" << c.grupo;
    incluir(c.familia, 10, c.grupo);
    EXPECT_EQ(Linhas(linhas), c.depois) << "a second call adds nothing";
  }
  // Supplier 99 and group 1/9 do not exist. Both must raise the package's own error 20001 and not
  // pass as a call that found nothing to add.
  for (auto [familia, fornecedor, grupo] : {std::tuple{1, 99, 0}, std::tuple{1, 10, 9}}) {
    try {
      incluir(familia, fornecedor, grupo);
      ADD_FAILURE() << familia << "/" << fornecedor << "/" << grupo;
    } catch (const db::DbError& e) {
      EXPECT_EQ(e.Code(), 20001) << e.what();
    }
  }
  EXPECT_EQ(Linhas(linhas), "1/1 1/2 2/1") << "a refusal adds nothing";
}

// Takes both ways into the list of supplied lines: the dialog that adds many at once, and the
// single one, whose save is refused once and then corrected without leaving the dialog.
TEST_F(Fornecimento, LinesComeFromTheBulkDialogOrOneByOneAndARepeatedLineIsNamedAndKeptForCorrection) {
  Abre(10);
  dialogs->On("TF_Entidade2_Fornecedor_Grupo_Adiciona", [](ui::Form& form) {
    auto& d = dynamic_cast<TF_Entidade2_Fornecedor_Grupo_Adiciona&>(form);
    EXPECT_FALSE(d.edtGrupo->Enabled()) << "no group before a family";
    // Typing the family is enough to release the group field. Its name is filled in only when the
    // field is left, so the exit handler has to be called as well.
    d.edtFamilia->SetText("1");
    EXPECT_TRUE(d.edtGrupo->Enabled());
    d.edtFamiliaExit(d.edtFamilia);
    EXPECT_EQ(d.lbFamilia->Caption(), "CONDIMENTOS");
    // A blank group stands for all groups of the family, and the label says so before the clerk
    // confirms.
    EXPECT_EQ(d.lbGrupo->Caption(), "<Todos>");
    d.SpeedButton2->Click();
    // Returns the result that the button gave the dialog, so the supplier form refreshes its grid
    // only on what the dialog itself decided.
    return d.GetModalResult();
  });
  messages->ExpectDlg("Deseja incluir todos os registros da familia \"CONDIMENTOS\" ?", ui::mtInformation, ui::mbYesNo,
                      ui::mrYes);
  f->sbAdicionaTodos->Click();
  messages->VerifyDone();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.FORNECEDOR WHERE ID_ENTIDADE = 10"), 1) << "the supplier was saved first";
  ASSERT_EQ(f->qryGrupoFornecedor.RecordCount(), 2) << "the active groups of the family, the inactive one left out";
  // The grid starts on the first of the new lines, 1/1. It has no rows of materials yet, so
  // materials can be added to the line but not changed.
  EXPECT_EQ(f->qryGrupoFornecedor.FieldByName("DESCRICAO_GRUPO").AsString(), "SAL");
  EXPECT_TRUE(f->sbAdicionaMaterial->Enabled());
  EXPECT_TRUE(f->sbExcluiGrupo->Enabled());
  EXPECT_FALSE(f->sbModificaMaterial->Enabled()) << "the line has no materials yet";

  // One line typed again is refused by name and stays in the dialog; then the boxes of packaging.
  dialogs->On("TF_Entidade2_Fornecedor_Grupo", [this](ui::Form& form) {
    auto& d = dynamic_cast<TF_Entidade2_Fornecedor_Grupo&>(form);
    db::Query& q = d.qryGrupoFornecedor;
    EXPECT_EQ(q.State(), db::DataSetState::Insert);
    EXPECT_EQ(q.FieldByName("CODIGO_FORNECEDOR").AsInteger(), 10);
    q.FieldByName("CODIGO_FAMILIA").SetAsInteger(1);
    q.FieldByName("CODIGO_GRUPO").SetAsInteger(2);
    // Setting the field is enough to show the group's name here. No exit handler is called, unlike
    // in the bulk dialog.
    EXPECT_EQ(d.lbGrupo->Caption(), "PIMENTA");
    messages->ExpectBox("Esta família e este grupo de materiais já estão cadastrados.", "Mensagem");
    d.B_Grava->Click();
    messages->VerifyDone();
    EXPECT_NE(q.State(), db::DataSetState::Browse) << "kept for correction";
    q.FieldByName("CODIGO_FAMILIA").SetAsInteger(2);
    q.FieldByName("CODIGO_GRUPO").SetAsInteger(1);
    d.B_Grava->Click();
    return ui::mrOk;
  });
  f->sbAdicionaGrupo->Click();
  // The two lines from the bulk dialog and the corrected one make three; the refused attempt left
  // none behind.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.GRUPO_FORNECEDOR WHERE CODIGO_FORNECEDOR = 10"), 3);
  EXPECT_EQ(f->qryGrupoFornecedor.FieldByName("DESCRICAO_GRUPO").AsString(), "CAIXAS") << "the grid stands on the new line";
}

// Works through one line's materials from the first to the last deletion. The steps build on each
// other, so the set of stored materials at each point matters to the next.
TEST_F(Fornecimento, MaterialsOfALineAreAddedAllAtOnceOrOneByOneAndOnlyMarkedOnesAreDeleted) {
  Sql("INSERT INTO TALVO_MAT.FORNECEDOR (ID_ENTIDADE, CODIGO_FORNECEDOR, RAZAO_SOCIAL, FORMA_LANCAMENTO)"
      " VALUES (10, 10, 'SERRANA', 'B')");
  for (const char* g : {"1, 1", "1, 2"})
    Sql(std::string("INSERT INTO TALVO_MAT.GRUPO_FORNECEDOR (CODIGO_FORNECEDOR, CODIGO_FAMILIA, CODIGO_GRUPO) VALUES (10, ") +
        g + ")");
  Abre(10);
  db::Query& linhas = f->qryGrupoFornecedor;
  db::Query& materiais = f->qryFornecimento;
  // Group 2 has no materials in the catalogue, so the button must stop with an error before it
  // asks anything or opens a dialog.
  ASSERT_TRUE(linhas.Locate("CODIGO_GRUPO", db::Value(2)));
  EsperaErro("Não existe materiais cadastrados pertencentes a família CONDIMENTOS e grupo PIMENTA");
  f->sbAdicionaMaterial->Click();
  messages->VerifyDone();

  ASSERT_TRUE(linhas.Locate("CODIGO_GRUPO", db::Value(1)));
  // No to "all": the single dialog, the supplier's code copied from the material until typed.
  const std::string todos = "Deseja incluir todos os materiais pertencentes a família CONDIMENTOS e grupo SAL ?";
  messages->ExpectDlg(todos, ui::mtInformation, ui::mbYesNo, ui::mrNo);
  dialogs->On("TF_Entidade2_Fornecedor_Material", [](ui::Form& form) {
    auto& d = dynamic_cast<TF_Entidade2_Fornecedor_Material&>(form);
    db::Query& q = d.qryMaterialFornecedor;
    EXPECT_TRUE(d.dbeMaterial->Enabled());
    // Entering the material fills in its name and proposes 103 as the supplier's code. The code
    // typed afterwards must replace the proposal in the stored row.
    q.FieldByName("CODIGO_MATERIAL").SetAsInteger(103);
    EXPECT_EQ(d.lbMaterial->Caption(), "SAL DE CURA");
    EXPECT_EQ(q.FieldByName("CODIGO_MATERIAL_FORNECEDOR").AsString(), "103");
    q.FieldByName("CODIGO_MATERIAL_FORNECEDOR").SetAsString("SC-7");
    q.FieldByName("DESCRICAO").SetAsString("NITRITO P/ CURA");
    q.FieldByName("CODIGO_UNIDADE_MEDIDA").SetAsString("KG");
    d.B_Grava->Click();
    return ui::mrOk;
  });
  f->sbAdicionaMaterial->Click();
  messages->VerifyDone();
  EXPECT_EQ(Valor("SELECT CODIGO_MATERIAL_FORNECEDOR || '|' || DESCRICAO FROM TALVO_MAT.MATERIAL_FORNECEDOR"),
            "SC-7|NITRITO P/ CURA");
  EXPECT_EQ(materiais.FieldByName("CODIGO_MATERIAL").AsInteger(), 103) << "the grid stands on the saved material";

  // Yes: every material still missing, under its own code and unit.
  messages->ExpectDlg(todos, ui::mtInformation, ui::mbYesNo, ui::mrYes);
  f->sbAdicionaMaterial->Click();
  messages->VerifyDone();
  // Only 101, 102 and 104 were still to be added, and each takes its own number as the supplier's
  // code. Material 103 keeps "SC-7", so the bulk addition did not touch the line entered by hand.
  EXPECT_EQ(Linhas("SELECT CODIGO_MATERIAL || ':' || CODIGO_MATERIAL_FORNECEDOR || ':' || CODIGO_UNIDADE_MEDIDA"
                   " FROM TALVO_MAT.MATERIAL_FORNECEDOR WHERE CODIGO_FORNECEDOR = 10 ORDER BY CODIGO_MATERIAL"),
            "101:101:KG 102:102:KG 103:SC-7:KG 104:104:KG");
  EXPECT_EQ(materiais.RecordCount(), 4);
  // The same button, pressed a third time, finds nothing left to add. It must say so instead of
  // asking again.
  EsperaErro("Todos os materiais desta família/grupo já foram adicionados");
  f->sbAdicionaMaterial->Click();
  messages->VerifyDone();

  // The same material twice for the supplier is refused by name.
  dialogs->On("TF_Entidade2_Fornecedor_Material", [this](ui::Form& form) {
    auto& d = dynamic_cast<TF_Entidade2_Fornecedor_Material&>(form);
    d.qryMaterialFornecedor.FieldByName("CODIGO_MATERIAL").SetAsInteger(101);
    messages->ExpectBox("Este material já está cadastrado.", "Mensagem");
    d.B_Grava->Click();
    EXPECT_NE(d.qryMaterialFornecedor.State(), db::DataSetState::Browse) << "kept for correction";
    d.qryMaterialFornecedor.Cancel();
    d.qryMaterialFornecedor.CancelUpdates();
    return ui::mrCancel;
  });
  {
    // Opens the dialog without the button, because the button stops now that every material of the
    // line is stored. The form made here is freed by the test.
    auto* d = ui::Form::Create<TF_Entidade2_Fornecedor_Material>(f);
    d->PreparaDetalhe(db::Value(10), db::Value(1), db::Value(1), db::Value(-1), true);
    d->Executa();
    ui::Free(d);
  }
  messages->VerifyDone();

  // A line with materials stays; the delete takes only the marked materials.
  EsperaErro("É necessario excluir os materiais! ");
  // Group 1 still has four materials, so the line may not be deleted. The error has to come before
  // any question.
  f->sbExcluiGrupo->Click();
  messages->VerifyDone();
  messages->ExpectDlg("Deseja excluir o(s) registro(s)?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  // The question comes first and the remark that nothing is marked second, even though yes was
  // answered. All four materials must still be there afterwards.
  messages->ExpectDlg("ATENÇÃO: É necessário selecionar o(s) materiais(es) !", ui::mtInformation, ui::mbOK);
  f->sbExcluiMaterial->Click();
  messages->VerifyDone();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.MATERIAL_FORNECEDOR"), 4);
  // Locate moves to the row and the mark is then set on it, so the marks have to last while the
  // grid moves on. Material 102 is left unmarked and must be the only one to remain.
  for (int m : {101, 103, 104}) {
    ASSERT_TRUE(materiais.Locate("CODIGO_MATERIAL", db::Value(m)));
    f->DBGrid5->SetCurrentRowSelected(true);
  }
  messages->ExpectDlg("Deseja excluir o(s) registro(s)?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  f->sbExcluiMaterial->Click();
  messages->VerifyDone();
  EXPECT_EQ(Linhas("SELECT CODIGO_MATERIAL FROM TALVO_MAT.MATERIAL_FORNECEDOR ORDER BY CODIGO_MATERIAL"),
            "102");
  // Changing the one left keeps its material.
  dialogs->On("TF_Entidade2_Fornecedor_Material", [](ui::Form& form) {
    auto& d = dynamic_cast<TF_Entidade2_Fornecedor_Material&>(form);
    // For a stored row the material and its search button are locked. Changing a row can therefore
    // not turn it into another material of the supplier.
    EXPECT_FALSE(d.dbeMaterial->Enabled());
    EXPECT_FALSE(d.sbMaterial->Enabled());
    d.qryMaterialFornecedor.FieldByName("SUBGRUPO").SetAsString("REFINADOS");
    d.B_Grava->Click();
    return ui::mrOk;
  });
  f->sbModificaMaterial->Click();
  EXPECT_EQ(Valor("SELECT CODIGO_MATERIAL || '|' || SUBGRUPO FROM TALVO_MAT.MATERIAL_FORNECEDOR"), "102|REFINADOS");
  Sql("DELETE FROM TALVO_MAT.MATERIAL_FORNECEDOR");
  // The rows were deleted by SQL and the query still shows material 102. Without reading again,
  // the form would go on refusing to delete the line.
  f->AbreMateriais();
  messages->ExpectBox("Deseja excluir esta linha?", "Mensagem", ui::IDYES);
  // The lines query still stands on group 1 since the Locate above, so this line is deleted and
  // group 2 remains.
  f->sbExcluiGrupo->Click();
  messages->VerifyDone();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.GRUPO_FORNECEDOR WHERE CODIGO_GRUPO = 1"), 0);
  EXPECT_EQ(linhas.RecordCount(), 1);
}

// Takes a picture of each of the three supply dialogs over a filled form. Apart from the pictures
// being written, it checks only that each dialog opened once.
TEST_F(Fornecimento, ReviewPictures) {
  Sql("INSERT INTO TALVO_MAT.FORNECEDOR (ID_ENTIDADE, CODIGO_FORNECEDOR, RAZAO_SOCIAL) VALUES (10, 10, 'SERRANA')");
  for (const char* g : {"1, 1", "1, 2", "2, 1"})
    Sql(std::string("INSERT INTO TALVO_MAT.GRUPO_FORNECEDOR (CODIGO_FORNECEDOR, CODIGO_FAMILIA, CODIGO_GRUPO) VALUES (10, ") +
        g + ")");
  for (const char* m : {"1, 101, 'SG-01', 'SAL GROSSO SACO 25KG'", "2, 102, 'SR-01', 'SAL REFINADO'", "3, 103, '103', NULL"})
    Sql(std::string("INSERT INTO TALVO_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_MATERIAL,"
                    " CODIGO_MATERIAL_FORNECEDOR, DESCRICAO, CODIGO_FORNECEDOR, CODIGO_UNIDADE_MEDIDA) VALUES (") +
        m + ", 10, 'KG')");
  Abre(10);
  // Abre only prepares the form. A picture needs it shown, and the messages have to be processed
  // so that it is painted.
  f->Show();
  f->PageControl1->SetActivePage(f->tsFornecimento);
  ui::Application::ProcessMessages();
  ASSERT_EQ(f->qryFornecimento.RecordCount(), 3);
  // The name is captured by value, because the handlers run after this loop has finished.
  for (const char* nome : {"TF_Entidade2_Fornecedor_Grupo", "TF_Entidade2_Fornecedor_Material",
                           "TF_Entidade2_Fornecedor_Grupo_Adiciona"})
    dialogs->On(nome, [nome](ui::Form& form) {
      ui::Application::ProcessMessages();
      EXPECT_FALSE(ui::SaveReviewShot(&form, nome).empty());
      return ui::mrCancel;
    });
  f->sbModificaGrupo->Click();
  f->sbModificaMaterial->Click();
  f->sbAdicionaTodos->Click();
  // A dialog that did not open would fail nothing in its handler, so the openings are counted
  // here.
  for (const char* nome : {"TF_Entidade2_Fornecedor_Grupo", "TF_Entidade2_Fornecedor_Material",
                           "TF_Entidade2_Fornecedor_Grupo_Adiciona"})
    EXPECT_EQ(dialogs->Count(nome), 1) << nome;
}

// --- review pictures -------------------------------------------------------------------------------------

TEST_F(Fornecedor, ReviewPictures) {
  // Without this line of business the warehouse tab stays hidden, and its dialog is among those
  // pictured below.
  Sql("UPDATE TALVO_FIS.EMPRESA SET RAMO_ATIVIDADE = 'agri'");
  Sql("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO, FATOR, UNIDADE_MEDIDA_CTE)"
      " VALUES ('KG', 'QUILOGRAMA', 'D', '01')");
  Abre(10);
  f->Show();
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(f, "TF_Entidade2_Fornecedor").empty());
  // Each child dialog pictured as it opens, then given up.
  auto retrata = [this](const char* nome, ui::SpeedButton* botao, db::Query& q) {
    // Takes the picture once the dialog has been painted and then discards the new row. Each
    // dialog edits a query of the supplier form, so a row left in Insert state there would carry
    // over to the next step.
    dialogs->On(nome, [nome, &q](ui::Form& form) {
      ui::Application::ProcessMessages();
      EXPECT_FALSE(ui::SaveReviewShot(&form, nome).empty());
      q.Cancel();
      q.CancelUpdates();
      return ui::mrCancel;
    });
    botao->Click();
    EXPECT_EQ(dialogs->Count(nome), 1) << nome;
  };
  // The first press also stores the supplier of entity 10, which the category row inserted further
  // down refers to by its code. This call has to stay ahead of that insert.
  retrata("TF_Entidade2_Fornecedor_Ocorrencia", f->sbAdicionaOcorrencia, f->Q_Ocorrencia);
  retrata("TF_Entidade2_Fornecedor_ContasBancarias", f->sbAdicionaConta, f->Q_ContaCorrenteEntidade);
  retrata("TF_Entidade2_FornecedorArmazemDetalhe", f->sbAdicionaArmazem, f->qryArmazem);

  // "Contabilidade" with the automatic panel and a row per entry category, and the category dialog.
  Sql("INSERT INTO TALVO_FIS.PARAMETROS (CODIGO_EMPRESA, UTILIZA_CONTAS_ANALITICAS, CRIAR_CONTA_ANALIT_FORNECEDOR,"
      " TIPO_CLASSIFICACAO_FORNEC) VALUES (1, 1, 1, 'P')");
  Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL_FORNECEDOR (CODIGO_CONTA_CONTABIL) VALUES (101)");
  Sql("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA)"
      " VALUES (1, 'COMPRA DE INSUMOS', 1)");
  Sql("INSERT INTO TALVO_MAT.CONTA_CATEGORIA (SEQUENCIAL_CONTA_CATEGORIA, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR,"
      " CODIGO_CONTA_CONTABIL, ID_HISTORICO) VALUES (1, 1, 10, 101, 7)");
  // The category row was inserted by SQL while the form was open, so the grid must read it again.
  // The change button below needs it as its current row.
  f->AbreContasPorCategoria();
  f->PageControl1->SetActivePage(f->tsContabilidade);
  f->PageControl1Change(f->PageControl1);
  f->Edt_ContaSintetica->SetText("2110");
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(f, "TF_Entidade2_Fornecedor-Contabilidade").empty());
  dialogs->On("TF_Entidade2_Fornecedor_Conta_Categoria", [](ui::Form& form) {
    auto& d = static_cast<TF_Entidade2_Fornecedor_Conta_Categoria&>(form);
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(&form, "TF_Entidade2_Fornecedor_Conta_Categoria").empty());
    // The category dialog has a query of its own, so the edit is dropped there and not on the
    // supplier form as in the pictures above.
    d.qryContaCategoria.Cancel();
    d.qryContaCategoria.CancelUpdates();
    return ui::mrCancel;
  });
  f->sbModificaContaCategoria->Click();
  EXPECT_EQ(dialogs->Count("TF_Entidade2_Fornecedor_Conta_Categoria"), 1);

  auto* u = app->CreateForm<TF_Unidade_Medida>();
  u->DoShowing();
  u->Show();
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(u, "TF_Unidade_Medida").empty());
  dialogs->On("TF_Unidade_Medida_Detalhe", [u](ui::Form& form) {
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(&form, "TF_Unidade_Medida_Detalhe").empty());
    // The unit dialog edits the list's query. The new row is dropped there, so that the list form
    // is not freed with an insert still open.
    u->Query1.Cancel();
    u->Query1.CancelUpdates();
    return ui::mrCancel;
  });
  u->B_Novo->Click();
  EXPECT_EQ(dialogs->Count("TF_Unidade_Medida_Detalhe"), 1);
  ui::Free(u);
}

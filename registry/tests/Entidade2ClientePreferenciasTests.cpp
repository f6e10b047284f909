// The client role form's "Preferências" and "Contabilidade" tabs, their
// dialogs (categories, account per category, product line, price-table
// types, supplier information) and the database routines behind them.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_TALVO_Checks.h"
#include "platform/db/DbError.h"
#include "platform/db/Routines.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"
#include "registry/U_Entidade2ClienteContaCategoria.h"
#include "registry/U_Entidade2_Cliente.h"
#include "registry/U_Entidade2_ClienteCateg.h"
#include "registry/U_Entidade2_ClienteLinha.h"
#include "registry/U_Entidade2_Cliente_Detalhe_Especie_Cobranca.h"
#include "registry/U_Entidade2_Cliente_Informacao.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/U_Tipo_Tabela.h"
#include "registry/tests/ClienteFormFixture.h"

namespace {

// Base of every test below. It seeds the companies, the user's rights and one fully filled client,
// and it turns the shared checks' message callback into scripted boxes for the length of a test.
// Client 1 is stored with a situation, a registration type and a billing CEP; entity 10 gets no
// role, so opening it starts a new client row. Changing these rows changes what many tests expect.
class Preferencias : public ClienteFormTest {
protected:
  void SetUp() override {
    ClienteFormTest::SetUp();
    // The callback is a global that outlives the fixture, so its current value has to be kept
    // before the assignment that follows; TearDown puts it back. Saving it after the assignment
    // would make TearDown restore the lambda itself, which holds a pointer to a destroyed fixture.
    checagens_ = CaixaMensagemChecagens;
    // The shared checks' boxes go through the scripted messages as boxes with their title.
    CaixaMensagemChecagens = [this](const std::string& texto, const std::string& titulo, TIconeMensagem) {
      app->MessageBox(texto, titulo, ui::MB_OK);
    };
    UsaPesquisas();
    // Three companies with different roles: 1 is the current one, 2 is its branch, and 3 is
    // neither part of that group nor granted to the user. PlanoDeContas gives accounts to 1 and 2
    // but none to 3, which is how the tests reach the messages about a company without a chart of
    // accounts.
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'FRIGORIFICO')");
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'FILIAL DOURADOS')");
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'SEM PLANO')");
    // Head office first, branch second. The direction matters: with no company on a row, the
    // account search for company 1 also offers the accounts of 2, while a row that names company 2
    // does not find the accounts of 1.
    Sql("INSERT INTO TALVO_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (1, 2)");
    Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    Sql("INSERT INTO TALVO.EMPRESA_USUARIO VALUES ('" + usuario_ + "', 1)");
    Sql("INSERT INTO TALVO.EMPRESA_USUARIO VALUES ('" + usuario_ + "', 2)");
    Sql("INSERT INTO TALVO_FIN.SITUACAO_CLIENTE VALUES (11, 1, 'NORMAL')");
    Sql("INSERT INTO TALVO_FIN.TIPO_CADASTRO (ID_TIPO_CADASTRO, CODIGO, DESCRICAO) VALUES (21, 1, 'VAREJO')");
    Sql("INSERT INTO TALVO_FIN.TIPO_CADASTRO_USUARIO VALUES (21, '" + usuario_ + "')");
    Entidade(1, "SUPERMERCADO BOA COMPRA LTDA", "J", "22.333.444/0001-81");
    Papel(1, 1);
    Sql("UPDATE TALVO_FIN.CLIENTE SET SEQUENCIAL_SITUACAO_CLIENTE = 11, ID_TIPO_CADASTRO = 21, TIPO_TROCA = 'CH',"
        " ESPECIE_PAGAMENTO = 'CO', CEP_COBRANCA = '79002-000', CGC = '22.333.444/0001-81',"
        " RAZAO_SOCIAL = 'SUPERMERCADO BOA COMPRA LTDA' WHERE ID_ENTIDADE = 1");
    // No Papel call follows for this entity, so it has no client row.
    // HeadOfficeCheckAndAFailedCheckOnANewClientOpensNoSpeciesDialog depends on that to find the
    // client query in Insert after opening it.
    Entidade(10, "MERCADO NOVO LTDA", "J", "11.222.333/0001-81");
  }
  void TearDown() override {
    // Restored before the base class tears down, because the lambda installed in SetUp uses this
    // fixture's app.
    CaixaMensagemChecagens = checagens_;
    ClienteFormTest::TearDown();
  }
  void EsperaBox(const std::string& texto, int resposta = ui::IDOK) {
    // Sets the kind, the text and the answer but no title, so use it where the title is not what
    // the test is about. The expectation has to be queued before the click that raises the box,
    // since the box is answered while the click is still running.
    ui::testing::ScriptedMessages::Expectation e;
    e.kind = ui::MessageKind::MessageBox;
    e.text = texto;
    e.answer = resposta;
    messages->Expect(e);
  }
  // A lookup answered by choosing the row whose column holds `valor` (none: cancel);
  // `oferecidos`, when given, receives that column of every row offered.
  void Escolhe(const char* dialogo, const std::string& coluna, const std::string& valor,
               std::vector<std::string>* oferecidos = nullptr) {
    // The lambda runs later, when the lookup opens, so it copies its arguments. The copy of
    // oferecidos is still a bare pointer: the caller's vector must stay alive until the lookup has
    // been answered.
    dialogs->On(dialogo, [=](ui::Form& form) {
      db::DataSet* q = nullptr;
      // The two lookup forms need different handling. TF_PesquisaGlobal has its search run here
      // with an empty word, so that its rows are loaded, while the query of TF_PesquisaGlobal5 is
      // read as it stands. With a form of some other type the reference cast throws std::bad_cast
      // instead of passing unnoticed.
      if (auto* g = dynamic_cast<TF_PesquisaGlobal*>(&form)) {
        g->Word_Search->SetText("");
        g->B_Pesquisa->Click();
        q = &g->Query;
      } else {
        q = &dynamic_cast<TF_PesquisaGlobal5&>(form).Query;
      }
      if (oferecidos) {
        // Cleared on each run, so one vector can serve several lookups and holds the rows of the
        // latest. It also means that a lookup that never opens leaves the former contents in
        // place.
        oferecidos->clear();
        for (q->First(); !q->Eof(); q->Next()) oferecidos->push_back(q->FieldByName(coluna).AsString());
      }
      // The cancel comes after the rows were collected, so an empty valor is the way to inspect an
      // offer without choosing from it.
      if (valor.empty()) return ui::mrCancel;
      // Returning from inside the loop leaves the query on the matching row, and that position is
      // the choice. Moving the cursor after the match would choose another row.
      for (q->First(); !q->Eof(); q->Next())
        if (q->FieldByName(coluna).AsString() == valor) return ui::mrOk;
      // The failure is recorded without stopping the test, and the lookup is then cancelled so
      // that the form is not left waiting for an answer.
      ADD_FAILURE() << valor << " not offered";
      return ui::mrCancel;
    });
  }

  decltype(CaixaMensagemChecagens) checagens_;
};

// A chart of accounts: synthetic 3.1 (revenue) with clients 3.1.01 and 3.1.09,
// synthetic 4.1 (expenses), an inactive synthetic, analytic accounts of both
// companies, one inactive, one not released for clients.
void PlanoDeContas(db::Connection& t) {
  // Values in column order: key, account number, description, active, parent key, company,
  // classification, type. An account is synthetic here by having children, not by a flag: 100,
  // 200, 300 and 400 are parents, the others are leaves. The numbers are chosen so that the
  // accounts fail different checks: 300 is inactive but has a child, 402 is an inactive leaf, and
  // 400 and 401 belong to company 2.
  const char* contas[] = {
      "(100, '3.1', 'CLIENTES MERCADO INTERNO', 1, NULL, 1, '3.1', 'R')",
      "(101, '3.1.01', 'CLIENTE ANTIGO A', 1, 100, 1, '3.1.01', 'R')",
      "(102, '3.1.09', 'CLIENTE ANTIGO B', 1, 100, 1, '3.1.09', 'R')",
      "(200, '4.1', 'DESPESAS COMERCIAIS', 1, NULL, 1, '4.1', 'D')",
      "(201, '4.1.01', 'FRETES', 1, 200, 1, '4.1.01', 'D')",
      "(300, '5.1', 'SINTETICA INATIVA', 0, NULL, 1, '5.1', 'R')",
      "(301, '5.1.01', 'FILHA DA INATIVA', 1, 300, 1, '5.1.01', 'R')",
      "(400, '1.1.2.01', 'CLIENTES DOURADOS', 1, NULL, 2, '1.1.2.01', 'A')",
      "(401, '1.1.2.01.0001', 'CLIENTE DOURADOS', 1, 400, 2, '1.1.2.01.0001', 'A')",
      "(402, '3.1.02', 'CLIENTE INATIVO', 0, 100, 1, '3.1.02', 'R')",
      "(403, '3.1.03', 'NAO LIBERADA', 1, 100, 1, '3.1.03', 'R')"};
  for (const char* v : contas)
    t.Execute(std::string("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, ATIVA,"
                      " CODIGO_CONTA_PAI, CODIGO_EMPRESA, CLASSIFICACAO, TIPO_CLASSIFICACAO) VALUES ") +
          v);
  // The accounts released for clients. 403 is left out, so it is active and analytic yet still
  // refused; 402 is released, so its being inactive is the sole reason to refuse it. The parents
  // are not released either, and AccountsPerCompanyComeOnlyFromAdicionaAndAreCheckedInOrder adds
  // 100 later to reach the message about the last level.
  for (int k : {101, 102, 201, 301, 401, 402}) t.Execute("INSERT INTO TALVO_FIS.CONTA_CONTABIL_CLIENTE VALUES (" + std::to_string(k) + ")");
}

}  // namespace

// --- database routines --------------------------------------------------------------------------

TEST_F(Preferencias, RoutinesOfPriceTablesSifListsAndClientAccounts) {
  // SIF list of a line: in the order entered; none gives Null.
  Sql("INSERT INTO TALVO_VEN.RESTRICAO_SIF_CLIENTE VALUES (2, 1, 4507, 7)");
  Sql("INSERT INTO TALVO_VEN.RESTRICAO_SIF_CLIENTE VALUES (1, 1, 1940, 7)");
  Sql("INSERT INTO TALVO_VEN.RESTRICAO_SIF_CLIENTE VALUES (3, 1, 226, 7)");
  // The rows were inserted with keys 2, 1 and 3, so this result separates the possible orders: by
  // key it is 1940, 4507, 226; by insertion 4507 would come first; by code 226 would.
  EXPECT_EQ(Valor("SELECT TALVO_FIN.PKG_CLIENTE.SIF_BLOQUEADO(7) FROM DUAL"), "1940, 4507, 226");
  EXPECT_TRUE(session_->QueryValue("SELECT TALVO_FIN.PKG_CLIENTE.SIF_BLOQUEADO(8) FROM DUAL").IsNull());

  // A client type's standard tables replace the client's own.
  Sql("INSERT INTO TALVO_FIN.CLIENTE_TABELA_PRECO VALUES (90, 1, 500, 1)");
  Sql("INSERT INTO TALVO_FIN.TIPO_CLIENTE_TABELA_PRECO VALUES (5, 501, 0)");
  Sql("INSERT INTO TALVO_FIN.TIPO_CLIENTE_TABELA_PRECO VALUES (5, 502, 1)");
  Sql("INSERT INTO TALVO_FIN.TIPO_CLIENTE_TABELA_PRECO VALUES (6, 503, 1)");
  // The arguments are the client type and the client. The client's own table 500 must vanish, 501
  // and 502 arrive with the type's default flags, and 503 must stay out because it belongs to type
  // 6.
  Sql("BEGIN TALVO_FIN.PKG_TIPO_CLIENTE.ATUALIZAR_TABELA_PRECO_CLIENTE(5, 1); END;");
  EXPECT_EQ(Lista("SELECT SEQUENCIAL_TABELA_PRECO || ':' || PADRAO FROM TALVO_FIN.CLIENTE_TABELA_PRECO WHERE CODIGO_CLIENTE = 1 ORDER BY"
                  " SEQUENCIAL_TABELA_PRECO"),
            "501:0,502:1");

  // Whether the client has an account for a company, and any account at all.
  PlanoDeContas(*session_);
  Entidade(2, "OUTRO CLIENTE LTDA", "J", "33.444.555/0001-81");
  Papel(2, 1);
  Sql("UPDATE TALVO_FIN.CLIENTE SET RAZAO_SOCIAL = 'OUTRO CLIENTE LTDA' WHERE CODIGO_CLIENTE = 2");
  // The two clients hold their account in different places. Client 1 has a general one on the
  // client row (101, of company 1), while client 2 has one for company 2 in PARAMETRO_CLIENTE and
  // nothing on its client row.
  Sql("UPDATE TALVO_FIN.CLIENTE SET CODIGO_CONTA_CONTABIL = 101 WHERE CODIGO_CLIENTE = 1");
  Sql("INSERT INTO TALVO_FIS.PARAMETRO_CLIENTE VALUES (1, 2, 2, 401)");
  // The expected answers of the two functions for each company and client. conta depends on the
  // company: account 101 of client 1 serves 1 and its branch 2 but not 3, and the branch account
  // of client 2 does not serve company 1. vinculada follows the general account alone, so it is S
  // for client 1 under all three companies and N for client 2 under both.
  struct Caso {
    int empresa, cliente;
    const char* conta;
    const char* vinculada;
  } casos[] = {{1, 1, "S", "S"}, {2, 1, "S", "S"} /* the group of 2 holds 1 */, {3, 1, "N", "S"},
               {2, 2, "S", "N"} /* per company only */, {1, 2, "N", "N"}};
  for (const auto& k : casos) {
    const db::Params p{{"e", db::Value(k.empresa)}, {"c", db::Value(k.cliente)}};
    EXPECT_EQ(session_->QueryValue("SELECT TALVO_FIS.PKG_PARAMETRO_CLIENTE.EXISTE_CONTA_CONTABIL_CLIENTE(:e, :c) FROM DUAL", p)
                  .AsString(),
              k.conta)
        << k.empresa << "/" << k.cliente;
    EXPECT_EQ(session_->QueryValue("SELECT TALVO_FIS.PKG_PARAMETRO_CLIENTE.EXISTE_CONTA_VINCULADA(:e, :c) FROM DUAL", p)
                  .AsString(),
              k.vinculada)
        << k.empresa << "/" << k.cliente;
  }

  // A new analytic account: after the last child by its number ("09" before "10"), released, the client's.
  Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, ATIVA, CODIGO_CONTA_PAI,"
      " CODIGO_EMPRESA, CLASSIFICACAO, TIPO_CLASSIFICACAO) VALUES (103, '3.1.10', 'CLIENTE ANTIGO C', 1, 100, 1, '3.1.10', 'R')");
  // The arguments are company, client and synthetic account. Company 2 may use 3.1 although that
  // account is its head office's, and the new account takes the parent's company, 1. The children
  // end in 01, 02, 03, 09 and 10, so the next number is 3.1.11; the inactive 02 and the unreleased
  // 03 do not disturb the count.
  Sql("BEGIN TALVO_FIS.PKG_PARAMETRO_CLIENTE.INSERE_CONTA_ANALITICA_CLIENTE(2, 2, '3.1'); END;");
  EXPECT_EQ(Valor("SELECT CC.CONTA || '|' || CC.DESCRICAO_CONTA || '|' || CC.ATIVA || '|' || CC.CODIGO_CONTA_PAI || '|' ||"
                  " CC.CODIGO_EMPRESA || '|' || CC.CLASSIFICACAO || '|' || CC.TIPO_CLASSIFICACAO || '|' ||"
                  " (SELECT COUNT(*) FROM TALVO_FIS.CONTA_CONTABIL_CLIENTE L WHERE L.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL)"
                  " FROM TALVO_FIN.CLIENTE C JOIN TALVO_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL"
                  " WHERE C.CODIGO_CLIENTE = 2"),
            "3.1.11|OUTRO CLIENTE LTDA|1|100|1|3.1.11|R|1");

  // Refusals write nothing: an unknown number, an account without children, an unknown client.
  const int64_t contas = Conta("SELECT COUNT(*) FROM TALVO_FIS.CONTA_CONTABIL");
  // Counted before the refusals and compared after them, together with client 1's account, so a
  // routine that inserted the account and then failed would show up. Each block has one bad
  // argument: the last one names a good company and a good synthetic account, which leaves the
  // unknown client as the cause.
  const struct {
    const char* bloco;
    const char* texto;
  } recusas[] = {{"(1, 1, '9.9')", "Conta sintética 9.9 não cadastrada para a empresa."},
                 {"(1, 1, '3.1.01')", "A conta 3.1.01 não é sintética."},
                 {"(1, 77, '3.1')", "Cliente 77 não cadastrado."}};
  for (const auto& r : recusas) {
    try {
      Sql(std::string("BEGIN TALVO_FIS.PKG_PARAMETRO_CLIENTE.INSERE_CONTA_ANALITICA_CLIENTE") + r.bloco + "; END;");
      ADD_FAILURE() << r.bloco << " was accepted";
    } catch (const db::DbError& e) {
      // The text is searched for inside the error rather than compared whole, because a database
      // error may carry a code and a call stack around the raised message.
      EXPECT_NE(std::string(e.what()).find(r.texto), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIS.CONTA_CONTABIL"), contas);
  EXPECT_EQ(Conta("SELECT CODIGO_CONTA_CONTABIL FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = 1"), 101);
}

// --- billing species ------------------------------------------------------------------------------

TEST_F(Preferencias, OneDefaultSpeciesOnlySpeciesThatMayBeDefaultAndDeletionsStoredAtOnce) {
  // Species 1 and 2 may be the default, species 3 may not. Client 1 starts with species 1 as its
  // default, so marking another one collides with it until the first is unmarked.
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO, DESCRICAO, PERMITE_PADRAO) VALUES (1, 'CO', 'BOLETO BANCARIO', 1)");
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO, DESCRICAO, PERMITE_PADRAO) VALUES (2, 'CA', 'CARTEIRA', 1)");
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO, DESCRICAO, PERMITE_PADRAO) VALUES (3, 'DI', 'DEPOSITO', 0)");
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA_CLIENTE VALUES (1, 1, 1, 1)");
  Abre(1);
  const std::string segunda =
      "ATENÇÃO: É permitido informar apenas 1 (uma) Espécie de Cobrança como padrão! Por favor verifique.";
  const std::string semPermissao =
      "A Espécie de cobrança 3 - DEPOSITO, não possui permissão para ser utilizada como padrão! Por favor, verifique!";
  // A second default is refused; the dialog stays open until the user gives up.
  dialogs->On("TF_Entidade2_Cliente_Detalhe_Especie_Cobranca", [&](ui::Form& form) {
    auto& dd = static_cast<TF_Entidade2_Cliente_Detalhe_Especie_Cobranca&>(form);
    dd.MainTable->FieldByName("ID_ESPECIE_COBRANCA").SetAsInteger(2);
    // The tests write to the dataset and not through the edit, so the exit handler is called by
    // hand to do what leaving the code field would do. The message further down names species 3 as
    // DEPOSITO, which is the description that belongs to the code.
    dd.DBEdit3Exit(dd.DBEdit3);
    dd.MainTable->FieldByName("PADRAO").SetAsInteger(1);
    // Queued before the click, since the warning is raised and answered inside it. After the
    // refusal the row must still be in edit and the table must still hold its one row, so the
    // check runs before anything is written.
    messages->ExpectDlg(segunda, ui::mtWarning, ui::mbOK);
    dd.B_Grava->Click();
    EXPECT_TRUE(dd.Editando());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.ESPECIE_COBRANCA_CLIENTE"), 1);
    messages->ExpectBox("Deseja gravar os dados?", "Mensagem", ui::IDNO);
    // "Não" leaves the typed row to the base dialog's own question.
    messages->ExpectDlg("Dados alterados. Deseja gravar o registro?", ui::mtConfirmation, ui::mbYesNoCancel, ui::mrNo);
    dd.B_Sair->Click();
    return ui::mrCancel;
  });
  c->SpeedButton11->Click();
  // Lets the events queued by the click run before the results are read. The same pair of click
  // and ProcessMessages is used throughout these tests.
  ui::Application::ProcessMessages();
  EXPECT_EQ(c->Q_Especie_Cobranca.RecordCount(), 1) << "the refused row is gone";

  // A species that may not be the default: refused as default, taken as non-default.
  dialogs->On("TF_Entidade2_Cliente_Detalhe_Especie_Cobranca", [&](ui::Form& form) {
    auto& dd = static_cast<TF_Entidade2_Cliente_Detalhe_Especie_Cobranca&>(form);
    dd.MainTable->FieldByName("ID_ESPECIE_COBRANCA").SetAsInteger(3);
    dd.DBEdit3Exit(dd.DBEdit3);
    dd.MainTable->FieldByName("PADRAO").SetAsInteger(1);
    // Two rules are broken at this point, since species 1 is still the default as well. The
    // message about the permission is the one expected, so that check speaks before the one about
    // a second default.
    messages->ExpectDlg(semPermissao, ui::mtError, ui::mbOK);
    dd.B_Grava->Click();
    EXPECT_TRUE(dd.Editando());
    // The same row is corrected and saved without reopening the dialog, which shows that a refusal
    // leaves it usable.
    dd.MainTable->FieldByName("PADRAO").SetAsInteger(0);
    dd.B_Grava->Click();
    return ui::mrOk;
  });
  c->SpeedButton11->Click();
  ui::Application::ProcessMessages();
  EXPECT_EQ(Lista("SELECT ID_ESPECIE_COBRANCA || ':' || PADRAO"
                  " FROM TALVO_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = 1 ORDER BY ID_ESPECIE_COBRANCA"),
            "1:1,3:0");

  // Moving the default: unmark the first, then the second may be marked.
  ASSERT_TRUE(c->Q_Especie_Cobranca.Locate("ID_ESPECIE_COBRANCA", db::Value(1)));
  dialogs->On("TF_Entidade2_Cliente_Detalhe_Especie_Cobranca", [](ui::Form& form) {
    auto& dd = static_cast<TF_Entidade2_Cliente_Detalhe_Especie_Cobranca&>(form);
    dd.MainTable->FieldByName("PADRAO").SetAsInteger(0);
    dd.B_Grava->Click();
    return ui::mrOk;
  });
  // Step one of moving the default: species 1 is saved with PADRAO 0. For a moment the client has
  // no default at all, and that state has to be accepted, or the default could never move.
  c->SpeedButton12->Click();
  ui::Application::ProcessMessages();
  dialogs->On("TF_Entidade2_Cliente_Detalhe_Especie_Cobranca", [](ui::Form& form) {
    auto& dd = static_cast<TF_Entidade2_Cliente_Detalhe_Especie_Cobranca&>(form);
    dd.MainTable->FieldByName("ID_ESPECIE_COBRANCA").SetAsInteger(2);
    dd.DBEdit3Exit(dd.DBEdit3);
    dd.MainTable->FieldByName("PADRAO").SetAsInteger(1);
    dd.B_Grava->Click();
    return ui::mrOk;
  });
  c->SpeedButton11->Click();
  ui::Application::ProcessMessages();
  EXPECT_EQ(Lista("SELECT ID_ESPECIE_COBRANCA || ':' || PADRAO"
                  " FROM TALVO_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = 1 ORDER BY ID_ESPECIE_COBRANCA"),
            "1:0,2:1,3:0");

  // A deletion reaches the database at once; No keeps the row.
  ASSERT_TRUE(c->Q_Especie_Cobranca.Locate("ID_ESPECIE_COBRANCA", db::Value(3)));
  // The same deletion is tried twice, answered No and then Yes, with the table counted after each.
  // The final check on the grid's query (two rows, species 1 and 2) makes sure the form dropped
  // the row along with the database.
  Pergunta("Deseja excluir registro?", ui::mrNo);
  c->SpeedButton13->Click();
  ui::Application::ProcessMessages();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.ESPECIE_COBRANCA_CLIENTE WHERE ID_ESPECIE_COBRANCA = 3"), 1);
  Pergunta("Deseja excluir registro?", ui::mrYes);
  c->SpeedButton13->Click();
  ui::Application::ProcessMessages();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.ESPECIE_COBRANCA_CLIENTE WHERE ID_ESPECIE_COBRANCA = 3"), 0);
  EXPECT_EQ(c->Q_Especie_Cobranca.RecordCount(), 2);
}

// Shows how a failed check weighs differently by client. For one that was never stored, the add
// button stops at the message and no dialog opens, since a species row would have no client to
// refer to. For a stored client the message appears and the dialog opens all the same.
TEST_F(Preferencias, HeadOfficeCheckAndAFailedCheckOnANewClientOpensNoSpeciesDialog) {
  // The database's judge answers "S" to anything: the placeholder number still fails.
  const db::Routine* original = db::FindRoutine("TALVO_MAT.CNPJ");
  ASSERT_NE(original, nullptr);
  // The function is copied out before the new registration, because what original points to may
  // change once the name is registered again.
  const db::RoutineFn juiz = original->fn;
  db::RegisterRoutine("TALVO_MAT.CNPJ", db::RoutineKind::Function,
                      [](db::Connection&, std::vector<db::Value>&) { return db::Value("S"); });
  // Routine registrations are global, so the real one must come back however the test ends. A
  // destructor does that even when a later ASSERT returns early; a plain call at the end of the
  // test would be skipped and the tests that follow would run with a judge that accepts
  // everything.
  struct Restaura {
    db::RoutineFn fn;
    ~Restaura() { db::RegisterRoutine("TALVO_MAT.CNPJ", db::RoutineKind::Function, fn); }
  } restaura{juiz};
  Abre(1);
  struct Caso {
    const char* matriz;
    bool valido;
  } casos[] = {{"99.999.999/9999-99", false}, {"11.222.333/0001-81", true}, {"", true}};
  // The number made of nines must fail by the form's own rule, since the routine now accepts
  // everything; an empty head office number is valid. The expected text ends in a space, which is
  // part of the message.
  for (const auto& k : casos) {
    C("CGC_MATRIZ").SetAsString(k.matriz);
    if (!k.valido) messages->ExpectDlg("CNPJ Matriz inválido! ", ui::mtInformation, ui::mbOK);
    EXPECT_EQ(c->ValidaCNPJMatriz(), k.valido) << k.matriz;
  }
  Fecha();

  // A client never stored: the failed check stops before the dialog, nothing points at no client.
  Abre(10);
  // Guards the premise of this part: without an Insert state the client would count as stored and
  // the dialog would be allowed to open.
  ASSERT_EQ(c->qryCliente.State(), db::DataSetState::Insert);
  C("CEP_COBRANCA").SetAsString("99999-999");
  messages->ExpectDlg("O CEP 99999-999 não está cadastrado.", ui::mtInformation, ui::mbOK);
  c->SpeedButton11->Click();
  ui::Application::ProcessMessages();
  // Neither the dialog nor a client row may appear. The second check catches a save that went
  // through before the CEP was looked at.
  EXPECT_EQ(dialogs->Count("TF_Entidade2_Cliente_Detalhe_Especie_Cobranca"), 0);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.CLIENTE WHERE ID_ENTIDADE = 10"), 0);
  Fecha();

  // A stored client: the check shows its message and the dialog opens as before.
  Abre(1);
  C("CGC_MATRIZ").SetAsString("99.999.999/9999-99");
  messages->ExpectDlg("CNPJ Matriz inválido! ", ui::mtInformation, ui::mbOK);
  dialogs->On("TF_Entidade2_Cliente_Detalhe_Especie_Cobranca", [this](ui::Form& form) {
    messages->ExpectBox("Deseja gravar os dados?", "Mensagem", ui::IDNO);
    // "Não" leaves the row to the base dialog, which asks nothing of a new row nobody typed in.
    static_cast<TF_Entidade2_Cliente_Detalhe_Especie_Cobranca&>(form).B_Sair->Click();
    return ui::mrCancel;
  });
  c->SpeedButton11->Click();
  ui::Application::ProcessMessages();
  // The count is one because the attempt on the new client opened nothing; this is the first time
  // the dialog appears in the test.
  EXPECT_EQ(dialogs->Count("TF_Entidade2_Cliente_Detalhe_Especie_Cobranca"), 1);
}

// --- price tables --------------------------------------------------------------------------------

TEST_F(Preferencias, PriceTablesOneDefaultTheTypesStandardListAndTheCompanysOwnTables) {
  const char* tabelas[] = {"(501, 10, 'TABELA VAREJO', 1, 0)", "(502, 20, 'TABELA ATACADO', 1, 0)",
                           "(503, 30, 'TABELA CANCELADA', 1, 1)", "(504, 40, 'TABELA DOURADOS', 2, 0)",
                           "(505, 10, 'VAREJO DOURADOS', 2, 0)"};
  // Tables of company 1: 501 and 502, plus 503, which is cancelled. 504 and 505 belong to company
  // 2, and 505 repeats number 10 of 501, so linking by number without the company could pick the
  // wrong one.
  for (const char* t : tabelas)
    Sql(std::string("INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO,"
                    " CODIGO_EMPRESA, CANCELADO) VALUES ") +
        t);
  Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, TABELA_PRECO_DESCENTRALIZADA) VALUES (1, 1)");
  Abre(1);
  // Decentralised: only the current company's tables, never a cancelled one.
  std::vector<std::string> oferecidas;
  // The chosen value and the offer are checked apart: the lookup must show both live tables of
  // company 1 and leave out 503, 504 and 505. The same vector is reused for the second lookup,
  // where 501 is already linked and only 502 remains.
  Escolhe("TF_PesquisaGlobal5", "Descrição", "TABELA VAREJO", &oferecidas);
  c->btnAdicionaTabelaPreco->Click();
  ui::Application::ProcessMessages();
  EXPECT_EQ(oferecidas, (std::vector<std::string>{"TABELA VAREJO", "TABELA ATACADO"}));
  Escolhe("TF_PesquisaGlobal5", "Descrição", "TABELA ATACADO", &oferecidas);
  c->btnAdicionaTabelaPreco->Click();
  ui::Application::ProcessMessages();
  EXPECT_EQ(oferecidas, (std::vector<std::string>{"TABELA ATACADO"})) << "a linked table is not offered again";
  // Number 10 is also Dourados' table: the current company's is the one linked.
  EXPECT_EQ(Lista("SELECT SEQUENCIAL_TABELA_PRECO || ':' || PADRAO FROM TALVO_FIN.CLIENTE_TABELA_PRECO"
                  " WHERE CODIGO_CLIENTE = 1 ORDER BY SEQUENCIAL_TABELA_PRECO"),
            "501:1,502:0")
      << "the first table is the default";

  // A second default is refused against the stored rows; moving it takes two steps.
  ui::GridColumn* padrao = c->DBGrid_TabelaPreco->ColumnByFieldName("PADRAO");
  // Ticks or unticks the default box of one table the way a click in the grid does. Locate has to
  // come first, because the toggle acts on the grid's focused row. The ASSERT inside the lambda
  // leaves the lambda and not the test.
  auto marca = [&](int sequencial) {
    ASSERT_TRUE(c->Q_TabelaPreco.Locate("SEQUENCIAL_TABELA_PRECO", db::Value(sequencial)));
    c->DBGrid_TabelaPreco->ToggleCheckBox(c->DBGrid_TabelaPreco->FocusedViewRow(), padrao);
  };
  // 501 is still the stored default, so ticking 502 is refused. Unticking 501 first leaves no
  // default, and then 502 can be ticked: the rows go from 501:1,502:0 through 501:0,502:0 to
  // 501:0,502:1.
  messages->ExpectDlg("Atenção! Marque somente uma tabela de preço como padrão!", ui::mtWarning, ui::mbOK);
  EXPECT_TRUE(Para([&] { marca(502); }));
  marca(501);
  marca(502);
  EXPECT_EQ(Lista("SELECT SEQUENCIAL_TABELA_PRECO || ':' || PADRAO FROM TALVO_FIN.CLIENTE_TABELA_PRECO"
                  " WHERE CODIGO_CLIENTE = 1 ORDER BY SEQUENCIAL_TABELA_PRECO"),
            "501:0,502:1");

  // Deleting asks and reaches the database at once.
  ASSERT_TRUE(c->Q_TabelaPreco.Locate("SEQUENCIAL_TABELA_PRECO", db::Value(501)));
  Pergunta("Deseja excluir registro?", ui::mrYes);
  c->btnExcluiTabelaPreco->Click();
  ui::Application::ProcessMessages();
  EXPECT_EQ(Lista("SELECT SEQUENCIAL_TABELA_PRECO FROM TALVO_FIN.CLIENTE_TABELA_PRECO WHERE CODIGO_CLIENTE = 1"), "502");
  Fecha();

  // A client type with a standard list: maintained there, both buttons refuse naming the type.
  Sql("INSERT INTO TALVO_FIN.TIPO_CLIENTE (SEQUENCIAL_TIPO_CLIENTE, CODIGO_TIPO_CLIENTE, DESCRICAO,"
      " UTILIZA_TABELA_PRECO_PADRAO) VALUES (7, 14, 'REDE DE SUPERMERCADOS', 1)");
  // The type's key is 7 and its code 14. The warning must show the code, which is why the two
  // numbers differ here.
  Sql("UPDATE TALVO_FIN.CLIENTE SET SEQUENCIAL_TIPO_CLIENTE = 7 WHERE CODIGO_CLIENTE = 1");
  Abre(1);
  const std::string aviso =
      "Atenção! O Tipo deste cliente utiliza Tabela de Preço Padrão, favor realizar a manutenção no Tipo de Cliente  14 - "
      "REDE DE SUPERMERCADOS";
  // Both buttons have to stop at the warning. The lookup count that follows stays at the two from
  // the first half of the test, which proves that the add button did not open it.
  for (ui::SpeedButton* b : {c->btnAdicionaTabelaPreco, c->btnExcluiTabelaPreco}) {
    messages->ExpectDlg(aviso, ui::mtWarning, ui::mbOK);
    b->Click();
    ui::Application::ProcessMessages();
  }
  EXPECT_EQ(dialogs->Count("TF_PesquisaGlobal5"), 2) << "only the two lookups of the first client";
  // Setting the page does not count on the change event, so the handler is called as well. It is
  // what makes the grid read-only for a client whose type keeps the tables.
  c->PgCtrl_Preferencias->SetActivePage(c->tsTabelaPreco);
  c->PgCtrl_PreferenciasChange(c->PgCtrl_Preferencias);
  EXPECT_FALSE(c->DBGrid_TabelaPreco->Editable());
  // The type's list replaces the client's.
  Sql("INSERT INTO TALVO_FIN.TIPO_CLIENTE_TABELA_PRECO VALUES (7, 501, 1)");
  // Client first, then type. The client still held 502 from the first half; the type lists 501
  // alone, so one row is left and it is TABELA VAREJO.
  c->AtualizaTabelaPrecoCliente(1, 7);
  EXPECT_EQ(c->Q_TabelaPreco.RecordCount(), 1);
  EXPECT_EQ(c->Q_TabelaPreco.FieldByName("DESCRICAO").AsString(), "TABELA VAREJO");
}

// --- codes, switches and fixed days --------------------------------------------------------------

TEST_F(Preferencias, CodeExitsRefuseMissingAndInactiveLayoutsAndLeaveUnknownTypesBlank) {
  // Each layout has one reason to be refused. Label layout 2 is inactive. File layout 2 is for
  // expedition but inactive, and file layout 3 is active but for reception, so each message can be
  // traced to a single cause.
  Sql("INSERT INTO TALVO_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, DESTINO) VALUES (1, 'ETIQUETA CAIXA', 1, 'ET')");
  Sql("INSERT INTO TALVO_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, DESTINO) VALUES (2, 'ETIQUETA ANTIGA', 0, 'ET')");
  Sql("INSERT INTO TALVO_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, DESCRICAO, EXPEDICAO, RECEPCAO, ATIVO) VALUES (1, 'EDI EXPEDICAO', 1, 0, 1)");
  Sql("INSERT INTO TALVO_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, DESCRICAO, EXPEDICAO, RECEPCAO, ATIVO) VALUES (2, 'EDI DESATIVADO', 1, 0, 0)");
  Sql("INSERT INTO TALVO_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, DESCRICAO, EXPEDICAO, RECEPCAO, ATIVO) VALUES (3, 'EDI RECEPCAO', 0, 1, 1)");
  Sql("INSERT INTO TALVO_VEN.TIPO_TABELA (ID_TIPO_TABELA, DESCRICAO) VALUES (1, 'VENDA')");
  Abre(1);
  // The field is set directly and the box's click handler is then called by hand, because that
  // handler is what enables the layout edit.
  C("ENVIAR_ARQUIVO_EXPEDICAO_EMAIL").SetAsInteger(1);
  c->DBCHK_enviaemailClick(c->DBCHK_enviaemail);
  EXPECT_TRUE(c->DBEdit_LayoutExpedicao->Enabled());

  // Label layout: missing and inactive refused, the description cleared.
  struct Etiqueta {
    const char* codigo;
    const char* mensagem;  // nullptr: accepted
    const char* descricao;
  } etiquetas[] = {{"9", "Layout (9) inexistente! Por favor, verifique!", ""},
                   {"2", "O Layout (2) encontra-se inativo! Por favor, verifique! ", ""},
                   {"1", nullptr, "ETIQUETA CAIXA"},
                   {"", nullptr, ""}};
  for (const auto& k : etiquetas) {
    // A known text is put in first, so that an empty description afterwards proves that the
    // handler cleared it. Without it, the refused codes and the empty code would pass even if
    // nothing were touched.
    C("LAYOUT_ETQ_CLIENTE_DESCRICAO").SetAsString("ANTES");
    C("LAYOUT_ETQ_CLIENTE_EXPEDICAO").SetAsString(k.codigo);
    if (k.mensagem) messages->ExpectDlg(k.mensagem, ui::mtError, ui::mbOK);
    // Para returns true when the action was stopped, so each case checks both sides: a message
    // goes with a stop, and no message with an exit that completes. An empty code completes too
    // and clears the description.
    EXPECT_EQ(Para([&] { c->DBE_LayoutEtiquetaExit(c->DBE_LayoutEtiqueta); }), k.mensagem != nullptr) << k.codigo;
    EXPECT_EQ(C("LAYOUT_ETQ_CLIENTE_DESCRICAO").AsString(), k.descricao) << k.codigo;
  }

  // Expedition file layout: absent, inactive (A), reception only (B) clear both columns.
  struct Arquivo {
    const char* codigo;
    const char* mensagem;
    const char* id;
    const char* descricao;
  } arquivos[] = {
      {"9", "O Layout Arquivo escolhido não existe ou ainda não foi cadastrado!", "", ""},
      {"2",
       "O Layout Arquivo escolhido não está Ativo!  Por favor, verifique o Cadastro de Layout Arquivo Expedição/Recepção!",
       "", ""},
      {"3",
       "O Layout Arquivo escolhido não é do Tipo \"Expedição\"!  Por favor, verifique o Cadastro de Layout Arquivo "
       "Expedição/Recepção!",
       "", ""},
      {"1", nullptr, "1", "EDI EXPEDICAO"}};
  // Unlike the label layout, a refused file layout also loses its code, so the row cannot be saved
  // with a layout that was turned down.
  for (const auto& k : arquivos) {
    C("ID_LAYOUT_ARQUIVO_EXP_REC").SetAsString(k.codigo);
    if (k.mensagem) messages->ExpectDlg(k.mensagem, ui::mtError, ui::mbOK);
    EXPECT_EQ(Para([&] { c->DBEdit_LayoutExpedicaoExit(c->DBEdit_LayoutExpedicao); }), k.mensagem != nullptr) << k.codigo;
    EXPECT_EQ(C("ID_LAYOUT_ARQUIVO_EXP_REC").AsString(), k.id) << k.codigo;
    EXPECT_EQ(C("DESCRICAO_LAYOUT").AsString(), k.descricao) << k.codigo;
  }

  // Price-table type: an unknown code leaves an empty description, no message; an empty code leaves it alone.
  C("ID_TIPO_TABELA").SetAsInteger(1);
  c->DBETIPOTABExit(c->DBETIPOTAB);
  EXPECT_EQ(C("DESCRICAO_TIPO_TABELA").AsString(), "VENDA");
  // The three steps build on one another. Code 1 sets VENDA, clearing the code must leave VENDA
  // alone, and code 77 must then blank it. As the text is still there before the last step, the
  // blank shows that an unknown code really overwrites it.
  C("ID_TIPO_TABELA").Clear();
  c->DBETIPOTABExit(c->DBETIPOTAB);
  EXPECT_EQ(C("DESCRICAO_TIPO_TABELA").AsString(), "VENDA");
  C("ID_TIPO_TABELA").SetAsInteger(77);
  c->DBETIPOTABExit(c->DBETIPOTAB);
  EXPECT_EQ(C("DESCRICAO_TIPO_TABELA").AsString(), "");

  // The label lookup never offers an inactive layout.
  std::vector<std::string> oferecidos;
  // The empty value cancels the lookup after its rows were noted, so this checks the offer and
  // changes nothing on the client.
  Escolhe("TF_PesquisaGlobal5", "Código", "", &oferecidos);
  c->Btn_LayoutEtiquetaClick(c->Btn_LayoutEtiqueta);
  EXPECT_EQ(oferecidos, (std::vector<std::string>{"1"}));
}

// Covers the controls that depend on a switch, and the text form of the permitted days. The last
// part checks the two static functions that turn that text into seven flags and back.
TEST_F(Preferencias, SwitchesFixedDaysAndTheWeekDaysAsStored) {
  Abre(1);
  // The ICMS-ST reason: unticking resets a chosen reason to "Possui Liminar" and disables the group.
  C("CALCULA_ICMSST_ANTECIPADO").SetAsInteger(1);
  c->DBCkB_Calcula_Icmsst_AntecipadoClick(c->DBCkB_Calcula_Icmsst_Antecipado);
  EXPECT_TRUE(c->RdG_MotivoAntecipacaoICMSST->Enabled());
  // The reason is set to 1 before the box is unticked, so the 0 at the end can only come from the
  // handler and not from a starting value.
  C("MOTIVO_ICMSST_ANTECIPADO").SetAsInteger(1);
  C("CALCULA_ICMSST_ANTECIPADO").SetAsInteger(0);
  c->DBCkB_Calcula_Icmsst_AntecipadoClick(c->DBCkB_Calcula_Icmsst_Antecipado);
  EXPECT_FALSE(c->RdG_MotivoAntecipacaoICMSST->Enabled());
  EXPECT_EQ(C("MOTIVO_ICMSST_ANTECIPADO").AsString(), "0");

  // The days-of-month edit takes digits, the comma, Backspace and Enter only.
  const struct {
    char16_t tecla;
    bool passa;
  } teclas[] = {{u'0', true}, {u'9', true}, {u',', true}, {8, true},    {13, true},
                {u'a', false}, {u';', false}, {u' ', false}, {u'-', false}, {u'.', false}};
  // 8 and 13 are the character codes of Backspace and Enter. They have to pass the filter, or the
  // user could neither correct the text nor leave the field by key.
  for (const auto& t : teclas) EXPECT_EQ(TF_Entidade2_Cliente::TeclaDiasPermitidosAceita(t.tecla), t.passa) << int(t.tecla);

  // Fixed days: the group follows the box, each edit its kind.
  C("UTILIZA_DIAS_FIXOS_VENCIMENTO").SetAsInteger(1);
  // Type S stands for days of the week in this row, so the week-day group opens and the
  // days-of-month edit stays closed even though the outer group is enabled.
  C("TIPO_DIAS_PERMITIDOS").SetAsString("S");
  c->chkDiasFixosClick(c->chkDiasFixos);
  EXPECT_TRUE(c->grbDiasFixos->Enabled());
  EXPECT_FALSE(c->edtDiasPermitidos->Enabled());
  EXPECT_TRUE(c->cgDiasSemana->Enabled());
  // Week days are stored as the ticked indices, ascending, comma-separated.
  for (int i : {5, 1, 3}) c->chkDiaSemana[i]->SetChecked(true);
  EXPECT_EQ(C("DIAS_SEMANA_PERMITIDOS").AsString(), "1,3,5");
  c->chkDiaSemana[3]->SetChecked(false);
  c->chkDiaSemana[0]->SetChecked(true);
  EXPECT_EQ(C("DIAS_SEMANA_PERMITIDOS").AsString(), "0,1,5");
  c->B_Grava->Click();
  // The parts are the switch (1), the type (S), the week days and the month days. Nothing follows
  // the last colon because the month days were never filled.
  EXPECT_EQ(Valor("SELECT UTILIZA_DIAS_FIXOS_VENCIMENTO || TIPO_DIAS_PERMITIDOS || ':' || DIAS_SEMANA_PERMITIDOS ||"
                  " ':' || DIAS_VENCIMENTO_PERMITIDOS FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = 1"),
            "1S:0,1,5:");
  const struct {
    const char* texto;
    const char* volta;
  } listas[] = {{"6,0", "0,6"}, {"", ""}, {"2, 4", "2,4"}, {"9,x,3", "3"}};
  // Each text is parsed and written back. 6,0 comes back sorted, a space after the comma does no
  // harm, and from 9,x,3 only 3 survives: 9 is no index of the seven flags and x is no number. The
  // array starts without values, so the parser has to set the unticked days as well as the ticked
  // ones.
  for (const auto& k : listas) {
    bool dias[7];
    TF_Entidade2_Cliente::DiasSemanaMarcados(k.texto, dias);
    EXPECT_EQ(TF_Entidade2_Cliente::DiasSemanaTexto(dias), k.volta) << k.texto;
  }
}

// --- Grid menus and the receiving time ------------------------------------------------------------

TEST_F(Preferencias, GridMenusPressTheirButtonOnlyWhileItIsEnabled) {
  // Every row of the table below ties a grid, a menu item, its shortcut and the button it must
  // press. b_modifica_linha is the one with no shortcut, so it is reached through the menu alone.
  Abre(1);
  const struct {
    ui::GridView* grade;
    ui::MenuItem* item;
    const char* atalho;  // empty: reached from the menu only
    ui::SpeedButton* botao;
  } casos[] = {
      {c->DBGrid7, c->MenuItem1, "Ins", c->SpeedButton11},
      {c->DBGrid7, c->MenuItem2, "Enter", c->SpeedButton12},
      {c->DBGrid7, c->MenuItem3, "Ctrl+Del", c->SpeedButton13},
      {c->DBGrid6, c->Adiciona3, "Ins", c->SpeedButton7},
      {c->DBGrid6, c->Modifica3, "Enter", c->SpeedButton9},
      {c->DBGrid6, c->Exclui3, "Ctrl+Del", c->SpeedButton10},
      {c->DBGrid14, c->MenuItem13, "Ins", c->B_AdicionaCategoria},
      {c->DBGrid14, c->MenuItem14, "Ctrl+Del", c->B_ExcluiCategoria},
      {c->DBGrid_Etiqueta, c->Adiciona7, "Ins", c->B_AdicionaEtiqueta},
      {c->DBGrid_Etiqueta, c->Exclui8, "Ctrl+Del", c->B_ExcluiEtiqueta},
      {c->DBGrid_Linha, c->Adiciona6, "Ins", c->B_Adiciona_linha},
      {c->DBGrid_Linha, c->Modifica10, "", c->b_modifica_linha},
      {c->DBGrid_Linha, c->Exclui6, "Ctrl+Del", c->B_Exclui_Linha},
  };
  // Every button of these grids counts its presses instead of opening its dialog.
  std::map<ui::Component*, int> pressoes;
  // All handlers are replaced before the first case runs, so an item wired to another row's button
  // raises that button's count instead of opening a dialog with no scripted answer.
  for (const auto& k : casos)
    k.botao->OnClick = [&pressoes](ui::Component* b) { ++pressoes[b]; };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.item->Name());
    ASSERT_NE(k.grade->GetPopupMenu(), nullptr);
    // The item belongs to its own grid's menu, under the key the user knows.
    const auto& itens = k.grade->GetPopupMenu()->Items().Items();
    EXPECT_NE(std::find(itens.begin(), itens.end(), k.item), itens.end());
    if (*k.atalho) { EXPECT_EQ(k.grade->GetPopupMenu()->FindShortCut(ui::TextToShortCut(k.atalho)), k.item); }

    pressoes.clear();
    // Set explicitly, because the form may have disabled the button for a client with empty lists,
    // and then a correct menu item would look broken.
    k.botao->SetEnabled(true);
    k.item->Click();
    if (*k.atalho) k.grade->GetPopupMenu()->IsShortCut(ui::TextToShortCut(k.atalho));
    // Two presses for an item with a shortcut, one by click and one by key, otherwise one.
    // Indexing the map creates the entry for the expected button, so a size of 1 on the next line
    // means that no other button was counted.
    EXPECT_EQ(pressoes[k.botao], *k.atalho ? 2 : 1);
    EXPECT_EQ(pressoes.size(), 1u);  // no other button

    pressoes.clear();
    k.botao->SetEnabled(false);
    k.item->Click();
    if (*k.atalho) k.grade->GetPopupMenu()->IsShortCut(ui::TextToShortCut(k.atalho));
    EXPECT_EQ(pressoes[k.botao], 0);
    // The same button and grid may matter to later cases, so it is handed on enabled.
    k.botao->SetEnabled(true);
  }
}

// Checks the upper-casing and the length limit on the edit inside the combo, by both ways text can
// arrive: key by key and as one insertion.
TEST_F(Preferencias, ReceivingTimeIsTypedInUpperCaseUpToFiftyCharacters) {
  Abre(1);
  QLineEdit* edit = c->cxDBCB_HorarioRecebimento->lineEdit();
  ASSERT_NE(edit, nullptr);
  edit->clear();
  for (QChar ch : QString::fromUtf8("até 8h")) {
    // The event carries the character as text with key code 0, since an edit inserts a key event's
    // text. The accented letter makes sure that upper-casing is not limited to ASCII: é has to
    // become É.
    QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QCoreApplication::sendEvent(edit, &tecla);
  }
  EXPECT_EQ(edit->text(), QString::fromUtf8("ATÉ 8H"));
  // Pasted text too, cut at the column's width.
  edit->clear();
  // Sixty letters go in at once and fifty capitals are left. The text is cut rather than refused,
  // and it is converted although no key was pressed.
  edit->insert(QString(60, QChar('x')));
  EXPECT_EQ(edit->text(), QString(50, QChar('X')));
}

// --- CNAE and the final consumer ------------------------------------------------------------------

TEST_F(Preferencias, CnaeCodesDecideTheFinalConsumerAndKeepTheUsersOtherChanges) {
  // The last value marks a code as resale: 0 for the supermarket, 1 for the wholesaler. With the
  // switch on, the client is a final consumer when it has at least one code and none of them is
  // resale.
  Sql("INSERT INTO TALVO_VEN.CNAE VALUES (1, '4711302', 'COMERCIO VAREJISTA - SUPERMERCADOS', 0)");
  Sql("INSERT INTO TALVO_VEN.CNAE VALUES (2, '4634601', 'COMERCIO ATACADISTA DE CARNES', 1)");
  Config("ATUALIZA_CONSUMIDOR_FINAL = 1");
  // Starts at 0, so that the first step, which expects 1, proves a change.
  Sql("UPDATE TALVO_FIN.CLIENTE SET CONSUMIDOR_FINAL = 0 WHERE CODIGO_CLIENTE = 1");
  Abre(1);
  EXPECT_FALSE(c->DBCHK_ConsumidorFinal->Enabled()) << "the codes decide it";
  // Adding or removing a code writes the flag to the database while the form is being edited.
  // Reloading the client to show the new flag would lose this name, so it is checked after each
  // step.
  C("CONTATO").SetAsString("JOANA");  // typed, not saved
  auto adiciona = [&](const char* codigo) {
    Escolhe("TF_PesquisaGlobal5", "Código", codigo);
    c->B_AddCNAE->Click();
    ui::Application::ProcessMessages();
  };
  auto exclui = [&](const char* codigo) {
    ASSERT_TRUE(c->Q_CNAECliente.Locate("CODIGO_CNAE", db::Value(codigo)));
    Pergunta("Deseja excluir o registro?", ui::mrYes);
    c->B_ExcluiCNAE->Click();
    ui::Application::ProcessMessages();
  };
  struct Passo {
    std::function<void()> faz;
    const char* consumidor;
  };
  // The codes held after each step are {4711302}, {4711302, 4634601}, {4711302} and {}, which give
  // 1, 0, 1 and 0. The steps run in order on the same client, so they cannot be rearranged without
  // new expected values.
  const Passo passos[] = {{[&] { adiciona("4711302"); }, "1"},   // other only
                          {[&] { adiciona("4634601"); }, "0"},   // resale and other
                          {[&] { exclui("4634601"); }, "1"},
                          {[&] { exclui("4711302"); }, "0"}};  // none
  int n = 0;
  for (const auto& p : passos) {
    p.faz();
    // Both places are compared, the stored row and the open form. If the form kept an old flag,
    // the later save could write it back over the new one.
    EXPECT_EQ(Valor("SELECT CONSUMIDOR_FINAL FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = 1"), p.consumidor) << n;
    EXPECT_EQ(C("CONSUMIDOR_FINAL").AsString(), p.consumidor) << n;
    EXPECT_EQ(C("CONTATO").AsString(), "JOANA") << "the unsaved edit survives, step " << n;
    ++n;
  }
  c->B_Grava->Click();
  // The save stores the name and leaves the flag at 0, the value set by the last step.
  EXPECT_EQ(Valor("SELECT CONTATO || ':' || CONSUMIDOR_FINAL FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = 1"), "JOANA:0");
  Fecha();

  // Switched off: the flag is the user's.
  Config("ATUALIZA_CONSUMIDOR_FINAL = 0");
  // The flag is 1 and the code added next is the resale one, which would turn it to 0 with the
  // switch on. It must stay 1, while the code itself is still linked.
  Sql("UPDATE TALVO_FIN.CLIENTE SET CONSUMIDOR_FINAL = 1 WHERE CODIGO_CLIENTE = 1");
  Abre(1);
  EXPECT_TRUE(c->DBCHK_ConsumidorFinal->Enabled());
  adiciona("4634601");
  EXPECT_EQ(Valor("SELECT CONSUMIDOR_FINAL FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = 1"), "1");
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.CNAE_CLIENTE WHERE CODIGO_CLIENTE = 1"), 1);
}

// --- accounting ----------------------------------------------------------------------------------

TEST_F(Preferencias, SyntheticAccountChecksInOrderAndConfirmaCreatesTheClientsAccount) {
  PlanoDeContas(*session_);
  // Switches the automatic account on for company 1 and sets type R for clients' accounts. Account
  // 4.1 is of type D, which is what sets off the warning about differing types.
  Sql("INSERT INTO TALVO_FIS.PARAMETROS (CODIGO_EMPRESA, UTILIZA_CONTAS_ANALITICAS, CRIAR_CONTA_ANALIT_CLIENTE,"
      " TIPO_CLASSIFICACAO_CLIENTE) VALUES (1, 1, 1, 'R')");
  Abre(1);
  c->PageControl1->SetActivePage(c->tsContabilidade);
  c->PageControl1Change(c->PageControl1);
  ASSERT_TRUE(c->Pnl_ContaAnaliticaAutomatica->Visible());
  EXPECT_TRUE(c->Edt_ContaSintetica->Enabled());

  // Each failed check warns, clears the description and stops; the first that fails speaks.
  struct Caso {
    const char* conta;
    const char* aviso;  // nullptr: accepted
    const char* descricao;
  } casos[] = {
      {"9.9", "Atenção! Conta não cadastrada.", ""},
      {"5.1", "Atenção! Conta cadastrada e não ativa.", ""},
      {"3.1.01", "Atenção! A conta não é Sintética.", ""},
      {"4.1",
       "Atenção! O Tipo da Conta Sintética Informada \"Despesas\" não é o mesmo tipo de conta parametrizado em Parâmetros "
       "Contábil, Aba Contas Contábeis/Conta Analítica Automática/Cliente \"Receitas\".",
       ""},
      {"3.1", nullptr, "CLIENTES MERCADO INTERNO"},
      {"", nullptr, ""}};
  // Each refused account passes the earlier checks and fails the next one: 9.9 does not exist; 5.1
  // exists, has a child and is of type R but is inactive; 3.1.01 is active but has no children;
  // 4.1 is active and has a child but is of type D. An empty account is accepted and clears the
  // description.
  for (const auto& k : casos) {
    c->Lbl_ContaAnalitica->SetCaption("ANTES");
    c->Edt_ContaSintetica->SetText(k.conta);
    if (k.aviso) messages->ExpectDlg(k.aviso, ui::mtWarning, ui::mbOK);
    EXPECT_EQ(Para([&] { c->Edt_ContaSinteticaExit(c->Edt_ContaSintetica); }), k.aviso != nullptr) << k.conta;
    EXPECT_EQ(c->Lbl_ContaAnalitica->Caption(), k.descricao) << k.conta;
  }

  // "Confirma" with no synthetic account saves the client first, then refuses.
  C("CONTATO").SetAsString("PEDRO");
  // The account edit is empty here because the last case above left it so. The name typed just
  // before must be in the database after the refusal, which shows that the save comes first.
  messages->ExpectDlg("Conta Sintética não foi informada. Por Favor Verifique.", ui::mtError, ui::mbOK);
  c->SpB_ConfirmaContaAnalitica->Click();
  ui::Application::ProcessMessages();
  EXPECT_EQ(Valor("SELECT CONTATO FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = 1"), "PEDRO");

  // An account linked already: the replace question; No leaves everything as it was.
  Sql("UPDATE TALVO_FIN.CLIENTE SET CODIGO_CONTA_CONTABIL = 401 WHERE CODIGO_CLIENTE = 1");
  c->Edt_ContaSintetica->SetText("3.1");
  Pergunta("Deseja incluir Conta Contábil Automaticamente?", ui::mrYes);
  // Both questions must come in this order. Answering No to the second leaves account 401 on the
  // client, so nothing may be created or linked before it is answered.
  Pergunta("Já existe Conta Contábil vinculada a este Cliente! Deseja substituir?", ui::mrNo);
  c->SpB_ConfirmaContaAnalitica->Click();
  ui::Application::ProcessMessages();
  EXPECT_EQ(Conta("SELECT CODIGO_CONTA_CONTABIL FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = 1"), 401);

  // Yes: the account is made, becomes the tab's account and the panel greys out.
  Pergunta("Deseja incluir Conta Contábil Automaticamente?", ui::mrYes);
  Pergunta("Já existe Conta Contábil vinculada a este Cliente! Deseja substituir?", ui::mrYes);
  messages->ExpectDlg("Processo realizado com sucesso.", ui::mtInformation, ui::mbOK);
  c->SpB_ConfirmaContaAnalitica->Click();
  ui::Application::ProcessMessages();
  // The children of 3.1 end in 01, 02, 03 and 09 in this test, so the new account is 3.1.10 and
  // bears the client's name. The form shows it without being reopened, and the query below
  // confirms the stored link.
  EXPECT_EQ(C("CONTA").AsString(), "3.1.10");
  EXPECT_EQ(C("DESCRICAO_CONTA").AsString(), "SUPERMERCADO BOA COMPRA LTDA");
  EXPECT_EQ(Valor("SELECT CC.CONTA FROM TALVO_FIN.CLIENTE C JOIN TALVO_FIS.CONTA_CONTABIL CC"
                  " ON CC.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL WHERE C.CODIGO_CLIENTE = 1"),
            "3.1.10");
  EXPECT_FALSE(c->Edt_ContaSintetica->Enabled());
  EXPECT_FALSE(c->SpB_ContaSintetica->Enabled());
  EXPECT_FALSE(c->SpB_ConfirmaContaAnalitica->Enabled());
  Fecha();

  // Without the switches for the company's group the panel is hidden.
  Sql("DELETE FROM TALVO_FIS.PARAMETROS");
  Abre(1);
  c->PageControl1->SetActivePage(c->tsContabilidade);
  c->PageControl1Change(c->PageControl1);
  EXPECT_FALSE(c->Pnl_ContaAnaliticaAutomatica->Visible());
}

// Rows of this grid come into being by the add button alone and are checked in two places: on
// leaving a column, and again by the dataset's own Post. The first table of cases uses the column
// exit, the second calls Post directly.
TEST_F(Preferencias, AccountsPerCompanyComeOnlyFromAdicionaAndAreCheckedInOrder) {
  PlanoDeContas(*session_);
  Abre(1);
  db::Query& q = c->Q_ParametroConta;
  // The grid may not insert by itself (arrow down, Insert).
  EXPECT_TRUE(Para([&] { q.Append(); }));
  EXPECT_EQ(q.State(), db::DataSetState::Browse);
  EXPECT_EQ(q.RecordCount(), 0);

  // A client with a general account may not have accounts per company.
  C("CONTA").SetAsString("3.1.01");
  messages->ExpectDlg("Para adicionar as contas por Empresa o campo \"Conta Contábil\" não pode conter informação.",
                      ui::mtWarning, ui::mbOK);
  c->SpeedButton21->Click();
  ui::Application::ProcessMessages();
  EXPECT_EQ(q.State(), db::DataSetState::Browse);
  C("CONTA").Clear();

  // Leaving an empty company cancels the row.
  c->SpeedButton21->Click();
  ui::Application::ProcessMessages();
  ASSERT_EQ(q.State(), db::DataSetState::Insert);
  EXPECT_EQ(q.FieldByName("CODIGO_CLIENTE").AsInteger(), 1);
  // Leaving the company column empty is taken as giving up, so the row is dropped without a
  // message. The row had been given the client's code already, which shows that this alone does
  // not make it worth keeping.
  c->DBGrid15ColExit(c->DBGrid15->ColumnByFieldName("CODIGO_EMPRESA"));
  EXPECT_EQ(q.State(), db::DataSetState::Browse);
  EXPECT_EQ(q.RecordCount(), 0);

  // The company, then the account: found for the company, released, analytic, active — in that order.
  struct Caso {
    int empresa;
    const char* conta;
    const char* erro;
  } casos[] = {{3, "3.1.01", "Empresa inexistente ou não possui Plano de Contas cadastrado!"},
               {1, "1.1.2.01.0001", "Conta inexistente ou não cadastrada para esta empresa!"},
               {1, "3.1.03", "Conta inexistente ou não cadastrada para esta empresa!"},
               {1, "3.1", "Conta inexistente ou não cadastrada para esta empresa!"},
               {2, "1.1.2.01.0001", nullptr}};
  // Company 3 has no chart, so the company is refused before its account is looked at. For company
  // 1, the branch's account, an unreleased one and an unreleased synthetic one all get the same
  // message. The branch's own account for company 2 is accepted: here the match is with the exact
  // company, not with its group.
  for (const auto& k : casos) {
    c->SpeedButton21->Click();
    ui::Application::ProcessMessages();
    ASSERT_EQ(q.State(), db::DataSetState::Insert) << k.conta;
    q.FieldByName("CODIGO_EMPRESA").SetAsInteger(k.empresa);
    q.FieldByName("CONTA").SetAsString(k.conta);
    if (k.erro) messages->ExpectDlg(k.erro, ui::mtError, ui::mbOK);
    EXPECT_EQ(Para([&] { c->DBGrid15ColExit(c->DBGrid15->ColumnByFieldName("CONTA")); }), k.erro != nullptr) << k.conta;
    if (k.erro) {
      EXPECT_EQ(q.State(), db::DataSetState::Insert) << "the row stays for correction";
      // The refused row is still in Insert, so it has to be cancelled before the next case can add
      // its own. An accepted row has been posted by the column exit and needs nothing more.
      q.Cancel();
    }
  }
  EXPECT_EQ(Lista("SELECT PC.CODIGO_EMPRESA || ':' || PC.CODIGO_CONTA_CONTABIL FROM TALVO_FIS.PARAMETRO_CLIENTE PC"
                  " WHERE PC.CODIGO_CLIENTE = 1"),
            "2:401");
  EXPECT_EQ(q.FieldByName("DESCRICAO_CONTA").AsString(), "CLIENTE DOURADOS");
  EXPECT_EQ(q.FieldByName("RAZAO_SOCIAL_EMPRESA").AsString(), "FILIAL DOURADOS");

  // Not analytic, then inactive (each released for clients).
  Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL_CLIENTE VALUES (100)");
  const struct {
    const char* conta;
    const char* erro;
  } ordem[] = {{"3.1", "A conta não é do último nível !"}, {"3.1.02", "Conta Contábil informada está desativada!"}};
  for (const auto& k : ordem) {
    c->SpeedButton21->Click();
    ui::Application::ProcessMessages();
    q.FieldByName("CODIGO_EMPRESA").SetAsInteger(1);
    q.FieldByName("CONTA").SetAsString(k.conta);
    messages->ExpectDlg(k.erro, ui::mtError, ui::mbOK);
    EXPECT_TRUE(Para([&] { q.Post(); })) << k.conta;
    q.Cancel();
  }

  // Deleting asks and reaches the database at once.
  EsperaBox("Deseja excluir o registro?", ui::IDYES);
  c->SpeedButton22->Click();
  ui::Application::ProcessMessages();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIS.PARAMETRO_CLIENTE"), 0);
}

// Covers which company's accounts the category dialog looks in, through both the search button and
// the exit of the account field. A row that names a company is held to that one; a row without a
// company uses the current company and its branches.
TEST_F(Preferencias, TheAccountSearchAndExitTakeTheRowsCompanyOrTheCurrentOneWithItsBranches) {
  PlanoDeContas(*session_);
  Abre(1);
  dialogs->On("TF_Entidade2ClienteContaCategoria", [&](ui::Form& form) {
    auto& dd = static_cast<TF_Entidade2ClienteContaCategoria&>(form);
    db::Query& q = *dd.MainTable;
    // No company on the row: the current one (1) and its branch (2); active analytic client accounts only.
    std::vector<std::string> oferecidas;
    Escolhe("TF_PesquisaGlobal5", "Conta Contábil", "1.1.2.01.0001", &oferecidas);
    dd.SpeedButton2Click(dd.SpeedButton2);
    // Missing from the offer are 3.1.02, which is inactive, 3.1.03, which is not released, and the
    // parents. 5.1.01 is offered although its parent is inactive, so a parent's state does not
    // count. The order is that of the account numbers as text.
    EXPECT_EQ(oferecidas, (std::vector<std::string>{"1.1.2.01.0001", "3.1.01", "3.1.09", "4.1.01", "5.1.01"}));
    EXPECT_EQ(q.FieldByName("NUMERO_CONTA").AsString(), "1.1.2.01.0001");
    EXPECT_EQ(q.FieldByName("DESC_CONTA_CONTABIL").AsString(), "CLIENTE DOURADOS");
    // A company without accounts is told so, and nothing is offered.
    q.FieldByName("CODIGO_EMPRESA").SetAsInteger(3);
    messages->ExpectDlg("Atenção: Por favor, parametrizar as contas na tela de \"Parâmetros Contábeis\"",
                        ui::mtInformation, ui::mbOK);
    Escolhe("TF_PesquisaGlobal5", "Conta Contábil", "", &oferecidas);
    dd.SpeedButton2Click(dd.SpeedButton2);
    // The vector still held the five accounts of the first search, and it is emptied only when the
    // lookup's handler runs. Finding it empty therefore means that the lookup did open and had no
    // rows.
    EXPECT_TRUE(oferecidas.empty());
    // The branch's own row does not reach its head office's accounts.
    q.FieldByName("CODIGO_EMPRESA").SetAsInteger(2);
    q.FieldByName("NUMERO_CONTA").SetAsString("3.1.01");
    messages->ExpectDlg("Não foi localizado conta contábil para empresa, ou não existe no Velmorra!", ui::mtWarning,
                        ui::mbOK);
    // The exit stops with EAbort after its warning and leaves no description behind. The very same
    // account is then accepted once the company is cleared, because the current company 1 owns it.
    EXPECT_THROW(dd.DBEdit2Exit(dd.DBEdit2), ui::EAbort);
    EXPECT_TRUE(q.FieldByName("DESC_CONTA_CONTABIL").IsNull());
    q.FieldByName("CODIGO_EMPRESA").Clear();
    dd.DBEdit2Exit(dd.DBEdit2);
    EXPECT_EQ(q.FieldByName("DESC_CONTA_CONTABIL").AsString(), "CLIENTE ANTIGO A");
    q.FieldByName("NUMERO_CONTA").Clear();
    dd.DBEdit2Exit(dd.DBEdit2);
    EXPECT_TRUE(q.FieldByName("DESC_CONTA_CONTABIL").IsNull());
    // Both calls are needed to leave nothing behind: Cancel drops the row being typed, and
    // CancelUpdates drops whatever the cache still holds.
    q.Cancel();
    q.CancelUpdates();
    return ui::mrCancel;
  });
  c->SpeedButton23->Click();
  ui::Application::ProcessMessages();
  EXPECT_EQ(dialogs->Count("TF_Entidade2ClienteContaCategoria"), 1);
}

// Walks through the checks made when a category account is saved. The cases are ordered so that
// each gets further than the one before, and the last is stored; the second half saves the same
// category again to meet the database's own uniqueness rule.
TEST_F(Preferencias, AccountsPerCategoryAreCheckedInOrderAndADuplicateIsNamed) {
  PlanoDeContas(*session_);
  Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (1, 'VENDA')");
  Sql("INSERT INTO TALVO_FIS.HISTORICO VALUES (1, 10, 'VENDA DE MERCADORIAS')");
  Abre(1);
  struct Caso {
    const char* categoria;
    const char* conta;
    const char* historico;
    const char* empresa;
    const char* erro;  // nullptr: stored
  } casos[] = {
      {"", "3.1.01", "", "", "É necessário informar a categoria do pedido!"},
      {"9", "3.1.01", "", "", "Categoria do pedido não cadastrada!"},
      {"1", "", "", "", "A conta contábil deve ser informada!"},
      {"1", "3.1.03", "", "", "Conta Contábil não cadastrada para empresa informada, ou esta incorreta!!"},
      {"1", "3.1.02", "", "", "Conta Contábil informada está desativada!!"},
      {"1", "3.1.01", "99", "", "Histórico não cadastrado!!"},
      {"1", "1.1.2.01.0001", "", "3", "Conta Contábil não cadastrada para empresa informada, ou esta incorreta!!"},
      {"1", "3.1.01", "10", "", nullptr}};
  for (const auto& k : casos) {
    dialogs->On("TF_Entidade2ClienteContaCategoria", [&](ui::Form& form) {
      auto& dd = static_cast<TF_Entidade2ClienteContaCategoria&>(form);
      dd.SetActiveControl(dd.DBEdit4);
      // An empty text clears the field instead of storing an empty string, so the checks see a
      // field without a value. All four fields are written in every case, so no default of a new
      // row can slip in.
      auto poe = [&](const char* campo, const char* v) {
        if (*v)
          dd.MainTable->FieldByName(campo).SetAsString(v);
        else
          dd.MainTable->FieldByName(campo).Clear();
      };
      poe("SEQUENCIAL_CATEGORIA_PEDIDO", k.categoria);
      poe("NUMERO_CONTA", k.conta);
      poe("CODIGO_HISTORICO", k.historico);
      poe("CODIGO_EMPRESA", k.empresa);
      if (!k.erro) {
        dd.B_Grava->Click();
        return ui::mrOk;
      }
      messages->ExpectDlg(k.erro, ui::mtError, ui::mbOK);
      dd.B_Grava->Click();
      ui::Application::ProcessMessages();
      EXPECT_NE(dd.MainTable->State(), db::DataSetState::Browse) << "the row stays for correction";
      // The row is discarded before the exit button is pressed, so that leaving raises no question
      // about unsaved data; none is scripted here.
      dd.MainTable->Cancel();
      dd.MainTable->CancelUpdates();
      dd.B_Sair->Click();
      return ui::mrCancel;
    });
    c->SpeedButton23->Click();
    ui::Application::ProcessMessages();
    // Checked inside the loop, so an expected message that never came is reported against its own
    // case and cannot be used up by the next one.
    messages->VerifyDone();
  }
  // The user types numbers, but keys are stored: account 3.1.01 becomes 101 and history code 10
  // becomes ID 1. The final 0 stands for a row with no company.
  EXPECT_EQ(Valor("SELECT SEQUENCIAL_CATEGORIA_PEDIDO || ':' || CODIGO_CONTA_CONTABIL || ':' || ID_HISTORICO || ':' ||"
                  " NVL(CODIGO_EMPRESA, 0) FROM TALVO_VEN.CONTA_CATEGORIA WHERE CODIGO_CLIENTE = 1"),
            "1:101:1:0");

  // The same category for the same company again: the database's uniqueness rule, named.
  Sql("UPDATE TALVO_VEN.CONTA_CATEGORIA SET CODIGO_EMPRESA = 1");
  dialogs->On("TF_Entidade2ClienteContaCategoria", [&](ui::Form& form) {
    auto& dd = static_cast<TF_Entidade2ClienteContaCategoria&>(form);
    dd.SetActiveControl(dd.DBEdit4);
    dd.MainTable->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").SetAsInteger(1);
    dd.MainTable->FieldByName("NUMERO_CONTA").SetAsString("3.1.09");
    dd.MainTable->FieldByName("CODIGO_EMPRESA").SetAsInteger(1);
    EsperaBox("Esta Categoria de Entrada já está cadastrada.");
    dd.B_Grava->Click();
    ui::Application::ProcessMessages();
    // By now the row has been posted to the cache and refused by the database, so it has to be put
    // back in edit for the user to correct. This is Edit and not Insert, unlike the rows refused
    // by the dialog's own checks.
    EXPECT_EQ(dd.MainTable->State(), db::DataSetState::Edit) << "the dialog stays open with the row";
    dd.MainTable->Cancel();
    dd.MainTable->CancelUpdates();
    dd.B_Sair->Click();
    return ui::mrCancel;
  });
  c->SpeedButton23->Click();
  ui::Application::ProcessMessages();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.CONTA_CATEGORIA"), 1);
  // Any other refused write.
  EsperaBox("Erro durante a gravação dos dados.");
  // The handler is called directly with an error that names another constraint. It has to fall
  // back to the general message and not blame the category.
  c->Q_CategoriaSaidaUpdateError("ORA-02290: check constraint (TALVO_VEN.OUTRA) violated");
}

// --- categories, product lines and SIF restrictions ---------------------------------------------

TEST_F(Preferencias, CategoryDialogOffersOnlyActiveCategoriesTheClientLacks) {
  // Category 1 is already linked, 2 is free and 3 is inactive, so 2 is the only one that the
  // search may offer.
  Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) VALUES (1, 'VENDA', 1)");
  Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) VALUES (2, 'BONIFICACAO', 1)");
  Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) VALUES (3, 'TROCA', 0)");
  Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO_CLIENTE VALUES (100, 1, 1, 1)");
  Abre(1);
  std::vector<std::string> oferecidas;
  dialogs->On("TF_Entidade2_ClienteCateg", [&](ui::Form& form) {
    auto& dd = static_cast<TF_Entidade2_ClienteCateg&>(form);
    Escolhe("TF_PesquisaGlobal5", "Código", "2", &oferecidas);
    dd.psqCategoria->Click();
    ui::Application::ProcessMessages();
    EXPECT_EQ(dd.MainTable->FieldByName("DESCRICAO").AsString(), "BONIFICACAO");
    // An inactive category typed by hand: no description, and the save refuses it.
    dd.MainTable->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").SetAsInteger(3);
    dd.dbSequencialCategExit(dd.dbSequencialCateg);
    EXPECT_EQ(dd.MainTable->FieldByName("DESCRICAO").AsString(), "");
    messages->ExpectBox("Atenção! Esta categoria está desativada!", "Atenção");
    dd.B_Grava->Click();
    ui::Application::ProcessMessages();
    EXPECT_EQ(dd.MainTable->State(), db::DataSetState::Insert);
    dd.MainTable->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").SetAsInteger(2);
    dd.B_Grava->Click();
    return ui::mrOk;
  });
  c->B_AdicionaCategoria->Click();
  ui::Application::ProcessMessages();
  EXPECT_EQ(oferecidas, (std::vector<std::string>{"2"})) << "neither the inactive nor the linked category";
  // The new row gets 0 as its default flag, beside the 1 of the linked category. The column name
  // is quoted because DEFAULT is a reserved word.
  EXPECT_EQ(Lista("SELECT SEQUENCIAL_CATEGORIA_PEDIDO || ':' || \"DEFAULT\" FROM TALVO_VEN.CATEGORIA_PEDIDO_CLIENTE"
                  " WHERE CODIGO_CLIENTE = 1 ORDER BY SEQUENCIAL_CATEGORIA_PEDIDO"),
            "1:1,2:0");

  // Deleting with nothing to delete warns; otherwise the dialog asks and deletes at once.
  c->Q_Categoria_Pedido_Cliente.Close();
  c->Q_Categoria_Pedido_Cliente.ParamByName("CODIGO_CLIENTE").SetAsInteger(99);
  c->Q_Categoria_Pedido_Cliente.Open();
  EsperaBox("Não existe nenhum registro para ser excluído!");
  c->B_ExcluiCategoria->Click();
  ui::Application::ProcessMessages();
  c->ReabreLista(c->Q_Categoria_Pedido_Cliente, "CODIGO_CLIENTE");
  ASSERT_TRUE(c->Q_Categoria_Pedido_Cliente.Locate("SEQUENCIAL_CATEGORIA_PEDIDO", db::Value(2)));
  Pergunta("Deseja excluir registro?", ui::mrYes);
  c->B_ExcluiCategoria->Click();
  ui::Application::ProcessMessages();
  EXPECT_EQ(Lista("SELECT SEQUENCIAL_CATEGORIA_PEDIDO FROM TALVO_VEN.CATEGORIA_PEDIDO_CLIENTE"), "1");
}

// Follows a line row from its dialog to the client's list. The SIF rows are a detail of the line,
// each stored when it is posted, so the line must be in the database before the first of them.
TEST_F(Preferencias, ProductLineWithItsSifBlackListStoredRowByRow) {
  Sql("INSERT INTO TALVO_VEN.LINHA (SEQUENCIAL_LINHA, CODIGO_LINHA, DESCRICAO) VALUES (31, 100, 'BOVINOS RESFRIADOS')");
  Sql("INSERT INTO TALVO_VEN.LINHA (SEQUENCIAL_LINHA, CODIGO_LINHA, DESCRICAO) VALUES (32, 200, 'SUINOS CONGELADOS')");
  Abre(1);
  dialogs->On("TF_Entidade2_ClienteLinha", [&](ui::Form& form) {
    auto& dd = static_cast<TF_Entidade2_ClienteLinha&>(form);
    db::DataSet& linha = *dd.MainTable;
    // An unknown line is refused; an empty one clears without a message.
    linha.FieldByName("CODIGO_LINHA").SetAsInteger(999);
    // An unknown code stops the exit, while an empty one does not: the user can clear the field
    // and move on. The valid code then fills the description, which the later list relies on.
    EsperaBox("Linha não cadastrada!");
    EXPECT_TRUE(Para([&] { dd.dbCodigoLinhaExit(dd.dbCodigoLinha); }));
    linha.FieldByName("CODIGO_LINHA").Clear();
    EXPECT_FALSE(Para([&] { dd.dbCodigoLinhaExit(dd.dbCodigoLinha); }));
    linha.FieldByName("CODIGO_LINHA").SetAsInteger(100);
    dd.dbCodigoLinhaExit(dd.dbCodigoLinha);
    EXPECT_EQ(linha.FieldByName("DESCRICAO").AsString(), "BOVINOS RESFRIADOS");
    linha.FieldByName("LIMITE_DATA_PRODUCAO").SetAsInteger(15);
    // The first SIF row stores the new line row first, so the restriction has its parent.
    dd.b_addRestricao->Click();
    ui::Application::ProcessMessages();
    // The line row is found in the table although the dialog's save button has not been pressed
    // yet; adding a restriction was enough to store it.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.LINHA_CLIENTE WHERE CODIGO_CLIENTE = 1 AND SEQUENCIAL_LINHA = 31"), 1);
    db::DataSet& sif = *dd.Q_Restricao;
    EXPECT_EQ(sif.State(), db::DataSetState::Insert);
    messages->ExpectDlg("Atenção! É necessário informar o Código SIF.", ui::mtError, ui::mbOK);
    EXPECT_TRUE(Para([&] { sif.Post(); }));
    // Post refuses a row without a code but keeps it open, so the same row takes 1940 and is
    // posted without pressing the add button again.
    EXPECT_EQ(sif.State(), db::DataSetState::Insert) << "the row stays for its code";
    sif.FieldByName("CODIGO_SIF").SetAsString("1940");
    sif.Post();
    for (const char* codigo : {"4507", "226"}) {
      dd.b_addRestricao->Click();
      ui::Application::ProcessMessages();
      sif.FieldByName("CODIGO_SIF").SetAsString(codigo);
      sif.Post();
    }
    // Sorted by key the codes come out as typed, so keys are given in ascending order. That is
    // also the order in which the client's list shows them.
    EXPECT_EQ(Lista("SELECT CODIGO_SIF FROM TALVO_VEN.RESTRICAO_SIF_CLIENTE ORDER BY ID_RESTRICAO_SIF_CLIENTE"),
              "1940,4507,226");
    // Deleting one is stored at once.
    EXPECT_TRUE(sif.Locate("CODIGO_SIF", db::Value("4507")));
    dd.b_ExcluiRestricao->Click();
    ui::Application::ProcessMessages();
    EXPECT_EQ(Lista("SELECT CODIGO_SIF FROM TALVO_VEN.RESTRICAO_SIF_CLIENTE ORDER BY ID_RESTRICAO_SIF_CLIENTE"), "1940,226");
    dd.B_Grava->Click();
    return ui::mrOk;
  });
  c->B_Adiciona_linha->Click();
  ui::Application::ProcessMessages();
  ASSERT_EQ(c->Q_Cliente_Linha.RecordCount(), 1);
  EXPECT_EQ(c->Q_Cliente_Linha.FieldByName("SIF_BLOQUEADO").AsString(), "1940, 226");
  EXPECT_EQ(c->Q_Cliente_Linha.FieldByName("LIMITE_DATA_PRODUCAO").AsInteger(), 15);

  // The list shows at most 250 characters of the SIF list.
  const int64_t linha = c->Q_Cliente_Linha.FieldByName("ID_LINHA_CLIENTE").AsInteger();
  // Eighty codes of five digits take about 560 characters with their separators, far more than
  // 250. Their keys start at 1000, so they sort after the two typed ones, and the first 18
  // characters are 1940, 226 and 10000 with their separators. A plain cut at 250 falls inside a
  // code, so the end of the text must not be read as a complete one.
  for (int k = 0; k < 80; ++k)
    Sql("INSERT INTO TALVO_VEN.RESTRICAO_SIF_CLIENTE VALUES (" + std::to_string(1000 + k) + ", 1, " +
        std::to_string(10000 + k) + ", " + std::to_string(linha) + ")");
  c->ReabreLista(c->Q_Cliente_Linha, "CODIGO_CLIENTE");
  const std::string lista = c->Q_Cliente_Linha.FieldByName("SIF_BLOQUEADO").AsString();
  EXPECT_EQ(lista.size(), 250u);
  EXPECT_EQ(lista.substr(0, 18), "1940, 226, 10000, ");

  // The line search offers only the lines the client lacks.
  std::vector<std::string> oferecidas;
  dialogs->On("TF_Entidade2_ClienteLinha", [&](ui::Form& form) {
    auto& dd = static_cast<TF_Entidade2_ClienteLinha&>(form);
    Escolhe("TF_PesquisaGlobal5", "Linha", "", &oferecidas);
    dd.psqLinha->Click();
    ui::Application::ProcessMessages();
    dd.MainTable->Cancel();
    dd.B_Sair->Click();
    return ui::mrCancel;
  });
  c->B_Adiciona_linha->Click();
  ui::Application::ProcessMessages();
  EXPECT_EQ(oferecidas, (std::vector<std::string>{"200"}));
}

// --- price-table types and supplier information --------------------------------------------------

TEST_F(Preferencias, PriceTableTypesShowTheirFlagsBeforeTheyAreSaved) {
  Sql("INSERT INTO TALVO_VEN.TIPO_TABELA (ID_TIPO_TABELA, DESCRICAO, NECESSITA_APROVACAO, PERMITIR_ALTERAR_PRECO,"
      " TABELA_CUSTO, TABELA_VENDA) VALUES (50, 'CUSTO INDUSTRIAL', 1, 0, 1, 0)");
  Abre(1);
  dialogs->On("TF_Tipo_Tabela", [&](ui::Form& form) {
    auto& lista = static_cast<TF_Tipo_Tabela&>(form);
    EXPECT_EQ(lista.Q_Tipo_Tabela.RecordCount(), 1);
    // The detail dialog is opened from within the list dialog, so its handler has to be registered
    // before the list's new button is clicked.
    dialogs->On("TF_Tipo_Tabela_Detalhe", [&](ui::Form& f2) {
      auto& dd = static_cast<TF_Tipo_Tabela_Detalhe&>(f2);
      db::DataSet& q = *dd.MainTable;
      // The flags a new type starts with, in the order sale, price change, approval, cost and
      // campaign: the first two are on and the others off.
      EXPECT_EQ(q.FieldByName("TABELA_VENDA").AsString() + q.FieldByName("PERMITIR_ALTERAR_PRECO").AsString() +
                    q.FieldByName("NECESSITA_APROVACAO").AsString() + q.FieldByName("TABELA_CUSTO").AsString() +
                    q.FieldByName("CAMPANHA_VENDA").AsString(),
                "11000");
      q.FieldByName("DESCRICAO").SetAsString("PROMOCIONAL");
      q.Post();  // the display columns follow the flags before the save
      EXPECT_EQ(q.FieldByName("ALTERACAO").AsString() + q.FieldByName("VENDA").AsString() +
                    q.FieldByName("CONFIRMAR").AsString() + q.FieldByName("PERMISSAO").AsString() +
                    q.FieldByName("CUSTO").AsString(),
                "SimSimNãoNãoNão");
      // Post closed the row's edit in order to update the display columns. It is opened again so
      // that the save button finds a row being edited.
      q.Edit();
      dd.B_Grava->Click();
      return ui::mrOk;
    });
    lista.B_Novo->Click();
    ui::Application::ProcessMessages();
    lista.B_Sair->Click();
    return ui::mrCancel;
  });
  c->b_cad_tipo_tabela->Click();
  ui::Application::ProcessMessages();
  // The rows are sorted by key, so the new type received a key below 50, the one inserted by hand.
  // The flags are price change, sale and approval: 110 for the new type and 001 for the existing
  // one, which must not have changed.
  EXPECT_EQ(Lista("SELECT DESCRICAO || ':' || PERMITIR_ALTERAR_PRECO || TABELA_VENDA || NECESSITA_APROVACAO FROM"
                  " TALVO_VEN.TIPO_TABELA ORDER BY ID_TIPO_TABELA"),
            "PROMOCIONAL:110,CUSTO INDUSTRIAL:001");
}

// Tests the dialog without the client form, on a query built here. A type marked as restricted
// takes only values listed for it, and any other type takes free text.
TEST_F(Preferencias, SupplierInformationTakesOnlyListedValuesOfARestrictedType) {
  Sql("INSERT INTO TALVO_FIN.TIPO_INFORMACAO VALUES (1, 'CODIGO NO FORNECEDOR', 0)");
  Sql("INSERT INTO TALVO_FIN.TIPO_INFORMACAO VALUES (2, 'CLASSIFICACAO', 1)");
  Sql("INSERT INTO TALVO_FIN.TIPO_INFORMACAO_VALOR VALUES (2, 'A', 'PREFERENCIAL')");
  db::Query q;
  db::UpdateSQL u;
  u.InsertSQL.SetText("INSERT INTO TALVO_FIN.CLIENTE_FORNECEDOR (CODIGO_CLIENTE, CODIGO_FORNECEDOR, ID_TIPO_INFORMACAO,"
                      " VALOR) VALUES (:CODIGO_CLIENTE, :CODIGO_FORNECEDOR, :ID_TIPO_INFORMACAO, :VALOR)");
  q.SetDatabase(&module_.Database1);
  // With cached updates the inserted row stays in memory, and the test cancels it at the end, so
  // nothing reaches the table.
  q.SetCachedUpdates(true);
  q.SetUpdateObject(&u);
  // The condition is never true, so the query opens with its columns and no rows. The three cast
  // columns have no counterpart in the insert statement; they give the form somewhere to show
  // names and descriptions.
  q.SQL().SetText("SELECT CF.CODIGO_CLIENTE, CF.CODIGO_FORNECEDOR, CAST(NULL AS VARCHAR2(100)) RAZAO_SOCIAL,"
                  " CF.ID_TIPO_INFORMACAO, CAST(NULL AS VARCHAR2(100)) DESCRICAO, CF.VALOR,"
                  " CAST(NULL AS VARCHAR2(100)) DESCRICAO_VALOR FROM TALVO_FIN.CLIENTE_FORNECEDOR CF WHERE 1 = 0");
  q.Open();
  auto* f = app->CreateForm<TF_Entidade2_Cliente_Informacao>();
  f->Liga(q);
  f->MainTable = &q;  // as NovoRegistro leaves it
  q.Insert();
  struct Caso {
    int tipo;
    const char* valor;
    bool aceito;
    const char* descricao;
  } casos[] = {{2, "Z", false, ""}, {2, "A", true, "PREFERENCIAL"}, {1, "XYZ-1", true, ""}};
  // All cases use the same row, so the order counts. After A has set PREFERENCIAL, the free text
  // of type 1 must blank the description again.
  for (const auto& k : casos) {
    q.FieldByName("ID_TIPO_INFORMACAO").SetAsInteger(k.tipo);
    q.FieldByName("VALOR").SetAsString(k.valor);
    if (!k.aceito) messages->ExpectDlg("Valor inválido para este tipo de informação !", ui::mtError, ui::mbOK);
    EXPECT_EQ(Para([&] { f->DBEdit3Exit(f->DBEdit3); }), !k.aceito) << k.valor;
    EXPECT_EQ(q.FieldByName("DESCRICAO_VALOR").AsString(), k.descricao) << k.valor;
  }
  // Supplier and type are chosen only on a new row.
  f->FormShow(f);
  EXPECT_TRUE(f->DBEdit1->Enabled());
  f->Show();
  ui::Application::ProcessMessages();
  // An empty result would mean that no picture was written, so this fails when the form cannot be
  // drawn.
  EXPECT_FALSE(ui::SaveReviewShot(f, "TF_Entidade2_Cliente_Informacao").empty());
  f->Hide();
  q.Cancel();
  f->HabilitaChave(false);
  EXPECT_FALSE(f->SpeedButton1->Enabled());
  // The form keeps a pointer to the local query, so it is freed here, before the query goes out of
  // scope.
  ui::Free(f);
}

// --- review pictures ---------------------------------------------------------------------------

TEST_F(Preferencias, ReviewPictures) {
  // Fills every tab with at least one row, so that the pictures show real lists and not empty
  // grids. The dialogs opened further down edit these rows, so removing one would leave its button
  // with nothing to open.
  PlanoDeContas(*session_);
  Sql("INSERT INTO TALVO_FIS.PARAMETROS (CODIGO_EMPRESA, UTILIZA_CONTAS_ANALITICAS, CRIAR_CONTA_ANALIT_CLIENTE,"
      " TIPO_CLASSIFICACAO_CLIENTE) VALUES (1, 1, 1, 'R')");
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO, DESCRICAO) VALUES (1, 'CO', 'BOLETO BANCARIO')");
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO, DESCRICAO) VALUES (2, 'CA', 'CARTEIRA')");
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA_CLIENTE VALUES (1, 1, 100, 1)");
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA_CLIENTE VALUES (1, 2, 101, 0)");
  Sql("INSERT INTO TALVO_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, CODIGO_INSTRUCAO_COBRANCA, DESCRICAO)"
      " VALUES (1, 10, 'PROTESTAR APOS 5 DIAS')");
  Sql("INSERT INTO TALVO_FIN.INSTRUCAO_CLIENTE VALUES (100, 1, 10, 'CARTORIO CENTRAL')");
  Sql("INSERT INTO TALVO_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, DESTINO) VALUES (1, 'ETIQUETA CAIXA MASTER', 1, 'ET')");
  Sql("INSERT INTO TALVO_FIN.CLIENTE_ETIQUETA VALUES (100, 1, 1)");
  Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (1, 'VENDA')");
  Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (2, 'BONIFICACAO')");
  Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO_CLIENTE VALUES (100, 1, 1, 1)");
  Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO_CLIENTE VALUES (101, 1, 2, 0)");
  Sql("INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CODIGO_EMPRESA)"
      " VALUES (501, 10, 'TABELA VAREJO', 1)");
  Sql("INSERT INTO TALVO_FIN.CLIENTE_TABELA_PRECO VALUES (100, 1, 501, 1)");
  Sql("INSERT INTO TALVO_VEN.LINHA (SEQUENCIAL_LINHA, CODIGO_LINHA, DESCRICAO) VALUES (31, 100, 'BOVINOS RESFRIADOS')");
  Sql("INSERT INTO TALVO_VEN.LINHA_CLIENTE VALUES (100, 31, 1, 15)");
  Sql("INSERT INTO TALVO_VEN.RESTRICAO_SIF_CLIENTE VALUES (100, 1, 1940, 100)");
  Sql("INSERT INTO TALVO_VEN.RESTRICAO_SIF_CLIENTE VALUES (101, 1, 4507, 100)");
  Sql("INSERT INTO TALVO_VEN.CNAE VALUES (1, '4711302', 'COMERCIO VAREJISTA DE MERCADORIAS EM GERAL - SUPERMERCADOS', 0)");
  Sql("INSERT INTO TALVO_VEN.CNAE_CLIENTE VALUES (100, 1, 1)");
  Sql("INSERT INTO TALVO_FIS.MODALIDADE_FRETE_NFE VALUES (0, 'Contratação do Frete por conta do Remetente (CIF)')");
  Sql("INSERT INTO TALVO_FIS.MODALIDADE_FRETE_NFE VALUES (1, 'Contratação do Frete por conta do Destinatário (FOB)')");
  Sql("INSERT INTO TALVO_VEN.TIPO_TABELA (ID_TIPO_TABELA, DESCRICAO) VALUES (1, 'VENDA')");
  Sql("INSERT INTO TALVO_FIS.HISTORICO VALUES (1, 10, 'VENDA DE MERCADORIAS')");
  Sql("INSERT INTO TALVO_VEN.CONTA_CATEGORIA VALUES (100, 1, 1, 101, 1, 1)");
  Sql("INSERT INTO TALVO_FIS.PARAMETRO_CLIENTE VALUES (100, 1, 2, 401)");
  // Sets the options that decide what the tabs show: fixed days by week day (1, 3 and 5), a
  // freight mode, a label layout, the price-table type and the receiving time.
  Sql("UPDATE TALVO_FIN.CLIENTE SET ID_TIPO_TABELA = 1, HORARIO_RECEBIMENTO = '07:00 ÀS 11:00', UTILIZA_DIAS_FIXOS_VENCIMENTO = 1,"
      " TIPO_DIAS_PERMITIDOS = 'S', DIAS_SEMANA_PERMITIDOS = '1,3,5', CODIGO_MODALIDADE_FRETE = 0, COBRAR_FRETE_VENDA = 1,"
      " LAYOUT_ETQ_CLIENTE_EXPEDICAO = 1, INCLUIR_TAXA_ADICIONAL = 1, UTILIZA_PARAMETRO_EXPORTACAO = 1 WHERE CODIGO_CLIENTE = 1");
  Abre(1);
  c->PageControl1->SetActivePage(c->tsPreferencias);
  c->PageControl1Change(c->PageControl1);
  // Each page is paired with the ending of its picture's name, so the endings must differ or one
  // picture would overwrite another.
  const std::pair<ui::TabSheet*, const char*> abas[] = {
      {c->tsEspecieCobranca, "EspecieCobranca"}, {c->tsInstrucaoCobranca, "InstrucaoCobranca"},
      {c->tsModeloEtiqueta, "ModeloEtiqueta"},   {c->tsCategoriaPedido, "CategoriaPedido"},
      {c->tsTabelaPreco, "TabelaPreco"},         {c->tsLinhaProduto, "LinhaProduto"},
      {c->tsCNAE, "CNAE"},                       {c->tsDiasFixos, "DiasFixos"},
      {c->tsFrete, "Frete"}};
  for (const auto& [aba, nome] : abas) {
    c->PgCtrl_Preferencias->SetActivePage(aba);
    // The page needs its pending events handled before it is captured, or the picture could show
    // the state before the switch.
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(c, std::string("TF_Entidade2_Cliente-Preferencias-") + nome).empty());
  }
  c->PageControl1->SetActivePage(c->tsContabilidade);
  c->PageControl1Change(c->PageControl1);
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(c, "TF_Entidade2_Cliente-Contabilidade").empty());

  // The handlers from here on take their picture and cancel, so each dialog closes without
  // changing the seeded rows.
  dialogs->On("TF_Entidade2_ClienteCateg", [](ui::Form& form) {
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(&form, "TF_Entidade2_ClienteCateg").empty());
    return ui::mrCancel;
  });
  c->B_ModificaCategoria->Click();
  ui::Application::ProcessMessages();
  dialogs->On("TF_Entidade2ClienteContaCategoria", [](ui::Form& form) {
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(&form, "TF_Entidade2ClienteContaCategoria").empty());
    return ui::mrCancel;
  });
  c->SpeedButton19->Click();
  ui::Application::ProcessMessages();
  dialogs->On("TF_Entidade2_ClienteLinha", [](ui::Form& form) {
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(&form, "TF_Entidade2_ClienteLinha").empty());
    return ui::mrCancel;
  });
  c->b_modifica_linha->Click();
  ui::Application::ProcessMessages();
  dialogs->On("TF_Tipo_Tabela", [&](ui::Form& form) {
    auto& lista = static_cast<TF_Tipo_Tabela&>(form);
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(&form, "TF_Tipo_Tabela").empty());
    // Registered inside the list's handler and before its edit button is clicked, because the
    // detail form opens on top of the list while that handler is still running. The list is
    // captured first, before the second form covers it.
    dialogs->On("TF_Tipo_Tabela_Detalhe", [](ui::Form& f2) {
      ui::Application::ProcessMessages();
      EXPECT_FALSE(ui::SaveReviewShot(&f2, "TF_Tipo_Tabela_Detalhe").empty());
      return ui::mrCancel;
    });
    lista.B_Altera->Click();
    ui::Application::ProcessMessages();
    return ui::mrCancel;
  });
  c->b_cad_tipo_tabela->Click();
  ui::Application::ProcessMessages();
}

/*
 * Gives the tests of the title screens a logged-in session, seeded rows and short accessors to the
 * list and its detail. SetUp attaches the session to a library data module and puts that module in
 * the global pointer, so screens and SQL helpers work on the same connection. A test writes a
 * title with Titulo() and opens it by key with AbreDetalhe, or starts a new one with
 * NovoNoDetalhe. Both create the list on first use and keep it in lista. Q(), C() and D()
 * dereference that pointer unchecked, so they need an open list.
 */
#pragma once
// Titles to receive on a test database: a firm whose national currency is
// the real (index 1) and whose second currency the dollar (index 2, rate 5
// today), two companies (2 a branch of 1), two title species, a revenue and
// an expense account, clients active and inactive, an agent, Bradesco with
// two accounts and Itaú working through Bradesco's account, a collection
// species through Bradesco, and the session user as an employee who sees
// every title. Titulo() adds a title the list query shows.
#include <cmath>
#include <memory>
#include <string>

#include "database/Schema.h"
#include "finance/U_Titulo_Receber_Novo.h"
#include "finance/U_Titulo_Receber_Novo_Detalhe.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/testing/ScreenTest.h"

namespace titulo_teste {

// Members are protected because GoogleTest turns each TEST_F body into a subclass, which can then
// use them directly.
class TituloFixture : public ui::testing::ScreenTest {
protected:
  // The order matters: the login comes before the session is attached, the server's date before
  // Dados(), which uses it for the dollar rate, and the choice of company 1 after the companies
  // exist.
  void SetUp() override {
    ScreenTest::SetUp();
    session = database::NewTestDatabase();
    session->CreateUser("clerk", "pw");
    session->Login("clerk", "pw");
    previous_ = DataModule_Library;
    DataModule_Library = &module_;
    module_.Database1.AttachHandle(session.get());
    usuario = Valor("SELECT USER FROM DUAL").AsString();
    // The time of day is cut off, so that due dates such as hoje + 10 are whole days. The date
    // comes from the server, not from the machine running the test.
    hoje = std::floor(DataHoraServidor());
    Dados();
    Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
  }
  // The list goes first, while its connection is still attached. A transaction that a test left
  // open is rolled back before the session is detached, and the global pointer gets its earlier
  // value back.
  void TearDown() override {
    if (lista) ui::Free(lista);
    FaturamentoNotaSaidaAberta = nullptr;
    NotaFaturadaAtual = nullptr;
    if (module_.Database1.InTransaction()) module_.Database1.Rollback();
    ScreenTest::TearDown();
    module_.Database1.DetachHandle();
    DataModule_Library = previous_;
  }

  void Sql(const std::string& s, db::Params p = {}) { session->Execute(s, p); }
  db::Value Valor(const std::string& s, const db::Params& p = {}) { return session->QueryValue(s, p); }
  // Turns null into the visible text "<null>", so a comparison can tell an empty column from one
  // that holds text.
  std::string Texto(const std::string& s, const db::Params& p = {}) {
    const db::Value v = Valor(s, p);
    return v.IsNull() ? std::string("<null>") : v.AsString();
  }
  // Runs a counting query; Conta_ with the underscore is something else and inserts a bank
  // account.
  int64_t Conta(const std::string& s) { return Valor(s).AsInteger(); }

  void Dados() {
    Sql("INSERT INTO TALVO.CONFIG_TALVO (MOEDA_NACIONAL, MOEDA_ESTRANGEIRA1, CONTA_CORRENTE_TITULO_RECEBER)"
        " VALUES ('1', '2', 1)");
    Sql("INSERT INTO TALVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')");
    Sql("INSERT INTO TALVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'Dólar', 'US$')");
    // The dollar has a rate for today only, so a conversion at another date finds no row of its
    // own.
    Sql("INSERT INTO TALVO_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, :d, 5)", {{"d", hoje}});
    for (int e : {1, 2}) {
      Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (:e, :n, 1)",
          {{"e", e}, {"n", e == 1 ? "Frigorifico Talvo Ltda" : "Talvo Filial Dourados"}});
      Sql("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) SELECT USER, :e FROM DUAL", {{"e", e}});
      Sql("INSERT INTO TALVO_FIN.PARAMETROS (CODIGO_EMPRESA, CODIGO_ESPECIE_COBRANCA) VALUES (:e, 50)", {{"e", e}});
    }
    Sql("INSERT INTO TALVO_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (1, 2)");
    Sql("INSERT INTO TALVO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DM', 'Duplicata')");
    Sql("INSERT INTO TALVO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (2, 'NP', 'Nota Promissória')");
    Sql("INSERT INTO TALVO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'Receitas', 'R')");
    Sql("INSERT INTO TALVO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (2, 'Não operacionais', 'I')");
    Sql("INSERT INTO TALVO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (3, 'Despesas', 'D')");
    Sql("INSERT INTO TALVO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO) VALUES (3101, 'Venda de carne', 1)");
    Sql("INSERT INTO TALVO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO) VALUES (3201, 'Aluguel recebido', 2)");
    Sql("INSERT INTO TALVO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO) VALUES (4101, 'Energia', 3)");
    Sql("INSERT INTO TALVO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO) VALUES (3000, 'Receitas', 1)");
    // Whether a client or agent is active is held here, not in their own rows: entity 11 makes
    // client 2 inactive and entity 13 agent 8.
    for (auto [id, nome, ativa] : {std::tuple{10, "Mercado Central Ltda", 1}, std::tuple{11, "Acougue Fechado ME", 0},
                                   std::tuple{12, "Joao Representante", 1}, std::tuple{13, "Agente Inativo", 0}})
      Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA) VALUES (:i, :i, :n, :a)",
          {{"i", id}, {"n", nome}, {"a", ativa}});
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, CGC) VALUES (1, 10, 'Mercado Central Ltda', '12.345.678/0001-95')");
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (2, 11, 'Acougue Fechado ME')");
    Sql("INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (7, 12, 'Joao Representante')");
    Sql("INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (8, 13, 'Agente Inativo')");
    // Bradesco: account 1 (default) and 2 (another company's); Itaú's account 3
    // works through Bradesco's account 1.
    Sql("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE) VALUES (237, 'Bradesco', 1)");
    // The 1 in BANCO_CORRESPONDENTE matches the key of Bradesco's account, not its bank code 237.
    // In a title, the column of the same name holds a bank code such as 341.
    Sql("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE, BANCO_CORRESPONDENTE) VALUES (341, 'Itau', 3, 1)");
    Sql("INSERT INTO TALVO_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, NOME) VALUES (1, 237, '1234', 'Centro')");
    Sql("INSERT INTO TALVO_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, NOME) VALUES (3, 341, '0500', 'Avenida')");
    Conta_(1, 237, 1, 1, "0012345", "Cobranca Bradesco");
    Conta_(2, 237, 1, 2, "0099999", "Bradesco Filial");
    Conta_(3, 341, 3, 1, "0077777", "Itau Correspondente");
    // Conta_ has no parameter for the correspondent account, so the link from account 3 to account
    // 1 is added afterwards.
    Sql("UPDATE TALVO_FIN.CONTA_CORRENTE SET SEQ_CONTA_CORRESPONDENTE = 1 WHERE SEQUENCIAL_CONTA_CORRENTE = 3");
    // The fine of 10 and the daily interest of 2 are the figures behind the amounts the interest
    // test expects. Species 51 below has neither, and no bank, which makes it the counterpart that
    // frees those fields.
    Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO, CODIGO_BANCO, DESCRICAO, MULTA, "
        "PERCENTUAL_MORA_DIARIA) VALUES (50, 'CO', 237, 'Cobrança Bradesco', 10, 2)");
    Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO, DESCRICAO) VALUES (51, 'CA', 'Carteira')");
    // The employee is tied to the session through USERNAME. ALTERAR_TITULO starts at '0', so a
    // test that needs a changeable title has to set it to '1'.
    Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, VISUALIZAR_TITULO_RECEBER, ALTERAR_TITULO)"
        " VALUES (1, 'Caixa', USER, 1, '0')");
  }
  // Agency comes before company, and both are plain integers, so a swap compiles: account 2 is (2,
  // 237, 1, 2), agency 1 and company 2.
  void Conta_(int id, int banco, int agencia, int empresa, const std::string& numero, const std::string& nome) {
    Sql("INSERT INTO TALVO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, CODIGO_EMPRESA, NUMERO_CONTA, NOME,"
        " SEQUENCIAL_AGENCIA) VALUES (:i, :b, :e, :n, :nome, :a)",
        {{"i", id}, {"b", banco}, {"e", empresa}, {"n", numero}, {"nome", nome}, {"a", agencia}});
  }

  // Meant for designated initialisers: Titulo({.origem = "F", .manual = 0}) changes two values and
  // keeps the other defaults. The names have to follow the order of declaration, so reordering the
  // members can break callers.
  struct T {
    std::string origem = "D";
    double valor = 1000;
    double vencimento = 0;  // 0: today + 10
    // With 0 the title is written without a client (null).
    int cliente = 1;
    int empresa = 1;
    int empenho = 3101;
    // An empty text is written as null.
    std::string aprovacao = "P";
    int manual = 1;
    std::string usuario{};  // empty: the session user
    // With 0 the title is open; a date settles it, and the full value is then also written as
    // received.
    double baixa = 0;
  };
  // A title written as the database holds it; returns its key.
  int Titulo(const T& t) {
    // The key comes from the sequence and also forms the number, so key 12 gives "T-12" and no two
    // titles share one.
    const int chave = static_cast<int>(Valor("SELECT TALVO_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL").AsInteger());
    // Bank 237, account 1, currency 1, a rebate of 5, contract 77 and load list 0 are fixed; a
    // test that needs others updates the row afterwards. The company fills both company columns,
    // and the due date both the original and the current one.
    Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,"
        " NUMERO_TITULO, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, ORIGEM, MANUAL, SITUACAO_APROVACAO,"
        " DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, CODIGO_INDICE, CODIGO_BANCO,"
        " SEQUENCIAL_CONTA_CORRENTE, USUARIO_CRIACAO, DATA_BAIXA, VALOR_RECEBIDO, ABATIMENTO, ID_CONTRATO,"
        " SEQUENCIAL_ROMANEIO)"
        " VALUES (:k, :e, :e, :n, :c, 1, :emp, :o, :m, :a, :h, :v, :v, :valor, 1, 237, 1, NVL(:u, USER), :b, :r, 5, 77, 0)",
        {{"k", chave}, {"e", t.empresa}, {"n", "T-" + std::to_string(chave)},
         {"c", t.cliente ? db::Value(t.cliente) : db::Value()}, {"emp", t.empenho}, {"o", t.origem},
         {"m", t.manual}, {"a", t.aprovacao.empty() ? db::Value() : db::Value(t.aprovacao)}, {"h", hoje},
         {"v", t.vencimento ? t.vencimento : hoje + 10}, {"valor", t.valor},
         {"u", t.usuario.empty() ? db::Value() : db::Value(t.usuario)}, {"b", t.baixa ? db::Value(t.baixa) : db::Value()},
         {"r", t.baixa ? db::Value(t.valor) : db::Value()}});
    return chave;
  }

  TF_Titulo_Receber_Novo* Lista() {
    // Overwrites the pointer without freeing an earlier list, so call it only when none is open,
    // as the two helpers below do.
    lista = CriaTitulosReceber(app.get());
    return lista;
  }
  db::Query& Q() { return lista->Q_Titulo_Receber; }
  db::Field& C(const char* c) { return lista->Q_Titulo_Receber.FieldByName(c); }
  TF_Titulo_Receber_Novo_Detalhe& D() { return *lista->Detalhe; }
  // The list opened on one title, the detail shown over it (as a caller does).
  void AbreDetalhe(int chave, bool edita = true) {
    if (!lista) Lista();
    AbreTituloReceber(*lista, chave);
    // Tests set fields right after opening, which needs the record in edit state; pass false to
    // leave the state as the opening left it.
    if (edita) Q().Edit();
    // The detail needs its table before DoShowing, which is called directly so that the form
    // prepares itself without a window being shown.
    D().MainTable = &Q();
    D().DoShowing();
  }
  // A new title in the detail, filled as a clerk would.
  void NovoNoDetalhe() {
    if (!lista) Lista();
    // No title has the key -1, so the list opens without one. The insert comes before DoShowing so
    // that the detail finds a new record when it sets up its controls; the fields are filled only
    // after that.
    AbreTituloReceber(*lista, -1);
    D().MainTable = &Q();
    Q().Insert();
    D().DoShowing();
    C("NUMERO_TITULO").SetAsString("AV-1");
    C("CODIGO_CLIENTE").SetAsInteger(1);
    C("CODIGO_EMPENHO").SetAsInteger(3101);
    C("VALOR").SetAsFloat(1000);
    C("DATA_VENCIMENTO_ORIGINAL").SetAsDateTime(hoje + 30);
    C("DATA_VENCIMENTO").SetAsDateTime(hoje + 30);
  }
  // An expected message box or dialog with this exact text.
  void Espera(const std::string& texto) {
    // Has to be called before the action that brings up the message. VerifyDone() afterwards
    // confirms that it really appeared.
    ui::testing::ScriptedMessages::Expectation e;
    e.kind = ui::MessageKind::MessageDlg;
    e.text = texto;
    messages->Expect(e);
  }

  // Declared before the data module, so it is destroyed after it.
  std::unique_ptr<db::Connection> session;
  TDataModule_Library module_;
  TDataModule_Library* previous_ = nullptr;
  std::string usuario;
  double hoje = 0;
  // Not a smart pointer: whoever frees the list must also set this to null, because TearDown frees
  // whatever it still points to.
  TF_Titulo_Receber_Novo* lista = nullptr;
};

}  // namespace titulo_teste

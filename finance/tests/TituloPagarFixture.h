/*
 * Gives each test a fresh database, swaps its own library module into the global
 * DataModule_Library, and fills the base rows that titles point to. Tests then write straight to
 * the tables with Sql, Titulo and Aprovacao, and read the result back through one list form whose
 * query also feeds the detail form. Q, C, Numeros, AbreDetalhe and NovoNoDetalhe therefore share
 * one cursor and one edit state, and Lista must have run before Q, C or D is used.
 */
#pragma once
// Titles to pay on a test database: the real (index 1) as national currency
// and the dollar (index 2, rate 5 today), companies 1 and 2 open to the
// session user, species DUP, TIT and NF (the user may use those `especies`
// names), suppliers active (7), inactive (8), of an inactive entity (9), a
// favoured bank (10) paid through an account of supplier 7's entity, and the
// session user as an employee who sees every title. Titulo() adds a title as
// the database holds it.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "database/Schema.h"
#include "finance/U_Titulo_Pagar.h"
#include "finance/U_Titulo_Pagar_Detalhe.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/testing/ScreenTest.h"

namespace titulo_pagar_teste {

class TituloPagarFixture : public ui::testing::ScreenTest {
protected:
  // The user is created and logged in before the module takes over the connection, and hoje is set
  // before Dados, which dates the dollar's rate with it. Company 1 becomes the session's company
  // last, once its row exists.
  void SetUp() override {
    ScreenTest::SetUp();
    session = database::NewTestDatabase();
    session->CreateUser("clerk", "pw");
    session->Login("clerk", "pw");
    previous_ = DataModule_Library;
    DataModule_Library = &module_;
    module_.Database1.AttachHandle(session.get());
    usuario = Valor("SELECT USER FROM DUAL").AsString();
    // The floor drops the time of day, so sums such as hoje + 10 stay whole days.
    hoje = std::floor(DataHoraServidor());
    Dados();
    Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
  }
  // The list is freed first, while the module and the connection it reads through still exist. A
  // transaction a test left open is rolled back before the handle is detached.
  void TearDown() override {
    if (lista) ui::Free(lista);
    NotaEntradaDetalheAtual() = nullptr;
    if (module_.Database1.InTransaction()) module_.Database1.Rollback();
    ScreenTest::TearDown();
    module_.Database1.DetachHandle();
    DataModule_Library = previous_;
  }

  void Sql(const std::string& s, db::Params p = {}) { session->Execute(s, p); }
  db::Value Valor(const std::string& s, const db::Params& p = {}) { return session->QueryValue(s, p); }
  std::string Texto(const std::string& s, const db::Params& p = {}) {
    const db::Value v = Valor(s, p);
    return v.IsNull() ? std::string("<null>") : v.AsString();
  }
  int64_t Conta(const std::string& s, const db::Params& p = {}) { return Valor(s, p).AsInteger(); }

  void Dados() {
    Sql("INSERT INTO TALVO.CONFIG_TALVO (MOEDA_NACIONAL, MOEDA_ESTRANGEIRA1) VALUES ('1', '2')");
    Sql("INSERT INTO TALVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')");
    Sql("INSERT INTO TALVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'Dólar', 'US$')");
    Sql("INSERT INTO TALVO_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, :d, 5)", {{"d", hoje}});
    for (int e : {1, 2}) {
      Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (:e, :n, 1)",
          {{"e", e}, {"n", e == 1 ? "Frigorifico Talvo Ltda" : "Talvo Filial Dourados"}});
      Sql("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) SELECT USER, :e FROM DUAL", {{"e", e}});
      Sql("INSERT INTO TALVO_FIN.PARAMETROS (CODIGO_EMPRESA, ID_PARAMETRO) VALUES (:e, :e)", {{"e", e}});
    }
    // Company 3 exists but the user may not work in it.
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (3, 'Outra Empresa', 1)");
    // The counter numbers the species in list order, DUP 1, TIT 2 and NF 3, and T::especie takes
    // these numbers.
    int s = 0;
    for (const char* e : {"DUP", "TIT", "NF"})
      Sql("INSERT INTO TALVO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (:s, :c, :c)",
          {{"s", ++s}, {"c", e}});
    Especies({"DUP", "TIT", "NF"});
    // Each entity's id is its supplier's code plus 100. Supplier 8 is inactive on an active entity
    // and 9 is active on an inactive one, so a test can tell the two conditions apart.
    for (auto [id, nome, ativa] : {std::tuple{107, "Frigo Sul Ltda", 1}, std::tuple{108, "Velho Fornecedor", 1},
                                   std::tuple{109, "Entidade Inativa", 0}, std::tuple{110, "Banco Fomento", 1}})
      Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA) VALUES (:i, :i, :n, :a)",
          {{"i", id}, {"n", nome}, {"a", ativa}});
    Sql("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, NOME_FANTASIA, CGC, SITUACAO,"
        " TIPO_PESSOA) VALUES (7, 107, 'FRIGO SUL LTDA', 'Frigo Sul', '11222333000181', 'A', 'J')");
    Sql("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, SITUACAO)"
        " VALUES (8, 108, 'VELHO FORNECEDOR', 'I')");
    Sql("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, SITUACAO)"
        " VALUES (9, 109, 'ENTIDADE INATIVA', 'A')");
    Sql("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, SITUACAO)"
        " VALUES (10, 110, 'BANCO FOMENTO', '33444555000163', 'A')");
    Sql("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'Bradesco')");
    Sql("INSERT INTO TALVO_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, ID_ENTIDADE_FAVORECIDO,"
        " CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CONTA, DIGITO_CONTA, TIPO_PESSOA_FAVORECIDO)"
        " VALUES (55, 107, 110, 237, '3021', '4', '88120', '9', 'J')");
    Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, USERNAME, VISUALIZAR_TITULO_PAGAR)"
        " VALUES (1, 1, 'Caixa', USER, 1)");
  }
  // The species the session user may use.
  void Especies(const std::vector<std::string>& codigos) {
    // The call replaces the list rather than adding to it; an empty vector leaves the user without
    // species.
    Sql("DELETE FROM TALVO_FIN.ESPECIE_TITULO_USUARIO");
    // The row is built from ESPECIE_TITULO, so a code that table lacks adds nothing and raises no
    // error.
    for (const std::string& c : codigos)
      Sql("INSERT INTO TALVO_FIN.ESPECIE_TITULO_USUARIO (SEQUENCIAL_ESPECIE_TITULO, USUARIO)"
          " SELECT SEQUENCIAL_ESPECIE_TITULO, USER FROM TALVO_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :c",
          {{"c", c}});
  }

  // Tests fill this with designated initialisers, which C++ accepts in declaration order only, so
  // moving a field can break its callers.
  struct T {
    std::string numero{};    // empty: "T-<key>"
    double valor = 1000;
    double vencimento = 0;  // 0: today + 10
    double emissao = 0;     // 0: today
    double baixa = 0;
    int fornecedor = 7;
    int empresa = 1;
    int especie = 1;
    int indice = 1;
    std::string origem = "D";
    std::string aprovacao = "N";
    std::string usuario{};   // empty: the session user
  };
  // Returns the new key, taken from the sequence. With baixa set and the default value, VALOR_PAGO
  // gets 1000 and VALOR_CARTEIRA 0; an open title gets 0 and 1000. No payment row is written, so a
  // part payment needs its own insert. The one due date goes into both the original and the
  // current column.
  int Titulo(const T& t) {
    const int chave = static_cast<int>(Valor("SELECT TALVO_FIN.SQ_TITULO_PAGAR.NEXTVAL FROM DUAL").AsInteger());
    const double v = t.vencimento ? t.vencimento : hoje + 10;
    Sql("INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO,"
        " CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, SITUACAO_APROVACAO, DATA_EMISSAO,"
        " DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, CODIGO_INDICE, USUARIO_CRIACAO, DATA_BAIXA, VALOR_PAGO,"
        " NUMERO_TITULO_BANCO, TIPO_DESCONTO, VALOR_CARTEIRA)"
        " VALUES (:k, :e, :e, :n, :f, :s, :o, :a, :h, :v, :v, :valor, :i, NVL(:u, USER), :b, :p, '.', 'P', :carteira)",
        {{"k", chave}, {"e", t.empresa}, {"n", t.numero.empty() ? "T-" + std::to_string(chave) : t.numero},
         {"f", t.fornecedor}, {"s", t.especie}, {"o", t.origem}, {"a", t.aprovacao},
         {"h", t.emissao ? t.emissao : hoje}, {"v", v}, {"valor", t.valor}, {"i", t.indice},
         {"u", t.usuario.empty() ? db::Value() : db::Value(t.usuario)},
         {"b", t.baixa ? db::Value(t.baixa) : db::Value()}, {"p", t.baixa ? t.valor : 0.0},
         {"carteira", t.baixa ? 0.0 : t.valor}});
    return chave;
  }
  // Adds the approval row alone; the title's SITUACAO_APROVACAO is not set here. The aggregate
  // returns a row even from an empty table, so the first id is 1.
  void Aprovacao(int titulo, const std::string& tipo) {
    Sql("INSERT INTO TALVO_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO, USUARIO,"
        " DATA) SELECT NVL(MAX(ID_TITULO_PAGAR_APROVACAO), 0) + 1, :t, :tipo, 'CHEFE', SYSDATE"
        " FROM TALVO_FIN.TITULO_PAGAR_APROVACAO",
        {{"t", titulo}, {"tipo", tipo}});
  }

  // The form is built on first use and kept until TearDown, so later calls find its boxes and
  // search as the test left them.
  TF_Titulo_Pagar* Lista() {
    if (!lista) lista = CriaTitulosPagar(app.get());
    return lista;
  }
  db::Query& Q() { return lista->Q_TituloPagar; }
  db::Field& C(const char* c) { return lista->Q_TituloPagar.FieldByName(c); }
  TF_Titulo_Pagar_Detalhe& D() { return *lista->Detalhe; }
  // The numbers of the titles the list holds, in key order.
  std::vector<std::string> Numeros() {
    // Reading walks the shared cursor to its end, so a test must move it before reading a row. The
    // sort makes the result independent of the list's own order.
    std::vector<std::pair<double, std::string>> l;
    for (Q().First(); !Q().Eof(); Q().Next())
      l.push_back({C("SEQUENCIAL_TITULO_PAGAR").AsFloat(), C("NUMERO_TITULO").AsString()});
    std::sort(l.begin(), l.end());
    std::vector<std::string> n;
    for (auto& [k, v] : l) n.push_back(v);
    return n;
  }
  // The list opened on one title, the detail shown over it (as a caller does).
  void AbreDetalhe(int chave, bool edita = true) {
    // The detail gets its table, and with edita an open edit, before DoShowing runs. Tests that
    // pass false end with Cancel.
    Lista();
    AbreTituloPagar(*lista, chave);
    if (edita) Q().Edit();
    D().MainTable = &Q();
    D().DoShowing();
  }
  // A new title in the detail, filled as a clerk would.
  void NovoNoDetalhe() {
    // Insert comes before the detail shows, so the screen opens on the new record and the fields
    // are then set in it.
    Lista();
    AbreTituloPagar(*lista, -1);
    D().MainTable = &Q();
    Q().Insert();
    D().DoShowing();
    C("NUMERO_TITULO").SetAsString("AV-1");
    C("CODIGO_FORNECEDOR").SetAsInteger(7);
    C("RAZAO_SOCIAL_FORNECEDOR").SetAsString("FRIGO SUL LTDA");
    C("VALOR").SetAsFloat(1000);
    C("DATA_VENCIMENTO_ORIGINAL").SetAsDateTime(hoje + 30);
    C("DATA_VENCIMENTO").SetAsDateTime(hoje + 30);
  }
  void Espera(const std::string& texto) {
    ui::testing::ScriptedMessages::Expectation e;
    e.kind = ui::MessageKind::MessageDlg;
    e.text = texto;
    messages->Expect(e);
  }

  // Members are destroyed in reverse order, so module_ goes before the connection it was attached
  // to.
  std::unique_ptr<db::Connection> session;
  TDataModule_Library module_;
  TDataModule_Library* previous_ = nullptr;
  std::string usuario;
  double hoje = 0;
  TF_Titulo_Pagar* lista = nullptr;
};

}  // namespace titulo_pagar_teste

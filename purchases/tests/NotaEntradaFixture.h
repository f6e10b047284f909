/*
 * Prepares a seeded test database and runs the purchase invoice list on it without a user. SetUp
 * puts the fixture's own data module in the global DataModule_Library and attaches it to the
 * session; TearDown undoes this in reverse and restores the previous pointer. A test adds its rows
 * with Insere or Sql, queues the messages it expects, then calls Lista to create and show the
 * form. Q, C and D read through that form, so they are valid only after Lista.
 */
#pragma once
// Purchase invoices on a test database: company 1 (Brazil, MS) and company 2
// (country 598), the real as index 1, categories (plain purchase, printed
// return, inactive, restricted to another user, return complement), suppliers
// active (10, MS), of an inactive entity (11) and inactive (12), client 20,
// the models 55 and 57 (electronic) and 01, and states with and without their
// tax-office code. Nota() adds a stored invoice; Lista() the list, shown.
#include <cmath>
#include <memory>
#include <string>

#include "database/Schema.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Connection.h"
#include "platform/db/DelphiDate.h"
#include "platform/ui/Testing.h"
#include "platform/ui/testing/ScreenTest.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchases/U_Nota_Entrada_Novo.h"

namespace nota_entrada_teste {

// The next message is a box with that text under that title.
inline void EsperaCaixa(ui::testing::ScriptedMessages& messages, const std::string& texto, const std::string& titulo) {
  ui::testing::ScriptedMessages::Expectation e;
  e.kind = ui::MessageKind::MessageBox;
  e.text = texto;
  e.caption = titulo;
  messages.Expect(e);
}

class NotaEntradaFixture : public ui::testing::ScreenTest {
public:
  void SetUp() override {
    ScreenTest::SetUp();
    // NovaBase is virtual and is called from SetUp, not from a constructor, so a derived fixture's
    // override is the one that runs.
    session = NovaBase();
    session->CreateUser("clerk", "pw");
    session->Login("clerk", "pw");
    previous_ = DataModule_Library;
    DataModule_Library = &module_;
    module_.Database1.AttachHandle(session.get());
    // The floor drops the time of day, so 45000.73 becomes 45000 and tests can subtract whole days
    // or add 0.5 for noon.
    hoje = std::floor(DataHoraServidor());
    Dados();
    Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
  }
  void TearDown() override {
    // The form goes first, while the data module its queries use is still attached to the session.
    if (lista) ui::Free(lista);
    ImportacaoAutomatica = false;
    // The site's password of the document service, which a test may have set.
    unsetenv("TALVO_XML_SENHA");
    // A test that stopped halfway can leave a transaction open; it is rolled back before the
    // handle is detached.
    if (module_.Database1.InTransaction()) module_.Database1.Rollback();
    ScreenTest::TearDown();
    module_.Database1.DetachHandle();
    DataModule_Library = previous_;
  }

  // The test database; a fixture whose test opens a second desk gives one that desk can reach.
  virtual std::unique_ptr<db::Connection> NovaBase() { return database::NewTestDatabase(); }

  void Sql(const std::string& s, db::Params p = {}) { session->Execute(s, p); }
  db::Value Valor(const std::string& s, const db::Params& p = {}) { return session->QueryValue(s, p); }
  int64_t Conta(const std::string& s) { return Valor(s).AsInteger(); }

  void Dados() {
    Sql("INSERT INTO TALVO.CONFIG_TALVO (CODIGO_PAIS_EMPRESA, CALCULO_FATURAMENTO) VALUES (1058, 'METODO_A')");
    Sql("INSERT INTO TALVO_FIS.PAIS (ID_PAIS, CODIGO_PAIS, DESCRICAO) VALUES (1, 1058, 'Brasil'), (2, 598, 'Uruguai')");
    Sql("INSERT INTO TALVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'Real')");
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, CODIGO_PAIS) VALUES "
        "(1, 'Frigorifico Talvo Ltda', '11.222.333/0001-81', 'MS', 1058), (2, 'Talvo Uruguay SA', '', 'EX', 598)");
    // USER is the session's login, so this depends on SetUp having logged in as clerk before
    // calling Dados.
    for (int e : {1, 2})
      Sql("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) SELECT USER, :e FROM DUAL", {{"e", e}});
    Sql("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, DEVOLUCAO,"
        " IMPRIME_NOTA_DEVOLUCAO, NOTA_COMPLEMENTO, UTILIZA_PERMISSAO_USUARIO) VALUES"
        " (1, 'Compra de insumos', 1, 0, 0, 0, 0), (2, 'Devolução de cliente', 1, 1, 1, 0, 0),"
        " (3, 'Categoria antiga', 0, 0, 0, 0, 0), (4, 'Compra restrita', 1, 0, 0, 0, 1),"
        " (5, 'Complemento de devolução', 1, 1, 0, 1, 0)");
    // Category 4 asks for a user permission and its one permission row belongs to OUTRO, so clerk
    // has none.
    Sql("INSERT INTO TALVO_MAT.CATEGORIA_ENTRADA_USUARIO (SEQUENCIAL_CATEGORIA_ENTRADA, USUARIO) VALUES (4, 'OUTRO')");
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, ATIVA) VALUES"
        " (100, 'Agropecuária Boa Vista', '04.252.011/0001-10', 1), (101, 'Insumos Parados ME', '', 0)");
    // Supplier 12's name holds an apostrophe (doubled for SQL) and a percent sign, so searches by
    // name meet both characters.
    Sql("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, CGC, RAZAO_SOCIAL, UF, SITUACAO) VALUES"
        " (10, 100, '04252011000110', 'Agropecuária Boa Vista', 'MS', 'A'),"
        " (11, 101, '60746948000112', 'Insumos Parados ME', 'SP', 'A'),"
        " (12, 100, '07526557000100', 'D''Ávila Rações 100%', 'XX', 'I')");
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, CGC, RAZAO_SOCIAL, UF) VALUES"
        " (20, 100, '04252011000110', 'Mercado Boa Vista', 'MS')");
    Sql("INSERT INTO TALVO_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO, ELETRONICO) VALUES"
        " (1, '55', 'NF-e', 1), (2, '01', 'Nota fiscal', 0), (3, '57', 'CT-e', 1)");
    Sql("INSERT INTO TALVO_MAT.ESTADO (UF, NOME, CODIGO_ORGAO_SEFAZ) VALUES ('MS', 'Mato Grosso do Sul', 50),"
        " ('SP', 'São Paulo', 35), ('XX', 'Sem código', NULL)");
  }

  // An access key of supplier 10's NF-e (MS, model 55) with its check digit.
  static std::string Chave(int numero, int serie, double emissao, const char* emitente = "04252011000110") {
    // The base has 43 digits: 2 for the state, 4 for year and month, 14 for the emitter, 2 for the
    // model, 3 for the series, 9 for the number, then 1 and 8 more. Number 811 of series 1 gives
    // 55, 001, 000000811. The emitter is not padded, so it must come with its 14 digits.
    const db::DateParts d = db::DecodeDateTime(emissao);
    char buf[64];
    std::snprintf(buf, sizeof buf, "50%02d%02d%s55%03d%09d1%08d", d.year % 100, d.month, emitente, serie, numero,
                  12345678);
    const std::string base = buf;
    return base + Modulo11(base, 9, false);
  }

  struct Nota {
    int seq{};
    int empresa = 1;
    // Zero makes Insere use seq as the invoice number.
    int numero = 0;
    const char* situacao = "A";
    int categoria = 1;
    int fornecedor = 10;
    double entrada = 0;  // 0: today
    std::string chave{};
    bool baixada = false;  // divergences cleared
    const char* especie = "NFE";
  };
  // One parameter fills both the entry and the issue date, so the two are equal in each stored
  // invoice. An empty chave is stored as NULL, and so is the clearing date unless baixada is set.
  void Insere(const Nota& n) {
    Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE,"
        " SITUACAO, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR, CODIGO_INDICE, ORIGEM, DATA_ENTRADA, DATA_EMISSAO,"
        " CHAVE_ACESSO_NFE, DATA_BAIXA_DIVERGENCIA, ID_MODELO_DOCUMENTO_EFD, VALOR_TOTAL)"
        " VALUES (:s, :e, :n, '1', :esp, :sit, :c, :f, '1', 'M', :d, :d, :k, :b, 1, 100)",
        {{"s", n.seq}, {"e", n.empresa}, {"n", n.numero ? db::Value(n.numero) : db::Value(n.seq)},
         {"esp", n.especie}, {"sit", n.situacao}, {"c", n.categoria}, {"f", n.fornecedor},
         db::Param{"d", db::Value(n.entrada ? n.entrada : hoje), true},
         {"k", n.chave.empty() ? db::Value() : db::Value(n.chave)},
         db::Param{"b", n.baixada ? db::Value(hoje) : db::Value(), true}});
  }

  // FormShow is called by hand after the global pointer is set. Call this once per test, since
  // TearDown frees just the form that lista holds.
  TF_Nota_Entrada_Novo* Lista() {
    lista = ui::Form::Create<TF_Nota_Entrada_Novo>(app.get());
    F_Nota_Entrada_Novo = lista;
    lista->FormShow(lista);
    return lista;
  }
  db::Query& Q() { return lista->Q_Nota_Entrada; }
  db::Field& C(const char* c) { return lista->Q_Nota_Entrada.FieldByName(c); }
  TF_Nota_Entrada_Detalhe_Novo& D() { return *lista->Detalhe; }

  // Queue the message before the action that raises it; resposta is the button the dialog then
  // returns.
  void Espera(const std::string& texto, int resposta = ui::mrOk) {
    ui::testing::ScriptedMessages::Expectation e;
    e.kind = ui::MessageKind::MessageDlg;
    e.text = texto;
    e.answer = resposta;
    messages->Expect(e);
  }
  // The qualified name is needed: inside the class, the plain name would find this member and not
  // the free function.
  void EsperaCaixa(const std::string& texto, const std::string& titulo) {
    nota_entrada_teste::EsperaCaixa(*messages, texto, titulo);
  }

  // Declared before module_, so it is destroyed after it.
  std::unique_ptr<db::Connection> session;
  TDataModule_Library module_;
  TDataModule_Library* previous_ = nullptr;
  double hoje = 0;
  TF_Nota_Entrada_Novo* lista = nullptr;
};

}  // namespace nota_entrada_teste

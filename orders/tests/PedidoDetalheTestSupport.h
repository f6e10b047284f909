/*
 * Builds a seeded company on disk and the two screens over it, so that a test can act through the
 * forms and read the outcome back with SQL. SetUp fills the database, then points the global data
 * module and the check-message hook at the fixture; TearDown puts both back. A test adds orders
 * with Pedido and Item, opens the list with Lista, picks a row with Localiza and calls Detalhe
 * last, because the detail works on the list's own table. Check messages and waits are collected
 * in vectors the test can inspect.
 */
#pragma once
// The order detail over the order list of a small company, on a database file of its own
// (the login confirmation opens a second connection to it): the fixture the order-detail
// and order-closing tests share, with a stand-in for one registered routine.
#include <gtest/gtest.h>
#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <map>
#include "database/Schema.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_Login_Confirmacao.h"
#include "foundation/U_TALVO_Checks.h"
#include "foundation/U_TALVO_Telas.h"
#include "orders/EdicaoPedidoDigitacao.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_MotivoSintegra.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Routines.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/testing/ScreenTest.h"

namespace pedido_teste {

// Replaces a registered routine for one test and puts the original back.
class RotinaFalsa {
public:
  RotinaFalsa(const std::string& nome, db::RoutineFn fn) : nome_(nome) {
    const db::Routine* r = db::FindRoutine(nome);
    original_ = r->fn;
    tipo_ = r->kind;
    db::RegisterRoutine(nome, tipo_, std::move(fn));
  }
  ~RotinaFalsa() { db::RegisterRoutine(nome_, tipo_, original_); }

private:
  std::string nome_;
  db::RoutineFn original_;
  db::RoutineKind tipo_;
};

// A message expected by its kind and text only.
inline ui::testing::ScriptedMessages::Expectation Mensagem(ui::MessageKind tipo, const std::string& texto) {
  ui::testing::ScriptedMessages::Expectation e;
  e.kind = tipo;
  e.text = texto;
  return e;
}

class PedidoDetalheTeste : public ui::testing::ScreenTest {
protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // A file: the login confirmation opens a second connection to it.
    path_ = std::filesystem::temp_directory_path() /
            ("talvo-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) + "-" +
             std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db");
    // A run that was killed may have left files under this very name, and the inserts below count
    // on an empty schema.
    RemoveArquivos();
    {
      // The block ends this connection before the session opens the file; it is needed just to
      // create the schema and the two users.
      auto c = database::NewTestDatabaseFile(path_.string());
      c->CreateUser("VEND_A", "pw");
      c->CreateUser("GERENTE", "pw2");
    }
    session_ = db::Connection::OpenFile(path_.string());
    session_->Login("VEND_A", "pw");
    // The screens reach the database through this global, so the earlier pointer is kept for
    // TearDown.
    previous_ = DataModule_Library;
    DataModule_Library = &module_;
    // The parameters name the same file and user as the session, for code that opens a connection
    // of its own; the attached handle makes Database1 itself share the session.
    module_.Database1.SetParams({"SERVER NAME=" + path_.string(), "USER NAME=VEND_A", "PASSWORD=pw"});
    module_.Database1.AttachHandle(session_.get());
    // The user name is taken as the database reports it, so rows written through Bind match what
    // USER gives in later statements.
    usuario_ = session_->QueryValue("SELECT USER FROM DUAL").AsString();
    hoje_ = session_->QueryValue("SELECT TRUNC(SYSDATE) FROM DUAL").AsFloat();
    mensagemChecagens_ = CaixaMensagemChecagens;
    // The hook captures this fixture and must be put back before the fixture dies. Texts are
    // stored in the order they arrive; title and icon are dropped.
    CaixaMensagemChecagens = [this](const std::string& texto, const std::string&, TIconeMensagem) {
      checagens_.push_back(texto);
    };
    Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'FRIGORIFICO TALVO')");
    Bind("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) VALUES (:u, 1)");
    Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, TIPO_NOME_CLIENTE, CORTE_AUTOMATICO_PEDIDO, FRETE_PADRAO) "
        "VALUES (1, 'R', 0, 0)");
    Sql("INSERT INTO TALVO.CONFIG_TALVO (CODIGO_PAIS_EMPRESA, CONTROLA_NUMERACAO_PEDIDO) VALUES (1058, 1)");
    // The session's user may view, change and release orders, while GERENTE below has the release
    // flag at 0, so a test can take either side of that permission.
    Bind("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, VISUALIZAR_PEDIDOS, ALTERAR_PEDIDOS, "
         "LIBERA_PEDIDO_SEM_SINTEGRA) VALUES (1, :u, 1, 1, 1)");
    Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, LIBERA_PEDIDO_SEM_SINTEGRA) "
        "VALUES (2, 'GERENTE', 0)");
    Sql("INSERT INTO TALVO_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) "
        "VALUES (1, 'CAMPO GRANDE', 'MS', 5002704)");
    Sql("INSERT INTO TALVO_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('79002000', 1)");
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CODIGO_ENTIDADE, CEP, ATIVA) "
        "VALUES (90, 'Vendedor Um', 90, '79002000', 1)");
    Sql("INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, NOME_FANTASIA) VALUES (90, 90, 'UM')");
    Sql("INSERT INTO TALVO_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, CODIGO_SITUACAO, DESCRICAO) "
        "VALUES (1, 10, 'LIBERADO')");
    // Both clients have situation 1, which CONDICAO_SITUACAO below ties to payment condition 1,
    // and belong to representative 90.
    Cliente(1, "11222333000181");
    Cliente(2, "99888777000100");
    Sql("INSERT INTO TALVO_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (1, 'NORTE')");
    Sql("INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, TIPO_PRECO) "
        "VALUES (1, 1, 'PADRAO', 'UN')");
    Sql("INSERT INTO TALVO_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
        "VALUES (1, '30', '30 DIAS')");
    Sql("INSERT INTO TALVO_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA, QUANTIDADE_DIAS) VALUES (1, 1, 30)");
    Sql("INSERT INTO TALVO_FIN.CONDICAO_SITUACAO (ID_CONDICAO_SITUACAO, SEQUENCIAL_SITUACAO_CLIENTE, "
        "SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (1, 1, 1)");
    Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (ID_CATEGORIA_PEDIDO_REPRESENT, CODIGO_REPRESENTANTE, "
        "SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (1, 90, 1)");
    Sql("INSERT INTO TALVO_VEN.TABELA_PRECO_REPRESENTANTE (ID_TABELA_PRECO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, "
        "CODIGO_REPRESENTANTE) VALUES (1, 1, 90)");
    Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, "
        "CONSULTA_SIT_CLIENTE_SEFAZ, BLOQUEIO_POR_LIMITE) VALUES (1, 'VENDA', 1, 0, 1)");
    Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (1, 'BOLETO', 'CO')");
    Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (2, 'CARTAO', 'CT')");
    Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA_REPRES (ID_ESPECIE_COBRANCA_REPRES, CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, PEDIDO_MINIMO) "
        "VALUES (TALVO_FIN.SQ_ESPECIE_COBRANCA_REPRES.NEXTVAL, 90, 1, 0)");
    Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA_REPRES (ID_ESPECIE_COBRANCA_REPRES, CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, PEDIDO_MINIMO) "
        "VALUES (TALVO_FIN.SQ_ESPECIE_COBRANCA_REPRES.NEXTVAL, 90, 2, 0)");
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, PESO_LIQUIDO) "
        "VALUES (1, '100', 'PICANHA', 'KG', 1)");
  }
  // The detail is freed before the list because its MainTable points into the list form. The
  // module lets go of the handle before the session is destroyed, and the files are removed last,
  // once the session no longer holds them open.
  void TearDown() override {
    if (d_) ui::Free(d_);
    if (f) ui::Free(f);
    F_DigitacaoPedidoDetalhe = nullptr;
    CaixaMensagemChecagens = mensagemChecagens_;
    ScreenTest::TearDown();
    module_.Database1.DetachHandle();
    DataModule_Library = previous_;
    session_.reset();
    RemoveArquivos();
  }
  void RemoveArquivos() {
    // SQLite keeps its write-ahead log and shared memory in the -wal and -shm files. A name that
    // does not exist is no error for remove, so this also works before the database is created.
    for (const char* s : {"", "-wal", "-shm", "-seq"}) std::filesystem::remove(path_.string() + s);
  }
  void Sql(const std::string& s) { session_->Execute(s); }
  // The statement must contain :u, which receives the session's user name.
  void Bind(const std::string& s) { session_->ExecuteWith(s, {{"u", db::Value(usuario_)}}); }
  double Conta(const std::string& sql) { return session_->QueryValue(sql).AsFloat(); }
  // Writes entity, client and the link to representative 90 under one code: 2 gives entity 2,
  // 'CLIENTE 2 LTDA' and 'C2'. Code 90 is taken by the seller's entity. The cgc goes into the text
  // unescaped, so it must hold no quote.
  void Cliente(int codigo, const std::string& cgc) {
    const std::string c = std::to_string(codigo);
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CODIGO_ENTIDADE, CEP, ATIVA) VALUES (" + c + ", 'Cliente " +
        c + "', " + c + ", '79002000', 1)");
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, NOME_FANTAZIA, CGC, TIPO_PESSOA, "
        "SEQUENCIAL_SITUACAO_CLIENTE, UF, CEP, SEQUENCIAL_REGIAO_VENDA) VALUES (" +
        c + ", " + c + ", 'CLIENTE " + c + " LTDA', 'C" + c + "', '" + cgc + "', 'J', 1, 'MS', '79002000', 1)");
    Sql("INSERT INTO TALVO_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (" + c + ", 90)");
  }
  // The key doubles as the order number, which lets Localiza find the order by the same value. The
  // issue date counts back from the database's today: diasAtras 3 is three days ago.
  void Pedido(int seq, int cliente = 1, const char* situacao = "E", int fechado = 0, double diasAtras = 0) {
    session_->ExecuteWith(
        "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, DATA_EMISSAO, "
        "SITUACAO, FECHADO, SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONDICAO_PAGAMENTO, "
        "CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA, SEQUENCIAL_TABELA_PRECO, SITUACAO_SINTEGRA, "
        "CODIGO_MODALIDADE_FRETE) VALUES (:s, 1, :s, :c, :d, :sit, :f, 1, 1, 1, 90, 1, 1, 'H', 0)",
        {{"s", db::Value(seq)}, {"c", db::Value(cliente)}, {"d", db::Value(hoje_ - diasAtras)},
         {"sit", db::Value(situacao)}, {"f", db::Value(fechado)}});
  }
  // The quantity is stored both as current and as original, so an item starts out unchanged; it
  // sells product 1 and is not shipped.
  void Item(int id, int pedido, double quantidade, double preco) {
    session_->ExecuteWith(
        "INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
        "QUANTIDADE_ORIGINAL, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, EXPEDIDO) VALUES (:i, :p, 1, :q, :q, :v, 'P', 0)",
        {{"i", db::Value(id)}, {"p", db::Value(pedido)}, {"q", db::Value(quantidade)}, {"v", db::Value(preco)}});
  }
  // Call it once per test: f keeps just the last form made, and that is the one TearDown frees.
  TF_DigitacaoPedido* Lista() {
    f = app->CreateForm<TF_DigitacaoPedido>();
    f->Show();
    return f;
  }
  // The list on one order (found by its number).
  void Localiza(int pedido) {
    // Index 0 has to stay the order number in the field combo, as the value typed below is one.
    f->ComboCampo->SetItemIndex(0);
    f->ComboOperador->SetText("=");
    f->Word_Search->SetText(std::to_string(pedido));
    f->B_Localiza->Click();
    // A failed ASSERT leaves this helper but not the calling test, which goes on unless it checks
    // for a fatal failure itself.
    ASSERT_FALSE(f->MainTable.IsEmpty()) << pedido;
  }
  // A detail over the list's current row, as the list makes it, without showing it.
  TF_DigitacaoPedidoDetalhe* Detalhe() {
    // Lista must have run first, since f is dereferenced here. The global is set too, as code
    // outside the form may look the detail up there.
    d_ = ui::Form::Create<TF_DigitacaoPedidoDetalhe>(f);
    F_DigitacaoPedidoDetalhe = d_;
    d_->MainTable = &f->MainTable;
    // Waits are recorded in milliseconds instead of being slept through, so tests stay fast and
    // can check how long the code meant to wait.
    d_->Espera = [this](int ms) { esperas_.push_back(ms); };
    return d_;
  }

  std::filesystem::path path_;
  std::unique_ptr<db::Connection> session_;
  // Declared after session_, so it is destroyed first and does not outlive the connection it
  // borrows.
  TDataModule_Library module_;
  TDataModule_Library* previous_ = nullptr;
  TF_DigitacaoPedido* f = nullptr;
  TF_DigitacaoPedidoDetalhe* d_ = nullptr;
  std::string usuario_;
  double hoje_ = 0;
  std::vector<int> esperas_;
  std::vector<std::string> checagens_;
  std::function<void(const std::string&, const std::string&, TIconeMensagem)> mensagemChecagens_;
};

}  // namespace pedido_teste
